// Values of compiled expressions: precedence, functions, numbers, implicit multiplication, full-width
// input, and the samples that have no value.

#include "evaluatortesting.h"
#include "expression/evaluator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

// How pupils write: π before a name, the root sign, a leading y= or f(x)=, full-width forms, blanks.
namespace {

using namespace quelvar::expr;

using quelvar::expr::testing::compiled;
using quelvar::expr::testing::expectValues;

TEST(ExpressionValues, PiBeforeANameOrAParenthesisIsAProduct)
{
    const double pi = std::numbers::pi;
    expectValues({
        { "πx", 2, 2 * pi },
        { "sin(πx)", 0.25, std::sin(pi * 0.25) },
        { "2πx", 3, 6 * pi },
        { "pi x", 2, 2 * pi },
        { "πx^2", 3, 9 * pi }, // π*(x^2)
        { "π(x+1)", 1, 2 * pi },
        { "πsin(x)", 1, pi * std::sin(1.0) },
        { "ππ", 0, pi * pi },
    });
}

// √ takes the number, name, parenthesis or call right after it, like a function without parentheses.
TEST(ExpressionValues, RootSign)
{
    expectValues({
        { "√4", 0, 2 },
        { "√x", 9, 3 },
        { "√(x+7)", 9, 4 },
        { "2√2", 0, 2 * std::sqrt(2.0) },
        { "√2√2", 0, std::sqrt(2.0) * std::sqrt(2.0) },
        { "√√16", 0, 2 },
        { "√2^2", 0, std::pow(std::sqrt(2.0), 2) }, // (√2)^2
        { "-√4", 0, -2 },
        { "π√4", 0, 2 * std::numbers::pi },
        { "√sin(x)", 1, std::sqrt(std::sin(1.0)) },
    });
    const auto negative = compiled("√x");
    ASSERT_TRUE(negative);
    EXPECT_FALSE(negative->evaluate(-1));
}

// A leading "y=" or "f(x)=" names the function; it is read past, in any case and full-width too.
TEST(ExpressionValues, LeadingFunctionNameIsDecoration)
{
    expectValues({
        { "y=x^2", 3, 9 },
        { "Y=2x+1", 3, 7 },
        { "f(x)=x^2", 3, 9 },
        { "F(X)=x^2", 3, 9 },
        { " y = x ", 3, 3 },
        { "ｙ＝ｘ＋１", 3, 4 },
        { "Ｙ＝２ｘ", 3, 6 },
        { "ｆ（ｘ）＝ｘ", 3, 3 },
        { "f ( x ) = x", 3, 3 },
        { "y=-x", 3, -3 },
    });
}

TEST(ExpressionValues, FullWidthInput)
{
    expectValues({
        { "（ｘ＋１）＊２", 2, 6 },
        { "ｓｉｎ（ｘ）", 1, std::sin(1.0) },
        { "２ｘ", 3, 6 },
        { "ｘ＾２－１", 3, 8 },
        { "ｘ／４", 2, 0.5 },
        { "x×2", 3, 6 },
        { "x÷2", 3, 1.5 },
        { "x　+　1", 1, 2 }, // ideographic space
        { "１．５", 0, 1.5 },
        { "１。５", 0, 1.5 }, // the period a Chinese input method types
        { "x−1", 3, 2 }, // minus sign U+2212
        { "2π", 0, 2 * std::numbers::pi },
        { "ｒｏｕｎｄ（２．５，０）", 0, 2 },
        { "７ ＭＯＤ ３", 0, 1 },
        { "７＼２", 0, 3 },
        { "＆Ｈ１Ｆ", 0, 31 },
    });
}

TEST(ExpressionValues, BlanksAnywhereBetweenTokens)
{
    expectValues({
        { " x + 1 ", 1, 2 },
        { "\tx\t*\t2\t", 2, 4 },
        { "sin ( x )", 1, std::sin(1.0) },
        { "round( 2.5 , 0 )", 0, 2 },
        { "- 2 ^ 2", 0, -4 },
    });
}

} // namespace
