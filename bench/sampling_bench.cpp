// The samples the plotters add between their own where a chord strays more than half a pixel from the
// curve at the render scale (1, or 2.2 for the fitted 1920 × 1080 canvas), in the frames of the zooms.
// - sineOf100x: y = sin(100x) from -200 to 200 (4,001 samples, 1.6 turns a step) on a surface that
//   draws nothing: the sampling alone, with the segments it draws as a counter.
// - straightLine: y = 2x + 1 (quadratic) and y = x (power) over the widest range; `added` counts the
//   segments beyond one a sample, in per cent (the samples counted in a frame that shows none of the curve).
// - defaultPlot: each family with the panel's coefficients, x from -10 to 10, at zoom 10 on the image
//   surface of the canvas with a 1-pixel pen, as the canvas draws it after 画图.
// - steepRun: an expression run of y = sin(100x) on the image surface at zooms 1 and 10.
#include "expression/expressionplot.h"
#include "frame/drawframe.h"
#include "functions/panel.h"
#include "functions/plotting.h"
#include "support/drawingscenes.h"
#include "surface/imagesurface.h"

#include <benchmark/benchmark.h>
#include <variant>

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

PlotInput input(FunctionKind kind, std::array<QString, 4> coefficients, int range)
{
    PlotInput in;
    in.kind = kind;
    in.coefficients = std::move(coefficients);
    in.rangeLeft = range;
    in.rangeRight = range;
    in.width = 1;
    in.colour = RGB(255, 0, 0);
    return in;
}

long segmentsOf(const PlotInput &in, int zoom, double renderScale)
{
    NullSurface canvas;
    if (zoom > 0)
        setFrameScale(canvas, zoom);
    else
        canvas.scale(1e6, 1e6 + 1, 1e6 + 1, 1e6);
    canvas.setRenderScale(renderScale);
    NoMessages messages;
    plotCurrent(canvas, in, messages);
    return canvas.segments;
}

void plotOnNull(benchmark::State &state, const PlotInput &in)
{
    const int zoom = static_cast<int>(state.range(0));
    const double renderScale = static_cast<double>(state.range(1)) / 10;
    NullSurface canvas;
    setFrameScale(canvas, zoom);
    canvas.setRenderScale(renderScale);
    NoMessages messages;
    for (auto _ : state) {
        canvas.segments = 0;
        plotCurrent(canvas, in, messages);
        benchmark::DoNotOptimize(canvas.segments);
    }
    const long own = segmentsOf(in, 0, 1);
    state.counters["segments"] = static_cast<double>(canvas.segments);
    state.counters["samples"] = static_cast<double>(own);
    state.counters["added%"] = 100.0 * static_cast<double>(canvas.segments - own) / static_cast<double>(own);
}

void zoomsAndScales(benchmark::internal::Benchmark *b)
{
    b->ArgNames({ "zoom", "scale10" });
    for (const int zoom : { 1, 10, 200 }) {
        for (const int scale : { 10, 22 })
            b->Args({ zoom, scale });
    }
    b->Unit(benchmark::kMillisecond);
}

void sineOf100x(benchmark::State &state)
{
    plotOnNull(state, input(FunctionKind::Sine, { "1", "100", "0", "0" }, 200));
}

void straightLine(benchmark::State &state)
{
    plotOnNull(state, input(FunctionKind::Quadratic, { "0", "2", "1", "" }, 200));
}

void identityLine(benchmark::State &state)
{
    plotOnNull(state, input(FunctionKind::Power, { "1", "", "", "" }, 200));
}

BENCHMARK(sineOf100x)->Apply(zoomsAndScales);
BENCHMARK(straightLine)->Apply(zoomsAndScales);
BENCHMARK(identityLine)->Apply(zoomsAndScales);

void defaultPlot(benchmark::State &state)
{
    const auto kind = static_cast<FunctionKind>(state.range(0));
    PlotInput in = test::fullRangeInput(kind, 1);
    in.rangeLeft = 10;
    in.rangeRight = 10;
    ImageSurface canvas(QSize(869, 689));
    setFrameScale(canvas, 10);
    NoMessages messages;
    for (auto _ : state) {
        plotCurrent(canvas, in, messages);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["segments"] = static_cast<double>(segmentsOf(in, 10, 1));
    state.counters["samples"] = static_cast<double>(segmentsOf(in, 0, 1));
}

BENCHMARK(defaultPlot)->ArgName("kind")->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

class BenchHost : public ExpressionHost
{
public:
    ImageSurface canvas { QSize(869, 689) };
    Surface &plotSurface() override { return canvas; }
    Rgb curveColour() const override { return RGB(17, 33, 241); }
    void switchOffGridAndTicks() override { }
    void hidePointerReadout() override { }
    void revealLetter() override { }
};

void steepRun(benchmark::State &state)
{
    const auto compiled = expr::Expression::compile("sin(100*x)");
    const auto &expression = std::get<expr::Expression>(compiled);
    BenchHost host;
    setFrameScale(host.canvas, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plotExpression(expression, host, false);
        benchmark::DoNotOptimize(host.canvas.image().constBits());
    }
}

BENCHMARK(steepRun)->ArgName("zoom")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
