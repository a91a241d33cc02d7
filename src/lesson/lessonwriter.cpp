// Writing a lesson file. The writer checks only what it could not write at all (texts that are not UTF-8,
// numbers that are not finite) and what would make a file too large to write first; everything else it
// learns by reading the file back, so that it refuses exactly what reading would refuse.

#include "lesson/jsonreader.h"
#include "lesson/lesson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

using namespace quelvar;

using Kind = LessonError::Kind;

void appendText(std::string &out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

template <typename Number> void appendNumber(std::string &out, Number value)
{
    // Shortest form that reads back to the same value.
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void appendBool(std::string &out, bool value)
{
    out += value ? "true" : "false";
}

template <typename Items, typename AppendItem>
void appendList(std::string &out, const Items &items, AppendItem appendItem)
{
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendItem(out, items[i]);
    }
    out += ']';
}

void appendColour(std::string &out, int red, int green, int blue)
{
    out += '[' + std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue) + ']';
}

void appendDrawing(std::string &out, const LessonDrawing &drawing)
{
    static constexpr std::array<std::string_view, 5> kindNames { "clear", "segments", "polyline", "dots", "text" };
    out += "{\"kind\": \"";
    out += kindNames[static_cast<std::size_t>(drawing.kind)];
    out += "\", \"colour\": ";
    appendColour(out, redOf(drawing.colour), greenOf(drawing.colour), blueOf(drawing.colour));
    if (drawing.kind == LessonDrawing::Kind::Clear) {
        out += '}';
        return;
    }
    if (drawing.kind != LessonDrawing::Kind::Text)
        out += ", \"width\": " + std::to_string(drawing.width);
    const auto &scale = drawing.scale;
    const std::array<float, 4> sides { scale.left, scale.top, scale.right, scale.bottom };
    for (std::size_t i = 0; i < sides.size(); ++i) {
        out += i == 0 ? ", \"scale\": [" : ", ";
        appendNumber(out, sides[i]);
    }
    out += "], \"points\": [";
    for (std::size_t i = 0; i < drawing.points.size(); ++i) {
        out += i == 0 ? "[" : ",[";
        appendNumber(out, drawing.points[i].x);
        out += ',';
        appendNumber(out, drawing.points[i].y);
        out += ']';
    }
    out += ']';
    if (drawing.kind == LessonDrawing::Kind::Text) {
        out += ", \"text\": ";
        appendText(out, drawing.text);
        out += ", \"font\": {\"family\": ";
        appendText(out, drawing.font.family);
        out += ", \"size\": ";
        appendNumber(out, drawing.font.pointSize);
        out += ", \"bold\": ";
        appendBool(out, drawing.font.bold);
        out += ", \"italic\": ";
        appendBool(out, drawing.font.italic);
        out += '}';
    }
    out += '}';
}

std::string fileText(const Lesson &lesson)
{
    std::string out;
    // Growing a string of tens of megabytes step by step would copy it again and again.
    std::size_t estimate = 1000 + lesson.expression.size();
    for (const LessonDrawing &drawing : lesson.drawings)
        estimate += 120 + drawing.points.size() * 24 + drawing.text.size();
    out.reserve(std::min(estimate, lessonlimits::fileBytes + 1));
    out += "{\n  \"format\": ";
    appendText(out, lessonFormatName);
    out += ",\n  \"version\": " + std::to_string(lessonFormatVersion);
    out += ",\n  \"functions\": {\n    \"family\": " + std::to_string(lesson.family);
    out += ",\n    \"coefficients\": ";
    appendList(out, lesson.coefficients, appendText);
    out += ",\n    \"stepped\": ";
    appendList(out, lesson.stepped, appendBool);
    out += ",\n    \"step\": ";
    appendText(out, lesson.step);
    out += ",\n    \"trace\": ";
    appendBool(out, lesson.trace);
    out += "\n  },\n  \"calculator\": {\n    \"x\": ";
    appendText(out, lesson.calculatorX);
    out += "\n  },\n  \"view\": {\n    \"zoom\": " + std::to_string(lesson.zoom);
    out += ",\n    \"rangeLeft\": " + std::to_string(lesson.rangeLeft);
    out += ",\n    \"rangeRight\": " + std::to_string(lesson.rangeRight);
    out += ",\n    \"width\": " + std::to_string(lesson.width);
    out += ",\n    \"colour\": ";
    appendColour(out, lesson.red, lesson.green, lesson.blue);
    out += ",\n    \"grid\": ";
    appendBool(out, lesson.grid);
    out += ",\n    \"ticks\": ";
    appendBool(out, lesson.ticks);
    out += "\n  },\n  \"expression\": {\n    \"text\": ";
    appendText(out, lesson.expression);
    out += ",\n    \"animate\": ";
    appendBool(out, lesson.animate);
    out += "\n  },\n  \"canvas\": {\n    \"drawings\": [";
    for (std::size_t i = 0; i < lesson.drawings.size() && out.size() <= lessonlimits::fileBytes; ++i) {
        // Past the limit the rest is of no use: the file is refused whatever follows.
        out += i == 0 ? "\n      " : ",\n      ";
        appendDrawing(out, lesson.drawings[i]);
    }
    out += lesson.drawings.empty() ? "]\n  }\n}\n" : "\n    ]\n  }\n}\n";
    return out;
}

LessonError unwritable(Kind kind, std::string field, std::string what)
{
    return { kind, std::move(field), 0, 0, std::move(what) };
}

std::optional<LessonError> notUtf8(std::string_view text, std::string field, const TextTranslator &translator)
{
    if (json::firstInvalidUtf8(text) == text.size())
        return std::nullopt;
    return unwritable(
        Kind::NotUtf8, std::move(field), lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "文字不是 UTF-8 编码的")));
}

std::optional<LessonError> unwritableDrawing(
    const LessonDrawing &drawing, const std::string &field, const TextTranslator &translator)
{
    if (drawing.colour > RGB(255, 255, 255))
        return unwritable(Kind::OutOfRange, field + ".colour",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "颜色值超出了 RGB 的范围")));
    if (drawing.kind == LessonDrawing::Kind::Clear)
        return std::nullopt;
    const auto &scale = drawing.scale;
    for (const float side : { scale.left, scale.top, scale.right, scale.bottom }) {
        if (!std::isfinite(side))
            return unwritable(Kind::OutOfRange, field + ".scale",
                lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "比例中有不是有限数的值")));
    }
    for (std::size_t i = 0; i < drawing.points.size(); ++i) {
        if (!std::isfinite(drawing.points[i].x) || !std::isfinite(drawing.points[i].y))
            return unwritable(Kind::OutOfRange, field + ".points[" + std::to_string(i) + "]",
                lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "坐标不是有限数")));
    }
    if (drawing.kind != LessonDrawing::Kind::Text)
        return std::nullopt;
    if (!std::isfinite(drawing.font.pointSize))
        return unwritable(Kind::OutOfRange, field + ".font.size",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "字号不是有限数")));
    if (auto error = notUtf8(drawing.text, field + ".text", translator))
        return error;
    return notUtf8(drawing.font.family, field + ".font.family", translator);
}

std::optional<LessonError> unwritableLesson(const Lesson &lesson, const TextTranslator &translator)
{
    for (std::size_t i = 0; i < lesson.coefficients.size(); ++i) {
        if (auto error
            = notUtf8(lesson.coefficients[i], "functions.coefficients[" + std::to_string(i) + "]", translator))
            return error;
    }
    for (auto [text, field] : { std::pair { &lesson.step, "functions.step" }, { &lesson.calculatorX, "calculator.x" },
             { &lesson.expression, "expression.text" } }) {
        if (auto error = notUtf8(*text, field, translator))
            return error;
    }
    if (lesson.drawings.size() > lessonlimits::drawings) {
        return unwritable(Kind::TooManyDrawings, "canvas.drawings",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "画布记录有 %1 项，课件最多可存 %2 项"),
                { std::to_string(lesson.drawings.size()), std::to_string(lessonlimits::drawings) }));
    }
    std::size_t points = 0;
    for (std::size_t i = 0; i < lesson.drawings.size(); ++i) {
        const LessonDrawing &drawing = lesson.drawings[i];
        if (auto error = unwritableDrawing(drawing, "canvas.drawings[" + std::to_string(i) + "]", translator))
            return error;
        if (drawing.kind != LessonDrawing::Kind::Clear)
            points += drawing.points.size();
    }
    if (points > lessonlimits::points) {
        return unwritable(Kind::TooManyPoints, "canvas.drawings",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "画布记录共有 %1 个点，课件最多可存 %2 个"),
                { std::to_string(points), std::to_string(lessonlimits::points) }));
    }
    return std::nullopt;
}

} // namespace

namespace quelvar {

std::variant<std::string, LessonError> writeLesson(const Lesson &lesson, const TextTranslator &translator)
{
    if (auto error = unwritableLesson(lesson, translator))
        return *std::move(error);
    std::string text = fileText(lesson);
    if (text.size() > lessonlimits::fileBytes) {
        return unwritable(Kind::FileTooLarge, {},
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "课件文件会超过上限 %1：画布记录太长"),
                { json::megabytes(lessonlimits::fileBytes) }));
    }
    auto readBack = readLesson(text, translator);
    if (auto *error = std::get_if<LessonError>(&readBack)) {
        // A place in the file being written means nothing to the user.
        error->line = error->column = 0;
        return std::move(*error);
    }
    return text;
}

} // namespace quelvar
