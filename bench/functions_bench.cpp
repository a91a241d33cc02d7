// plotCurrent for each family with both range sliders at 200 and a 5-pixel pen: 4,001 samples for
// most families, 8,001 for the power family, 40,001 for the tangent. Once on the image surface of the
// canvas (869 x 689 pixels at the zoom 10), once on a surface that draws nothing, to tell the cost of
// the sampling from the cost of the painting.
#include "functions/panel.h"
#include "functions/plotting.h"
#include "surface/imagesurface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace quelvar;

class NoMessages : public MessageService
{
public:
    void inform(const QString &, const QString &) override { }
};

class NullSurface : public Surface
{
public:
    NullSurface()
        : Surface(QSize(869, 689))
    {
    }
    long segments = 0;

protected:
    void drawSegment(double, double, double, double, Rgb, int) override { ++segments; }
    void drawDot(double, double, Rgb, int) override { }
    void drawText(double, double, const QString &, const QFont &, Rgb) override { }
    void clearTo(Rgb) override { }
};

PlotInput fullRange(FunctionKind kind)
{
    PlotInput in;
    in.kind = kind;
    const PanelSetup setup = panelSetup(kind);
    for (std::size_t i = 0; i < in.coefficients.size(); ++i)
        in.coefficients[i] = setup.texts[i].value_or(QString());
    in.rangeLeft = 200;
    in.rangeRight = 200;
    in.width = 5;
    in.colour = RGB(255, 0, 0);
    return in;
}

void onImage(benchmark::State &state)
{
    const PlotInput in = fullRange(static_cast<FunctionKind>(state.range(0)));
    ImageSurface canvas(QSize(869, 689));
    canvas.scale(-12, 10, 12, -10);
    NoMessages messages;
    for (auto _ : state) {
        plotCurrent(canvas, in, messages);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void samplingOnly(benchmark::State &state)
{
    const PlotInput in = fullRange(static_cast<FunctionKind>(state.range(0)));
    NullSurface canvas;
    canvas.scale(-12, 10, 12, -10);
    NoMessages messages;
    for (auto _ : state) {
        canvas.segments = 0;
        plotCurrent(canvas, in, messages);
        benchmark::DoNotOptimize(canvas.segments);
    }
    state.counters["segments"] = static_cast<double>(canvas.segments);
}

void families(benchmark::internal::Benchmark *b)
{
    b->ArgName("kind");
    for (int kind = 0; kind <= 6; ++kind)
        b->Arg(kind);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(onImage)->Apply(families);
BENCHMARK(samplingOnly)->Apply(families);

} // namespace

