/*
 * Tests describeFunction's items for y = A·sin(ψx + φ) + C, its cosine and the tangent, taking the
 * four coefficient texts as A, ψ, φ and C. Most checks go through testing::expectItems with rows
 * of kind, texts, item name and expected text; "formula" names the formula line and "(no such
 * item)" an item left out. The rest call describe or describeFunction and read formula, remark,
 * value, items and points. Together they fix the exact forms of periods, extrema, zeros,
 * symmetries and initial phases, and the wording for degenerate or nearly cancelling coefficients.
 */
#include "properties/functionproperties.h"

#include "properties/describe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace quelvar {
namespace {

    using testing::describe;

    // These one-letter aliases keep the expectation rows short.
    constexpr auto S = FunctionKind::Sine;
    constexpr auto C = FunctionKind::Cosine;
    constexpr auto T = FunctionKind::Tangent;

    // For 2sin(2x + π/3), T = 2π/2 = π, and maxima lie where 2x + π/3 = π/2 + 2kπ, i.e. x = kπ +
    // π/12. Zeros are at x = kπ/2 − π/6 and the intercept is 2sin(π/3) = √3. The text "pi/3"
    // yields the same formula as "π/3".
    TEST(TrigonometricProperties, ExactPeriodAmplitudeExtremaAndSymmetry)
    {
        // For −sin((1/2)x − π/4) + 1, T = 2π/(1/2) = 4π and the maximum 1 + 1 = 2 falls where
        // (1/2)x − π/4 = −π/2 + 2kπ, i.e. x = 4kπ − π/2. The intercept is −sin(−π/4) + 1 = (2 +
        // √2)/2. sin 1 has no exact form, so that intercept reads ≈ 0.841. sin x + 2 stays above
        // the axis and has no zeros. Adding C = 1 stops sin x being odd but cos x stays even.
        testing::expectItems({
            { S, { "2", "2", "π/3", "0" }, "formula", "y = 2sin(2x + π/3)" },
            { S, { "2", "2", "π/3", "0" }, "最小正周期", "T = π" },
            { S, { "2", "2", "π/3", "0" }, "振幅", "2" },
            { S, { "2", "2", "π/3", "0" }, "初相", "φ = π/3" },
            { S, { "2", "2", "π/3", "0" }, "定义域", "(−∞, +∞)" },
            { S, { "2", "2", "π/3", "0" }, "值域", "[−2, 2]" },
            { S, { "2", "2", "π/3", "0" }, "最大值", "2，当 x = kπ + π/12, k ∈ Z 时" },
            { S, { "2", "2", "π/3", "0" }, "最小值", "−2，当 x = kπ − 5π/12, k ∈ Z 时" },
            { S, { "2", "2", "π/3", "0" }, "零点", "x = kπ/2 − π/6, k ∈ Z" },
            { S, { "2", "2", "π/3", "0" }, "与 y 轴的交点", "(0, √3)" },
            { S, { "2", "2", "π/3", "0" }, "单调区间",
                "递增区间 [kπ − 5π/12, kπ + π/12], k ∈ Z；递减区间 [kπ + π/12, kπ + 7π/12], k ∈ Z" },
            { S, { "2", "2", "π/3", "0" }, "对称轴", "x = kπ/2 + π/12, k ∈ Z" },
            { S, { "2", "2", "π/3", "0" }, "对称中心", "(kπ/2 − π/6, 0), k ∈ Z" },
            { S, { "2", "2", "π/3", "0" }, "奇偶性", "非奇非偶函数" },
            { S, { "2", "2", "pi/3", "0" }, "formula", "y = 2sin(2x + π/3)" },
            { S, { "1", "1", "0", "0" }, "formula", "y = sin x" },
            { S, { "1", "1", "0", "0" }, "最小正周期", "T = 2π" },
            { S, { "1", "1", "0", "0" }, "零点", "x = kπ, k ∈ Z" },
            { S, { "1", "1", "0", "0" }, "最大值", "1，当 x = 2kπ + π/2, k ∈ Z 时" },
            { S, { "1", "1", "0", "0" }, "单调区间",
                "递增区间 [2kπ − π/2, 2kπ + π/2], k ∈ Z；递减区间 [2kπ + π/2, 2kπ + 3π/2], k ∈ Z" },
            { S, { "1", "1", "0", "0" }, "奇偶性", "奇函数" },
            { S, { "1", "1", "0", "1" }, "奇偶性", "非奇非偶函数" }, // shifted up: no longer odd
            { C, { "1", "1", "0", "1" }, "奇偶性", "偶函数" },
            { S, { "1", "1", "0", "0" }, "对称中心", "(kπ, 0), k ∈ Z" },
            { S, { "-1", "1/2", "-π/4", "1" }, "formula", "y = −sin((1/2)x − π/4) + 1" },
            { S, { "-1", "1/2", "-π/4", "1" }, "最小正周期", "T = 4π" },
            { S, { "-1", "1/2", "-π/4", "1" }, "振幅", "1" },
            { S, { "-1", "1/2", "-π/4", "1" }, "最大值", "2，当 x = 4kπ − π/2, k ∈ Z 时" },
            { S, { "-1", "1/2", "-π/4", "1" }, "零点", "x = 4kπ + 3π/2, k ∈ Z" },
            { S, { "-1", "1/2", "-π/4", "1" }, "与 y 轴的交点", "(0, (2 + √2)/2)" },
            { S, { "2", "1", "0", "1" }, "零点", "x = 2kπ − 5π/6 或 x = 2kπ − π/6, k ∈ Z" },
            { S, { "2", "1", "0", "1" }, "值域", "[−1, 3]" },
            { S, { "1", "1", "0", "2" }, "零点", "无零点" },
            { S, { "1", "-2", "0", "0" }, "formula", "y = sin(−2x)" },
            { S, { "1", "-2", "0", "0" }, "最小正周期", "T = π" },
            { S, { "1", "1", "1", "0" }, "零点", "x = kπ − 1, k ∈ Z" },
            { S, { "1", "1", "1", "0" }, "最大值", "1，当 x = 2kπ + π/2 − 1, k ∈ Z 时" },
            { S, { "1", "1", "1", "0" }, "与 y 轴的交点", "≈ (0, 0.841)" },
            { S, { "1", "1", "π/2", "0" }, "奇偶性", "偶函数" },
            { S, { "1", "π", "0", "0" }, "最小正周期", "T = 2" },
            { S, { "1", "π", "0", "0" }, "零点", "x = k, k ∈ Z" },
            { S, { "1", "2", "0", "0" }, "formula", "y = sin 2x" },
            { S, { "1", "1", "0", "0.5" }, "零点", "x = 2kπ − 5π/6 或 x = 2kπ − π/6, k ∈ Z" },
            { C, { "1", "1", "0", "0" }, "formula", "y = cos x" },
            { C, { "1", "1", "0", "0" }, "奇偶性", "偶函数" },
            { C, { "1", "1", "0", "0" }, "零点", "x = kπ + π/2, k ∈ Z" },
            { C, { "1", "1", "0", "0" }, "最大值", "1，当 x = 2kπ, k ∈ Z 时" },
            { C, { "1", "1", "0", "0" }, "最小值", "−1，当 x = 2kπ + π, k ∈ Z 时" },
            { C, { "1", "1", "0", "0" }, "单调区间", "递增区间 [2kπ − π, 2kπ], k ∈ Z；递减区间 [2kπ, 2kπ + π], k ∈ Z" },
            { C, { "1", "1", "0", "0" }, "对称轴", "x = kπ, k ∈ Z" },
            { C, { "1", "1", "0", "0" }, "对称中心", "(kπ + π/2, 0), k ∈ Z" },
            { C, { "1", "1", "0", "0" }, "与 y 轴的交点", "(0, 1)" },
            { C, { "2", "1", "0", "1" }, "值域", "[−1, 3]" },
            { C, { "1", "1", "π/2", "0" }, "奇偶性", "奇函数" },
            { C, { "3", "2", "π/6", "0" }, "与 y 轴的交点", "(0, 3√3/2)" },
            { T, { "1", "1", "0", "0" }, "formula", "y = tan x" },
            { T, { "1", "1", "0", "0" }, "最小正周期", "T = π" },
            { T, { "1", "1", "0", "0" }, "定义域", "{x | x ≠ kπ + π/2, k ∈ Z}" },
            { T, { "1", "1", "0", "0" }, "值域", "(−∞, +∞)" },
            { T, { "1", "1", "0", "0" }, "零点", "x = kπ, k ∈ Z" },
            { T, { "1", "1", "0", "0" }, "单调区间", "递增区间 (kπ − π/2, kπ + π/2), k ∈ Z" },
            { T, { "1", "1", "0", "0" }, "渐近线", "x = kπ + π/2, k ∈ Z" },
            { T, { "1", "1", "0", "0" }, "对称中心", "(kπ/2, 0), k ∈ Z" },
            { T, { "1", "1", "0", "0" }, "奇偶性", "奇函数" },
            { T, { "1", "1", "0", "0" }, "最大值、最小值", "无" },
            { T, { "1", "1", "0", "0" }, "振幅", "(no such item)" },
            { T, { "1", "2", "π/3", "0" }, "渐近线", "x = kπ/2 + π/12, k ∈ Z" },
            { T, { "1", "2", "π/3", "0" }, "最小正周期", "T = π/2" },
            { T, { "-1", "1", "0", "0" }, "单调区间", "递减区间 (kπ − π/2, kπ + π/2), k ∈ Z" },
            { T, { "1", "1", "0", "1" }, "零点", "x = kπ − π/4, k ∈ Z" },
            { T, { "1", "1", "π/3", "0" }, "与 y 轴的交点", "(0, √3)" },
            { T, { "2", "1", "π/2", "0" }, "与 y 轴的交点", "无" },
            { T, { "2", "1", "π/2", "0" }, "奇偶性", "奇函数" },
            { T, { "1", "1", "0", "1" }, "奇偶性", "非奇非偶函数" },
        });
    }

    // 2sin(3x + π/4) − √3 is zero where sin(3x + π/4) = √3/2, that is where 3x + π/4 = π/3 or 2π/3
    // plus 2kπ. This gives x = 2kπ/3 + π/36 or 2kπ/3 + 5π/36.
    TEST(TrigonometricProperties, MixedPiAndRootsKeepTheirExactForms)
    {
        // Worked out by hand. sin(√2x): T = 2π/√2 = √2π ≈ 4.4429, zeros at kπ/√2, maxima at
        // (π/2 + 2kπ)/√2. 2sin(3x + π/4) − √3 at 0: 2·√2/2 − √3, between −2 − √3 and 2 − √3.
        // 2cos(√3x + π/3): T = 2π/√3 = 2√3π/3 ≈ 3.6276, maxima where √3x + π/3 = 2kπ, x = (2kπ − π/3)/√3.
        // tan(√3x): T = π/√3 = √3π/3 ≈ 1.8138, asymptotes at (π/2 + kπ)/√3. sin(√2x + π/4) = 0 at
        // (kπ − π/4)/√2. −sin(−√2x + π/4) = sin(√2x − π/4).
        testing::expectItems({
            { S, { "1", "√2", "0", "0" }, "最小正周期", "T = √2π ≈ 4.443" },
            { S, { "1", "√2", "0", "0" }, "零点", "x = √2kπ/2, k ∈ Z" },
            { S, { "1", "√2", "0", "0" }, "最大值", "1，当 x = √2kπ + √2π/4, k ∈ Z 时" },
            { S, { "2", "3", "π/4", "-√3" }, "与 y 轴的交点", "(0, √2 − √3)" },
            { S, { "2", "3", "π/4", "-√3" }, "值域", "[−2 − √3, 2 − √3]" },
            { S, { "2", "3", "π/4", "-√3" }, "零点", "x = 2kπ/3 + π/36 或 x = 2kπ/3 + 5π/36, k ∈ Z" },
            { S, { "1", "√2", "π/4", "0" }, "零点", "x = √2kπ/2 − √2π/8, k ∈ Z" },
            { S, { "-1", "-√2", "π/4", "0" }, "初相", "φ = −π/4（化为 y = sin((√2)x − π/4)）" },
            { C, { "2", "√3", "π/3", "0" }, "最小正周期", "T = 2√3π/3 ≈ 3.628" },
            { C, { "2", "√3", "π/3", "0" }, "最大值", "2，当 x = 2√3kπ/3 − √3π/9, k ∈ Z 时" },
            { T, { "1", "√3", "0", "0" }, "最小正周期", "T = √3π/3 ≈ 1.814" },
            { T, { "1", "√3", "0", "0" }, "渐近线", "x = √3kπ/3 + √3π/6, k ∈ Z" },
        });
    }

    // In one worked row, −2cos(−(1/2)x + π/3) = −2cos((1/2)x − π/3) = 2cos((1/2)x − π/3 + π), so φ
    // = 2π/3. In another, −sin(x + 1) = sin(x + 1 + π), and since 1 + π exceeds π it drops by 2π
    // to 1 − π. 7π/3 reduces to π/3, and −π maps to π, the closed end of the interval. The formula
    // rows keep the phase terms in the order typed.
    TEST(TrigonometricProperties, InitialPhaseBelongsToTheFormWithPositiveAmplitudeAndFactor)
    {
        // Rewritten by hand with −sin u = sin(u + π), sin(−u) = −sin u, cos(−u) = cos u and φ taken
        // into (−π, π].
        testing::expectItems({
            { S, { "2", "2", "π/3", "0" }, "初相", "φ = π/3" },
            { S, { "1", "1", "0", "0" }, "初相", "φ = 0" },
            { S, { "-1", "1", "0", "0" }, "初相", "φ = π（化为 y = sin(x + π)）" },
            { S, { "1", "-2", "0", "0" }, "初相", "φ = π（化为 y = sin(2x + π)）" },
            { S, { "-2", "-1/2", "π/3", "0" }, "初相", "φ = −π/3（化为 y = 2sin((1/2)x − π/3)）" },
            { S, { "-2", "-1/2", "π/3", "1" }, "初相", "φ = −π/3（化为 y = 2sin((1/2)x − π/3) + 1）" },
            { S, { "-1", "1", "π", "0" }, "初相", "φ = 0（化为 y = sin x）" },
            { S, { "1", "1", "7π/3", "0" }, "初相", "φ = π/3（化为 y = sin(x + π/3)）" },
            { S, { "1", "1", "-π", "0" }, "初相", "φ = π（化为 y = sin(x + π)）" },
            { S, { "-1", "1", "1", "0" }, "初相", "φ = 1 − π（化为 y = sin(x + 1 − π)）" },
            { S, { "-1", "1", "3", "0" }, "初相", "φ = 3 − π（化为 y = sin(x + 3 − π)）" },
            { C, { "-1", "1", "0", "0" }, "初相", "φ = π（化为 y = cos(x + π)）" },
            { C, { "1", "-2", "π/3", "0" }, "初相", "φ = −π/3（化为 y = cos(2x − π/3)）" },
            { C, { "-2", "-1/2", "π/3", "0" }, "初相", "φ = 2π/3（化为 y = 2cos((1/2)x + 2π/3)）" },
            { S, { "1", "1", "1-π", "0" }, "formula", "y = sin(x + 1 − π)" },
            { S, { "1", "1", "π-1", "0" }, "formula", "y = sin(x + π − 1)" },
            { S, { "1", "1", "-π/2-1", "0" }, "formula", "y = sin(x − π/2 − 1)" },
            // the textbook gives no initial phase for the tangent
            { T, { "1", "1", "0", "0" }, "初相", "(no such item)" },
            { T, { "-1", "-2", "π/3", "0" }, "初相", "(no such item)" },
        });
    }

    TEST(TrigonometricProperties, AnExtremumWithinRoundingOfTheAxisTouchesIt)
    {
        // e·sin x − e as a box reads Exp(1): |C| and A one unit in the last place apart, either way.
        // The maximum 0 is reached at x = 2kπ + π/2 (for the cosine at x = 2kπ).
        const double e = std::exp(1.0);
        struct Case
        {
            FunctionKind kind;
            double amplitude;
            double offset;
            const char *zeros;
        };
        // Each offset is one unit in the last place away from −e (or from e), either further from
        // zero or nearer it. In every case the extremum counts as exactly 0, so the zeros form the
        // single family where it is reached rather than none or two. With a positive offset, the
        // minimum −e + C is what touches the axis, at x = 2kπ − π/2.
        const Case cases[] = {
            { S, e, -std::nextafter(e, 3.0), "x = 2kπ + π/2, k ∈ Z" },
            { S, e, -std::nextafter(e, 2.0), "x = 2kπ + π/2, k ∈ Z" },
            { S, e, std::nextafter(e, 3.0), "x = 2kπ − π/2, k ∈ Z" },
            { C, e, -std::nextafter(e, 3.0), "x = 2kπ, k ∈ Z" },
            { S, e, -e, "x = 2kπ + π/2, k ∈ Z" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.offset);
            // describeFunction takes each coefficient as a text and a value, so the text Exp(1)
            // can be paired with the values set here.
            const auto p = describeFunction(
                c.kind, { { { "Exp(1)", c.amplitude }, { "1", 1 }, { "0", 0 }, { "-Exp(1)", c.offset } } });
            EXPECT_EQ(p.value("零点"), c.zeros);
        }
    }

    TEST(TrigonometricProperties, DegenerateCoefficientsAreNamed)
    {
        // A = 0 makes the function the constant C = 3: the formula collapses to y = 3, the range
        // is {3}, and there is no smallest positive period.
        const auto flat = describe(S, { "0", "2", "1", "3" });
        EXPECT_EQ(flat.formula, "y = 3");
        EXPECT_EQ(flat.remark, "A = 0：y = C 是常数函数。");
        EXPECT_EQ(flat.value("值域"), "{3}");
        EXPECT_FALSE(flat.value("最小正周期"));

        // With ψ = 0 the value is A·sin φ + C = sin(π/6) = 1/2, which is exact, so the remark uses
        // =.
        const auto still = describe(S, { "1", "0", "π/6", "0" });
        EXPECT_EQ(still.formula, "y = sin(π/6)");
        EXPECT_EQ(still.remark, "ψ = 0：y = A·sin φ + C = 1/2，是常数函数。");
        EXPECT_EQ(still.value("值域"), "{1/2}");

        // cos 1 has no exact form, so the constant is given rounded as ≈ 0.54.
        const auto rounded = describe(C, { "1", "0", "1", "0" });
        EXPECT_EQ(rounded.remark, "ψ = 0：y = A·cos φ + C ≈ 0.54，是常数函数。");

        // sin 1 − sin 1 with the offset as a box reads −Sin(1), one unit in the last place off: 0
        const std::pair<double, const char *> offsets[] = {
            { -std::sin(1.0), "ψ = 0：y = A·sin φ + C = 0，是常数函数。" },
            { -std::nextafter(std::sin(1.0), 1.0), "ψ = 0：y = A·sin φ + C ≈ 0，是常数函数。" },
        };
        // The exact −sin 1 prints = 0 and the value one unit off prints ≈ 0, but both make every
        // real number a zero.
        for (const auto &[offset, remark] : offsets) {
            SCOPED_TRACE(offset);
            const auto cancelled
                = describeFunction(S, { { { "1", 1 }, { "0", 0 }, { "1", 1 }, { "-Sin(1)", offset } } });
            EXPECT_EQ(cancelled.remark, remark);
            EXPECT_EQ(cancelled.value("零点"), "每个实数都是零点");
        }

        // ψ = 0 with φ = π/2 leaves tan(π/2), which is undefined, so nothing is described: there
        // are no items and no points.
        const auto nowhere = describe(T, { "1", "0", "π/2", "0" });
        EXPECT_EQ(nowhere.remark, "ψ = 0 且 tan φ 没有意义：函数处处没有定义。");
        EXPECT_TRUE(nowhere.items.empty());
        EXPECT_TRUE(nowhere.points.empty());
    }

} // namespace
} // namespace quelvar
