#pragma once
// How the number boxes (coefficients, step, the calculator's x, the two-point dialog) read their texts:
// a plain number as before, a complete constant expression such as "1/3", "π/3", "-2π", "√2" or
// "2^(1/2)" as its value through the evaluator, anything else as its leading number (Val).
// Full-width digits, signs, points and letters read as their ASCII forms throughout. Plain C++, UTF-8.

#include <optional>
#include <string_view>

namespace quelvar::expr {

// How a box text stands when it is written into a formula next to other symbols.
enum class ConstantShape {
    Number, // a plain number by Val's rules: "2", "-0.5", "1e5", "&H10", "２"
    Primary, // one unit wherever it stands: "π", "(1/3)", "Sqr(2)"
    Product, // units multiplied, perhaps after a sign: "2π", "2*π", "-π"
    Compound, // anything else: "1/3", "π/3", "1+2", "2^(1/2)", "√2"
};

struct ConstantText
{
    double value = 0; // NaN when the expression has no value ("1/0", "√-1", "10^400")
    ConstantShape shape = ConstantShape::Number;
};

// The text as a plain number or a complete constant expression: numbers, + - * / \ Mod ^, parentheses
// (none left open), π and Pi, √, the functions; no x and no leading "y=". None for any other text.
std::optional<ConstantText> constantText(std::string_view utf8);

// The number a box stands for: the value of constantText, else the leading number (Val) of the text's
// ASCII form, so "1abc" is 1 and an empty box 0. NaN for a constant expression without a value.
double boxNumber(std::string_view utf8);

// The whole text as a number: a plain number or a constant expression that has a value; none otherwise.
std::optional<double> strictBoxNumber(std::string_view utf8);

} // namespace quelvar::expr
