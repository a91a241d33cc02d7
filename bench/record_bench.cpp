// The canvas drawn from scratch and drawn again from its record: a rebuild (Cls, frame, the current curve
// over the full x range at width 5) at the canvas's own size and fitted to a large screen, a trace of 50
// curves drawn again after a resize, and what 100 expression runs on one canvas cost in memory.
#include "expression/evaluator.h"
#include "frame/drawframe.h"
#include "support/drawingscenes.h"
#include "support/fakemessages.h"
#include "surface/imagesurface.h"
#include "widgets/songfont.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <variant>

namespace {

using namespace quelvar;

constexpr QSize canvasSize(869, 689);
// A 1920 x 1080 screen less the panels' 159 pixels and a menu bar of 25: the canvas fits the height.
constexpr double fittedToFullHd = 1055.0 / 689;
// The canvas at 1650 x 1308 pixels.
constexpr double fittedLarge = 1650.0 / 869;

PlotInput fullRange(FunctionKind kind)
{
    return test::fullRangeInput(kind, 5);
}

void prepare(ImageSurface &canvas)
{
    canvas.setFont(songFont(10.5));
    canvas.setForeColor(RGB(64, 0, 0));
}

void rebuild(ImageSurface &canvas, const PlotInput &in, MessageService &messages)
{
    canvas.cls();
    drawFrame(canvas, { 10, true, true });
    plotCurrent(canvas, in, messages);
}

void rebuildAt(benchmark::State &state, double ratio)
{
    const PlotInput in = fullRange(static_cast<FunctionKind>(state.range(0)));
    ImageSurface canvas(canvasSize, ratio);
    prepare(canvas);
    test::FakeMessages messages;
    for (auto _ : state) {
        rebuild(canvas, in, messages);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["pixels"] = canvas.image().width() * canvas.image().height();
}

void rebuildAtOne(benchmark::State &state)
{
    rebuildAt(state, 1);
}

void rebuildFittedToFullHd(benchmark::State &state)
{
    rebuildAt(state, fittedToFullHd);
}

void rebuildFittedLarge(benchmark::State &state)
{
    rebuildAt(state, fittedLarge);
}

// Fifty curves left on the canvas by stepping with the trace on, drawn again as the window is resized.
void redrawTraceOfFifty(benchmark::State &state)
{
    ImageSurface canvas(canvasSize, fittedToFullHd);
    prepare(canvas);
    test::FakeMessages messages;
    PlotInput in = fullRange(static_cast<FunctionKind>(state.range(0)));
    rebuild(canvas, in, messages);
    for (int step = 1; step < 50; ++step) {
        in.coefficients[0] = QString::number(1 + step * 0.1);
        plotCurrent(canvas, in, messages);
    }
    // Two window sizes a few pixels apart, so each iteration draws everything again.
    const double ratios[] = { fittedToFullHd, fittedToFullHd * 1.003 };
    int next = 0;
    for (auto _ : state) {
        canvas.setDevicePixelRatio(ratios[next ^= 1]);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["record_KiB"] = static_cast<double>(canvas.record().bytes()) / 1024;
}

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024) : 0;
}

// 100 runs on one canvas, each an undo step as the window makes it, none cleared away.
void hundredExpressionRuns(benchmark::State &state)
{
    const auto compiled = expr::Expression::compile("sqr(abs(x))*cos(3*x)+exp(-x*x)");
    const auto &expression = std::get<expr::Expression>(compiled);
    const double before = residentMiB();
    std::size_t recordBytes = 0;
    for (auto _ : state) {
        ImageSurface canvas(canvasSize, fittedToFullHd);
        prepare(canvas);
        drawFrame(canvas, { 10, true, true });
        test::SurfaceHost host(canvas);
        for (int run = 0; run < 100; ++run) {
            canvas.beginStep();
            plotExpression(expression, host, false);
            canvas.endStep();
        }
        canvas.undo();
        recordBytes = canvas.record().bytes();
        state.counters["resident_MiB"] = residentMiB();
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["resident_before_MiB"] = before;
    state.counters["record_MiB"] = static_cast<double>(recordBytes) / (1024 * 1024);
}

void families(benchmark::internal::Benchmark *b)
{
    b->ArgName("kind");
    for (int kind = 0; kind <= 6; ++kind)
        b->Arg(kind);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(rebuildAtOne)->Apply(families);
BENCHMARK(rebuildFittedToFullHd)->Apply(families);
BENCHMARK(rebuildFittedLarge)->Apply(families);
BENCHMARK(redrawTraceOfFifty)->Arg(0)->Arg(4)->Arg(6)->ArgName("kind")->Unit(benchmark::kMillisecond);
BENCHMARK(hundredExpressionRuns)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
