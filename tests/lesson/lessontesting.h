/*
 * Builds shared fixtures for the lesson file tests: `fullLesson` fills one lesson with non-default
 * fields and five drawings (clear, segments, polyline, dots, text), `everyItem` builds eight scene
 * items, and `validFile` returns a hand-written version 1 file. `errorOf`, `lessonOf` and `fileOf`
 * unwrap the variant results of reading and writing. When the result is the other alternative,
 * they record a non-fatal gtest failure and return a fallback, so the calling test goes on to its
 * later checks.
 */
#pragma once
// Lessons and files shared by the lesson tests.

#include "lesson/lesson.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <variant>

namespace quelvar::lessontest {

using namespace std::string_literals;

// Every field away from its default; texts with Chinese, full-width forms and characters a JSON writer
// must escape or must leave alone.
inline Lesson fullLesson()
{
    Lesson lesson;
    lesson.family = 4;
    // Four texts, one for each entry of `stepped`: full-width digits, a number followed by
    // letters, quotes with a backslash and a slash, and an empty text.
    lesson.coefficients = { "１．５", "-2e3abc", "\"引号\" \\ 反斜杠/斜杠", ""s };
    lesson.stepped = { true, false, true, true };
    // The NUL is appended as a single char, so the text holds it in its middle with more text
    // after it; a writer that handled the text as a C string would cut it short there.
    lesson.step = "0.1\t\n\r\b\f\x01\x1f\x7f"s + '\0' + "尾";
    lesson.trace = false;
    // Holds an astral emoji, a combining accent, the two Unicode line separators, a byte order
    // mark, the noncharacter U+FFFF and a literal backslash-u sequence. A reader must not turn
    // that last sequence into a letter.
    lesson.calculatorX = "π/２ 😀 e\u0301 \u2028\u2029 \uFEFF \uFFFF \\u0041";
    lesson.zoom = 200;
    lesson.rangeLeft = 0;
    lesson.rangeRight = 199;
    lesson.width = 5;
    lesson.red = 1;
    lesson.green = 128;
    lesson.blue = 255;
    lesson.grid = false;
    lesson.ticks = false;
    // Full-width letters, a closing script tag and JSON-like text, which must come back as plain
    // text and not be taken as structure.
    lesson.expression = "ｓｉｎ（ｘ）＋x^2 </script> {\"a\": [1, 2]}";
    lesson.animate = false;

    LessonDrawing clear;
    clear.kind = LessonDrawing::Kind::Clear;
    clear.colour = RGB(255, 0, 255);

    LessonDrawing segments;
    segments.kind = LessonDrawing::Kind::Segments;
    segments.colour = RGB(0, 0, 0);
    segments.width = 1;
    segments.points = { { -12, 0 }, { 12, 0 }, { 0, -10 }, { 0, 10 } };

    LessonDrawing polyline;
    polyline.kind = LessonDrawing::Kind::Polyline;
    polyline.colour = RGB(17, 33, 241);
    polyline.width = 5;
    // The left value is below the right one, and the top value is above the bottom one.
    polyline.scale = { -240, 200, 240, -200 };
    // Negative zero, 1/3 (not exact in binary), the smallest denormal, the float extremes and a
    // tiny and a huge value. A writer must print each of these so that it reads back to the same
    // float.
    polyline.points = { { -0.0f, 0.1f }, { 1.0f / 3, std::numeric_limits<float>::denorm_min() },
        { std::numeric_limits<float>::max(), -std::numeric_limits<float>::max() }, { 1e-7f, 123456789.0f } };

    LessonDrawing dots;
    dots.kind = LessonDrawing::Kind::Dots;
    dots.colour = RGB(1, 2, 3);
    dots.width = 3;
    dots.scale = { 0.5f, -1, -0.5f, 1 };
    dots.points = { { 2.5f, -7.25f } };

    LessonDrawing label;
    label.kind = LessonDrawing::Kind::Text;
    label.colour = RGB(64, 0, 0);
    label.scale = { -1.2f, 1, 1.2f, -1 };
    label.points = { { -3.1f, 4.2f } };
    label.text = "顶点 (１, −２)\n第二行 \"Tamsel\" 😀";
    // A family name with a quote inside, a fractional point size of 18.25, and both flags set.
    label.font = { "Noto Sans CJK SC \"粗\"", 18.25, true, true };

    lesson.drawings = { clear, segments, polyline, dots, label };
    return lesson;
}

// A scene of every kind of item (version 2), away from the defaults.
inline std::vector<LessonItem> everyItem()
{
    LessonItem curve;
    curve.kind = LessonItem::Kind::Curve;
    curve.colour = RGB(0, 114, 178);
    curve.width = 3;
    curve.family = 4;
    curve.coefficients = { "2", "１/３", "π", "" };
    curve.rangeLeft = 0;
    curve.rangeRight = 200;
    curve.traceStep = true;

    LessonItem run;
    run.kind = LessonItem::Kind::Expression;
    run.colour = RGB(213, 94, 0);
    run.text = "sin(x)/x \"引号\"";

    LessonItem marks;
    marks.kind = LessonItem::Kind::KeyMarks;
    marks.colour = RGB(1, 2, 3);
    marks.width = 5;
    marks.family = 6;
    marks.coefficients = { "1", "2", "0", "-1" };
    marks.rangeLeft = 7;
    // The left end is greater than the right end, so a reader that reorders or rejects such a
    // range would fail the round trip.
    marks.rangeRight = 3;
    marks.axisNumbers = false;
    marks.piTicks = true;

    LessonItem stroke;
    stroke.kind = LessonItem::Kind::Lines;
    stroke.colour = RGB(9, 9, 9);
    stroke.width = 2;
    stroke.points = { { -0.0f, 0.1f }, { 1.0f / 3, -2.5f }, { 1e-7f, 123456789.0f } };

    LessonItem dots;
    dots.kind = LessonItem::Kind::Dots;
    dots.colour = RGB(255, 255, 255);
    dots.width = 4;
    dots.points = { { 3.5f, -1 } };

    LessonItem label;
    label.kind = LessonItem::Kind::Text;
    label.colour = RGB(64, 0, 0);
    label.points = { { -3.1f, 4.2f } };
    label.text = "对称轴 x = １\n😀";
    label.font = { "Noto Sans CJK SC", 18.25, true, false };

    // A copy of `curve` that differs only in `traceStep` and `hidden`. A round trip must keep the
    // two items apart by those flags alone.
    LessonItem hiddenCurve = curve;
    hiddenCurve.traceStep = false;
    hiddenCurve.hidden = true;

    LessonItem meets;
    meets.kind = LessonItem::Kind::Intersections;
    meets.colour = RGB(230, 159, 0);
    meets.width = 2;
    meets.axisNumbers = false;
    meets.piTicks = true;
    meets.points = { { 2, 4 }, { 4, 16 }, { -0.7666647f, 0.5871968f } };
    // One label for each of the three points, in the same order.
    meets.labels = { "(2, 4)", "(4, 16)", "(−0.77, 0.59)" };
    return { curve, run, marks, stroke, dots, label, hiddenCurve, meets };
}

// A small file as a script would write it, to be spoilt by the fault tests.
inline std::string validFile()
{
    // Each field appears once, so a fault test can spoil it with a single text replacement and
    // look for the one error it expects.
    return R"({
  "format": "quelvar-lesson",
  "version": 1,
  "functions": {"family": 0, "coefficients": ["1", "2", "3", ""], "stepped": [true, false, false, false],
                "step": "1", "trace": true},
  "calculator": {"x": "2"},
  "view": {"zoom": 10, "rangeLeft": 10, "rangeRight": 10, "width": 1, "colour": [17, 33, 241],
           "grid": true, "ticks": true},
  "expression": {"text": "x", "animate": true},
  "canvas": {"drawings": [
    {"kind": "clear", "colour": [255, 255, 255]},
    {"kind": "polyline", "colour": [0, 0, 255], "width": 2, "scale": [-12, 10, 12, -10], "points": [[0, 0], [1, 1]]},
    {"kind": "text", "colour": [64, 0, 0], "scale": [-12, 10, 12, -10], "points": [[1, 2]], "text": "A",
     "font": {"family": "宋体", "size": 10.5, "bold": false, "italic": false}}
  ]}
}
)";
}

// If the variant holds an error, returns it. Otherwise records a failure and returns a placeholder
// `Syntax` error, so the caller can still inspect fields without reading a missing alternative.
template <typename Value> LessonError errorOf(const std::variant<Value, LessonError> &result)
{
    const auto *error = std::get_if<LessonError>(&result);
    EXPECT_NE(error, nullptr) << "expected an error";
    return error ? *error : LessonError { LessonError::Kind::Syntax, {}, 0, 0, "(no error)" };
}

// Returns the lesson. On an error, reports `lessonErrorMessage` as a failure and returns a default
// `Lesson`.
inline Lesson lessonOf(const std::variant<Lesson, LessonError> &result)
{
    if (const auto *error = std::get_if<LessonError>(&result)) {
        ADD_FAILURE() << lessonErrorMessage(*error);
        return {};
    }
    return std::get<Lesson>(result);
}

// Writes the lesson and returns its text. On a write error, records the message and returns an
// empty string, which any later parse of it will reject.
inline std::string fileOf(const Lesson &lesson)
{
    auto written = writeLesson(lesson);
    if (const auto *error = std::get_if<LessonError>(&written)) {
        ADD_FAILURE() << lessonErrorMessage(*error);
        return {};
    }
    return std::get<std::string>(std::move(written));
}

} // namespace quelvar::lessontest
