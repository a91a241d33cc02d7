// With 视图改变时保留图像 on, a zoom step draws the whole scene again in the new frame: every curve sampled
// afresh, every label at its maths coordinates. Drawn at the fitted size on a 1920 x 1080 screen.
#include "expression/evaluator.h"
#include "scene/scenehistory.h"
#include "support/drawingscenes.h"
#include "support/fakemessages.h"
#include "widgets/songfont.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <variant>

namespace {

using namespace quelvar;

constexpr QSize canvasSize(869, 689);
// A 1920 x 1080 screen less the panels' 159 pixels and a menu bar of 25: the canvas fits the height.
constexpr double fittedToFullHd = 1055.0 / 689;

struct KeptCanvas
{
    KeptCanvas()
    {
        canvas.setFont(songFont(10.5));
        canvas.setForeColor(RGB(64, 0, 0));
        drawFrame(canvas, frame);
    }
    // One zoom step: in and out again by turns, as the scroll bar's arrows would.
    void zoomStep()
    {
        frame.zoom = frame.zoom == 10 ? 9 : 10;
        history.redraw();
    }

    ImageSurface canvas { canvasSize, fittedToFullHd };
    FrameSettings frame;
    SceneHistory history { canvas, [this] { return frame; } };
    test::FakeMessages messages;
};

// With QUELVAR_SCENE_DUMP set to a folder, the pixels of the scene at zoom 9 and 10 go there, raw, so that
// a change meant to be faster only can be shown to draw the very same pictures.
void dumpPictures(KeptCanvas &kept, const char *name)
{
    if (const char *dir = std::getenv("QUELVAR_SCENE_DUMP")) {
        for (int i = 0; i < 2; ++i) {
            kept.frame.zoom = 9 + i;
            kept.history.redraw();
            QFile out(QStringLiteral("%1/%2_%3.raw").arg(dir).arg(name).arg(i));
            out.open(QIODevice::WriteOnly);
            const QImage &image = kept.canvas.image();
            out.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
        }
    }
}

// y = 3·sin(ψx) for ψ = 1 to 50, each a step of the trace, and 20 labels.
void zoomWithTraceAndLabels(benchmark::State &state)
{
    KeptCanvas kept;
    for (int psi = 1; psi <= 50; ++psi) {
        PlotInput in = test::fullRangeInput(FunctionKind::Sine, 1);
        in.coefficients = { QStringLiteral("3"), QString::number(psi), QStringLiteral("0"), QStringLiteral("0") };
        in.rangeLeft = 10;
        in.rangeRight = 10;
        const DrawingStep step(kept.canvas);
        plotCurrent(kept.canvas, in, kept.messages);
        kept.history.noteCurve(in);
    }
    for (int i = 0; i < 20; ++i) {
        const DrawingStep step(kept.canvas);
        kept.canvas.setCurrentX(-10 + i);
        kept.canvas.setCurrentY(i % 2 == 0 ? 5 : -5);
        kept.canvas.print(QStringLiteral("ψ = %1").arg(i + 1));
    }
    if (kept.history.items().size() != 70)
        state.SkipWithError("the scene does not hold the 50 curves and 20 labels");
    for (auto _ : state) {
        kept.zoomStep();
        benchmark::DoNotOptimize(kept.canvas.image().constBits());
    }
    dumpPictures(kept, "trace");
}
BENCHMARK(zoomWithTraceAndLabels)->Unit(benchmark::kMillisecond);

// 100 runs of the expression window, drawn at once.
void drawExpressionRuns(KeptCanvas &kept, test::SurfaceHost &host)
{
    for (int i = 0; i < 100; ++i) {
        const QString text = QStringLiteral("sin(x*%1)*%2").arg(i % 10 + 1).arg(i / 10 + 1);
        auto compiled = expr::Expression::compile(text.toStdString());
        const DrawingStep step(kept.canvas);
        kept.history.noteExpression({ text, host.curveColour() });
        plotExpression(std::get<expr::Expression>(compiled), host, false);
    }
}

// Each zoom step after the first. The first works out each run's values at its samples, which later
// frames reuse: that one is measured on its own below.
void zoomWithExpressionRuns(benchmark::State &state)
{
    KeptCanvas kept;
    test::SurfaceHost host(kept.canvas);
    drawExpressionRuns(kept, host);
    if (kept.history.items().size() != 100)
        state.SkipWithError("the scene does not hold the 100 runs");
    kept.zoomStep();
    for (auto _ : state) {
        kept.zoomStep();
        benchmark::DoNotOptimize(kept.canvas.image().constBits());
    }
    dumpPictures(kept, "runs");
}
BENCHMARK(zoomWithExpressionRuns)->Unit(benchmark::kMillisecond);

// The first zoom step after the 100 runs were drawn.
void firstZoomWithExpressionRuns(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            KeptCanvas kept;
            test::SurfaceHost host(kept.canvas);
            drawExpressionRuns(kept, host);
            state.ResumeTiming();
            kept.zoomStep();
            benchmark::DoNotOptimize(kept.canvas.image().constBits());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(firstZoomWithExpressionRuns)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
