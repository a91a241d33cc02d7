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

namespace {

using namespace quelvar::expr;

using quelvar::expr::testing::compiled;
using quelvar::expr::testing::expectValues;


TEST(ExpressionValues, PrecedenceAndAssociativity)
{
    expectValues({
        { "-2^2", 0, -4 },
        { "2^3^2", 0, 512 },
        { "2^2^3", 0, 256 },
        { "2^-1", 0, 0.5 },
        { "-2^-2", 0, -0.25 },
        { "3-2^2", 0, -1 },
        { "2*3^2", 0, 18 },
        { "-x^2", 3, -9 },
        { "2^-x", 2, 0.25 },
        { "2^-x^2", 1, 0.5 }, // 2^(-(x^2))
        { "2^-x^2", 2, 0.0625 },
        { "7\\2", 0, 3 },
        { "-7\\2", 0, -3 }, // truncated toward zero
        { "7 Mod 3", 0, 1 },
        { "-7 Mod 3", 0, -1 }, // the sign of the dividend
        { "7 Mod -3", 0, 1 },
        { "19 Mod 6.7", 0, 5 }, // 19 Mod 7
        { "7.5 \\ 2", 0, 4 }, // operands rounded ties-to-even: 8 \ 2
        { "6.5 \\ 2", 0, 3 }, // 6 \ 2
        { "-2.5 Mod 2", 0, 0 }, // -2 Mod 2
        { "-2147483648 \\ 2", 0, -1073741824 },
        { "-2147483648 Mod -1", 0, 0 },
        { "2*-3", 0, -6 },
        { "1--1", 0, 2 },
        { "1+-+-1", 0, 2 },
        { "2+3*4", 0, 14 },
        { "(2+3)*4", 0, 20 },
        { "10-4-3", 0, 3 },
        { "8/4/2", 0, 1 },
        { "7 \\ 2 * 3", 0, 1 }, // * before \: 7 \ 6
        { "7 Mod 4 \\ 2", 0, 1 }, // \ before Mod: 7 Mod 2
        { "1 + 7 Mod 4", 0, 4 }, // Mod before +
        { "10 \\ 3 Mod 2", 0, 1 }, // (10 \ 3) Mod 2
        { "x^2+3*x-2", 2, 8 },
        { "x^2+3*x-2", -8, 38 },
    });
}

TEST(ExpressionValues, Functions)
{
    const double pi = std::numbers::pi;
    expectValues({
        { "Abs(-3)", 0, 3 },
        { "Abs(0)", 0, 0 },
        { "Abs(x)", -2.5, 2.5 },
        { "Atn(1)", 0, pi / 4 },
        { "Atn(0)", 0, 0 },
        { "Atn(-1E300)", 0, -pi / 2 },
        { "Cos(0)", 0, 1 },
        { "Cos(Pi)", 0, -1 },
        { "Exp(0)", 0, 1 },
        { "Exp(1)", 0, std::numbers::e },
        { "Exp(x)", -1, 1 / std::numbers::e },
        { "Exp(-1000)", 0, 0 }, // underflow is an ordinary 0
        { "Fix(-1.5)", 0, -1 },
        { "Fix(1.5)", 0, 1 },
        { "Fix(x)", -2.5, -2 },
        { "Int(-1.5)", 0, -2 },
        { "Int(1.5)", 0, 1 },
        { "Int(-2)", 0, -2 },
        { "Log(1)", 0, 0 },
        { "Log(Exp(2))", 0, 2 },
        { "Log(x)", 10, std::log(10.0) },
        { "Sgn(-3)", 0, -1 },
        { "Sgn(0)", 0, 0 },
        { "Sgn(2.5)", 0, 1 },
        { "Sgn(x)", -1E-300, -1 },
        { "Sin(0)", 0, 0 },
        { "Sin(Pi/2)", 0, 1 },
        { "Sin(x)", -1, std::sin(-1.0) },
        { "Sqr(4)", 0, 2 },
        { "Sqr(0)", 0, 0 },
        { "Sqr(x)", 2, std::sqrt(2.0) },
        { "Tan(0)", 0, 0 },
        { "Tan(Pi/4)", 0, std::tan(pi / 4) },
        { "Round(2.5)", 0, 2 },
        { "Round(3.5)", 0, 4 },
        { "Round(-2.5)", 0, -2 },
        { "Round(0.5)", 0, 0 },
        { "Round(2.4999)", 0, 2 },
        { "Round(1.2345, 2)", 0, 1.23 },
        { "Round(0.125, 2)", 0, 0.12 }, // 12.5 goes to the even 12
        { "Round(2.567, 1)", 0, 2.6 },
        { "Round(2.675, 2)", 0, 2.67 }, // the double lies below 2.675: the calculator's digits too
        { "Round(1.115, 2)", 0, 1.11 },
        { "Round(5, 0)", 0, 5 },
        { "Round(1.5, 0.4)", 0, 2 }, // places rounded to 0
        { "Round(12345.6789, 400)", 0, 12345.6789 }, // more places than a double has
        { "Round(x, 1)", -0.25, -0.2 },
        { "Pi", 0, pi },
        { "2*Pi", 0, 2 * pi },
        { "π", 0, pi },
    });
}

TEST(ExpressionValues, CaseDoesNotMatter)
{
    expectValues({
        { "SIN(X)", 1, std::sin(1.0) },
        { "Sin(x)", 1, std::sin(1.0) },
        { "sIn(X)", 1, std::sin(1.0) },
        { "ABS(-3)+aBs(-1)", 0, 4 },
        { "PI", 0, std::numbers::pi },
        { "pI", 0, std::numbers::pi },
        { "7 MOD 3", 0, 1 },
        { "x mOd 3", 8, 2 },
        { "ROUND(2.5)", 0, 2 },
        { "1.5e3", 0, 1500 },
    });
}

TEST(ExpressionValues, Numbers)
{
    expectValues({
        { "12", 0, 12 },
        { ".5", 0, 0.5 },
        { "5.", 0, 5 },
        { "007", 0, 7 },
        { "1.5E-3", 0, 0.0015 },
        { "1.5e+3", 0, 1500 },
        { "2E2", 0, 200 },
        { "1E-400", 0, 0 }, // too small reads as 0
        { "0.00001", 0, 1E-5 },
        { "&H1F", 0, 31 },
        { "&h1f", 0, 31 },
        { "&O17", 0, 15 },
        { "&o17", 0, 15 },
        { "&H7FFF", 0, 32767 },
        { "&HFFFF", 0, -1 }, // 16-bit, as in VBScript
        { "&H8000", 0, -32768 },
        { "&H10000", 0, 65536 }, // 32-bit from here on
        { "&HFFFFFFFF", 0, -1 },
        { "&O177777", 0, -1 },
        { "&HFx", 2, 30 }, // hex digits end where the name starts
        { "2e3x", 2, 4000 },
    });
}

TEST(ExpressionValues, ImplicitMultiplication)
{
    expectValues({
        { "2x", 3, 6 },
        { "2 x", 3, 6 },
        { "3sin(x)", 1, 3 * std::sin(1.0) },
        { "2(x+1)", 3, 8 },
        { "(x+1)(x-1)", 3, 8 },
        { "2pi", 0, 2 * std::numbers::pi },
        { "x(x+1)", 3, 12 }, // x is not a function
        { "pi(x)", 2, 2 * std::numbers::pi },
        { "sin(x)cos(x)", 1, std::sin(1.0) * std::cos(1.0) },
        { "(x)sin(x)", 1, std::sin(1.0) },
        { "2x^2", 3, 18 }, // 2*(x^2)
        { "-2x", 3, -6 },
        { "2^2x", 3, 12 }, // (2^2)*x
        { "1/2x", 4, 2 }, // like 1/2*x
        { "x²", 3, 9 },
        { "2x²", 3, 18 },
        { "x³", 2, 8 },
        { "-x²", 3, -9 },
        { "(x+1)²", 2, 9 },
        { "x²(x+1)", 2, 12 },
        { "x²x", 2, 8 },
    });
}

// Pi is a constant, so like a number it multiplies what follows it, as pupils write it.
TEST(ExpressionValues, DialogExamples)
{
    const auto absSin = compiled("abs(sin(x))");
    ASSERT_TRUE(absSin);
    EXPECT_EQ(absSin->suppliedParentheses(), 0);
    for (const double x : { -8.0, -1.0, 0.005, 2.0, 7.999 }) {
        SCOPED_TRACE(x);
        EXPECT_EQ(absSin->evaluate(x), std::fabs(std::sin(x)));
    }

    // Four "(" and three ")": the last one is supplied at the end of the text.
    const auto tanCot = compiled("tan(x)/(1/(tan(x))");
    ASSERT_TRUE(tanCot);
    EXPECT_EQ(tanCot->suppliedParentheses(), 1);
    for (const double x : { -8.0, -1.0, 0.005, 2.0, 7.999 }) {
        SCOPED_TRACE(x);
        const auto y = tanCot->evaluate(x);
        ASSERT_TRUE(y);
        EXPECT_DOUBLE_EQ(*y, std::tan(x) / (1 / std::tan(x)));
    }
}

TEST(ExpressionValues, MissingClosingParenthesesAtTheEndAreSupplied)
{
    struct Case
    {
        const char *text;
        double x;
        double expected;
        int supplied;
    };
    const Case cases[] = {
        { "(1", 0, 1, 1 },
        { "((x", 2, 2, 2 },
        { "sqr(x", 4, 2, 1 },
        { "round(x, 1", 1.25, 1.2, 1 },
        { "2*(x+1", 1, 4, 1 },
        { "(x+1)(x-1", 3, 8, 1 },
        { "x", 3, 3, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto e = compiled(c.text);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->suppliedParentheses(), c.supplied);
        const auto y = e->evaluate(c.x);
        ASSERT_TRUE(y);
        EXPECT_DOUBLE_EQ(*y, c.expected);
    }
}

TEST(ExpressionValues, SamplesWithoutValue)
{
    struct Case
    {
        const char *text;
        double x;
    };
    const Case cases[] = {
        { "1/x", 0 },
        { "x/x", 0 }, // 0/0
        { "1/(x-x)", 3 },
        { "log(x)", -1 },
        { "log(x)", 0 },
        { "sqr(x)", -1 },
        { "Sqr(-1)", 0 },
        { "Log(0)", 0 },
        { "(-8)^(1/3)", 0 }, // a negative base with a fractional exponent
        { "x^(1/3)", -8 },
        { "x^0.5", -4 },
        { "0^-1", 0 }, // 0 to a negative power
        { "x^-2", 0 },
        { "10^400", 0 }, // overflow
        { "x^400", 10 },
        { "exp(x)", 1000 },
        { "x*x", 1E200 },
        { "x+x", 1.7E308 },
        { "1/(10^400)", 0 }, // an overflow inside gives no value even when the end looks finite
        { "atn(exp(x))", 1000 },
        { "sgn(exp(x))", 1000 },
        { "0*exp(x)", 1000 },
        { "exp(-exp(x))", 1000 },
        { "(1/x)^0", 0 },
        { "7 \\ 0", 0 },
        { "7 Mod 0", 0 },
        { "7 Mod x", 0.4 }, // 0.4 rounds to 0
        { "7 \\ x", -0.5 }, // -0.5 rounds to -0
        { "x \\ 1", 3E9 }, // \ and Mod work on 32-bit whole numbers, like VBScript's CLng
        { "x Mod 2", -2147483649.0 },
        { "-2147483648 \\ -1", 0 },
        { "round(x, -1)", 1 }, // negative places
        { "round(2, 1/x)", 0 },
        { "tan(x)/(1/(tan(x))", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" at x = " + std::to_string(c.x));
        const auto e = compiled(c.text);
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->evaluate(c.x).has_value()) << *e->evaluate(c.x);
    }
}

TEST(ExpressionValues, NoValueDoesNotStick)
{
    const auto e = compiled("1/x + 7 mod x");
    ASSERT_TRUE(e);
    EXPECT_FALSE(e->evaluate(0));
    EXPECT_EQ(e->evaluate(2), 1.5);
    EXPECT_FALSE(e->evaluate(0));
    EXPECT_EQ(e->evaluate(4), 3.25);
}

TEST(ExpressionValues, XThatIsNotANumberHasNoValue)
{
    for (const char *text : { "x", "0*x", "atn(x)", "sgn(x)", "2" }) {
        SCOPED_TRACE(text);
        const auto e = compiled(text);
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->evaluate(std::numeric_limits<double>::infinity()));
        EXPECT_FALSE(e->evaluate(-std::numeric_limits<double>::infinity()));
        EXPECT_FALSE(e->evaluate(std::numeric_limits<double>::quiet_NaN()));
    }
}

TEST(ExpressionValues, NegativeZeroReadsAsZero)
{
    for (const char *text : { "-x", "-x^2", "x*(-1)", "(x+1)(x-1)" }) {
        SCOPED_TRACE(text);
        const auto e = compiled(text);
        ASSERT_TRUE(e);
        const double x = std::string(text) == "(x+1)(x-1)" ? 1 : 0;
        const auto y = e->evaluate(x);
        ASSERT_TRUE(y);
        EXPECT_EQ(*y, 0.0);
        EXPECT_FALSE(std::signbit(*y));
    }
}

// The compiler folds constants and merges a lone x or constant into its operator; each form must give
// the same bits as the plain one. Putting the number in place of x (in parentheses) makes the whole
// expression constant, so comparing the two checks every merged operation against the folded one.
TEST(ExpressionValues, MergedOperationsAgreeWithConstantFolding)
{
    const char *const texts[] = {
        "x+2",
        "2+x",
        "x-2",
        "2-x",
        "x*2",
        "2*x",
        "x/2",
        "2/x",
        "x^2",
        "x^3",
        "x^4",
        "2^x",
        "x^x",
        "x\\2",
        "2\\x",
        "x mod 2",
        "2 mod x",
        "-x",
        "x+x",
        "x-x",
        "x*x",
        "x/x",
        "abs(x)",
        "sgn(x)",
        "int(x/3)",
        "fix(x/3)",
        "round(x, 1)",
        "round(2.55, x)",
        "atn(x)",
        "sin(x)+cos(x)*tan(x)",
        "exp(x)-log(abs(x)+1)",
        "sqr(abs(x))",
        "(x+1)*(x-1)",
        "1/(1/x)",
        "3-(x*2)",
        "3/(x+1)",
        "3^(x-1)",
        "x-(x*2)",
        "x/(x+1)",
        "x^(x-1)",
        "(x+1)^x",
        "2x+1",
        "1-2*x",
        "x-3*x",
        "1+x*2",
        "x*3+x*4",
        "x^2+3*x-2",
        "sqr(abs(x))*cos(3*x)+exp(-x*x)",
        "tan(x)/(1/tan(x))",
    };
    const double xs[] = { 2, -3, 0.5, 0, 7, 0.1, -1.75 };
    for (const char *text : texts) {
        const auto e = compiled(text);
        ASSERT_TRUE(e) << text;
        for (const double x : xs) {
            char number[32];
            std::snprintf(number, sizeof number, "(%.17g)", x);
            const std::string t = text;
            const auto isLetter
                = [&t](std::size_t i) { return i < t.size() && std::isalpha(static_cast<unsigned char>(t[i])); };
            std::string constant; // x replaced, but not the x inside exp and fix
            for (std::size_t i = 0; i < t.size(); ++i) {
                if (t[i] == 'x' && !(i > 0 && isLetter(i - 1)) && !isLetter(i + 1))
                    constant += number;
                else
                    constant += t[i];
            }
            SCOPED_TRACE(std::string(text) + " against " + constant);
            const auto c = compiled(constant);
            ASSERT_TRUE(c);
            const auto folded = c->evaluate(12345); // x is gone
            const auto sampled = e->evaluate(x);
            ASSERT_EQ(folded.has_value(), sampled.has_value());
            if (folded) {
                EXPECT_EQ(*folded, *sampled);
            }
        }
    }
}

TEST(ExpressionValues, AnExpressionIsACopyableValue)
{
    auto first = compiled("x^2");
    ASSERT_TRUE(first);
    const Expression copy = *first;
    Expression assigned;
    EXPECT_FALSE(assigned.evaluate(1)); // an empty expression has no value
    assigned = copy;
    *first = *compiled("x+1");
    EXPECT_EQ(copy.evaluate(3), 9);
    EXPECT_EQ(assigned.evaluate(3), 9);
    EXPECT_EQ(first->evaluate(3), 4);
}

TEST(ExpressionValues, VeryLongExpressionsCompileAndEvaluate)
{
    std::string sum;
    for (int i = 0; i < 500'000; ++i)
        sum += "x+";
    sum += "x"; // about 1 MB
    const auto e = compiled(sum);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->evaluate(1), 500'001);

    std::string constant;
    for (int i = 0; i < 500'000; ++i)
        constant += "1+";
    constant += "x";
    const auto c = compiled(constant);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->evaluate(2), 500'002);

    std::string tiny = "0.";
    tiny.append(1'000'000, '0');
    tiny += "1";
    const auto t = compiled(tiny);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->evaluate(0), 0);
}

// The plot evaluates its samples all at once, several side by side: each must come out as when it is
// evaluated alone, also where the others have no value (a lane without one must keep none, through
// sgn and ^, which would turn NaN into a number), and at x that are no numbers.
TEST(ExpressionValues, ManySamplesAtOnceAgreeWithOneByOne)
{
    std::vector<double> xs;
    for (double x = -8; x <= 8; x += 0.37)
        xs.push_back(x);
    const double inf = std::numeric_limits<double>::infinity();
    for (const double x : { 0.0, -0.0, 1.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e300, -1e-300 })
        xs.push_back(x);
    std::string deep = "x";
    for (int i = 0; i < 40; ++i)
        deep = "x-(" + deep + ")";
    const std::string texts[] = { "x", "2", "1/x", "sgn(log(x))", "log(x)^0", "1^sqr(x)", "0^log(x)", "x^0.5+1",
        "round(x,1)+x\\2+x mod 3", "tan(x)/(1/tan(x))", "exp(x*100)", "atn(exp(x*1000))", "-x^2+sin(x)*cos(x)", deep };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const auto e = compiled(text);
        ASSERT_TRUE(e);
        std::vector<double> ys(xs.size());
        e->evaluate(xs, ys);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const std::optional<double> alone = e->evaluate(xs[i]);
            if (alone)
                EXPECT_EQ(ys[i], *alone) << "at x = " << xs[i];
            else
                EXPECT_TRUE(std::isnan(ys[i])) << "at x = " << xs[i] << ": " << ys[i];
        }
    }
}

// The exponent is read whole however long it is: the number's size depends on all its digits.
TEST(ExpressionValues, LongExponentsAreReadWhole)
{
    const std::string ones(200'000, '1');
    struct Case
    {
        std::string text;
        std::optional<double> value; // none: the number is too large
    };
    const Case cases[] = {
        { ones + "e-1000000", 0 },
        { ones + "e-200000", 1.0 / 9 },
        { ones + "e-199000", std::nullopt },
        { "1e-" + std::string(100'000, '0') + "1", 0.1 },
        { "1e" + std::string(200'000, '9'), std::nullopt },
        { "1e-" + std::string(200'000, '9'), 0 },
        { "0." + std::string(300'000, '0') + "1e300002", 10 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + "..." + c.text.substr(c.text.size() - 12));
        const auto result = Expression::compile(c.text);
        if (!c.value) {
            ASSERT_TRUE(std::holds_alternative<CompileError>(result));
            EXPECT_EQ(std::get<CompileError>(result).kind, ErrorKind::NumberTooLarge);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Expression>(result)) << errorMessage(std::get<CompileError>(result));
        EXPECT_DOUBLE_EQ(*std::get<Expression>(result).evaluate(0), *c.value);
    }
}

TEST(ExpressionValues, NestingUpToTheLimitWorks)
{
    const std::string parentheses = std::string(kMaxNesting, '(') + "x" + std::string(kMaxNesting, ')');
    const std::string signs = std::string(kMaxNesting, '-') + "x";
    std::string powers;
    for (int i = 0; i < kMaxNesting; ++i)
        powers += "1^";
    powers += "x";
    std::string calls;
    for (int i = 0; i < kMaxNesting; ++i)
        calls += "abs(";
    calls += "x";
    calls += std::string(kMaxNesting, ')');

    struct Case
    {
        std::string text;
        double expected;
    };
    const Case cases[] = { { parentheses, -3 }, { signs, -3 }, { powers, 1 }, { calls, 3 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        const auto e = compiled(c.text);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->evaluate(-3), c.expected);
    }
}

// Left operands that are not a lone x wait on the stack; at the nesting limit the stack must hold them all.
TEST(ExpressionValues, DeepStackAtTheNestingLimit)
{
    constexpr int levels = kMaxNesting / 2; // "^" and "(" each count
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "-x+-x*(-x)^(";
    text += "x";
    text += std::string(levels, ')');
    const auto e = compiled(text);
    ASSERT_TRUE(e);
    const double x = 1;
    double expected = x;
    for (int i = 0; i < levels; ++i)
        expected = -x + -x * std::pow(-x, expected);
    EXPECT_EQ(e->evaluate(x), expected);
}

} // namespace
