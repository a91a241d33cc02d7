// The list of curves follows every change of the scene: what its refresh costs with 100 curves listed.
// The scene's own step (drawing the canvas again) is left out of the time; the list is what is measured.
#include "curvelist/curvelistwindow.h"
#include "scene/scenehistory.h"
#include "surface/imagesurface.h"

#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

using namespace quelvar;

struct ListedScene
{
    // Small by default, so that the paused part (the scene drawn again) does not make the run long.
    ImageSurface canvas;
    FrameSettings frame;
    SceneHistory history { canvas, [this] { return frame; } };
    CurveListWindow window { history };

    explicit ListedScene(QSize size = QSize(160, 120))
        : canvas(size)
    {
        history.setChangeListener([this] { window.refresh(); });
        SceneItems items;
        for (int i = 0; i < 100; ++i) {
            PlotInput in;
            in.kind = static_cast<FunctionKind>(i % 7);
            in.coefficients = { QString::number(i % 9 + 1), QStringLiteral("π/%1").arg(i % 5 + 2),
                QStringLiteral("0.%1").arg(i), QStringLiteral("-1") };
            in.colour = RGB(i * 2, 255 - i * 2, 100);
            items.push_back(std::make_shared<const SceneItem>(in));
        }
        history.startWith(nullptr, frame, std::move(items));
    }
    int rows() const { return window.findChild<QListWidget *>(QStringLiteral("List1"))->count(); }
};

// Runs `change` on the scene untimed, with the list not listening, then times the list following it.
template <typename Change> void timeFollowing(benchmark::State &state, ListedScene &scene, Change change)
{
    if (scene.rows() != 100)
        state.SkipWithError("the list does not show the 100 curves");
    for (auto _ : state) {
        state.PauseTiming();
        scene.history.setChangeListener({});
        change();
        scene.history.setChangeListener([&scene] { scene.window.refresh(); });
        state.ResumeTiming();
        scene.window.refresh();
    }
}

// A curve hidden and shown again by turns: one check box.
void hideOne(benchmark::State &state)
{
    ListedScene scene;
    bool hidden = false;
    timeFollowing(state, scene, [&] {
        hidden = !hidden;
        scene.history.setShown({ scene.history.items()[50] }, !hidden);
    });
}
BENCHMARK(hideOne)->Unit(benchmark::kMicrosecond);

// A curve recoloured and undone by turns: a new item in its place.
void recolourOne(benchmark::State &state)
{
    ListedScene scene;
    bool recoloured = false;
    timeFollowing(state, scene, [&] {
        if (recoloured)
            scene.history.undoStack().undo();
        else
            scene.history.recolour({ scene.history.items()[50] }, RGB(1, 2, 3));
        recoloured = !recoloured;
    });
}
BENCHMARK(recolourOne)->Unit(benchmark::kMicrosecond);

// The oldest curve deleted and undone by turns: every row after it moves.
void deleteTheFirst(benchmark::State &state)
{
    ListedScene scene;
    bool deleted = false;
    timeFollowing(state, scene, [&] {
        if (deleted)
            scene.history.undoStack().undo();
        else
            scene.history.remove({ scene.history.items().front() });
        deleted = !deleted;
    });
}
BENCHMARK(deleteTheFirst)->Unit(benchmark::kMicrosecond);

// A 101st curve drawn and undone by turns.
void drawOneMore(benchmark::State &state)
{
    ListedScene scene;
    bool drawn = false;
    PlotInput more;
    more.kind = FunctionKind::Sine;
    more.coefficients = { QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0") };
    timeFollowing(state, scene, [&] {
        if (drawn) {
            scene.history.undoStack().undo();
        } else {
            const DrawingStep step(scene.canvas);
            scene.history.noteCurve(more);
        }
        drawn = !drawn;
    });
}
BENCHMARK(drawOneMore)->Unit(benchmark::kMicrosecond);

// 清屏 and its undo by turns: all 100 rows go and come back (a lesson opened lists them all at once too).
void clearAndUndo(benchmark::State &state)
{
    ListedScene scene;
    bool cleared = false;
    timeFollowing(state, scene, [&] {
        if (cleared)
            scene.history.undoStack().undo();
        else
            scene.history.act(SceneHistory::Kind::Replaces, [&] {
                scene.canvas.cls();
                drawFrame(scene.canvas, scene.frame);
            });
        cleared = !cleared;
    });
}
BENCHMARK(clearAndUndo)->Unit(benchmark::kMicrosecond);

// A lesson opened: 100 curves never listed before, every formula written.
void openALesson(benchmark::State &state)
{
    ListedScene scene;
    int turn = 0;
    timeFollowing(state, scene, [&] {
        SceneItems items;
        for (int i = 0; i < 100; ++i) {
            PlotInput in;
            in.kind = static_cast<FunctionKind>(i % 7);
            in.coefficients = { QString::number(turn % 9 + 1), QStringLiteral("π/%1").arg(i % 5 + 2),
                QStringLiteral("0.%1").arg(i), QStringLiteral("-1") };
            items.push_back(std::make_shared<const SceneItem>(in));
        }
        ++turn;
        scene.history.startWith(nullptr, scene.frame, std::move(items));
    });
}
BENCHMARK(openALesson)->Unit(benchmark::kMicrosecond);

// The whole step as the user waits for it on the usual canvas: the list following and the canvas drawn
// again where the curve lies, by turns a change and its undo.
template <typename Change> void withTheCanvas(benchmark::State &state, Change change)
{
    ListedScene scene(QSize(869, 689));
    bool changed = false;
    for (auto _ : state) {
        if (changed)
            scene.history.undoStack().undo();
        else
            change(scene.history, scene.history.items()[50]);
        changed = !changed;
    }
}

void hideOneWithTheCanvas(benchmark::State &state)
{
    withTheCanvas(state, [](SceneHistory &history, const auto &item) { history.setShown({ item }, false); });
}
BENCHMARK(hideOneWithTheCanvas)->Unit(benchmark::kMillisecond);

void recolourOneWithTheCanvas(benchmark::State &state)
{
    withTheCanvas(state, [](SceneHistory &history, const auto &item) { history.recolour({ item }, RGB(1, 2, 3)); });
}
BENCHMARK(recolourOneWithTheCanvas)->Unit(benchmark::kMillisecond);

void deleteOneWithTheCanvas(benchmark::State &state)
{
    withTheCanvas(state, [](SceneHistory &history, const auto &item) { history.remove({ item }); });
}
BENCHMARK(deleteOneWithTheCanvas)->Unit(benchmark::kMillisecond);

} // namespace
