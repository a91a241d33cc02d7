// The most costly lessons the format allows, opened onto the canvas, undone to and fitted to a large
// screen: each is drawn from its record in full every time.
#include "lesson/lessoncanvas.h"
#include "surface/imagesurface.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace quelvar;

constexpr QSize canvasSize(869, 689);
constexpr double fittedToFullHd = 1055.0 / 689;
constexpr double fittedLarge = 1650.0 / 869;

LessonDrawing::Scale frame()
{
    return { -12, 10, 12, -10 };
}

// Labels, each in a font of its own family, across the canvas.
int state_fonts = 1;
std::vector<LessonDrawing> labelsInOwnFonts(int count)
{
    std::vector<LessonDrawing> drawings(1);
    for (int i = 0; i < count; ++i) {
        LessonDrawing label;
        label.kind = LessonDrawing::Kind::Text;
        label.colour = RGB(64, 0, 0);
        label.scale = frame();
        label.points = { { float(-12 + (i % 24)), float(10 - (i / 24) % 20) } };
        label.text = "顶点";
        label.font = { "字体" + std::to_string(i % state_fonts), 10.5, false, false };
        drawings.push_back(label);
    }
    return drawings;
}

// Segments from corner to corner, `points` points in all, of one width.
std::vector<LessonDrawing> diagonals(int points, int width)
{
    std::vector<LessonDrawing> drawings(1);
    LessonDrawing lines;
    lines.kind = LessonDrawing::Kind::Polyline;
    lines.colour = RGB(17, 33, 241);
    lines.width = width;
    lines.scale = frame();
    for (int i = 0; i < points; ++i)
        lines.points.push_back(i % 2 ? LessonDrawing::Point { 12, -10 } : LessonDrawing::Point { -12, 10 });
    drawings.push_back(lines);
    return drawings;
}

// Long labels in the largest size.
std::vector<LessonDrawing> longLabels(int count, int characters, double size)
{
    std::vector<LessonDrawing> drawings(1);
    std::string text;
    for (int i = 0; i < characters; ++i)
        text += i % 2 ? "汉" : "字";
    for (int i = 0; i < count; ++i) {
        LessonDrawing label;
        label.kind = LessonDrawing::Kind::Text;
        label.colour = RGB(64, 0, 0);
        label.scale = frame();
        label.points = { { -12, float(10 - i % 20) } };
        label.text = text;
        label.font = { "宋体", size, false, false };
        drawings.push_back(label);
    }
    return drawings;
}

void measure(benchmark::State &state, const std::vector<LessonDrawing> &drawings)
{
    for (auto _ : state) {
        ImageSurface canvas(canvasSize, fittedLarge);
        loadDrawings(canvas, drawings);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void openLabelsInOwnFonts(benchmark::State &state)
{
    state_fonts = int(state.range(1));
    measure(state, labelsInOwnFonts(static_cast<int>(state.range(0))));
}

void openDiagonals(benchmark::State &state)
{
    measure(state, diagonals(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
}

void openLongLabels(benchmark::State &state)
{
    measure(state, longLabels(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), double(state.range(2))));
}

BENCHMARK(openLabelsInOwnFonts)->Args({10000,1})->Args({10000,16})->Args({1000,1000})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openDiagonals)->Args({ 2, 1 })->Args({ 20000, 1 })->Args({ 20000, 2 })->Args({ 20000, 5 })->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(openLongLabels)->Args({ 100, 4000, 100 })->Args({ 1000, 10, 100 })->Args({ 100, 4000, 1 })->Args({ 1000, 10, 1 })->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
