// The costliest lessons the format allows, each at one of its limits: opened (read and drawn onto a canvas
// fitted to a large screen), an undo back to them, and a refit to another size. Each draws the whole record
// again. Also the two files that once froze the window, read and opened as they are now.
#include "lesson/lessoncanvas.h"
#include "lesson/lessoncost.h"
#include "surface/imagesurface.h"
#include "widgets/songfont.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace quelvar;

constexpr QSize canvasSize(869, 689);
// The canvas at 1650 x 1308 pixels, as fitted to a large screen.
constexpr double fittedLarge = 1650.0 / 869;

constexpr LessonDrawing::Scale frame { -12, 10, 12, -10 };
// The canvas's diagonal in pixels: (-12, 10) and (12, -10) are its corner pixels.
const double diagonalPixels = std::hypot(868.0, 688.0);

LessonDrawing label(int index, std::string text, LessonDrawing::Font font)
{
    LessonDrawing drawing;
    drawing.kind = LessonDrawing::Kind::Text;
    drawing.colour = RGB(64, 0, 0);
    drawing.scale = frame;
    // Spread over the canvas, all of each label's first characters on it.
    drawing.points = { { float(-12 + (index % 12)), float(9 - (index / 12) % 19) } };
    drawing.text = std::move(text);
    drawing.font = std::move(font);
    return drawing;
}

std::string repeated(std::string_view text, std::size_t times)
{
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

struct Case
{
    const char *name;
    Lesson lesson;
};

// At the limit of labels, each naming a family of its own (the first 16 are kept).
Lesson labelsInOwnFonts()
{
    Lesson lesson;
    lesson.drawings.emplace_back();
    for (std::size_t i = 0; i < lessonlimits::labels; ++i)
        lesson.drawings.push_back(label(int(i), "顶点", { "字体" + std::to_string(i), 10.5, false, false }));
    return lesson;
}

// At the limit of characters: 100 labels of 4,000, in the smallest size (their characters are shaped
// whether or not they land on the canvas).
Lesson longLabels()
{
    Lesson lesson;
    lesson.drawings.emplace_back();
    const std::size_t count = lessonlimits::labelCharacters / lessonlimits::longText;
    for (std::size_t i = 0; i < count; ++i)
        lesson.drawings.push_back(
            label(int(i), repeated("汉字", lessonlimits::longText / 2), { "宋体", 1, i % 2 == 1, false }));
    return lesson;
}

// At the limit of the labels' area: labels in the largest size across the canvas, in 16 fonts.
Lesson largeLabels()
{
    Lesson lesson;
    lesson.drawings.emplace_back();
    const double size = fontPixels(100);
    const auto count = static_cast<std::size_t>(
        lessonlimits::labelCanvases * lessonlimits::canvasWidth * lessonlimits::canvasHeight / (869 * size));
    for (std::size_t i = 0; i < count; ++i) {
        const char *families[] = { "宋体", "Noto Sans CJK SC", "DejaVu Sans", "DejaVu Serif" };
        lesson.drawings.push_back(label(int(i), repeated("永", 7), { families[i % 4], 100, i % 8 >= 4, i % 16 >= 8 }));
    }
    return lesson;
}

// At the limit of line length: corner to corner across the canvas, as wide as lines go.
Lesson diagonals(int width)
{
    Lesson lesson;
    lesson.drawings.emplace_back();
    LessonDrawing lines;
    lines.kind = LessonDrawing::Kind::Polyline;
    lines.colour = RGB(17, 33, 241);
    lines.width = width;
    lines.scale = frame;
    const auto count = static_cast<std::size_t>(double(lessonlimits::lineLength) / diagonalPixels);
    for (std::size_t i = 0; i <= count; ++i)
        lines.points.push_back(i % 2 ? LessonDrawing::Point { 12, -10 } : LessonDrawing::Point { -12, 10 });
    lesson.drawings.push_back(lines);
    return lesson;
}

// At the limit of points: short strokes to and fro across the canvas and dots, of the widest pen, `points`
// points in all.
std::vector<LessonDrawing> strokesAndDots(std::size_t points)
{
    LessonDrawing strokes;
    strokes.kind = LessonDrawing::Kind::Polyline;
    strokes.colour = RGB(17, 33, 241);
    strokes.width = 5;
    strokes.scale = frame;
    LessonDrawing dots = strokes;
    dots.kind = LessonDrawing::Kind::Dots;
    for (std::size_t i = 0; i < points / 2; ++i) {
        // Steps of a tenth of a unit, some 4 pixels; each row of 240 steps back the other way.
        const std::size_t row = i / 240, step = row % 2 ? 239 - i % 240 : i % 240;
        const float x = -12 + float(step) * 0.1f, y = 9.5f - float(row % 190) * 0.1f;
        strokes.points.push_back({ x, y });
        dots.points.push_back({ x + 0.05f, y - 0.05f });
    }
    dots.points.resize(points - strokes.points.size());
    return { strokes, dots };
}

Lesson shortStrokesAndDots()
{
    Lesson lesson;
    lesson.drawings.emplace_back();
    for (LessonDrawing &drawing : strokesAndDots(lessonlimits::points))
        lesson.drawings.push_back(std::move(drawing));
    return lesson;
}

// Every limit at once: labels at the limits of their number, characters and area; strokes and dots up to the
// limit of points; diagonals for the rest of the line length.
Lesson everything()
{
    const Lesson large = largeLabels();
    const std::size_t largeCount = (large.drawings.size() - 1) * 3 / 4;
    const std::size_t small = lessonlimits::labels - largeCount;
    Lesson lesson;
    lesson.drawings.emplace_back();
    lesson.drawings.insert(lesson.drawings.end(), large.drawings.begin() + 1,
        large.drawings.begin() + 1 + static_cast<std::ptrdiff_t>(largeCount));
    // The rest of the characters in small labels, each naming its own family.
    const std::size_t characters = (lessonlimits::labelCharacters - 7 * largeCount) / small;
    for (std::size_t i = 0; i < small; ++i)
        lesson.drawings.push_back(
            label(int(i), repeated("字", characters), { "字体" + std::to_string(i), 2, false, false }));

    const std::size_t diagonalCount = 10'000;
    // A label's corner is a point too.
    for (LessonDrawing &drawing : strokesAndDots(lessonlimits::points - lessonlimits::labels - diagonalCount - 1))
        lesson.drawings.push_back(std::move(drawing));
    LessonCost cost;
    for (const LessonDrawing &drawing : lesson.drawings)
        cost.add(drawing);
    LessonDrawing lines = diagonals(5).drawings[1];
    const auto fits = static_cast<std::size_t>((double(lessonlimits::lineLength) - cost.lineLength) / diagonalPixels);
    lines.points.resize(std::min(fits, diagonalCount) + 1);
    lesson.drawings.push_back(lines);
    return lesson;
}

const std::vector<Case> &cases()
{
    static const std::vector<Case> all {
        { "labels, each its own font", labelsInOwnFonts() },
        { "characters of labels", longLabels() },
        { "area of labels", largeLabels() },
        { "line length, width 1", diagonals(1) },
        { "line length, width 5", diagonals(5) },
        { "points, width 5", shortStrokesAndDots() },
        { "all limits at once", everything() },
    };
    return all;
}

void describe(benchmark::State &state, const Case &c, const std::string &file)
{
    state.SetLabel(c.name);
    LessonCost cost;
    for (const LessonDrawing &drawing : c.lesson.drawings)
        cost.add(drawing);
    state.counters["file_MB"] = double(file.size()) / (1 << 20);
    state.counters["line_Mpx"] = cost.lineLength / 1e6;
    state.counters["labels"] = double(cost.labels);
    state.counters["label_chars"] = double(cost.labelCharacters);
    state.counters["label_canvases"] = cost.labelArea;
}

std::string fileOf(const Lesson &lesson)
{
    auto written = writeLesson(lesson);
    if (const auto *error = std::get_if<LessonError>(&written)) {
        std::fprintf(stderr, "%s\n", lessonErrorMessage(*error).c_str());
        std::abort();
    }
    return std::get<std::string>(std::move(written));
}

void canvasFont(ImageSurface &canvas)
{
    canvas.setFont(songFont(10.5));
    canvas.setForeColor(RGB(64, 0, 0));
}

// Read and drawn, as the window opens a lesson.
void openLesson(benchmark::State &state)
{
    const Case &c = cases()[std::size_t(state.range(0))];
    const std::string file = fileOf(c.lesson);
    for (auto _ : state) {
        ImageSurface canvas(canvasSize, fittedLarge);
        canvasFont(canvas);
        const auto read = readLesson(file);
        loadDrawings(canvas, std::get<Lesson>(read).drawings);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    describe(state, c, file);
}

// A stroke drawn over the lesson and undone.
void undoToLesson(benchmark::State &state)
{
    const Case &c = cases()[std::size_t(state.range(0))];
    ImageSurface canvas(canvasSize, fittedLarge);
    canvasFont(canvas);
    loadDrawings(canvas, c.lesson.drawings);
    for (auto _ : state) {
        state.PauseTiming();
        canvas.beginStep();
        canvas.line(-5, -5, 5, 5, RGB(0, 0, 0));
        canvas.endStep();
        state.ResumeTiming();
        canvas.undo();
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel(c.name);
}

// The window resized a little while fitted: the picture is drawn again at the new size.
void refitLesson(benchmark::State &state)
{
    const Case &c = cases()[std::size_t(state.range(0))];
    ImageSurface canvas(canvasSize, fittedLarge);
    canvasFont(canvas);
    loadDrawings(canvas, c.lesson.drawings);
    const double ratios[] = { fittedLarge, fittedLarge * 1.003 };
    int next = 0;
    for (auto _ : state) {
        canvas.setDevicePixelRatio(ratios[next ^= 1]);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel(c.name);
}

void eachCase(benchmark::internal::Benchmark *b)
{
    b->ArgName("case");
    for (int i = 0; i < 7; ++i)
        b->Arg(i);
    b->Iterations(2)->Unit(benchmark::kMillisecond);
}

BENCHMARK(openLesson)->Apply(eachCase);
BENCHMARK(undoToLesson)->Apply(eachCase);
BENCHMARK(refitLesson)->Apply(eachCase);

// The files that froze the window: 10,000 labels each naming its own family, and 2 million points of
// diagonals across the canvas (now refused on reading, after its first 40 million pixels of line).
std::string hostileDiagonals()
{
    std::string file = R"({"format": "quelvar-lesson", "version": 1,
"functions": {"family": -1, "coefficients": ["", "", "", ""], "stepped": [false, false, false, false], "step": "1", "trace": true},
"calculator": {"x": "1"},
"view": {"zoom": 10, "rangeLeft": 10, "rangeRight": 10, "width": 1, "colour": [17, 33, 241], "grid": true, "ticks": true},
"expression": {"text": "x", "animate": true},
"canvas": {"drawings": [{"kind": "polyline", "colour": [0, 0, 0], "width": 1, "scale": [-12, 10, 12, -10], "points": [)";
    for (std::size_t i = 0; i < lessonlimits::points; ++i)
        file += i == 0 ? "[-12,10]" : i % 2 ? ",[12,-10]" : ",[-12,10]";
    return file + "]}]}}";
}

void openHostileFile(benchmark::State &state)
{
    const std::string file = state.range(0) == 0 ? fileOf(labelsInOwnFonts()) : hostileDiagonals();
    bool opened = false;
    for (auto _ : state) {
        ImageSurface canvas(canvasSize, fittedLarge);
        canvasFont(canvas);
        const auto read = readLesson(file);
        opened = std::holds_alternative<Lesson>(read);
        if (opened)
            loadDrawings(canvas, std::get<Lesson>(read).drawings);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel(state.range(0) == 0 ? "10,000 labels in own fonts" : "2 million points of diagonals");
    state.counters["file_MB"] = double(file.size()) / (1 << 20);
    state.counters["opened"] = opened;
}
BENCHMARK(openHostileFile)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
