// What the number boxes read: plain numbers as before, complete constant expressions as their value,
// any other text as its leading number; full-width forms like ASCII throughout.

#include "expression/boxnumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

namespace {

using namespace quelvar::expr;

constexpr double pi = std::numbers::pi;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// One row per text: value is what boxNumber must give, with NaN meaning no value. strict is what
// strictBoxNumber must give, and it is empty where the text is no number.
struct Case
{
    const char *text;
    double value; // boxNumber
    std::optional<double> strict; // strictBoxNumber
};

// NaN never equals itself, so an expected NaN is checked with isnan; other values may differ by a
// few units in the last place.
void expectSame(double actual, double expected)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_DOUBLE_EQ(actual, expected);
}

void expectReadings(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        expectSame(boxNumber(c.text), c.value);
        const std::optional<double> strict = strictBoxNumber(c.text);
        // A mismatch in whether the strict reading exists ends this helper at once, so the
        // dereference below only runs when both sides hold a value.
        ASSERT_EQ(strict.has_value(), c.strict.has_value());
        if (strict)
            expectSame(*strict, *c.strict);
    }
}

// Complete constant expressions give the same value to both readings, with π, pi, √, ×, ÷, ² and
// mod understood.
TEST(BoxNumbers, ConstantExpressionsReadAsTheirValue)
{
    expectReadings({
        { "1/3", 1.0 / 3, 1.0 / 3 },
        { "π/3", pi / 3, pi / 3 },
        { "pi/3", pi / 3, pi / 3 },
        { "PI/3", pi / 3, pi / 3 },
        { "-2π", -2 * pi, -2 * pi },
        { "√2", std::sqrt(2.0), std::sqrt(2.0) },
        { "Sqr(2)", std::sqrt(2.0), std::sqrt(2.0) },
        { "2^(1/2)", std::sqrt(2.0), std::sqrt(2.0) },
        { "(1/2)", 0.5, 0.5 },
        { "2*π", 2 * pi, 2 * pi },
        { "2×3", 6, 6 },
        { "6÷4", 1.5, 1.5 },
        { "1+2*3", 7, 7 },
        { "2²", 4, 4 },
        { " 1/4 ", 0.25, 0.25 },
        { "-(1/4)", -0.25, -0.25 },
        { "π", pi, pi },
        { "7 mod 4", 3, 3 },
        { "1E-3/2", 0.0005, 0.0005 },
    });
}

// Full-width digits, signs, letters, the ideographic period and the ideographic space read like
// their ASCII forms; trailing letters still leave the strict reading empty.
TEST(BoxNumbers, FullWidthFormsReadLikeAscii)
{
    expectReadings({
        { "２", 2, 2 },
        { "０.５", 0.5, 0.5 },
        { "０。５", 0.5, 0.5 },
        { "－３", -3, -3 },
        { "−3", -3, -3 }, // minus sign
        { "１ｅ３", 1000, 1000 },
        { "１Ｅ－２", 0.01, 0.01 },
        { "＆Ｈ１Ｆ", 31, 31 },
        { "　２　", 2, 2 },
        { "１／３", 1.0 / 3, 1.0 / 3 },
        { "（１／３）", 1.0 / 3, 1.0 / 3 },
        { "－２π", -2 * pi, -2 * pi },
        { "ｐｉ／２", pi / 2, pi / 2 },
        { "２ａｂｃ", 2, std::nullopt },
    });
}

// Plain numbers keep their own rules (Val's D exponent, &H, overflow to infinity); other texts keep
// their leading number and are no number to the strict reading.
TEST(BoxNumbers, OtherTextsKeepTheLeadingNumber)
{
    expectReadings({
        { "2", 2, 2 },
        { "-0.5", -0.5, -0.5 },
        { ".5", 0.5, 0.5 },
        { "1d2", 100, 100 },
        { "&HFFFF", -1, -1 },
        { "1e400", inf, inf },
        { "1abc", 1, std::nullopt },
        { "", 0, std::nullopt },
        { "abc", 0, std::nullopt },
        { "1/3x", 1, std::nullopt },
        { "x", 0, std::nullopt },
        { "2x", 2, std::nullopt },
        { "y=2", 0, std::nullopt },
        { "(1/3", 0, std::nullopt }, // a parenthesis left open is no complete expression
        { "1/", 1, std::nullopt },
        { "2 3", 23, std::nullopt },
        { "1,5", 1, std::nullopt },
        { "-", 0, std::nullopt },
    });
}

// A complete constant expression without a value is no number at all, not its leading digits.
TEST(BoxNumbers, ConstantsWithoutAValueAreNoNumber)
{
    // boxNumber gives NaN here rather than the leading digits it would otherwise keep, such as 1
    // for "1/0", and the strict reading is empty.
    expectReadings({
        { "1/0", nan, std::nullopt },
        { "Sqr(-1)", nan, std::nullopt },
        { "Log(0)", nan, std::nullopt },
        { "10^400", nan, std::nullopt },
        { "(-8)^(1/3)", nan, std::nullopt },
    });
}

// From the cases: a signed plain number is Number; π, a parenthesis or a call is Primary. A
// juxtaposition, a * between operands or a leading minus over a non-number is Product. Any other
// operator, including * before a negative operand, is Compound.
TEST(BoxNumbers, ShapeSaysHowTheTextStandsInAFormula)
{
    struct ShapeCase
    {
        const char *text;
        ConstantShape shape;
    };
    using S = ConstantShape;
    const ShapeCase cases[] = {
        { "2", S::Number },
        { "-2", S::Number },
        { "２", S::Number },
        { "π", S::Primary },
        { "(1/3)", S::Primary },
        { "Sqr(2)", S::Primary },
        { "2π", S::Product },
        { "2*π", S::Product },
        { "-π", S::Product },
        { "-2π", S::Product },
        { "2(1+π)", S::Product },
        { "1/3", S::Compound },
        { "π/3", S::Compound },
        { "1+π", S::Compound },
        { "2^(1/2)", S::Compound },
        { "√2", S::Compound },
        { "2²", S::Compound },
        { "2*-π", S::Compound },
        { "(1)/(3)", S::Compound },
        { "7 mod 4", S::Compound },
    };
    for (const ShapeCase &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<ConstantText> constant = constantText(c.text);
        // Each text here is a complete constant expression, so constantText must return a value
        // before its shape is read.
        ASSERT_TRUE(constant);
        EXPECT_EQ(constant->shape, c.shape);
    }
    // Trailing letters or a variable make the text no constant at all.
    EXPECT_FALSE(constantText("1abc"));
    EXPECT_FALSE(constantText("x+1"));
}

} // namespace
