// Undo and redo of the persistent picture, one user action a step.
#include "surface/imagesurface.h"
#include "widgets/songfont.h"
#include "surfacetesting.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace quelvar {
namespace drawinghistory_tests {

    using test::samePixels;

    // The same size as the canvas widget.
    constexpr QSize canvasSize(869, 689);
    constexpr Rgb blue = RGB(17, 33, 241);
    constexpr Rgb red = RGB(255, 0, 0);

    // A frame-like picture drawn before any step, as a rebuild leaves it.
    void drawBase(Surface &canvas)
    {
        // Axes and a printed number put pixels down before the first step, so undoing every step
        // must bring back this base picture rather than a blank canvas.
        canvas.scale(-12, 10, 12, -10);
        canvas.setFont(songFont(10.5));
        canvas.setDrawWidth(1);
        canvas.line(-12, 0, 12, 0, RGB(170, 170, 170));
        canvas.line(0, -10, 0, 10, RGB(170, 170, 170));
        canvas.setCurrentX(1);
        canvas.setCurrentY(0);
        canvas.printNumber(1);
    }

    // A named drawing; the name labels failures through SCOPED_TRACE.
    struct Action
    {
        const char *name;
        std::function<void(Surface &)> draw;
    };

    // The user actions that draw on the canvas, as the surface sees them.
    const Action actions[] = {
        { "freehand stroke",
            [](Surface &canvas) {
                canvas.setDrawWidth(3);
                // lineTo starts from the current point set here and moves it along, so the sixty
                // segments form one connected stroke.
                canvas.setCurrentX(-8);
                canvas.setCurrentY(-2);
                for (int i = 1; i <= 60; ++i)
                    canvas.lineTo(-8 + i * 0.1, -2 + std::sin(i * 0.3), red);
            } },
        { "dot",
            [](Surface &canvas) {
                canvas.setDrawWidth(4);
                canvas.pset(3, 3, blue);
            } },
        { "double-click segment", [](Surface &canvas) { canvas.line(-3, 7, 5, 2, blue); } },
        { "label",
            [](Surface &canvas) {
                canvas.setCurrentX(-6);
                canvas.setCurrentY(6);
                canvas.print(QStringLiteral("顶点"), true);
                canvas.print(QStringLiteral(" y=x^2-1"));
            } },
        { "two-point line",
            [](Surface &canvas) {
                canvas.setDrawWidth(2);
                // The line through these far-off points crosses the canvas through the origin with
                // slope 2. The step must still capture what lands on the canvas.
                canvas.line(-1e30, -2e30, 1e30, 2e30, red);
            } },
        { "plot",
            [](Surface &canvas) {
                canvas.setDrawWidth(5);
                for (double x = -12; x <= 12; x += 0.1)
                    canvas.line(x, x * x / 8 - 4, x + 0.1, (x + 0.1) * (x + 0.1) / 8 - 4, red);
            } },
        { "expression run",
            [](Surface &canvas) {
                canvas.setDrawWidth(2);
                // About sixteen thousand single points in one step.
                for (double x = -8; x <= 8; x += 0.001)
                    canvas.pset(x, std::cos(x) * 3, blue);
            } },
        { "clear", [](Surface &canvas) { canvas.cls(); } },
        { "plot after clearing",
            [](Surface &canvas) {
                canvas.setDrawWidth(1);
                canvas.line(-12, -10, 12, 10, blue);
            } },
    };

    TEST(DrawingHistory, UndoRestoresThePictureBeforeEachActionAndRedoTheOneAfter)
    {
        // Both a plain image and one at ratio 1650/869, whose backing image is 1650 pixels wide,
        // must undo to identical pixels.
        for (const double ratio : { 1.0, 1650.0 / 869 }) {
            SCOPED_TRACE(ratio);
            ImageSurface canvas(canvasSize, ratio);
            drawBase(canvas);
            EXPECT_FALSE(canvas.canUndo());
            std::vector<QImage> before;
            std::vector<QImage> after;
            for (const Action &action : actions) {
                // copy() makes a separate image, so later drawing cannot change the saved state.
                before.push_back(canvas.image().copy());
                canvas.beginStep();
                action.draw(canvas);
                canvas.endStep();
                after.push_back(canvas.image().copy());
                EXPECT_TRUE(canvas.canUndo());
                // Opening a new step leaves nothing to redo.
                EXPECT_FALSE(canvas.canRedo());
            }
            // Pen width and position are changed outside any step, to show that undo and redo
            // leave them as they are.
            canvas.setDrawWidth(7);
            canvas.setCurrentX(4);
            // Counts down from 8 to 0; the post-decrement test ends the loop after 0 instead of
            // wrapping below it.
            for (std::size_t i = std::size(actions); i-- > 0;) {
                SCOPED_TRACE(actions[i].name);
                ASSERT_TRUE(canvas.canUndo());
                canvas.undo();
                EXPECT_TRUE(samePixels(canvas.image(), before[i]));
                EXPECT_TRUE(canvas.canRedo());
            }
            EXPECT_FALSE(canvas.canUndo());
            for (std::size_t i = 0; i < std::size(actions); ++i) {
                SCOPED_TRACE(actions[i].name);
                ASSERT_TRUE(canvas.canRedo());
                canvas.redo();
                EXPECT_TRUE(samePixels(canvas.image(), after[i]));
            }
            EXPECT_FALSE(canvas.canRedo());
            // The picture only: pen and position are as the program left them.
            EXPECT_EQ(canvas.drawWidth(), 7);
            EXPECT_EQ(canvas.currentX(), 4);
            // Undo and redo keep the surface's pixel ratio.
            EXPECT_EQ(canvas.devicePixelRatio(), ratio);
        }
    }

    TEST(DrawingHistory, DrawingAfterAnUndoReplacesWhatCouldBeRedone)
    {
        ImageSurface canvas(canvasSize);
        drawBase(canvas);
        for (const Action &action : { actions[0], actions[1], actions[2] }) {
            canvas.beginStep();
            action.draw(canvas);
            canvas.endStep();
        }
        // Two undos after three steps leave only the first action's drawing.
        const QImage afterFirst = [&] {
            canvas.undo();
            canvas.undo();
            return canvas.image().copy();
        }();
        ASSERT_TRUE(canvas.canRedo());
        canvas.beginStep();
        actions[3].draw(canvas);
        // Ending a new step after the undo discards the two undone steps.
        canvas.endStep();
        EXPECT_FALSE(canvas.canRedo());
        const QImage withLabel = canvas.image().copy();
        canvas.undo();
        EXPECT_TRUE(samePixels(canvas.image(), afterFirst));
        canvas.redo();
        EXPECT_TRUE(samePixels(canvas.image(), withLabel));
        EXPECT_FALSE(canvas.canRedo());
    }

    TEST(DrawingHistory, AStepIsWhatDrewBetweenTheOutermostBeginAndEnd)
    {
        ImageSurface canvas(canvasSize);
        drawBase(canvas);
        const QImage base = canvas.image().copy();
        // Nothing drawn, or only on the transient layer: no step.
        canvas.beginStep();
        canvas.endStep();
        canvas.beginStep();
        canvas.setAutoRedraw(false);
        actions[6].draw(canvas);
        canvas.setAutoRedraw(true);
        canvas.endStep();
        canvas.beginStep();
        // Both ends lie beyond (12,10), so no pixel of this line falls on the canvas.
        canvas.line(1e30, 1e30, 2e30, 2e30, red);
        canvas.endStep();
        EXPECT_FALSE(canvas.canUndo());

        // Nested steps (a plot inside a coefficient step) are one; no undo while one is open.
        canvas.beginStep();
        actions[1].draw(canvas);
        canvas.beginStep();
        actions[5].draw(canvas);
        canvas.endStep();
        // The inner end closes only the inner step; while the outer one is open, nothing can be
        // undone.
        EXPECT_FALSE(canvas.canUndo());
        // An undo while a step is open changes nothing; the segment drawn next still joins the
        // same step.
        canvas.undo();
        actions[2].draw(canvas);
        canvas.endStep();
        ASSERT_TRUE(canvas.canUndo());
        // One undo removes the dot, plot and segment together and returns to the base.
        canvas.undo();
        EXPECT_FALSE(canvas.canUndo());
        EXPECT_TRUE(samePixels(canvas.image(), base));
        // An end without a begin changes nothing.
        canvas.endStep();
        EXPECT_TRUE(canvas.canRedo());
    }

    TEST(DrawingHistory, ClearingTheHistoryKeepsThePictureAndForgetsTheSteps)
    {
        ImageSurface canvas(canvasSize);
        drawBase(canvas);
        for (const Action &action : actions) {
            canvas.beginStep();
            action.draw(canvas);
            canvas.endStep();
        }
        // One undo leaves the picture just after the clear action.
        canvas.undo();
        const QImage shown = canvas.image().copy();
        canvas.clearHistory();
        EXPECT_FALSE(canvas.canUndo());
        EXPECT_FALSE(canvas.canRedo());
        EXPECT_TRUE(samePixels(canvas.image(), shown));
        // Only what the shown picture needs is kept: since the last clear.
        EXPECT_EQ(canvas.record().entry(0).kind, PictureRecord::Kind::Clear);
        // The record is cut down to its single clear entry, so the base and every earlier action
        // are dropped.
        EXPECT_EQ(canvas.record().end().entries, 1u);
        // Rendering the record from that one entry reproduces the shown picture.
        EXPECT_TRUE(samePixels(canvas.renderImage(1), shown));
        // With the history cleared, undo leaves the picture as it is.
        canvas.undo();
        EXPECT_TRUE(samePixels(canvas.image(), shown));
    }

    TEST(DrawingHistory, TheOldestStepsGoBeyondTheLimit)
    {
        ImageSurface canvas(canvasSize);
        drawBase(canvas);
        canvas.setDrawWidth(3);
        // Twenty steps more than the limit, so the first twenty must be let go.
        const std::size_t steps = DrawingHistory::maxSteps + 20;
        // The picture before the oldest step that is still kept.
        QImage oldest;
        for (std::size_t i = 0; i < steps; ++i) {
            // At i = 20 the picture before the oldest surviving step is captured, since steps 20
            // onward are the last maxSteps.
            if (i == steps - DrawingHistory::maxSteps)
                oldest = canvas.image().copy();
            canvas.beginStep();
            // Each step clears and draws anew, so old steps hold what only they can show.
            canvas.cls();
            canvas.pset(-10 + i * 0.15, 0, blue);
            canvas.endStep();
        }
        // What no step can return to any more was let go: two entries a step and the state before them are left.
        EXPECT_LE(canvas.record().end().entries, 2 * DrawingHistory::maxSteps + 2);
        std::size_t undone = 0;
        while (canvas.canUndo()) {
            canvas.undo();
            ++undone;
        }
        // Exactly maxSteps undos are possible, and they end on the picture captured at step 20.
        EXPECT_EQ(undone, DrawingHistory::maxSteps);
        EXPECT_TRUE(samePixels(canvas.image(), oldest));
    }

} // namespace drawinghistory_tests
} // namespace quelvar
