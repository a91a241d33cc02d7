// Writing a lesson file with nlohmann-json. The writer checks only what it could not write at all (texts that are not
// UTF-8, numbers that are not finite) and what would make a file too large to write first; everything else it learns by
// reading the file back, so that it refuses exactly what reading would refuse.

#include "lesson/jsonreader.h"
#include "lesson/lesson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

namespace {

using namespace quelvar;

using Kind = LessonError::Kind;

using Json = nlohmann::ordered_json;

// A single-precision value as the double its shortest decimal form reads as, so that the file shows that
// form (0.1, not 0.10000000149011612) and reading it as a float gives the same value.
double shortest(float value)
{
    // A float's shortest decimal form is at most about fifteen characters ("-1.1754944e-38"), so
    // 32 bytes hold any finite value; non-finite values are refused before any text is built.
    char digits[32];
    // Without a format, to_chars gives the shortest text that reads back as the same float, e.g.
    // 0.1f gives "0.1".
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    double widened = 0;
    // Parsing that text as a double gives the double nearest 0.1, which nlohmann-json then dumps
    // as 0.1 rather than as the float's exact binary value.
    std::from_chars(digits, result.ptr, widened);
    // The sign comes from the float itself, so a negative zero stays negative in the file.
    return std::signbit(value) ? -std::abs(widened) : widened;
}

Json colourOf(Rgb colour)
{
    // A colour is written as a three-number array of its red, green and blue parts, in that order.
    return Json::array({ redOf(colour), greenOf(colour), blueOf(colour) });
}

Json fontOf(const LessonDrawing::Font &font)
{
    // The family is written as given, and dump throws on text that is not UTF-8; that is why
    // unwritableDrawing and unwritableItem check it first.
    return Json::object(
        { { "family", font.family }, { "size", font.pointSize }, { "bold", font.bold }, { "italic", font.italic } });
}

Json drawingOf(const LessonDrawing &drawing)
{
    // The enum's value is the index, so these names must stay in the order of LessonDrawing::Kind.
    static constexpr std::array<const char *, 5> kindNames { "clear", "segments", "polyline", "dots", "text" };
    Json out = Json::object();
    out["kind"] = kindNames[static_cast<std::size_t>(drawing.kind)];
    out["colour"] = colourOf(drawing.colour);
    // A clear record carries only its kind and colour, and unwritableDrawing likewise checks only
    // its colour.
    if (drawing.kind == LessonDrawing::Kind::Clear)
        return out;
    // Text records have no stroke width; every other drawing kind writes one.
    if (drawing.kind != LessonDrawing::Kind::Text)
        out["width"] = drawing.width;
    const auto &scale = drawing.scale;
    // Scale and points go through shortest so each float shows its shortest decimal form, e.g.
    // [0.1, 0.5] rather than long expansions.
    out["scale"]
        = Json::array({ shortest(scale.left), shortest(scale.top), shortest(scale.right), shortest(scale.bottom) });
    Json points = Json::array();
    for (const LessonDrawing::Point &point : drawing.points)
        points.push_back(Json::array({ shortest(point.x), shortest(point.y) }));
    out["points"] = std::move(points);
    // Only text records carry a string and a font, matching the checks unwritableDrawing makes
    // only for that kind.
    if (drawing.kind == LessonDrawing::Kind::Text) {
        out["text"] = drawing.text;
        out["font"] = fontOf(drawing.font);
    }
    return out;
}

Json itemOf(const LessonItem &item)
{
    // As with drawings, the enum value is the index, so these names follow the order of
    // LessonItem::Kind.
    static constexpr std::array<const char *, 7> kindNames { "curve", "expression", "keymarks", "lines", "dots", "text",
        "intersections" };
    using K = LessonItem::Kind;
    Json out = Json::object();
    out["kind"] = kindNames[static_cast<std::size_t>(item.kind)];
    out["colour"] = colourOf(item.colour);
    // Which keys appear depends on the kind: expressions and texts have no width, curves and key
    // marks carry the function and its range, and key marks and intersections carry axis settings.
    if (item.kind != K::Expression && item.kind != K::Text)
        out["width"] = item.width;
    if (item.kind == K::Curve || item.kind == K::KeyMarks) {
        out["family"] = item.family;
        out["coefficients"] = item.coefficients;
        out["rangeLeft"] = item.rangeLeft;
        out["rangeRight"] = item.rangeRight;
    }
    if (item.kind == K::Curve)
        out["traceStep"] = item.traceStep;
    if (item.kind == K::KeyMarks || item.kind == K::Intersections) {
        out["axisNumbers"] = item.axisNumbers;
        out["piTicks"] = item.piTicks;
    }
    // Only where hidden, so that a lesson of shown curves reads as before.
    if ((item.kind == K::Curve || item.kind == K::Expression) && item.hidden)
        out["hidden"] = true;
    if (item.kind == K::Expression || item.kind == K::Text)
        out["text"] = item.text;
    // Points are written only for lines, dots, texts and intersections; other kinds leave them out
    // even if the item holds some.
    if (item.kind == K::Lines || item.kind == K::Dots || item.kind == K::Text || item.kind == K::Intersections) {
        Json points = Json::array();
        for (const LessonDrawing::Point &point : item.points)
            points.push_back(Json::array({ shortest(point.x), shortest(point.y) }));
        out["points"] = std::move(points);
    }
    if (item.kind == K::Text)
        out["font"] = fontOf(item.font);
    // Labels are written only for intersections.
    if (item.kind == K::Intersections)
        out["labels"] = item.labels;
    return out;
}

// Objects at the top two levels one member a line, every other value on the line of its key, so that a
// change to the lesson shows as a change to a line or two.
void appendMembers(std::string &out, const Json &object, int indent)
{
    // The margin is the indent of this object's members, and its closing brace sits two spaces
    // less, so indent must be at least 2.
    const std::string margin(static_cast<std::size_t>(indent), ' ');
    out += "{\n";
    bool first = true;
    for (const auto &[key, value] : object.items()) {
        // The comma goes before every member but the first, so the last member has no trailing
        // comma.
        if (!first)
            out += ",\n";
        first = false;
        // The key is dumped through Json so that its quotes and escapes follow JSON rules.
        out += margin + Json(key).dump() + ": ";
        // When the top call is at indent 2, its object members recurse at indent 4 and their own
        // objects are dumped on one line: "view" lists one member a line, but anything nested
        // inside it stays inline.
        if (value.is_object() && indent < 4)
            appendMembers(out, value, indent + 2);
        else
            out += value.dump();
    }
    // At indent 2 this adds "\n}", exactly the two characters fileText cuts off so that it can go
    // on with the canvas.
    out += '\n' + margin.substr(2) + '}';
}

std::string fileText(const Lesson &lesson)
{
    // ordered_json keeps members in the order written here; a lesson with no items is stamped
    // version 1, and its items record is left out below.
    const Json sections = {
        { "format", lessonFormatName },
        { "version", lesson.items.empty() ? 1 : lessonFormatVersion },
        { "functions",
            { { "family", lesson.family }, { "coefficients", lesson.coefficients }, { "stepped", lesson.stepped },
                { "step", lesson.step }, { "trace", lesson.trace } } },
        { "calculator", { { "x", lesson.calculatorX } } },
        { "view",
            { { "zoom", lesson.zoom }, { "rangeLeft", lesson.rangeLeft }, { "rangeRight", lesson.rangeRight },
                { "width", lesson.width }, { "colour", { lesson.red, lesson.green, lesson.blue } },
                { "grid", lesson.grid }, { "ticks", lesson.ticks } } },
        { "expression", { { "text", lesson.expression }, { "animate", lesson.animate } } },
    };
    std::string out;
    // Growing a string of tens of megabytes step by step would copy it again and again.
    std::size_t estimate = 1000 + lesson.expression.size();
    // Each drawing is guessed at 120 bytes, plus 24 per point, plus its text: a drawing of 100
    // points and no text adds 2520.
    for (const LessonDrawing &drawing : lesson.drawings)
        estimate += 120 + drawing.points.size() * 24 + drawing.text.size();
    // Items get 200 bytes each plus 40 per label, as they carry more keys.
    for (const LessonItem &item : lesson.items)
        estimate += 200 + item.points.size() * 24 + item.text.size() + item.labels.size() * 40;
    // Reserving more than one byte past the limit is of no use, since a text that long is refused
    // whole.
    out.reserve(std::min(estimate, lessonlimits::fileBytes + 1));
    appendMembers(out, sections, 2);
    // The canvas record, a drawing a line; each is made a value of its own and let go once written.
    out.resize(out.size() - 2); // the closing "\n}"
    // The canvas record is written by hand rather than through appendMembers, so each drawing is
    // turned into Json only when its turn comes.
    out += ",\n  \"canvas\": {\n    \"drawings\": [";
    // The check stops the loop once the text has grown past the limit; writeLesson then refuses
    // the text by its size, so an unfinished list is never returned.
    for (std::size_t i = 0; i < lesson.drawings.size() && out.size() <= lessonlimits::fileBytes; ++i) {
        // Past the limit the rest is of no use: the file is refused whatever follows.
        out += i == 0 ? "\n      " : ",\n      ";
        out += drawingOf(lesson.drawings[i]).dump();
    }
    // An empty list is written as [] on one line.
    out += lesson.drawings.empty() ? "]" : "\n    ]";
    // Items are written only when there are any, matching the version 1 stamped above for such
    // lessons.
    if (!lesson.items.empty()) {
        out += ",\n    \"items\": [";
        for (std::size_t i = 0; i < lesson.items.size() && out.size() <= lessonlimits::fileBytes; ++i) {
            out += i == 0 ? "\n      " : ",\n      ";
            out += itemOf(lesson.items[i]).dump();
        }
        out += "\n    ]";
    }
    // This closes the canvas and the top object, and the file ends in a newline.
    out += "\n  }\n}\n";
    return out;
}

LessonError unwritable(Kind kind, std::string field, std::string what)
{
    // An error raised before writing has no place in a file, so its line and column are 0.
    return { kind, std::move(field), 0, 0, std::move(what) };
}

std::optional<LessonError> notUtf8(std::string_view text, std::string field, const TextTranslator &translator)
{
    // firstInvalidUtf8 returning the text's size means no bad byte was found; an empty text
    // passes.
    if (firstInvalidUtf8(text) == text.size())
        return std::nullopt;
    return unwritable(
        Kind::NotUtf8, std::move(field), lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "文字不是 UTF-8 编码的")));
}

std::optional<LessonError> unwritableDrawing(
    const LessonDrawing &drawing, const std::string &field, const TextTranslator &translator)
{
    // A colour value above that of white is refused for every kind, since every kind writes its
    // colour.
    if (drawing.colour > RGB(255, 255, 255))
        return unwritable(Kind::OutOfRange, field + ".colour",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "颜色值超出了 RGB 的范围")));
    if (drawing.kind == LessonDrawing::Kind::Clear)
        return std::nullopt;
    const auto &scale = drawing.scale;
    // Each side of the scale must be finite; the first bad side is reported under the whole scale.
    for (const float side : { scale.left, scale.top, scale.right, scale.bottom }) {
        if (!std::isfinite(side))
            return unwritable(Kind::OutOfRange, field + ".scale",
                lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "比例中有不是有限数的值")));
    }
    // The first point with a non-finite coordinate is named by its index, e.g.
    // canvas.drawings[3].points[17].
    for (std::size_t i = 0; i < drawing.points.size(); ++i) {
        if (!std::isfinite(drawing.points[i].x) || !std::isfinite(drawing.points[i].y))
            return unwritable(Kind::OutOfRange, field + ".points[" + std::to_string(i) + "]",
                lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "坐标不是有限数")));
    }
    if (drawing.kind != LessonDrawing::Kind::Text)
        return std::nullopt;
    // Only text records get this far, since only they write a font.
    if (!std::isfinite(drawing.font.pointSize))
        return unwritable(Kind::OutOfRange, field + ".font.size",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "字号不是有限数")));
    if (auto error = notUtf8(drawing.text, field + ".text", translator))
        return error;
    // The family is checked last; a null result means the drawing can be written.
    return notUtf8(drawing.font.family, field + ".font.family", translator);
}

std::optional<LessonError> unwritableItem(
    const LessonItem &item, const std::string &field, const TextTranslator &translator)
{
    // Unlike drawings, items have every point, font, coefficient, text and label checked whatever
    // their kind.
    if (item.colour > RGB(255, 255, 255))
        return unwritable(Kind::OutOfRange, field + ".colour",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "颜色值超出了 RGB 的范围")));
    for (std::size_t i = 0; i < item.points.size(); ++i) {
        if (!std::isfinite(item.points[i].x) || !std::isfinite(item.points[i].y))
            return unwritable(Kind::OutOfRange, field + ".points[" + std::to_string(i) + "]",
                lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "坐标不是有限数")));
    }
    if (!std::isfinite(item.font.pointSize))
        return unwritable(Kind::OutOfRange, field + ".font.size",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "字号不是有限数")));
    for (std::size_t i = 0; i < item.coefficients.size(); ++i) {
        if (auto error = notUtf8(item.coefficients[i], field + ".coefficients[" + std::to_string(i) + "]", translator))
            return error;
    }
    if (auto error = notUtf8(item.text, field + ".text", translator))
        return error;
    for (std::size_t i = 0; i < item.labels.size(); ++i) {
        if (auto error = notUtf8(item.labels[i], field + ".labels[" + std::to_string(i) + "]", translator))
            return error;
    }
    return notUtf8(item.font.family, field + ".font.family", translator);
}

std::optional<LessonError> unwritableLesson(const Lesson &lesson, const TextTranslator &translator)
{
    // The lesson's own texts come first, then drawings, then items, then the total of points; the
    // first problem found is the one returned.
    for (std::size_t i = 0; i < lesson.coefficients.size(); ++i) {
        if (auto error
            = notUtf8(lesson.coefficients[i], "functions.coefficients[" + std::to_string(i) + "]", translator))
            return error;
    }
    // Each pair holds a text and the name of its place in the file, so one loop checks all three.
    for (auto [text, field] : { std::pair { &lesson.step, "functions.step" }, { &lesson.calculatorX, "calculator.x" },
             { &lesson.expression, "expression.text" } }) {
        if (auto error = notUtf8(*text, field, translator))
            return error;
    }
    // The count is checked before any drawing is looked at, so a list over the limit is refused
    // without walking it.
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
        // Clear records write no points, so they do not count toward the limit.
        if (drawing.kind != LessonDrawing::Kind::Clear)
            points += drawing.points.size();
    }
    if (lesson.items.size() > lessonlimits::items) {
        // Too many items gives the same error kind as too many drawings, with its own field and
        // message.
        return unwritable(Kind::TooManyDrawings, "canvas.items",
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "画布上有 %1 项，课件最多可存 %2 项"),
                { std::to_string(lesson.items.size()), std::to_string(lessonlimits::items) }));
    }
    for (std::size_t i = 0; i < lesson.items.size(); ++i) {
        if (auto error = unwritableItem(lesson.items[i], "canvas.items[" + std::to_string(i) + "]", translator))
            return error;
        points += lesson.items[i].points.size();
    }
    // The limit covers drawings and items together: 60 points in drawings and 50 in items make 110
    // against lessonlimits::points.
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
    // The checks come first because fileText would otherwise have to dump texts and numbers it
    // cannot write.
    if (auto error = unwritableLesson(lesson, translator))
        return *std::move(error);
    std::string text = fileText(lesson);
    // The loop in fileText can stop partway, so a text over the limit is refused here and is never
    // returned or read back.
    if (text.size() > lessonlimits::fileBytes) {
        // The error names no field, since it is the file as a whole that is too large.
        return unwritable(Kind::FileTooLarge, {},
            lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "课件文件会超过上限 %1：画布记录太长"),
                { json::megabytes(lessonlimits::fileBytes) }));
    }
    // Reading the text back refuses exactly what a later read would refuse, so a lesson that is
    // written is one that can be read.
    auto readBack = readLesson(text, translator);
    if (auto *error = std::get_if<LessonError>(&readBack)) {
        // A place in the file being written means nothing to the user.
        error->line = error->column = 0;
        return std::move(*error);
    }
    // Only text that has read back without error is returned.
    return text;
}

} // namespace quelvar
