// The scene behind the canvas: what each step drew, drawn again in another frame, and the undo history
// over it. Expected pictures are drawn straight onto a fresh surface, past the scene.
#include "expression/evaluator.h"
#include "expression/expressionplot.h"
#include "properties/keymarksdrawing.h"
#include "scene/scenehistory.h"
#include "support/drawingscenes.h"
#include "support/fakemessages.h"

#include <gtest/gtest.h>

using namespace quelvar;

namespace {

constexpr QSize size(869, 689);

class SceneFixture : public ::testing::Test
{
protected:
    SceneFixture() { drawFrame(canvas, frame); }

    // A fresh surface with the frame and then whatever `draw` draws on it.
    QImage alone(const FrameSettings &at, const std::function<void(Surface &)> &draw = {})
    {
        ImageSurface fresh(size);
        fresh.cls();
        drawFrame(fresh, at);
        if (draw)
            draw(fresh);
        return fresh.image();
    }
    static PlotInput curve(FunctionKind kind, const char *a, Rgb colour)
    {
        PlotInput in;
        in.kind = kind;
        in.coefficients = { QString::fromLatin1(a), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0") };
        in.width = 2;
        in.colour = colour;
        return in;
    }
    void plotAsAStep(const PlotInput &in)
    {
        const DrawingStep step(canvas);
        plotCurrent(canvas, in, messages);
        history.noteCurve(in);
    }

    ImageSurface canvas { size };
    FrameSettings frame;
    SceneHistory history { canvas, [this] { return frame; } };
    test::FakeMessages messages;
};

} // namespace

// A polyline that a step goes on with is one entry of the record; the step's drawing starts at the point
// the line had reached.
TEST_F(SceneFixture, AStepsDrawingIsWhatItAddedToTheRecord)
{
    std::vector<std::pair<PictureRecord::Position, PictureRecord::Position>> steps;
    canvas.setStepCallback([&](PictureRecord::Position b, PictureRecord::Position e) { steps.emplace_back(b, e); });
    canvas.setDrawWidth(1);
    {
        const DrawingStep step(canvas);
        canvas.line(0, 0, 1, 1, RGB(255, 0, 0));
    }
    {
        const DrawingStep step(canvas);
        canvas.line(1, 1, 2, 0, RGB(255, 0, 0));
        canvas.setDrawWidth(4);
        canvas.pset(3, 3, RGB(0, 0, 255));
        canvas.setCurrentX(4);
        canvas.setCurrentY(4);
        canvas.setForeColor(RGB(0, 128, 0));
        canvas.print(QStringLiteral("顶点"));
    }
    ASSERT_EQ(steps.size(), 2u);
    const DrawingItem drawn = drawingBetween(canvas.record(), steps[1].first, steps[1].second);
    ASSERT_EQ(drawn.marks.size(), 3u);
    using P = PictureRecord::Point;
    EXPECT_EQ(drawn.marks[0].kind, PictureRecord::Kind::Lines);
    EXPECT_EQ(drawn.marks[0].points, (std::vector<P> { { 1, 1 }, { 2, 0 } }));
    EXPECT_EQ(drawn.marks[0].colour, RGB(255, 0, 0));
    EXPECT_EQ(drawn.marks[1].kind, PictureRecord::Kind::Dots);
    EXPECT_EQ(drawn.marks[1].points, (std::vector<P> { { 3, 3 } }));
    EXPECT_EQ(drawn.marks[1].width, 4);
    EXPECT_EQ(drawn.marks[2].kind, PictureRecord::Kind::Text);
    EXPECT_EQ(drawn.marks[2].points, (std::vector<P> { { 4, 4 } }));
    EXPECT_EQ(drawn.marks[2].text, QStringLiteral("顶点"));
    EXPECT_EQ(drawn.marks[2].colour, RGB(0, 128, 0));
    EXPECT_FALSE(clearedBetween(canvas.record(), steps[1].first, steps[1].second));
}

// Drawn again in another frame, a curve is plotted afresh there and a stroke, a dot and a label land at
// their maths coordinates, as if they had been drawn in that frame.
TEST_F(SceneFixture, TheSceneDrawnAgainInAnotherFrameIsTheSceneDrawnThere)
{
    const PlotInput sine = curve(FunctionKind::Sine, "3", RGB(200, 30, 0));
    const PlotInput parabola = curve(FunctionKind::Quadratic, "0.5", RGB(0, 90, 200));
    const QFont labelFont(QStringLiteral("Sans"), 14);
    const auto marks = [&](Surface &s) {
        s.setDrawWidth(3);
        s.line(1, 2, 3, -1, RGB(0, 150, 0));
        s.lineTo(4, 1, RGB(0, 150, 0));
        s.setDrawWidth(6);
        s.pset(-2, -2, RGB(90, 0, 90));
        s.setFont(labelFont);
        s.setForeColor(RGB(0, 0, 0));
        s.setCurrentX(-4);
        s.setCurrentY(3);
        s.print(QStringLiteral("A"), true);
    };
    plotAsAStep(sine);
    {
        // The frame prints in the surface's font and colour, which the label changed.
        const QFont font = canvas.font();
        const Rgb colour = canvas.foreColor();
        const DrawingStep step(canvas);
        marks(canvas);
        canvas.setFont(font);
        canvas.setForeColor(colour);
    }
    plotAsAStep(parabola);
    for (const FrameSettings at : { FrameSettings { 5, true, true }, FrameSettings { 5, false, true },
             FrameSettings { 37, false, false }, FrameSettings { 10, true, true } }) {
        SCOPED_TRACE(at.zoom);
        frame = at;
        history.redraw();
        const QImage expected = alone(at, [&](Surface &s) {
            test::FakeMessages quiet;
            plotCurrent(s, sine, quiet);
            marks(s);
            plotCurrent(s, parabola, quiet);
        });
        EXPECT_EQ(canvas.image(), expected);
    }
}

// A run's values are worked out at its first drawing and kept with it; in each later frame the run is
// the run drawn afresh there, its values evaluated again.
TEST_F(SceneFixture, AnExpressionRunDrawnFromItsKeptValuesIsTheRunDrawnAfresh)
{
    const Rgb colour = RGB(17, 33, 241); // test::SurfaceHost's
    const auto afresh = [&](const char *text) {
        return [text](Surface &s) {
            test::SurfaceHost host(s);
            plotExpression(std::get<expr::Expression>(expr::Expression::compile(text)), host, false);
        };
    };
    const SceneItem item = ExpressionItem { QStringLiteral("4sin(3x)"), colour };
    const ExpressionItem &run = std::get<ExpressionItem>(item);
    drawItem(canvas, item);
    ASSERT_TRUE(run.kept);
    const auto kept = run.kept;
    for (const FrameSettings at : { FrameSettings { 5, true, true }, FrameSettings { 37, false, false },
             FrameSettings { 10, true, true }, FrameSettings { 200, true, false } }) {
        SCOPED_TRACE(at.zoom);
        EXPECT_EQ(alone(at, [&](Surface &s) { drawItem(s, item); }), alone(at, afresh("4sin(3x)")));
        EXPECT_EQ(run.kept, kept);
    }
}

// The kept values go along when a run is copied; a copy given another text draws its own curve.
TEST_F(SceneFixture, ARunGivenAnotherTextIsNotDrawnFromTheValuesOfTheOldOne)
{
    const Rgb colour = RGB(17, 33, 241);
    const SceneItem item = ExpressionItem { QStringLiteral("4sin(3x)"), colour };
    drawItem(canvas, item);
    ASSERT_TRUE(std::get<ExpressionItem>(item).kept);
    SceneItem changed = item;
    std::get<ExpressionItem>(changed).text = QStringLiteral("x^2/2-3");
    const FrameSettings at { 10, true, true };
    const QImage expected = alone(at, [](Surface &s) {
        test::SurfaceHost host(s);
        plotExpression(std::get<expr::Expression>(expr::Expression::compile("x^2/2-3")), host, false);
    });
    EXPECT_EQ(alone(at, [&](Surface &s) { drawItem(s, changed); }), expected);
    EXPECT_NE(alone(at, [&](Surface &s) { drawItem(s, item); }), expected);
    // A text that does not compile draws nothing.
    SceneItem broken = item;
    std::get<ExpressionItem>(broken).text = QStringLiteral("2+");
    EXPECT_EQ(alone(at, [&](Surface &s) { drawItem(s, broken); }), alone(at));
}

// An action that clears is one step: undone, what it cleared is drawn again in the frame shown now.
TEST_F(SceneFixture, UndoBringsBackWhatAClearingActionClearedInTheFrameShownNow)
{
    const PlotInput first = curve(FunctionKind::Sine, "2", RGB(255, 0, 0));
    const PlotInput second = curve(FunctionKind::Cosine, "4", RGB(0, 0, 255));
    plotAsAStep(first);
    history.act(SceneHistory::Kind::Replaces, [&] {
        frame.zoom = 4;
        canvas.cls();
        drawFrame(canvas, frame);
        plotCurrent(canvas, second, messages);
        history.noteCurve(second);
    });
    test::FakeMessages quiet;
    const QImage rebuilt = alone(frame, [&](Surface &s) { plotCurrent(s, second, quiet); });
    EXPECT_EQ(canvas.image(), rebuilt);
    ASSERT_TRUE(history.undoStack().canUndo());
    history.undoStack().undo();
    EXPECT_EQ(canvas.image(), alone({ 4, true, true }, [&](Surface &s) { plotCurrent(s, first, quiet); }));
    history.undoStack().redo();
    EXPECT_EQ(canvas.image(), rebuilt);
    history.undoStack().undo();
    history.undoStack().undo();
    EXPECT_EQ(canvas.image(), alone({ 4, true, true }));
    EXPECT_FALSE(history.undoStack().canUndo());
}

// A curve the plotter refuses is no step; one outside the frame is, and a view that reaches it shows it.
TEST_F(SceneFixture, ARefusedCurveIsNoStepAndOneOutsideTheFrameIs)
{
    plotAsAStep(curve(FunctionKind::Logarithm, "1", RGB(255, 0, 0)));
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_FALSE(history.undoStack().canUndo());
    EXPECT_TRUE(history.items().empty());
    {
        const DrawingStep nothing(canvas);
        canvas.line(500, 500, 600, 600, RGB(0, 0, 0));
    }
    EXPECT_FALSE(history.undoStack().canUndo());

    PlotInput high = curve(FunctionKind::Sine, "1", RGB(0, 0, 255));
    high.coefficients[3] = QStringLiteral("30"); // y = sin x + 30, above a frame of zoom 10
    const QImage empty = canvas.image();
    plotAsAStep(high);
    EXPECT_EQ(canvas.image(), empty);
    EXPECT_TRUE(history.undoStack().canUndo());
    frame.zoom = 40;
    history.redraw();
    test::FakeMessages quiet;
    const QImage atForty = alone(frame, [&](Surface &s) { plotCurrent(s, high, quiet); });
    EXPECT_EQ(canvas.image(), atForty);
    EXPECT_NE(canvas.image(), alone(frame));
}

// A hundred steps can be undone; the oldest beyond them is kept in the picture but cannot be.
TEST_F(SceneFixture, AHundredStepsCanBeUndone)
{
    for (int i = 0; i <= SceneHistory::undoLimit; ++i) {
        const DrawingStep step(canvas);
        canvas.setDrawWidth(5);
        canvas.pset(-10 + i * 0.2, 0.5 * (i % 7), RGB(0, 0, 0));
    }
    int undone = 0;
    while (history.undoStack().canUndo()) {
        history.undoStack().undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(canvas.image(), alone(frame, [](Surface &s) {
        s.setDrawWidth(5);
        s.pset(-10, 0, RGB(0, 0, 0));
    }));
}

// A picture opened whole shows, with what was drawn on it since, while the frame is the one it was drawn
// in; in another frame only what was drawn since can be drawn again.
TEST_F(SceneFixture, APictureOpenedWholeShowsInItsOwnFrameOnly)
{
    const auto lessonDrawing = [](Surface &s) {
        s.setDrawWidth(2);
        s.line(-8, -8, 8, 8, RGB(255, 0, 0));
    };
    const QImage lesson = alone(frame, lessonDrawing);
    lessonDrawing(canvas);
    history.startWith(canvas.record(), frame);
    EXPECT_FALSE(history.undoStack().canUndo());
    const PlotInput later = curve(FunctionKind::Sine, "1", RGB(0, 0, 255));
    plotAsAStep(later);
    test::FakeMessages quiet;
    frame.zoom = 3;
    history.redraw();
    EXPECT_EQ(canvas.image(), alone(frame, [&](Surface &s) { plotCurrent(s, later, quiet); }));
    frame.zoom = 10;
    history.redraw();
    EXPECT_EQ(canvas.image(), alone(frame, [&](Surface &s) {
        lessonDrawing(s);
        plotCurrent(s, later, quiet);
    }));
    history.undoStack().undo();
    EXPECT_EQ(canvas.image(), lesson);
}

// What is drawn over the scene (a legend) is drawn again after the items, told which they are.
TEST_F(SceneFixture, TheOverlayIsDrawnOverTheSceneDrawnAgain)
{
    const PlotInput sine = curve(FunctionKind::Sine, "4", RGB(255, 0, 0));
    plotAsAStep(sine);
    std::size_t told = 0;
    history.setOverlay([&](Surface &s, const SceneItems &items) {
        told = items.size();
        s.setDrawWidth(9);
        s.pset(0, 0, RGB(0, 200, 0));
    });
    frame.zoom = 7;
    history.redraw();
    EXPECT_EQ(told, 1u);
    test::FakeMessages quiet;
    EXPECT_EQ(canvas.image(), alone(frame, [&](Surface &s) {
        plotCurrent(s, sine, quiet);
        s.setDrawWidth(9);
        s.pset(0, 0, RGB(0, 200, 0));
    }));
}

namespace {

// A curve hidden, recoloured or deleted from the list: what the canvas shows after it, drawn alone.
struct ListChange
{
    const char *name;
    std::function<void(SceneHistory &, const SceneItems &chosen)> apply;
    // The middle curve as it shows afterwards; none where it is gone from the picture.
    std::optional<Rgb> middleColour;
    bool keptInItems;
};

} // namespace

// Each change touches only its curve: the picture is that of a canvas that drew the others (and the
// curve in its new colour); undone, the earlier pixels come back exactly, and redone, the later ones.
TEST_F(SceneFixture, HideRecolourAndDeleteChangeOnlyTheirCurveAndUndoRestoresIt)
{
    const ListChange changes[] = {
        { "hide", [](SceneHistory &h, const SceneItems &c) { h.setShown(c, false); }, std::nullopt, true },
        { "recolour", [](SceneHistory &h, const SceneItems &c) { h.recolour(c, RGB(0, 160, 0)); }, RGB(0, 160, 0),
            true },
        { "delete", [](SceneHistory &h, const SceneItems &c) { h.remove(c); }, std::nullopt, false },
    };
    for (const ListChange &change : changes) {
        SCOPED_TRACE(change.name);
        history.startWith(nullptr, frame, {});
        const PlotInput exponential = curve(FunctionKind::Exponential, "2", RGB(255, 0, 0));
        const PlotInput parabola = curve(FunctionKind::Power, "2", RGB(0, 0, 255));
        const PlotInput logarithm = curve(FunctionKind::Logarithm, "2", RGB(120, 0, 160));
        plotAsAStep(exponential);
        plotAsAStep(parabola);
        plotAsAStep(logarithm);
        const QImage before = canvas.image();
        const SceneItems items = history.items();
        ASSERT_EQ(items.size(), 3u);
        const int steps = history.undoStack().count();

        change.apply(history, { items[1] });
        test::FakeMessages quiet;
        const QImage after = alone(frame, [&](Surface &s) {
            plotCurrent(s, exponential, quiet);
            if (change.middleColour) {
                PlotInput recoloured = parabola;
                recoloured.colour = *change.middleColour;
                plotCurrent(s, recoloured, quiet);
            }
            plotCurrent(s, logarithm, quiet);
        });
        EXPECT_EQ(canvas.image(), after);
        EXPECT_NE(canvas.image(), before);
        EXPECT_EQ(history.undoStack().count(), steps + 1);
        EXPECT_EQ(history.items().size(), change.keptInItems ? 3u : 2u);
        EXPECT_EQ(history.items().front(), items[0]);
        EXPECT_EQ(history.items().back(), items[2]);

        history.undoStack().undo();
        EXPECT_EQ(canvas.image(), before);
        EXPECT_EQ(history.items(), items);
        EXPECT_TRUE(history.hiddenItems().empty());
        history.undoStack().redo();
        EXPECT_EQ(canvas.image(), after);
    }
}

// A change from the list of curves draws again only where its curve lies: the others are neither computed
// nor drawn again elsewhere. What it leaves is at every ratio, pixel for pixel, what drawing the whole
// scene afresh gives, after each change, undo and redo, and so is the record it leaves.
TEST_F(SceneFixture, AChangeFromTheListDrawsAgainOnlyWhereItsCurveLies)
{
    test::FakeMessages quiet;
    for (const double ratio : { 1.0, 1.5, 2.0 }) {
        SCOPED_TRACE(ratio);
        ImageSurface shown(size, ratio);
        SceneHistory scene(shown, [this] { return frame; });
        IntersectionMarksItem marks;
        marks.colour = RGB(200, 0, 0);
        marks.lineWidth = 2;
        marks.points = { { 1, 1, QStringLiteral("(1, 1)") } };
        scene.startWith(nullptr, frame,
            { std::make_shared<const SceneItem>(curve(FunctionKind::Sine, "3", RGB(255, 0, 0))),
                std::make_shared<const SceneItem>(ExpressionItem { QStringLiteral("x^3/5"), RGB(0, 128, 0) }),
                std::make_shared<const SceneItem>(curve(FunctionKind::Quadratic, "-1", RGB(120, 0, 160))),
                std::make_shared<const SceneItem>(marks),
                std::make_shared<const SceneItem>(curve(FunctionKind::Tangent, "1", RGB(0, 160, 160))) });
        // One more curve drawn by hand, as 画图 draws it.
        PlotInput root = curve(FunctionKind::Power, "1/2", RGB(0, 0, 255));
        root.width = 3;
        {
            const DrawingStep step(shown);
            plotCurrent(shown, root, quiet);
            scene.noteCurve(root);
        }
        const SceneItems items = scene.items();
        ASSERT_EQ(items.size(), 6u);
        const auto expectAsDrawnAfresh = [&](const char *after) {
            SCOPED_TRACE(after);
            ImageSurface fresh(size, ratio);
            SceneHistory again(fresh, [this] { return frame; });
            again.startWith(nullptr, frame, scene.items(), scene.hiddenItems());
            EXPECT_EQ(shown.image(), fresh.image());
            EXPECT_EQ(shown.renderImage(ratio), fresh.image());
        };

        // The root lies in the first quadrant alone: nothing left of the y axis or below the x axis is drawn.
        shown.takeDirtyRect();
        scene.setShown({ items[5] }, false);
        const QRect drawn = shown.takeDirtyRect();
        EXPECT_FALSE(drawn.isEmpty());
        const QPointF origin = shown.toPixel(0, 0);
        EXPECT_GE(drawn.left(), origin.x() - 5);
        EXPECT_LE(drawn.bottom(), origin.y() + 5);
        expectAsDrawnAfresh("hide");

        scene.recolour({ items[2] }, RGB(250, 180, 0));
        expectAsDrawnAfresh("recolour");
        scene.remove({ items[0] });
        expectAsDrawnAfresh("delete");
        scene.setShown({ items[5] }, true);
        expectAsDrawnAfresh("show again");
        scene.remove({ items[3] });
        expectAsDrawnAfresh("delete the marks");
        for (int i = 0; i < 5; ++i)
            scene.undoStack().undo();
        EXPECT_EQ(scene.items(), items);
        expectAsDrawnAfresh("undo");
        for (int i = 0; i < 3; ++i)
            scene.undoStack().redo();
        expectAsDrawnAfresh("redo");
    }
}

// Whether a curve is shown is part of the scene: a step after hiding keeps it hidden, undoing that step
// too, and only undoing the hiding shows it; the legend is told only of the curves shown.
TEST_F(SceneFixture, AHiddenCurveStaysHiddenAcrossLaterStepsAndIsLeftOutOfTheLegend)
{
    const PlotInput sine = curve(FunctionKind::Sine, "3", RGB(255, 0, 0));
    const PlotInput cosine = curve(FunctionKind::Cosine, "2", RGB(0, 0, 255));
    const PlotInput parabola = curve(FunctionKind::Quadratic, "1", RGB(0, 128, 0));
    plotAsAStep(sine);
    plotAsAStep(cosine);
    SceneItems told;
    history.setOverlay([&](Surface &, const SceneItems &items) { told = items; });
    const SceneItems two = history.items();
    history.setShown({ two[0] }, false);
    EXPECT_EQ(told, SceneItems { two[1] });
    EXPECT_TRUE(history.isHidden(two[0]));
    EXPECT_FALSE(history.isHidden(two[1]));

    // Showing what is shown, or hiding what is hidden, is no step.
    const int steps = history.undoStack().count();
    history.setShown({ two[1] }, true);
    history.setShown({ two[0] }, false);
    EXPECT_EQ(history.undoStack().count(), steps);

    plotAsAStep(parabola);
    test::FakeMessages quiet;
    const QImage withoutSine = alone(frame, [&](Surface &s) {
        plotCurrent(s, cosine, quiet);
        plotCurrent(s, parabola, quiet);
    });
    EXPECT_EQ(canvas.image(), withoutSine);
    history.undoStack().undo();
    EXPECT_TRUE(history.isHidden(two[0]));
    EXPECT_EQ(canvas.image(), alone(frame, [&](Surface &s) { plotCurrent(s, cosine, quiet); }));
    history.undoStack().undo();
    EXPECT_FALSE(history.isHidden(two[0]));
    EXPECT_EQ(told, two);

    // Several at once are one step; a hidden curve recoloured stays hidden, and shows in its new colour.
    history.undoStack().redo();
    history.recolour(two, RGB(10, 20, 30));
    EXPECT_EQ(history.undoStack().count(), steps + 1);
    const SceneItems recoloured = history.items();
    ASSERT_EQ(recoloured.size(), 2u);
    EXPECT_TRUE(history.isHidden(recoloured[0]));
    history.setShown({ recoloured[0] }, true);
    EXPECT_EQ(canvas.image(), alone(frame, [&](Surface &s) {
        for (PlotInput in : { sine, cosine }) {
            in.colour = RGB(10, 20, 30);
            plotCurrent(s, in, quiet);
        }
    }));

    // A clearing step leaves nothing hidden; undone, the hidden curve is hidden again.
    history.setShown({ recoloured[1] }, false);
    history.act(SceneHistory::Kind::Replaces, [&] {
        canvas.cls();
        drawFrame(canvas, frame);
    });
    EXPECT_TRUE(history.hiddenItems().empty());
    history.undoStack().undo();
    EXPECT_EQ(history.hiddenItems(), SceneItems { recoloured[1] });
}

// Marks of where curves meet, given by hand: a dot and a label at each point inside the frame, as key
// points are marked, in every frame again; one step, which undo takes away.
TEST_F(SceneFixture, IntersectionMarksAreOneStepDrawnLikeKeyPointsInEachFrame)
{
    const PlotInput parabola = curve(FunctionKind::Power, "2", RGB(0, 0, 255));
    plotAsAStep(parabola);
    const QImage before = canvas.image();
    IntersectionMarksItem marks;
    marks.colour = RGB(200, 0, 0);
    marks.lineWidth = 2;
    marks.points = { { 2, 4, QStringLiteral("(2, 4)") }, { -1, 1, QStringLiteral("(−1, 1)") },
        { 30, 5, QStringLiteral("(30, 5)") } };
    history.addIntersectionMarks(marks);
    EXPECT_EQ(history.undoStack().count(), 2);
    EXPECT_EQ(history.items().size(), 2u);

    test::FakeMessages quiet;
    // The same marks as 函数性质 draws them, the point outside the frame left out.
    const auto expected = [&](const FrameSettings &at, const std::vector<KeyPoint> &points) {
        return alone(at, [&](Surface &s) {
            plotCurrent(s, parabola, quiet);
            drawKeyMarks(s, KeyMarks { points, {} }, RGB(200, 0, 0), 2, tickLabelsOf(s));
        });
    };
    const std::vector<KeyPoint> inTen = { { PointRole::Zero, 2, 4, "(2, 4)" }, { PointRole::Zero, -1, 1, "(−1, 1)" } };
    EXPECT_EQ(canvas.image(), expected(frame, inTen));
    // The dot is in the marks' colour where (2, 4) lies.
    const QPointF dot = canvas.toPixel(2, 4);
    EXPECT_EQ(canvas.image().pixel(dot.toPoint()), qRgb(200, 0, 0));

    frame.zoom = 100; // x from −120 to 120: every point shows
    history.redraw();
    EXPECT_EQ(canvas.image(),
        expected(frame,
            { { PointRole::Zero, 2, 4, "(2, 4)" }, { PointRole::Zero, -1, 1, "(−1, 1)" },
                { PointRole::Zero, 30, 5, "(30, 5)" } }));
    EXPECT_NE(canvas.image(), expected(frame, inTen));

    frame.zoom = 10;
    history.undoStack().undo();
    EXPECT_EQ(canvas.image(), before);
    // Marks without points are no step.
    history.addIntersectionMarks({});
    EXPECT_TRUE(history.undoStack().canRedo());
    EXPECT_EQ(history.items().size(), 1u);
}

// The list of curves is told of every change of the scene: a step, its undo and redo, a start afresh.
TEST_F(SceneFixture, TheListenerIsToldOfEveryChange)
{
    int told = 0;
    history.setChangeListener([&] { ++told; });
    plotAsAStep(curve(FunctionKind::Sine, "1", RGB(255, 0, 0)));
    EXPECT_EQ(told, 1);
    history.undoStack().undo();
    EXPECT_EQ(told, 2);
    history.undoStack().redo();
    EXPECT_EQ(told, 3);
    history.setShown(history.items(), false);
    EXPECT_EQ(told, 4);
    history.startWith(nullptr, frame, {});
    EXPECT_EQ(told, 5);
    history.startWith(canvas.record(), frame);
    EXPECT_EQ(told, 6);
    history.redraw(); // the same scene in another frame
    EXPECT_EQ(told, 6);
}
