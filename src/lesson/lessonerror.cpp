/*
 * Builds the message the user sees for a LessonError: the line and column when there is a place,
 * then the field's path with its name in the window where one is listed, then what is wrong. Every
 * piece goes through the translator. labelOf finds a field's window name by the first listed
 * prefix that ends at a path boundary, and it numbers canvas drawings from 1.
 */
#include "lesson/lessonerror.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// What the user calls a field in the window; a field not listed here is named by its path alone.
std::string labelOf(std::string_view field, const quelvar::TextTranslator &translator)
{
    // Each specific path comes before its group because the first match wins. For example,
    // functions.step gets 变化步长, and only the other functions paths fall through to 函数面板.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> labels { {
        { "format", QT_TRANSLATE_NOOP("Lesson", "格式名") },
        { "version", QT_TRANSLATE_NOOP("Lesson", "格式版本") },
        { "functions.family", QT_TRANSLATE_NOOP("Lesson", "函数类型") },
        { "functions.coefficients", QT_TRANSLATE_NOOP("Lesson", "系数") },
        { "functions.stepped", QT_TRANSLATE_NOOP("Lesson", "系数前的勾选") },
        { "functions.step", QT_TRANSLATE_NOOP("Lesson", "变化步长") },
        { "functions.trace", QT_TRANSLATE_NOOP("Lesson", "轨迹") },
        { "functions", QT_TRANSLATE_NOOP("Lesson", "函数面板") },
        { "calculator.x", QT_TRANSLATE_NOOP("Lesson", "计算器的 x") },
        { "calculator", QT_TRANSLATE_NOOP("Lesson", "计算器") },
        { "view.zoom", QT_TRANSLATE_NOOP("Lesson", "图像缩放") },
        { "view.rangeLeft", QT_TRANSLATE_NOOP("Lesson", "X 取值范围的左端") },
        { "view.rangeRight", QT_TRANSLATE_NOOP("Lesson", "X 取值范围的右端") },
        { "view.width", QT_TRANSLATE_NOOP("Lesson", "线条粗细") },
        { "view.colour", QT_TRANSLATE_NOOP("Lesson", "图像颜色") },
        { "view.grid", QT_TRANSLATE_NOOP("Lesson", "网格") },
        { "view.ticks", QT_TRANSLATE_NOOP("Lesson", "刻度") },
        { "view", QT_TRANSLATE_NOOP("Lesson", "控制面板") },
        { "expression.text", QT_TRANSLATE_NOOP("Lesson", "任意函数的解析式") },
        { "expression.animate", QT_TRANSLATE_NOOP("Lesson", "动画显示") },
        { "expression", QT_TRANSLATE_NOOP("Lesson", "任意函数") },
        { "canvas", QT_TRANSLATE_NOOP("Lesson", "画布") },
    } };
    constexpr std::string_view drawings = "canvas.drawings[";
    // A drawing's path is named by its place in the record, counted from 1, so
    // canvas.drawings[3].points[0] gives 画布记录的第 4 项. Paths under canvas.items do not match here
    // and fall through to the canvas entry.
    if (field.starts_with(drawings)) {
        const std::string_view rest = field.substr(drawings.size());
        std::size_t index = 0, digits = 0;
        for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits)
            index = index * 10 + static_cast<std::size_t>(rest[digits] - '0');
        if (digits > 0)
            return quelvar::lessonText(
                translator, QT_TRANSLATE_NOOP("Lesson", "画布记录的第 %1 项"), { std::to_string(index + 1) });
    }
    for (const auto &[prefix, label] : labels) {
        // The prefix must end the field or be followed by '.' or '[', so that functions.stepped
        // does not match functions.step.
        if (field.starts_with(prefix)
            && (field.size() == prefix.size() || field[prefix.size()] == '.' || field[prefix.size()] == '['))
            return quelvar::lessonText(translator, label.data());
    }
    return {};
}

} // namespace

namespace quelvar {

std::string lessonText(
    const TextTranslator &translator, const char *source, std::initializer_list<std::string_view> arguments)
{
    return withArguments(translated(translator, "Lesson", source), arguments);
}

std::string lessonErrorMessage(const LessonError &error, const TextTranslator &translator)
{
    std::string message;
    // A place is shown only when line is at least 1. Errors raised while writing a lesson, and the
    // one for the file's size, carry no place.
    if (error.line > 0)
        message = lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "第 %1 行第 %2 列"),
            { std::to_string(error.line), std::to_string(error.column) });
    if (!error.field.empty()) {
        if (!message.empty())
            message += lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "，"));
        message += lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "“%1”"), { error.field });
        if (const std::string label = labelOf(error.field, translator); !label.empty())
            message += lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "（%1）"), { label });
    }
    if (!message.empty())
        message += lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "："));
    return message + error.what + lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "。"));
}

} // namespace quelvar
