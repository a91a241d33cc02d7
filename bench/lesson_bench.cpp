// Writing and reading lesson files. The writer reads each file back before handing it out, so its
// figures include one reading. Next to the reading, nlohmann-json's SAX parser alone on the same file, with
// a listener that keeps nothing: the least a reader built on it can take.

#include "lesson/lesson.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <variant>

namespace {

using quelvar::Lesson;
using quelvar::LessonDrawing;

LessonDrawing curve(int samples, double phase)
{
    LessonDrawing drawing;
    drawing.kind = LessonDrawing::Kind::Polyline;
    drawing.colour = quelvar::RGB(17, 33, 241);
    drawing.width = 2;
    for (int i = 0; i < samples; ++i) {
        const double x = -8 + 16.0 * i / samples;
        drawing.points.push_back({ static_cast<float>(x), static_cast<float>(2 * std::sin(x + phase) + x / 3) });
    }
    return drawing;
}

// The frame (a clear, axes and grid as segments, tick labels) and `curves` curves of `samples` points.
Lesson lessonOf(int curves, int samples)
{
    Lesson lesson;
    lesson.family = 0;
    lesson.coefficients = { "1", "-2", "0.5", "" };
    lesson.drawings.emplace_back();
    LessonDrawing grid;
    grid.kind = LessonDrawing::Kind::Segments;
    grid.colour = quelvar::RGB(192, 192, 192);
    for (int i = -12; i <= 12; ++i)
        grid.points.insert(grid.points.end(), { { float(i), -10 }, { float(i), 10 } });
    lesson.drawings.push_back(grid);
    for (int i = -10; i <= 10; ++i) {
        LessonDrawing tick;
        tick.kind = LessonDrawing::Kind::Text;
        tick.colour = quelvar::RGB(64, 0, 0);
        tick.points = { { float(i), 0 } };
        tick.text = std::to_string(i);
        lesson.drawings.push_back(tick);
    }
    for (int i = 0; i < curves; ++i)
        lesson.drawings.push_back(curve(samples, i * 0.1));
    return lesson;
}

std::string fileOf(const Lesson &lesson)
{
    return std::get<std::string>(quelvar::writeLesson(lesson));
}

void counters(benchmark::State &state, const Lesson &lesson, std::size_t bytes)
{
    std::size_t points = 0;
    for (const auto &drawing : lesson.drawings)
        points += drawing.points.size();
    state.counters["points"] = static_cast<double>(points);
    state.counters["file MB"] = static_cast<double>(bytes) / (1 << 20);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Curves, samples: a trace of 10 parabolas of 201 samples, what a lesson prepared at home holds;
// 100 expression runs of 15,990 samples, 1.6 million points; and the largest lesson the limits allow,
// 125 curves of 15,999 samples, which with the frame make 1,999,946 points of the 2 million.
void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({ "curves", "samples" })->Args({ 10, 201 })->Args({ 100, 15990 })->Args({ 125, 15999 });
    benchmark->Unit(benchmark::kMillisecond);
}

void BM_WriteLesson(benchmark::State &state)
{
    const Lesson lesson = lessonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = fileOf(lesson).size();
    counters(state, lesson, bytes);
}
BENCHMARK(BM_WriteLesson)->Apply(sizes);

void BM_ReadLesson(benchmark::State &state)
{
    const Lesson lesson = lessonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string file = fileOf(lesson);
    for (auto _ : state)
        benchmark::DoNotOptimize(quelvar::readLesson(file));
    counters(state, lesson, file.size());
}
BENCHMARK(BM_ReadLesson)->Apply(sizes);

// Every event taken and let go.
struct Ignoring
{
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(std::int64_t) { return true; }
    bool number_unsigned(std::uint64_t) { return true; }
    bool number_float(double, const std::string &) { return true; }
    bool string(std::string &) { return true; }
    bool binary(nlohmann::json::binary_t &) { return true; }
    bool start_object(std::size_t) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool key(std::string &) { return true; }
    bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &) { return false; }
};

void BM_LibraryParseOnly(benchmark::State &state)
{
    const Lesson lesson = lessonOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string file = fileOf(lesson);
    for (auto _ : state) {
        Ignoring ignoring;
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(file.data(), file.data() + file.size(), &ignoring));
    }
    counters(state, lesson, file.size());
}
BENCHMARK(BM_LibraryParseOnly)->Apply(sizes);

} // namespace
