#pragma once
// The evaluator for typed expressions such as "abs(sin(x))": VBScript arithmetic, read once and then
// evaluated for many values of x. Plain C++, no Qt.
//
// What it reads, case-insensitively:
//   numbers 12  .5  5.  1.5E-3  &H1F  &O17 (hex and octal wrap like VBScript's: &HFFFF is -1)
//   + - * / \ Mod ^ ( ) and the unary signs; x; Pi; Abs Atn Cos Exp Fix Int Log Sgn Sin Sqr Tan,
//   Round(v) and Round(v, places) (ties to the even neighbour)
// Precedence, highest first: ^ (from the right) ; unary + - ; * / ; \ ; Mod ; + -.
// So -x^2 = -(x^2), 2^3^2 = 512, and a sign right after ^ belongs to the exponent: 2^-x^2 = 2^(-(x^2)).
// \ and Mod round both operands to whole numbers (ties to even, like CLng), then cut the quotient
// toward zero; Mod keeps the dividend's sign.
// Implicit multiplication: after a number, ")" or a superscript comes a name or "(": 2x, 3sin(x), 2(x+1),
// (x+1)(x-1), 2pi; x and Pi followed by "(" also multiply, since they are not functions: x(x+1).
// It binds like *: 2x^2 = 2*(x^2), 2^2x = (2^2)*x, 1/2x = (1/2)*x.
// Pi counts as a number there too: πx, 2πx, sin(πx), π(x+1).
// √ takes the primary right after it, like a function without parentheses: √2x = (√2)*x, √x^2 = (√x)^2.
// Two names in a row ("x y") or a number after a name ("x2") are errors.
// Closing parentheses missing at the very end of the text are supplied: "tan(x)/(1/(tan(x))" works.
// Full-width characters from a Chinese input method read as their ASCII forms, as do × ÷ − 。 π,
// and ² ³ read as ^2 ^3.
// A leading "y=" or "f(x)=" (any case, full-width too) names the function and is read past.

#include "common/texttranslator.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quelvar::expr::detail {
enum class Op : std::uint8_t; // evaluatorcode.h
struct Instr
{
    Op op {};
    double k = 0; // the constant of Const and of the fused constant operations
};
} // namespace quelvar::expr::detail

namespace quelvar::expr {

enum class ErrorKind {
    Empty, // nothing but blanks
    UnexpectedCharacter, // a character that has no place in an expression; name = the character
    BadNumber, // "&H" or "&O" without digits; name = what was typed
    NumberTooLarge, // a number literal beyond the range of double (or beyond 32 bits for &H, &O)
    MissingOperand, // a number, x or "(" was expected: "2+", "2*)", "()"
    MissingOperator, // two operands without an operator between them: "x y", "2 3", "x2"
    DoubleStar, // "**", which VBScript does not have; powers are written ^
    UnmatchedRightParen, // ")" without its "("
    MisplacedComma, // "," outside the parentheses of Round
    UnknownName, // name = the name as typed
    MissingParenthesis, // a function name without "(": "sin", "sin x"; name = the function
    MissingArgument, // "sin()", "round(x,)"; name = the function
    TooManyArguments, // "sin(1,2)"; position at the extra comma; name = the function
    TooDeep, // parentheses, signs or powers nested deeper than kMaxNesting
};

struct CompileError
{
    ErrorKind kind = ErrorKind::Empty;
    int position = 0; // 0-based code point index in the text as typed
    std::string name; // see ErrorKind; functions in lower case, other names as typed
    bool atEnd = false; // the fault is the end of the text ("2+")

    friend bool operator==(const CompileError &, const CompileError &) = default;
};

// Whether a leading "y=" or "f(x)=" is read past (typed expressions) or is an error (constant texts).
enum class Decoration { Accepted, Refused };

// How deep parentheses, function calls, unary signs and exponents may nest.
inline constexpr int kMaxNesting = 256;

// A short sentence for pupils that says what is wrong and where, UTF-8: Chinese, or through `translator`.
std::string errorMessage(const CompileError &error, const TextTranslator &translator = {});

// A compiled expression: a copyable value that holds a flat stack-machine program.
class Expression
{
public:
    // An empty expression, which has no value anywhere.
    Expression() = default;

    // Reads the whole text (UTF-8). Every syntax error and unknown name is found here, never later.
    static std::variant<Expression, CompileError> compile(
        std::string_view utf8, Decoration decoration = Decoration::Accepted);

    // The value at x, or none where it does not exist: division by zero, Log of x <= 0, Sqr of x < 0,
    // a negative base with a fractional exponent, 0 to a negative power, \ or Mod on operands beyond
    // 32 bits, Round to negative places, or any result or intermediate that overflows.
    // Never throws; safe to call from several threads at once.
    std::optional<double> evaluate(double x) const
    {
        // Inline, so that the optional stays in registers (GCC returns one through memory),
        // and so that the dialog's default text "x" costs no call at all.
        const double y = m_justX ? x + 0.0 : valueOrNaN(x);
        if (!std::isfinite(y))
            return std::nullopt;
        return y;
    }

    // The values at many x at once: ys[i] for xs[i], NaN where there is none. For a caller that draws
    // the points afterwards: on some processors the painter's wide vector code slows the evaluation
    // that follows it, so a loop of evaluate and draw by turns costs several times as much.
    void evaluate(std::span<const double> xs, std::span<double> ys) const;

    // How many ")" were supplied at the end of the text.
    int suppliedParentheses() const { return m_suppliedParentheses; }

private:
    double valueOrNaN(double x) const;

    std::vector<detail::Instr> m_code;
    int m_stackNeed = 0;
    int m_suppliedParentheses = 0;
    bool m_justX = false;
};

} // namespace quelvar::expr
