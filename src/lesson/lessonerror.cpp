#include "lesson/lessonerror.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// What the user calls a field in the window; a field not listed here is named by its path alone.
std::string labelOf(std::string_view field)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> labels { {
        { "format", "格式名" },
        { "version", "格式版本" },
        { "functions.family", "函数类型" },
        { "functions.coefficients", "系数" },
        { "functions.stepped", "系数前的勾选" },
        { "functions.step", "变化步长" },
        { "functions.trace", "轨迹" },
        { "functions", "函数面板" },
        { "calculator.x", "计算器的 x" },
        { "calculator", "计算器" },
        { "view.zoom", "图像缩放" },
        { "view.rangeLeft", "X 取值范围的左端" },
        { "view.rangeRight", "X 取值范围的右端" },
        { "view.width", "线条粗细" },
        { "view.colour", "图像颜色" },
        { "view.grid", "网格" },
        { "view.ticks", "刻度" },
        { "view", "控制面板" },
        { "expression.text", "任意函数的解析式" },
        { "expression.animate", "动画显示" },
        { "expression", "任意函数" },
        { "canvas", "画布" },
    } };
    constexpr std::string_view drawings = "canvas.drawings[";
    if (field.starts_with(drawings)) {
        const std::string_view rest = field.substr(drawings.size());
        std::size_t index = 0, digits = 0;
        for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits)
            index = index * 10 + static_cast<std::size_t>(rest[digits] - '0');
        if (digits > 0)
            return "画布记录的第 " + std::to_string(index + 1) + " 项";
    }
    for (const auto &[prefix, label] : labels) {
        if (field.starts_with(prefix)
            && (field.size() == prefix.size() || field[prefix.size()] == '.' || field[prefix.size()] == '['))
            return std::string(label);
    }
    return {};
}

} // namespace

namespace quelvar {

std::string lessonErrorMessage(const LessonError &error)
{
    std::string message;
    if (error.line > 0)
        message = "第 " + std::to_string(error.line) + " 行第 " + std::to_string(error.column) + " 列";
    if (!error.field.empty()) {
        if (!message.empty())
            message += "，";
        message += "“" + error.field + "”";
        if (const std::string label = labelOf(error.field); !label.empty())
            message += "（" + label + "）";
    }
    if (!message.empty())
        message += "：";
    return message + error.what + "。";
}

} // namespace quelvar
