/*
 * Reads number-box texts. constantText first tries a strict plain number on the ASCII form.
 * Failing that, it compiles the text with decorations refused, rejects a program that needed
 * supplied parentheses or reads x, and runs the rest once. shapeOf then classifies the constant
 * from its tokens outside parentheses. boxNumber falls back to Val, and strictBoxNumber accepts
 * only a constant that has a value.
 */
#include "expression/boxnumbers.h"

#include "common/numbers.h"
#include "common/typedchars.h"
#include "expression/evaluatorcode.h"
#include "expression/scanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

namespace quelvar::expr {

namespace {

// The shape of a text already known to be a complete constant expression, from the tokens that stand
// outside every parenthesis.
ConstantShape shapeOf(std::string_view utf8)
{
    Scanner scanner(utf8);
    int depth = 0;
    int units = 0;
    bool signedUnits = false;
    bool multiplied = false;
    bool afterFunctionName = false;
    for (Token token = scanner.next(); token.kind != TokenKind::End; token = scanner.next()) {
        const bool outside = depth == 0;
        const bool opensCall = afterFunctionName;
        // A name other than pi is a function, so the "(" right after it opens its call.
        afterFunctionName = token.kind == TokenKind::Name && token.name != "pi";
        switch (token.kind) {
        case TokenKind::LeftParen:
            if (outside && !opensCall) // the parenthesis of a call belongs to its name, counted already
                ++units;
            ++depth;
            break;
        case TokenKind::RightParen:
            --depth;
            break;
        case TokenKind::Number:
        case TokenKind::Name:
            if (outside)
                ++units;
            break;
        case TokenKind::Star:
            multiplied = multiplied || outside;
            break;
        case TokenKind::Plus:
        // A sign after a unit makes a sum; a leading one only marks the units as signed. For "-π",
        // Minus sets signedUnits and π is one unit, which gives Product.
        case TokenKind::Minus:
            if (outside && units > 0)
                return ConstantShape::Compound;
            signedUnits = signedUnits || outside;
            break;
        default:
            if (outside)
                return ConstantShape::Compound; // / \ Mod ^ ² ³ √
            break;
        }
    }
    // "Sqr(2)" counts one unit because its parenthesis is not counted, which gives Primary; "2π"
    // counts two, which gives Product.
    return units == 1 && !signedUnits && !multiplied ? ConstantShape::Primary : ConstantShape::Product;
}

} // namespace

std::optional<ConstantText> constantText(std::string_view utf8)
{
    // Plain numbers are tried first, so "２" and "1e5" get the shape Number.
    if (const std::optional<double> number = StrictNumber(asciiFormsOf(utf8)))
        return ConstantText { *number, ConstantShape::Number };

    auto compiled = detail::compileProgram(utf8, Decoration::Refused);
    const auto *program = std::get_if<detail::Program>(&compiled);
    if (!program || program->suppliedParentheses > 0)
        return std::nullopt;
    if (std::any_of(
            program->code.begin(), program->code.end(), [](const detail::Instr &i) { return detail::usesX(i.op); }))
        return std::nullopt;
    // The code reads no x, so 0 serves; a run without a value gives NaN in place of none.
    const std::optional<double> value = detail::run(program->code.data(), program->stackNeed, 0);
    return ConstantText { value.value_or(std::numeric_limits<double>::quiet_NaN()), shapeOf(utf8) };
}

double boxNumber(std::string_view utf8)
{
    if (const std::optional<ConstantText> constant = constantText(utf8))
        return constant->value;
    // "1abc" reads as 1, and an empty box as 0.
    return Val(asciiFormsOf(utf8));
}

std::optional<double> strictBoxNumber(std::string_view utf8)
{
    const std::optional<ConstantText> constant = constantText(utf8);
    // A NaN constant, such as "1/0", fails like a non-number.
    if (!constant || std::isnan(constant->value))
        return std::nullopt;
    return constant->value;
}

} // namespace quelvar::expr
