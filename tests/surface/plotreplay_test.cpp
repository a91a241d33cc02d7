// The record behind the real drawings: the frame, each family's curve, a label and an expression run come
// back from it pixel for pixel, at the canvas's own ratio and at twice it, and an expression run or a
// plot is kept as a few entries.
#include "expression/evaluator.h"
#include "frame/drawframe.h"
#include "support/drawingscenes.h"
#include "support/fakemessages.h"
#include "surface/imagesurface.h"
#include "widgets/songfont.h"
#include "surfacetesting.h"

#include <functional>
#include <gtest/gtest.h>
#include <variant>

namespace quelvar {
namespace {

    using test::samePixels;

    constexpr QSize canvasSize(869, 689);

    // The canvas as the main window sets it up, cleared with the frame drawn: a rebuild.
    void rebuild(Surface &canvas, int zoom = 10)
    {
        canvas.setFont(songFont(10.5));
        canvas.setForeColor(RGB(64, 0, 0));
        canvas.cls();
        drawFrame(canvas, { zoom, true, true });
    }

    void plot(Surface &canvas, FunctionKind kind, int width = 5)
    {
        test::FakeMessages messages;
        plotCurrent(canvas, test::fullRangeInput(kind, width), messages);
    }

    void expressionRun(Surface &canvas, const char *text = "sqr(abs(x))*cos(3*x)+exp(-x*x)")
    {
        const auto compiled = expr::Expression::compile(text);
        ASSERT_TRUE(std::holds_alternative<expr::Expression>(compiled));
        test::SurfaceHost host(canvas);
        plotExpression(std::get<expr::Expression>(compiled), host, false);
    }

    void label(Surface &canvas)
    {
        canvas.setCurrentX(-7.3);
        canvas.setCurrentY(6.1);
        canvas.print(QStringLiteral("抛物线"), true);
        canvas.print(QStringLiteral(" y=1*x^2+0*x+0"), false);
    }

    struct Scene
    {
        std::string name;
        std::function<void(Surface &)> draw;
    };

    std::vector<Scene> scenes()
    {
        std::vector<Scene> all = {
            { "frame", [](Surface &canvas) { rebuild(canvas); } },
            { "frame at zoom 3", [](Surface &canvas) { rebuild(canvas, 3); } },
            { "frame at zoom 200", [](Surface &canvas) { rebuild(canvas, 200); } },
            { "label",
                [](Surface &canvas) {
                    rebuild(canvas);
                    label(canvas);
                } },
            { "expression run",
                [](Surface &canvas) {
                    rebuild(canvas);
                    expressionRun(canvas);
                } },
        };
        const char *const families[]
            = { "quadratic", "power", "logarithm", "exponential", "sine", "cosine", "tangent" };
        for (int kind = 0; kind <= 6; ++kind) {
            for (const int width : { 1, 5 }) {
                all.push_back(
                    { std::string(families[kind]) + ", width " + std::to_string(width), [kind, width](Surface &canvas) {
                         rebuild(canvas);
                         plot(canvas, static_cast<FunctionKind>(kind), width);
                     } });
            }
        }
        return all;
    }

    TEST(PlotReplay, EveryDrawingComesBackPixelForPixel)
    {
        for (const Scene &scene : scenes()) {
            SCOPED_TRACE(scene.name);
            ImageSurface once(canvasSize);
            scene.draw(once);
            EXPECT_TRUE(once.renderImage(1) == once.image());
            // The device-resolution picture of a screen at twice the ratio.
            ImageSurface hiDpi(canvasSize, 2);
            scene.draw(hiDpi);
            EXPECT_TRUE(samePixels(once.renderImage(2), hiDpi.image()));
        }
    }

    TEST(PlotReplay, RunsAndPlotsAreAFewEntries)
    {
        ImageSurface canvas(canvasSize);
        rebuild(canvas);
        const PictureRecord::Position framed = canvas.record().end();
        expressionRun(canvas, "x");
        // 15,990 samples, of which those with -20 <= y < 20 are dots: all of them for y = x.
        const PictureRecord::Position run = canvas.record().end();
        EXPECT_EQ(run.entries, framed.entries + 1);
        EXPECT_EQ(run.points - framed.points, 15990u);

        plot(canvas, FunctionKind::Tangent);
        // 40,001 samples from -200 to 200; only what can show on the canvas from -12 to 12 is kept.
        const PictureRecord::Position tangent = canvas.record().end();
        EXPECT_LE(tangent.entries - run.entries, 20u);
        EXPECT_LT(tangent.points - run.points, 2600u);
        EXPECT_GT(tangent.points - run.points, 2000u);
    }

    TEST(PlotReplay, UndoOfAPlotAndAnExpressionRunRestoresThePicture)
    {
        ImageSurface canvas(canvasSize);
        rebuild(canvas);
        const QImage framed = canvas.image().copy();
        canvas.beginStep();
        plot(canvas, FunctionKind::Sine);
        canvas.endStep();
        const QImage sine = canvas.image().copy();
        canvas.beginStep();
        expressionRun(canvas);
        canvas.endStep();
        const QImage run = canvas.image().copy();
        canvas.undo();
        EXPECT_TRUE(canvas.image() == sine);
        canvas.undo();
        EXPECT_TRUE(canvas.image() == framed);
        canvas.redo();
        canvas.redo();
        EXPECT_TRUE(canvas.image() == run);
    }

} // namespace
} // namespace quelvar
