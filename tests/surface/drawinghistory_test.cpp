// Undo and redo of the persistent picture, one user action a step.
#include "surface/imagesurface.h"
#include "surface/songfont.h"
#include "surfacetesting.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace quelvar {
namespace {

    using test::samePixels;

    constexpr QSize canvas(869, 689);
    constexpr Rgb blue = RGB(17, 33, 241);
    constexpr Rgb red = RGB(255, 0, 0);

    // A frame-like picture drawn before any step, as a rebuild leaves it.
    void drawBase(Surface &pic)
    {
        pic.scale(-12, 10, 12, -10);
        pic.setFont(songFont(10.5));
        pic.setDrawWidth(1);
        pic.line(-12, 0, 12, 0, RGB(170, 170, 170));
        pic.line(0, -10, 0, 10, RGB(170, 170, 170));
        pic.setCurrentX(1);
        pic.setCurrentY(0);
        pic.printNumber(1);
    }

    struct Action
    {
        const char *name;
        std::function<void(Surface &)> draw;
    };

    // The user actions that draw on the canvas, as the surface sees them.
    const Action actions[] = {
        { "freehand stroke",
            [](Surface &pic) {
                pic.setDrawWidth(3);
                pic.setCurrentX(-8);
                pic.setCurrentY(-2);
                for (int i = 1; i <= 60; ++i)
                    pic.lineTo(-8 + i * 0.1, -2 + std::sin(i * 0.3), red);
            } },
        { "dot",
            [](Surface &pic) {
                pic.setDrawWidth(4);
                pic.pset(3, 3, blue);
            } },
        { "double-click segment", [](Surface &pic) { pic.line(-3, 7, 5, 2, blue); } },
        { "label",
            [](Surface &pic) {
                pic.setCurrentX(-6);
                pic.setCurrentY(6);
                pic.print(QStringLiteral("顶点"), true);
                pic.print(QStringLiteral(" y=x^2-1"));
            } },
        { "two-point line",
            [](Surface &pic) {
                pic.setDrawWidth(2);
                pic.line(-1e30, -2e30, 1e30, 2e30, red);
            } },
        { "plot",
            [](Surface &pic) {
                pic.setDrawWidth(5);
                for (double x = -12; x <= 12; x += 0.1)
                    pic.line(x, x * x / 8 - 4, x + 0.1, (x + 0.1) * (x + 0.1) / 8 - 4, red);
            } },
        { "expression run",
            [](Surface &pic) {
                pic.setDrawWidth(2);
                for (double x = -8; x <= 8; x += 0.001)
                    pic.pset(x, std::cos(x) * 3, blue);
            } },
        { "clear", [](Surface &pic) { pic.cls(); } },
        { "plot after clearing",
            [](Surface &pic) {
                pic.setDrawWidth(1);
                pic.line(-12, -10, 12, 10, blue);
            } },
    };

    TEST(DrawingHistory, UndoRestoresThePictureBeforeEachActionAndRedoTheOneAfter)
    {
        for (const double ratio : { 1.0, 1650.0 / 869 }) {
            SCOPED_TRACE(ratio);
            ImageSurface pic(canvas, ratio);
            drawBase(pic);
            EXPECT_FALSE(pic.canUndo());
            std::vector<QImage> before;
            std::vector<QImage> after;
            for (const Action &action : actions) {
                before.push_back(pic.image().copy());
                pic.beginStep();
                action.draw(pic);
                pic.endStep();
                after.push_back(pic.image().copy());
                EXPECT_TRUE(pic.canUndo());
                EXPECT_FALSE(pic.canRedo());
            }
            pic.setDrawWidth(7);
            pic.setCurrentX(4);
            for (std::size_t i = std::size(actions); i-- > 0;) {
                SCOPED_TRACE(actions[i].name);
                ASSERT_TRUE(pic.canUndo());
                pic.undo();
                EXPECT_TRUE(samePixels(pic.image(), before[i]));
                EXPECT_TRUE(pic.canRedo());
            }
            EXPECT_FALSE(pic.canUndo());
            for (std::size_t i = 0; i < std::size(actions); ++i) {
                SCOPED_TRACE(actions[i].name);
                ASSERT_TRUE(pic.canRedo());
                pic.redo();
                EXPECT_TRUE(samePixels(pic.image(), after[i]));
            }
            EXPECT_FALSE(pic.canRedo());
            // The picture only: pen and position are as the program left them.
            EXPECT_EQ(pic.drawWidth(), 7);
            EXPECT_EQ(pic.currentX(), 4);
            EXPECT_EQ(pic.devicePixelRatio(), ratio);
        }
    }

    TEST(DrawingHistory, DrawingAfterAnUndoReplacesWhatCouldBeRedone)
    {
        ImageSurface pic(canvas);
        drawBase(pic);
        for (const Action &action : { actions[0], actions[1], actions[2] }) {
            pic.beginStep();
            action.draw(pic);
            pic.endStep();
        }
        const QImage afterFirst = [&] {
            pic.undo();
            pic.undo();
            return pic.image().copy();
        }();
        ASSERT_TRUE(pic.canRedo());
        pic.beginStep();
        actions[3].draw(pic);
        pic.endStep();
        EXPECT_FALSE(pic.canRedo());
        const QImage withLabel = pic.image().copy();
        pic.undo();
        EXPECT_TRUE(samePixels(pic.image(), afterFirst));
        pic.redo();
        EXPECT_TRUE(samePixels(pic.image(), withLabel));
        EXPECT_FALSE(pic.canRedo());
    }

    TEST(DrawingHistory, AStepIsWhatDrewBetweenTheOutermostBeginAndEnd)
    {
        ImageSurface pic(canvas);
        drawBase(pic);
        const QImage base = pic.image().copy();
        // Nothing drawn, or only on the transient layer: no step.
        pic.beginStep();
        pic.endStep();
        pic.beginStep();
        pic.setAutoRedraw(false);
        actions[6].draw(pic);
        pic.setAutoRedraw(true);
        pic.endStep();
        pic.beginStep();
        pic.line(1e30, 1e30, 2e30, 2e30, red);
        pic.endStep();
        EXPECT_FALSE(pic.canUndo());

        // Nested steps (a plot inside a coefficient step) are one; no undo while one is open.
        pic.beginStep();
        actions[1].draw(pic);
        pic.beginStep();
        actions[5].draw(pic);
        pic.endStep();
        EXPECT_FALSE(pic.canUndo());
        pic.undo();
        actions[2].draw(pic);
        pic.endStep();
        ASSERT_TRUE(pic.canUndo());
        pic.undo();
        EXPECT_FALSE(pic.canUndo());
        EXPECT_TRUE(samePixels(pic.image(), base));
        // An end without a begin changes nothing.
        pic.endStep();
        EXPECT_TRUE(pic.canRedo());
    }

    TEST(DrawingHistory, ClearingTheHistoryKeepsThePictureAndForgetsTheSteps)
    {
        ImageSurface pic(canvas);
        drawBase(pic);
        for (const Action &action : actions) {
            pic.beginStep();
            action.draw(pic);
            pic.endStep();
        }
        pic.undo();
        const QImage shown = pic.image().copy();
        pic.clearHistory();
        EXPECT_FALSE(pic.canUndo());
        EXPECT_FALSE(pic.canRedo());
        EXPECT_TRUE(samePixels(pic.image(), shown));
        // Only what the shown picture needs is kept: since the last clear.
        EXPECT_EQ(pic.record().entry(0).kind, PictureRecord::Kind::Clear);
        EXPECT_EQ(pic.record().end().entries, 1u);
        EXPECT_TRUE(samePixels(pic.renderImage(1), shown));
        pic.undo();
        EXPECT_TRUE(samePixels(pic.image(), shown));
    }

    TEST(DrawingHistory, TheOldestStepsGoBeyondTheLimit)
    {
        ImageSurface pic(canvas);
        drawBase(pic);
        pic.setDrawWidth(3);
        const std::size_t steps = DrawingHistory::maxSteps + 20;
        // The picture before the oldest step that is still kept.
        QImage oldest;
        for (std::size_t i = 0; i < steps; ++i) {
            if (i == steps - DrawingHistory::maxSteps)
                oldest = pic.image().copy();
            pic.beginStep();
            // Each step clears and draws anew, so old steps hold what only they can show.
            pic.cls();
            pic.pset(-10 + i * 0.15, 0, blue);
            pic.endStep();
        }
        // What no step can return to any more was let go: two entries a step and the state before them are left.
        EXPECT_LE(pic.record().end().entries, 2 * DrawingHistory::maxSteps + 2);
        std::size_t undone = 0;
        while (pic.canUndo()) {
            pic.undo();
            ++undone;
        }
        EXPECT_EQ(undone, DrawingHistory::maxSteps);
        EXPECT_TRUE(samePixels(pic.image(), oldest));
    }

} // namespace
} // namespace quelvar
