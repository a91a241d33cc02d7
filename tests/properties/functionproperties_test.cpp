/*
 * Tests the text that `describeFunction` writes for the quadratic, power, logarithm, exponential,
 * sine and tangent families: the formula, the remark and each named item. Most cases go through
 * `expectItems`, which reads each coefficient text into its exact value when it has one. Other
 * tests build `CoefficientReading`s by hand, so the typed text and the value used for the numbers
 * can differ. That is how inexact and infinite inputs are reached. Other checks compare computed
 * zeros numerically, match the power curve and calculator against the stated domain, and look at
 * the HTML from `propertiesHtml`.
 */
#include "properties/functionproperties.h"

#include "functions/calculator.h"
#include "functions/formulas.h"
#include "properties/describe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelvar {
namespace {

    using testing::describe;
    using testing::expectItems;

    // Single-letter aliases keep each table row on one line.
    constexpr auto Q = FunctionKind::Quadratic;
    constexpr auto P = FunctionKind::Power;
    constexpr auto L = FunctionKind::Logarithm;
    constexpr auto E = FunctionKind::Exponential;

    // For 1, 1, 1: the vertex x is −b/2a = −1/2 and y = 1/4 − 1/2 + 1 = 3/4. Δ = 1 − 4 = −3, so
    // there are no zeros and the range starts at 3/4. For 1, −2, −3: Δ = 4 + 12 = 16, giving zeros
    // (2 ± 4)/2 = −1 and 3. For 2, 1/3, −1: Δ = 1/9 + 8 = 73/9, which scales to (−1 ± √73)/12. A
    // fractional or root coefficient is written in parentheses.
    TEST(QuadraticProperties, ExactVertexZerosAndRange)
    {
        expectItems({
            { Q, { "1", "1", "1", "" }, "formula", "y = x² + x + 1" },
            { Q, { "1", "1", "1", "" }, "顶点", "(−1/2, 3/4)" },
            { Q, { "1", "1", "1", "" }, "零点", "无零点" },
            { Q, { "1", "1", "1", "" }, "值域", "[3/4, +∞)" },
            { Q, { "1", "1", "1", "" }, "定义域", "(−∞, +∞)" },
            { Q, { "1", "1", "1", "" }, "对称轴", "x = −1/2" },
            { Q, { "1", "1", "1", "" }, "最小值", "3/4，当 x = −1/2 时" },
            { Q, { "1", "1", "1", "" }, "判别式", "Δ = b² − 4ac = −3 < 0，无零点" },
            { Q, { "1", "1", "1", "" }, "单调区间", "递减区间 (−∞, −1/2]，递增区间 [−1/2, +∞)" },
            { Q, { "1", "1", "1", "" }, "与 y 轴的交点", "(0, 1)" },
            { Q, { "1", "1", "1", "" }, "奇偶性", "非奇非偶函数" },
            { Q, { "1", "1", "1", "" }, "开口方向", "向上" },
            { Q, { "1", "-2", "-3", "" }, "formula", "y = x² − 2x − 3" },
            { Q, { "1", "-2", "-3", "" }, "零点", "x = −1, x = 3" },
            { Q, { "1", "-2", "-3", "" }, "顶点", "(1, −4)" },
            { Q, { "1", "-2", "-3", "" }, "判别式", "Δ = b² − 4ac = 16 > 0，有两个零点" },
            { Q, { "1", "1", "-1", "" }, "零点", "x = (−1 ± √5)/2 ≈ −1.618, 0.618" },
            { Q, { "0.5", "0", "-1", "" }, "formula", "y = 0.5x² − 1" },
            { Q, { "0.5", "0", "-1", "" }, "零点", "x = ±√2 ≈ −1.414, 1.414" },
            { Q, { "0.5", "0", "-1", "" }, "奇偶性", "偶函数" },
            { Q, { "-1", "0", "4", "" }, "formula", "y = −x² + 4" },
            { Q, { "-1", "0", "4", "" }, "开口方向", "向下" },
            { Q, { "-1", "0", "4", "" }, "最大值", "4，当 x = 0 时" },
            { Q, { "-1", "0", "4", "" }, "值域", "(−∞, 4]" },
            { Q, { "-1", "0", "4", "" }, "单调区间", "递增区间 (−∞, 0]，递减区间 [0, +∞)" },
            { Q, { "1", "2", "1", "" }, "零点", "x = −1" },
            { Q, { "1", "2", "1", "" }, "判别式", "Δ = b² − 4ac = 0，有一个零点（两个相等的实数根）" },
            { Q, { "2", "1/3", "-1", "" }, "formula", "y = 2x² + (1/3)x − 1" },
            { Q, { "2", "1/3", "-1", "" }, "零点", "x = (−1 ± √73)/12 ≈ −0.795, 0.629" },
            { Q, { "1", "0", "0", "" }, "formula", "y = x²" },
            { Q, { "1", "0", "0", "" }, "零点", "x = 0" },
            { Q, { "1", "2^0.5", "0", "" }, "formula", "y = x² + (√2)x" },
            { Q, { "1", "2^0.5", "0", "" }, "顶点", "(−√2/2, −1/2)" },
        });
    }

    // Coefficients that mix π, square roots and fractions must stay exact through the zeros,
    // vertex, range and formula. Decimals only follow an "≈".
    TEST(FunctionProperties, MixedPiAndRootsKeepTheirExactForms)
    {
        // Worked out by hand. x² + πx = x(x + π); −3x² + √3x + 1/4 has Δ = 3 + 3 = 6 and the zeros
        // (−√3 ± √6)/(−6) = (√3 ∓ √6)/6 ≈ (1.7321 ∓ 2.4495)/6, its vertex at −√3/(−6) = √3/6 ≈ 0.2887 with
        // 1/4 − 3/(−12) = 1/2; x² − π² = (x − π)(x + π); √2x − π = 0 at π/√2 = √2π/2 ≈ 2.2214;
        // √2 + √3 ≈ 1.4142 + 1.7321; √3 − √2 ≈ 0.318 < 1.
        expectItems({
            { Q, { "1", "π", "0", "" }, "零点", "x = −π, x = 0" },
            { Q, { "1", "π", "0", "" }, "顶点", "(−π/2, −π²/4)" },
            { Q, { "1", "π", "0", "" }, "值域", "[−π²/4, +∞)" },
            { Q, { "1", "π", "0", "" }, "判别式", "Δ = b² − 4ac = π² > 0，有两个零点" },
            { Q, { "-3", "√3", "1/4", "" }, "零点", "x = (√3 ± √6)/6 ≈ −0.12, 0.697" },
            { Q, { "-3", "√3", "1/4", "" }, "顶点", "(√3/6, 1/2)" },
            { Q, { "-3", "√3", "1/4", "" }, "最大值", "1/2，当 x = √3/6 ≈ 0.289 时" },
            { Q, { "-3", "√3", "1/4", "" }, "值域", "(−∞, 1/2]" },
            { Q, { "1", "0", "-π²", "" }, "零点", "x = −π, x = π" },
            { Q, { "1", "0", "-π²", "" }, "与 y 轴的交点", "(0, −π²)" },
            { Q, { "0", "√2", "-π", "" }, "零点", "x = √2π/2 ≈ 2.221" },
            { Q, { "0", "0", "√2+√3", "" }, "值域", "{√2 + √3 ≈ 3.146}" },
            { L, { "√3-√2", "", "", "" }, "formula", "y = log_(√3 − √2) x" },
            { L, { "√3-√2", "", "", "" }, "单调区间", "递减区间 (0, +∞)（0 < a < 1）" },
            { E, { "√2+√3", "", "", "" }, "formula", "y = (√2 + √3)ˣ" },
        });
    }

    // With a = 0 the family falls back to a linear or constant function, and a remark says so. For
    // 0, 2, −4 the zero is 4/2 = 2 and the slope is 2. No vertex item is written, so `itemOf`
    // gives its "(no such item)" text. y = −3x is odd, y = 3 is even, and y = 0 is both.
    TEST(QuadraticProperties, ZeroLeadingCoefficientIsALinearOrConstantFunction)
    {
        expectItems({
            { Q, { "0", "2", "-4", "" }, "formula", "y = 2x − 4" },
            { Q, { "0", "2", "-4", "" }, "remark", "a = 0：这不是二次函数，而是一次函数。" },
            { Q, { "0", "2", "-4", "" }, "零点", "x = 2" },
            { Q, { "0", "2", "-4", "" }, "与 y 轴的交点", "(0, −4)" },
            { Q, { "0", "2", "-4", "" }, "单调区间", "递增区间 (−∞, +∞)" },
            { Q, { "0", "2", "-4", "" }, "奇偶性", "非奇非偶函数" },
            { Q, { "0", "2", "-4", "" }, "斜率", "2" },
            { Q, { "0", "2", "-4", "" }, "顶点", "(no such item)" },
            { Q, { "0", "-3", "0", "" }, "奇偶性", "奇函数" },
            { Q, { "0", "-3", "0", "" }, "单调区间", "递减区间 (−∞, +∞)" },
            { Q, { "0", "0", "3", "" }, "formula", "y = 3" },
            { Q, { "0", "0", "3", "" }, "remark", "a = 0 且 b = 0：这不是二次函数，而是常数函数。" },
            { Q, { "0", "0", "3", "" }, "值域", "{3}" },
            { Q, { "0", "0", "3", "" }, "零点", "无零点" },
            { Q, { "0", "0", "3", "" }, "奇偶性", "偶函数" },
            { Q, { "0", "0", "0", "" }, "formula", "y = 0" },
            { Q, { "0", "0", "0", "" }, "零点", "每个实数都是零点" },
            { Q, { "0", "0", "0", "" }, "奇偶性", "既是奇函数又是偶函数" },
        });
    }

    // The readings are built by hand, so the text "1/3" carries the value 1. The formula follows
    // the value, giving y = x² + x and y = x. When the value really is 1/3, the fraction text
    // makes it a cube root, which is defined for every x.
    TEST(FunctionProperties, CoefficientsAreTakenAsThePlottersReadThem)
    {
        // Read by its leading number, 「1/3」 is 1 for the plot: the properties follow the plot.
        const auto p = describeFunction(Q, { { { "1/3", 1.0 }, { "1abc", 1.0 }, { "", 0.0 }, { "", 0.0 } } });
        EXPECT_EQ(p.formula, "y = x² + x");
        const auto power = describeFunction(P, { { { "1/3", 1.0 }, {}, {}, {} } });
        EXPECT_EQ(power.formula, "y = x");
        const auto root = describeFunction(P, { { { "1/3", 1.0 / 3.0 }, {}, {}, {} } });
        EXPECT_EQ(root.formula, "y = x^(1/3)");
        EXPECT_EQ(root.value("定义域"), "(−∞, +∞)");
    }

    TEST(QuadraticProperties, CoefficientsWithoutExactValueAreShownRounded)
    {
        // b = 2^0.3 ≈ 1.2311. The vertex is at −b/2 ≈ −0.616, the minimum is −1 − b²/4 ≈ −1.379,
        // and Δ = b² + 4 ≈ 5.516. The zeros are (−1.231 ± 2.349)/2 ≈ −1.79 and 0.559. Every item
        // carries "≈" because b has no exact form.
        const double b = std::pow(2.0, 0.3); // as a reader of constant expressions gives 「2^0.3」
        const auto p = describeFunction(Q, { { { "1", 1 }, { "2^0.3", b }, { "-1", -1 }, {} } });
        EXPECT_EQ(p.formula, "y ≈ x² + 1.231x − 1");
        EXPECT_EQ(p.value("顶点"), "≈ (−0.616, −1.379)");
        EXPECT_EQ(p.value("对称轴"), "x ≈ −0.616");
        EXPECT_EQ(p.value("零点"), "x ≈ −1.79, x ≈ 0.559");
        EXPECT_EQ(p.value("判别式"), "Δ = b² − 4ac ≈ 5.516 > 0，有两个零点");
        EXPECT_EQ(p.value("最小值"), "≈ −1.379，当 x ≈ −0.616 时");
    }

    TEST(QuadraticProperties, AnInexactDiscriminantWithinRoundingOfZeroIsZero)
    {
        // (x + e)² and (x + ∛2)² with their coefficients as a box reads Exp(1) and 2^(1/3): b² and 4ac
        // agree but for rounding. The double zero is −e ≈ −2.718 and −∛2 ≈ −1.26.
        const double e = std::exp(1.0);
        const double cubeRoot2 = std::cbrt(2.0);
        struct Case
        {
            std::array<CoefficientReading, 4> readings;
            std::string zeros;
        };
        // The first two cases open upward. The third negates every coefficient, so it has the same
        // double zero but a maximum instead of a minimum.
        const Case cases[] = {
            { { { { "1", 1 }, { "2*Exp(1)", 2 * e }, { "Exp(2)", std::exp(2.0) }, {} } }, "x ≈ −2.718" },
            { { { { "1", 1 }, { "2*2^(1/3)", 2 * cubeRoot2 }, { "2^(2/3)", std::pow(2.0, 2.0 / 3.0) }, {} } },
                "x ≈ −1.26" },
            { { { { "-1", -1 }, { "-2*2^(1/3)", -2 * cubeRoot2 }, { "-2^(2/3)", -std::pow(2.0, 2.0 / 3.0) }, {} } },
                "x ≈ −1.26" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.readings[1].text);
            const auto p = describeFunction(Q, c.readings);
            EXPECT_EQ(p.value("零点"), c.zeros);
            EXPECT_EQ(p.value("判别式"), "Δ = b² − 4ac ≈ 0，有一个零点（两个相等的实数根）");
            // Reads whichever extreme item exists: a minimum when a > 0, a maximum when a < 0.
            EXPECT_EQ(p.value("最小值").value_or(p.value("最大值").value_or("")), "≈ 0，当 " + c.zeros + " 时");
            const auto zeroPoints = std::count_if(
                p.points.begin(), p.points.end(), [](const PointSeries &s) { return s.role == PointRole::Zero; });
            EXPECT_EQ(zeroPoints, 0); // the vertex is the zero
        }
        // an exact discriminant keeps its exact sign however small
        EXPECT_EQ(describe(Q, { "1", "2", "0.9999999999999", "" }).value("零点"),
            "x = (−10000000 ± √10)/10000000 ≈ −1, −0.9999997");
    }

    TEST(QuadraticProperties, ZerosAreComputedWithoutCancellationAndShownApart)
    {
        // The zeros worked out to 50 digits with a decimal square root:
        // 10⁶x² + x − 1: (−1 ± √4000001)/2000000 = −0.00100050012499999…, 0.000999500124999992…
        // x² + x + 10⁻¹⁰: −0.9999999999, −1.00000000010000000002 × 10⁻¹⁰
        // x² − 10⁸x + 1: 1.0000000000000001 × 10⁻⁸, 99999999.99999999
        struct Case
        {
            std::array<std::string, 4> texts;
            std::string zeros;
            double lower;
            double upper;
        };
        // In the second and third cases, one zero from the textbook formula would come from
        // subtracting two nearly equal numbers. Only a computation that avoids that meets the
        // 1e-14 relative bound below.
        const Case cases[] = {
            { { "1000000", "1", "-1", "" }, "x = (−1 ± √4000001)/2000000 ≈ −0.001001, 0.0009995",
                -0.0010005001249999921875, 0.0009995001249999921875 },
            { { "1", "1", "1e-10", "" }, "x ≈ −1, x ≈ −1 × 10⁻¹⁰", -0.9999999999, -1.0000000001000000000e-10 },
            { { "1", "-100000000", "1", "" }, "x ≈ 1 × 10⁻⁸, x ≈ 100000000", 1.0000000000000001e-8, 99999999.99999999 },
            { { "-1", "1", "2", "" }, "x = −1, x = 2", -1, 2 },
            { { "-1", "0", "2", "" }, "x = ±√2 ≈ −1.414, 1.414", -1.4142135623730951, 1.4142135623730951 },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.texts[0] + " " + c.texts[1] + " " + c.texts[2]);
            const auto p = describe(Q, c.texts);
            EXPECT_EQ(p.value("零点"), c.zeros);
            // The zero points in the order the points list holds them; each case expects the lower
            // one first.
            std::vector<double> zeros;
            for (const PointSeries &s : p.points) {
                if (s.role == PointRole::Zero)
                    zeros.push_back(s.x.value());
            }
            // Each case needs exactly two zero points. A failure here stops the test before the
            // two elements are indexed.
            ASSERT_EQ(zeros.size(), 2u);
            // The tolerance is relative to each expected zero, so tiny zeros such as 10⁻¹⁰ are
            // held to the same number of digits as large ones.
            EXPECT_NEAR(zeros[0], c.lower, 1e-14 * std::fabs(c.lower));
            EXPECT_NEAR(zeros[1], c.upper, 1e-14 * std::fabs(c.upper));
        }
    }

    // The exponent decides the domain, range, parity and the behaviour near 0. Whole exponents
    // give the usual forms. Fractions with an odd denominator also have values for negative x.
    // Decimals and π cover only x ≥ 0. An exponent of 0 gets its own remark and leaves out the
    // point (0, 1).
    TEST(PowerProperties, DomainRangeAndParityFollowTheExponent)
    {
        expectItems({
            { P, { "2", "", "", "" }, "formula", "y = x²" },
            { P, { "2", "", "", "" }, "定义域", "(−∞, +∞)" },
            { P, { "2", "", "", "" }, "值域", "[0, +∞)" },
            { P, { "2", "", "", "" }, "奇偶性", "偶函数" },
            { P, { "2", "", "", "" }, "单调区间", "递减区间 (−∞, 0]，递增区间 [0, +∞)" },
            { P, { "2", "", "", "" }, "过定点", "(0, 0), (1, 1)" },
            { P, { "2", "", "", "" }, "在 x = 0 附近", "图像过原点，在原点处与 x 轴相切" },
            { P, { "3", "", "", "" }, "formula", "y = x³" },
            { P, { "3", "", "", "" }, "值域", "(−∞, +∞)" },
            { P, { "3", "", "", "" }, "奇偶性", "奇函数" },
            { P, { "1", "", "", "" }, "formula", "y = x" },
            { P, { "1", "", "", "" }, "在 x = 0 附近", "图像是过原点的直线" },
            { P, { "-1", "", "", "" }, "formula", "y = x⁻¹" },
            { P, { "-1", "", "", "" }, "定义域", "(−∞, 0) ∪ (0, +∞)" },
            { P, { "-1", "", "", "" }, "值域", "(−∞, 0) ∪ (0, +∞)" },
            { P, { "-1", "", "", "" }, "单调区间", "递减区间 (−∞, 0) 和 (0, +∞)" },
            { P, { "-1", "", "", "" }, "奇偶性", "奇函数" },
            { P, { "-1", "", "", "" }, "零点", "无零点" },
            { P, { "-1", "", "", "" }, "与 y 轴的交点", "无" },
            { P, { "-1", "", "", "" }, "过定点", "(1, 1)" },
            { P, { "-1", "", "", "" }, "渐近线", "x = 0（y 轴），y = 0（x 轴）" },
            { P, { "-2", "", "", "" }, "值域", "(0, +∞)" },
            { P, { "-2", "", "", "" }, "奇偶性", "偶函数" },
            { P, { "-2", "", "", "" }, "单调区间", "递增区间 (−∞, 0)，递减区间 (0, +∞)" },
            { P, { "10", "", "", "" }, "formula", "y = x¹⁰" },
            { P, { "1/2", "", "", "" }, "formula", "y = x^(1/2)" },
            { P, { "1/2", "", "", "" }, "定义域", "[0, +∞)" },
            { P, { "1/2", "", "", "" }, "奇偶性", "非奇非偶函数" },
            { P, { "1/2", "", "", "" }, "在 x = 0 附近", "图像过原点，在原点处与 y 轴相切" },
            { P, { "-1/2", "", "", "" }, "定义域", "(0, +∞)" },
            { P, { "-1/2", "", "", "" }, "单调区间", "递减区间 (0, +∞)" },
            { P, { "-1/2", "", "", "" }, "在 x = 0 附近", "x 从右侧趋近于 0 时 y 无限增大" },
            // fractions typed with an odd denominator have values for negative x
            { P, { "1/3", "", "", "" }, "定义域", "(−∞, +∞)" },
            { P, { "1/3", "", "", "" }, "奇偶性", "奇函数" },
            { P, { "1/3", "", "", "" }, "单调区间", "递增区间 (−∞, +∞)" },
            { P, { "(2/3)", "", "", "" }, "值域", "[0, +∞)" },
            { P, { "(2/3)", "", "", "" }, "奇偶性", "偶函数" },
            { P, { "-1/3", "", "", "" }, "formula", "y = x^(−1/3)" },
            { P, { "-1/3", "", "", "" }, "定义域", "(−∞, 0) ∪ (0, +∞)" },
            { P, { "-1/3", "", "", "" }, "奇偶性", "奇函数" },
            { P, { "-1/3", "", "", "" }, "在 x = 0 附近", "x 趋近于 0 时 |y| 无限增大" },
            // the same value typed as a decimal is a number, not a root
            { P, { "0.6", "", "", "" }, "定义域", "[0, +∞)" },
            { P, { "0.6", "", "", "" }, "奇偶性", "非奇非偶函数" },
            { P, { "0.6", "", "", "" }, "remark",
                "指数不是以分数形式输入的，只讨论 x ≥ 0；写成分数（如 1/3）时，负数 x 也有函数值。" },
            { P, { "π", "", "", "" }, "formula", "y = x^π" },
            { P, { "π", "", "", "" }, "定义域", "[0, +∞)" },
            // an exponent of 0 is named
            { P, { "0", "", "", "" }, "formula", "y = x⁰" },
            { P, { "0", "", "", "" }, "remark", "指数为 0：y = x⁰ = 1（x ≠ 0），图像是直线 y = 1 去掉点 (0, 1)。" },
            { P, { "0", "", "", "" }, "定义域", "(−∞, 0) ∪ (0, +∞)" },
            { P, { "0", "", "", "" }, "值域", "{1}" },
        });
    }

    TEST(PowerProperties, ADecimalExponentIsShownAsTypedAndReadAsTheCurveReadsIt)
    {
        // A decimal exponent is a number: x^0.4 has no value for x < 0. A fraction with an odd
        // denominator is a root: x^(2/5) = (⁵√x)² is defined everywhere and even.
        struct Case
        {
            const char *exponent;
            const char *formula;
            const char *domain;
            const char *parity;
        };
        const Case cases[] = {
            { "0.4", "y = x^0.4", "[0, +∞)", "非奇非偶函数" },
            { "2/5", "y = x^(2/5)", "(−∞, +∞)", "偶函数" },
            { "0.6", "y = x^0.6", "[0, +∞)", "非奇非偶函数" },
            { "3/5", "y = x^(3/5)", "(−∞, +∞)", "奇函数" },
            { "-0.5", "y = x^(−0.5)", "(0, +∞)", "非奇非偶函数" },
            { "1.5", "y = x^1.5", "[0, +∞)", "非奇非偶函数" },
            { "2.0", "y = x²", "(−∞, +∞)", "偶函数" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.exponent);
            const auto p = describe(P, { c.exponent, "", "", "" });
            EXPECT_EQ(p.formula, c.formula);
            EXPECT_EQ(p.value("定义域"), c.domain);
            EXPECT_EQ(p.value("奇偶性"), c.parity);
            // the curve and the calculator read the exponent the same way
            const std::array<QString, 4> texts { QString::fromUtf8(c.exponent), {}, {}, {} };
            // Negative x is expected to have a value exactly when the domain text starts at −∞.
            const bool negativeX = std::string(c.domain).starts_with("(−∞");
            // Uses −2 as the negative x. The curve's value there must be NaN, and the calculator
            // must show its undefined text, in exactly the cases where the domain leaves negative
            // x out. "2.0" counts as the whole number 2, so it is defined there.
            EXPECT_EQ(std::isnan(functionValue(P, coefficientsOf(texts), -2.0)), !negativeX);
            EXPECT_EQ(calculatorText(P, texts, "-2") == QString::fromUtf8("Y= 无定义"), !negativeX);
        }
    }

    // Coefficients typed as decimals are printed as decimals: 0.3x² − 1.2 has zeros ±2. Whole
    // numbers keep exact fractions, so 3, 1, 0 gives −1/3. Very large or small values use the "×
    // 10" form. A logarithm base that is a decimal or a fraction is written with subscript
    // characters.
    TEST(FunctionProperties, NumbersTypedAsDecimalsAreWrittenAsDecimals)
    {
        expectItems({
            { FunctionKind::Sine, { "1", "1", "0", "0.3" }, "值域", "[−0.7, 1.3]" },
            { FunctionKind::Sine, { "1", "1", "0", "0.3" }, "最大值", "1.3，当 x = 2kπ + π/2, k ∈ Z 时" },
            { FunctionKind::Sine, { "1", "1", "0.3", "0" }, "零点", "x = kπ − 0.3, k ∈ Z" },
            { Q, { "0.3", "0", "-1.2", "" }, "formula", "y = 0.3x² − 1.2" },
            { Q, { "0.3", "0", "-1.2", "" }, "零点", "x = −2, x = 2" },
            { Q, { "0.5", "1", "0", "" }, "顶点", "(−1, −0.5)" },
            { Q, { "1", "0.5", "0", "" }, "零点", "x = −0.5, x = 0" },
            { Q, { "3", "1", "0", "" }, "零点", "x = −1/3, x = 0" }, // typed whole: a fraction
            { Q, { "1e200", "0", "0", "" }, "formula", "y = (1 × 10²⁰⁰)x²" },
            { Q, { "1e-9", "1", "0", "" }, "formula", "y = (1 × 10⁻⁹)x² + x" },
            { Q, { "1e-19", "1", "0", "" }, "formula", "y = (1 × 10⁻¹⁹)x² + x" },
            { E, { "1e-30", "", "", "" }, "formula", "y = (1 × 10⁻³⁰)ˣ" },
            { E, { "1.0001", "", "", "" }, "formula", "y = 1.0001ˣ" },
            { E, { "0.5", "", "", "" }, "formula", "y = 0.5ˣ" },
            { E, { "1e-9", "", "", "" }, "formula", "y = (1 × 10⁻⁹)ˣ" },
            { E, { "1/2", "", "", "" }, "formula", "y = (1/2)ˣ" },
            { L, { "0.999", "", "", "" }, "formula", "y = log₀.₉₉₉x" },
            { L, { "2.5", "", "", "" }, "formula", "y = log₂.₅x" },
            { L, { "1/2", "", "", "" }, "formula", "y = log₁⁄₂x" },
            // a positive root before a negative rational term
            { Q, { "1", "2", "-2", "" }, "零点", "x = −1 ± √3 ≈ −2.732, 0.732" },
            { FunctionKind::Sine, { "2", "1", "π/3", "-1" }, "与 y 轴的交点", "(0, √3 − 1)" },
            // a family whose π part is a whole period is written without it
            { FunctionKind::Tangent, { "1", "1", "1", "2" }, "对称中心", "(kπ/2 − 1, 2), k ∈ Z" },
            { FunctionKind::Tangent, { "1", "1", "1", "2" }, "渐近线", "x = kπ + π/2 − 1, k ∈ Z" },
            { FunctionKind::Tangent, { "1", "2", "1", "0" }, "对称中心", "(kπ/4 − 1/2, 0), k ∈ Z" },
        });
    }

    // A logarithm is increasing for a base above 1 and decreasing for a base between 0 and 1. Base
    // 10 is written "lg", and a root base goes in parentheses. An exponential passes through (0,
    // 1) and has no zeros.
    TEST(LogarithmAndExponentialProperties, FixedPointAsymptoteAndMonotonicityByBase)
    {
        expectItems({
            { L, { "2", "", "", "" }, "formula", "y = log₂x" },
            { L, { "2", "", "", "" }, "过定点", "(1, 0)" },
            { L, { "2", "", "", "" }, "渐近线", "x = 0（y 轴）" },
            { L, { "2", "", "", "" }, "定义域", "(0, +∞)" },
            { L, { "2", "", "", "" }, "值域", "(−∞, +∞)" },
            { L, { "2", "", "", "" }, "零点", "x = 1" },
            { L, { "2", "", "", "" }, "与 y 轴的交点", "无" },
            { L, { "2", "", "", "" }, "单调区间", "递增区间 (0, +∞)（a > 1）" },
            { L, { "2", "", "", "" }, "奇偶性", "非奇非偶函数" },
            { L, { "0.5", "", "", "" }, "formula", "y = log₀.₅x" },
            { L, { "0.5", "", "", "" }, "单调区间", "递减区间 (0, +∞)（0 < a < 1）" },
            { L, { "10", "", "", "" }, "formula", "y = lg x" },
            { L, { "√2", "", "", "" }, "formula", "y = log_(√2) x" },
            { E, { "2", "", "", "" }, "formula", "y = 2ˣ" },
            { E, { "2", "", "", "" }, "过定点", "(0, 1)" },
            { E, { "2", "", "", "" }, "渐近线", "y = 0（x 轴）" },
            { E, { "2", "", "", "" }, "值域", "(0, +∞)" },
            { E, { "2", "", "", "" }, "零点", "无零点" },
            { E, { "2", "", "", "" }, "与 y 轴的交点", "(0, 1)" },
            { E, { "2", "", "", "" }, "单调区间", "递增区间 (−∞, +∞)（a > 1）" },
            { E, { "1/2", "", "", "" }, "formula", "y = (1/2)ˣ" },
            { E, { "1/2", "", "", "" }, "单调区间", "递减区间 (−∞, +∞)（0 < a < 1）" },
            { E, { "π", "", "", "" }, "formula", "y = πˣ" },
        });
    }

    TEST(LogarithmAndExponentialProperties, BaseOutOfRangeIsNamedAndNothingIsComputed)
    {
        // Bases of 1, 0 or below 0 still get a formula. The remark names the base, and no items,
        // points or lines are produced.
        struct Case
        {
            FunctionKind kind;
            const char *base;
            const char *formula;
            const char *remark;
        };
        const Case cases[] = {
            { L, "1", "y = log₁x", "底数 a = 1 不合要求：底数必须大于0且小于1 或 大于1。" },
            { L, "0", "y = log_0 x", "底数 a = 0 不合要求：底数必须大于0且小于1 或 大于1。" },
            { L, "-2", "y = log_(−2) x", "底数 a = −2 不合要求：底数必须大于0且小于1 或 大于1。" },
            { E, "1", "y = 1ˣ", "底数 a = 1 不合要求：底数必须大于0且小于1 或 大于1。" },
            { E, "-1/2", "y = (−1/2)ˣ", "底数 a = −1/2 不合要求：底数必须大于0且小于1 或 大于1。" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.base);
            const auto p = describe(c.kind, { c.base, "", "", "" });
            EXPECT_EQ(p.formula, c.formula);
            EXPECT_EQ(p.remark, c.remark);
            EXPECT_TRUE(p.items.empty());
            EXPECT_TRUE(p.points.empty());
            EXPECT_TRUE(p.lines.empty());
        }
    }

    TEST(FunctionProperties, NoFamilyOrNoFiniteCoefficientSaysSo)
    {
        // With no family chosen, there is no formula and only the remark asking for a choice.
        const auto none = describe(FunctionKind::Unselected, { "1", "1", "1", "1" });
        EXPECT_TRUE(none.formula.empty());
        EXPECT_EQ(none.remark, "尚未选择函数：请先在「函数解析式」中选择一种函数。");
        EXPECT_TRUE(none.items.empty());

        const double inf = std::numeric_limits<double>::infinity();
        // An infinite reading in a box the family uses is named in the remark, and no items or
        // points are produced.
        const auto huge = describeFunction(Q, { { { "1e999", inf }, { "1", 1 }, { "1", 1 }, { "", 0 } } });
        EXPECT_EQ(huge.remark, "系数不是有限的数，无法讨论函数的性质。");
        EXPECT_TRUE(huge.items.empty());
        EXPECT_TRUE(huge.points.empty());
        // The formula is still written, but b² = 10⁶⁰⁰ is beyond the largest double, so the
        // properties are reported as out of range.
        const auto overflow = describe(Q, { "1e300", "1e300", "1", "" });
        EXPECT_EQ(overflow.formula, "y = (1 × 10³⁰⁰)x² + (1 × 10³⁰⁰)x + 1");
        EXPECT_EQ(overflow.remark, "系数太大或太小，函数的性质超出了计算范围。");
        EXPECT_TRUE(overflow.items.empty());
        // A factor of 1e-320 is below the smallest normal double. It gets the same out-of-range
        // remark as the overflow case.
        const auto tinyFactor = describe(FunctionKind::Sine, { "1", "1e-320", "0", "0" });
        EXPECT_EQ(tinyFactor.remark, "系数太大或太小，函数的性质超出了计算范围。");
        // a box the family does not use does not matter
        const auto power = describeFunction(P, { { { "2", 2 }, { "1e999", inf }, {}, {} } });
        EXPECT_FALSE(power.items.empty());
    }

    // The formula is the first bold paragraph at offset 0. Each item is a table row with its label
    // and a full-width colon. "<" in an item is escaped as "&lt;". The a = 0 remark gets its own
    // paragraph.
    TEST(FunctionProperties, HtmlShowsFormulaRemarkAndItemsEscaped)
    {
        const std::string html = propertiesHtml(describe(Q, { "1", "1", "1", "" }));
        EXPECT_EQ(html.find("<p><b>y = x² + x + 1</b></p>"), 0u);
        EXPECT_NE(html.find("<tr><td>顶点：</td><td>(−1/2, 3/4)</td></tr>"), std::string::npos);
        EXPECT_NE(html.find("Δ = b² − 4ac = −3 &lt; 0"), std::string::npos);
        const std::string linear = propertiesHtml(describe(Q, { "0", "1", "0", "" }));
        EXPECT_NE(linear.find("<p>a = 0：这不是二次函数，而是一次函数。</p>"), std::string::npos);
    }

} // namespace
} // namespace quelvar
