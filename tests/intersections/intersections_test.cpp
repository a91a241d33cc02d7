// Where two curves meet, against values worked out by hand or with 30-digit arithmetic (mpmath).

#include "intersections/intersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace quelvar;

namespace {

PlotInput family(FunctionKind kind, std::array<QString, 4> coefficients, int rangeLeft = 10, int rangeRight = 10)
{
    PlotInput in;
    in.kind = kind;
    in.coefficients = std::move(coefficients);
    in.rangeLeft = rangeLeft;
    in.rangeRight = rangeRight;
    return in;
}

SceneItem quadratic(const QString &a, const QString &b, const QString &c, int left = 10, int right = 10)
{
    return family(FunctionKind::Quadratic, { a, b, c, QString() }, left, right);
}

SceneItem wave(FunctionKind kind, const QString &a, const QString &b, const QString &c, const QString &d, int left = 10,
    int right = 10)
{
    return family(kind, { a, b, c, d }, left, right);
}

SceneItem single(FunctionKind kind, const QString &a, int left = 10, int right = 10)
{
    return family(kind, { a, QString(), QString(), QString() }, left, right);
}

SceneItem expression(const QString &text)
{
    return ExpressionItem { text, 0 };
}

// The frame of a zoom: x over ±1.2·zoom, y over ±zoom.
ViewWindow frameOf(int zoom)
{
    return { -1.2 * zoom, 1.2 * zoom, -double(zoom), double(zoom) };
}

struct Case
{
    const char *name;
    SceneItem a;
    SceneItem b;
    ViewWindow window;
    QString text; // as the list reads
    std::vector<double> xs; // the x of each point, where worked out
    // A crossing is found to the last bits; a touching point, where the difference is flat within
    // rounding, as closely as the sign change of its slope shows.
    double tolerance = 1e-12;
};

class IntersectionTable : public ::testing::TestWithParam<Case>
{
};

TEST_P(IntersectionTable, ListsThePointsAsWorkedOut)
{
    const Case &c = GetParam();
    for (const bool swapped : { false, true }) {
        SCOPED_TRACE(swapped ? "b with a" : "a with b");
        const Intersections found
            = swapped ? findIntersections(c.b, c.a, c.window) : findIntersections(c.a, c.b, c.window);
        EXPECT_EQ(intersectionsText(found), c.text);
        if (!c.xs.empty()) {
            ASSERT_EQ(found.points.size(), c.xs.size());
            for (std::size_t i = 0; i < c.xs.size(); ++i)
                EXPECT_NEAR(found.points[i].x, c.xs[i], c.tolerance * std::max(1.0, std::fabs(c.xs[i]))) << i;
        }
    }
}

constexpr double pi = std::numbers::pi;

const Case cases[] = {
    // x² = x + 2: x² − x − 2 = (x + 1)(x − 2)
    { "parabolaAndLine", quadratic("1", "0", "0"), quadratic("0", "1", "2"), frameOf(10), "(−1, 1), (2, 4)",
        { -1, 2 } },
    // x² = 2 − x²: x = ±1
    { "twoParabolas", quadratic("1", "0", "0"), quadratic("-1", "0", "2"), frameOf(10), "(−1, 1), (1, 1)", { -1, 1 } },
    // x² = 2: x = ±√2
    { "parabolaAndConstantWithRoots", quadratic("1", "0", "0"), quadratic("0", "0", "2"), frameOf(10),
        "(−√2, 2), (√2, 2)", { -std::sqrt(2.0), std::sqrt(2.0) } },
    // sin x = 1/2 on [−10, 10]: π/6 + 2kπ and 5π/6 + 2kπ; −19π/6 ≈ −9.95 is in, −23π/6 ≈ −12.04 is not
    { "sineAndHalf", wave(FunctionKind::Sine, "1", "1", "0", "0"), quadratic("0", "0", "1/2"), frameOf(10),
        "(−19π/6, 1/2), (−11π/6, 1/2), (−7π/6, 1/2), (π/6, 1/2), (5π/6, 1/2), (13π/6, 1/2), (17π/6, 1/2)",
        { -19 * pi / 6, -11 * pi / 6, -7 * pi / 6, pi / 6, 5 * pi / 6, 13 * pi / 6, 17 * pi / 6 } },
    // sin x = 0.3: arcsin 0.3 + 2kπ and π − arcsin 0.3 + 2kπ (mpmath), no exact form
    { "sineAndDecimal", wave(FunctionKind::Sine, "1", "1", "0", "0"), quadratic("0", "0", "0.3"), frameOf(10),
        "≈ (−9.729, 0.3), (−5.978, 0.3), (−3.446, 0.3), (0.305, 0.3), (2.837, 0.3), (6.588, 0.3), (9.12, 0.3)",
        { -9.7294706147847772, -5.9784926531641890, -3.4462853076051907, 0.30469265401539751, 2.8368999995743957,
            6.5878779611949840, 9.1200853067539822 } },
    // sin(2x + 1) = 1/2: 2x + 1 = π/6 + 2kπ or 5π/6 + 2kπ, x = π/12 − 1/2 + kπ or 5π/12 − 1/2 + kπ
    { "shiftedSineAndHalf", wave(FunctionKind::Sine, "1", "2", "1", "0"), quadratic("0", "0", "1/2"), frameOf(2),
        "(−7π/12 − 1/2, 1/2), (π/12 − 1/2, 1/2), (5π/12 − 1/2, 1/2)",
        { -7 * pi / 12 - 0.5, pi / 12 - 0.5, 5 * pi / 12 - 0.5 } },
    // sin(2x − 1) = 1/2: x = π/12 + 1/2 + kπ or 5π/12 + 1/2 + kπ; a positive term leads
    { "sineShiftedBackAndHalf", wave(FunctionKind::Sine, "1", "2", "-1", "0"), quadratic("0", "0", "1/2"), frameOf(2),
        "(1/2 − 11π/12, 1/2), (1/2 − 7π/12, 1/2), (π/12 + 1/2, 1/2), (5π/12 + 1/2, 1/2)",
        { 0.5 - 11 * pi / 12, 0.5 - 7 * pi / 12, pi / 12 + 0.5, 5 * pi / 12 + 0.5 } },
    // sin x touches 1 at π/2 + 2kπ; −7π/2 ≈ −11.0 lies left of the range
    { "sineTouchesOne", wave(FunctionKind::Sine, "1", "1", "0", "0"), quadratic("0", "0", "1"), frameOf(10),
        "(−3π/2, 1), (π/2, 1), (5π/2, 1)", { -3 * pi / 2, pi / 2, 5 * pi / 2 } },
    // x² touches the x axis at its vertex
    { "parabolaTouchesAxis", quadratic("1", "0", "0"), quadratic("0", "0", "0"), frameOf(10), "(0, 0)", { 0 } },
    { "parallelLines", quadratic("0", "2", "1"), quadratic("0", "2", "-3"), frameOf(10), "无交点", {} },
    { "sameParabola", quadratic("1", "-2", "1"), quadratic("1", "-2", "1"), frameOf(10), "两条曲线重合", {} },
    { "parabolaTypedAsExpression", quadratic("1", "0", "0"), expression("x^2"), frameOf(10), "两条曲线重合", {} },
    { "cosineAsShiftedSine", wave(FunctionKind::Cosine, "1", "1", "0", "0"), expression("sin(x + pi/2)"), frameOf(10),
        "两条曲线重合", {} },
    // y = x and y = 10 − x meet at (5, 5), above a frame of zoom 4
    { "meetingAboveTheFrame", quadratic("0", "1", "0"), quadratic("0", "-1", "10"), frameOf(4), "无交点", {} },
    // the same lines drawn only over [−10, 4]
    { "meetingBeyondTheRange", quadratic("0", "1", "0", 10, 4), quadratic("0", "-1", "10"), frameOf(10), "无交点", {} },
    // 2ˣ = x²: x ≈ −0.766664695962123, 2 and 4 (mpmath)
    { "powerOfTwoAndSquare", single(FunctionKind::Exponential, "2"), quadratic("1", "0", "0"), frameOf(20),
        "≈ (−0.767, 0.588), (2, 4), (4, 16)", { -0.766664695962123093, 2, 4 } },
    // (4, 16) lies above the frame of zoom 10
    { "powerOfTwoAndSquareCut", single(FunctionKind::Exponential, "2"), quadratic("1", "0", "0"), frameOf(10),
        "≈ (−0.767, 0.588), (2, 4)", { -0.766664695962123093, 2 } },
    // log₂x = x − 1 at x = 1 and x = 2
    { "logarithmAndLine", single(FunctionKind::Logarithm, "2"), quadratic("0", "1", "-1"), frameOf(10),
        "(1, 0), (2, 1)", { 1, 2 } },
    // sin x = 0.001x + 0.9981 (mpmath): the pair beside π/2 lies 0.051 apart, between two of the sine's
    // samples 0.1 apart (1.5 and 1.6), where the difference does not change sign
    { "hiddenPairBetweenSamples", wave(FunctionKind::Sine, "1", "1", "0", "0"), quadratic("0", "0.001", "0.9981"),
        frameOf(10), "≈ (−4.828, 0.993), (−4.598, 0.994), (1.544, 1), (1.595, 1)",
        { -4.82845807185619286, -4.59832430953817367, 1.54411657663864397, 1.59547585678615511 } },
    // tan x = x: 0 and ±4.49340945790906, ±7.72525183693771 (mpmath); none at the asymptotes
    { "tangentAndLine", wave(FunctionKind::Tangent, "1", "1", "0", "0"), quadratic("0", "1", "0"), frameOf(10),
        "≈ (−7.725, −7.725), (−4.493, −4.493), (0, 0), (4.493, 4.493), (7.725, 7.725)",
        { -7.72525183693770716, -4.49340945790906418, 0, 4.49340945790906418, 7.72525183693770716 } },
    // tan x = 0 at kπ, never at π/2 + kπ where it changes sign through infinity
    { "tangentAndZeroExactly", wave(FunctionKind::Tangent, "1", "1", "0", "0"), quadratic("0", "0", "0"), frameOf(10),
        "(−3π, 0), (−2π, 0), (−π, 0), (0, 0), (π, 0), (2π, 0), (3π, 0)",
        { -3 * pi, -2 * pi, -pi, 0, pi, 2 * pi, 3 * pi } },
    { "tangentAndZeroExpression", wave(FunctionKind::Tangent, "1", "1", "0", "0"), expression("0"), frameOf(10),
        "≈ (−6.283, 0), (−3.142, 0), (0, 0), (3.142, 0), (6.283, 0)", { -2 * pi, -pi, 0, pi, 2 * pi } },
    // typed, tan x has no pole marked: its sign changes through infinity at ±π/2, ±3π/2, ±5π/2 are no points
    { "typedTangentAndZero", expression("tan(x)"), quadratic("0", "0", "0"), frameOf(10),
        "≈ (−6.283, 0), (−3.142, 0), (0, 0), (3.142, 0), (6.283, 0)", { -2 * pi, -pi, 0, pi, 2 * pi } },
    { "reciprocalAndAxis", expression("1/x"), quadratic("0", "0", "0"), frameOf(10), "无交点", {} },
    // sin(x)/x reaches 1 only at 0, where it has no value: the line y = 1 − x meets it nowhere else
    // (sin(x)/x ≥ 1 − x²/6 > 1 − x on (0, 6), 1 − x < −0.22 ≤ sin(x)/x beyond, 1 − x > 1 left of 0)
    { "lineThroughTypedHole", expression("sin(x)/x"), quadratic("0", "-1", "1"), frameOf(10), "无交点", {} },
    // int(x) jumps from 0 to 1 at x = 1, past y = 1/2 without meeting it
    { "stepPastALine", expression("int(x)"), quadratic("0", "0", "1/2"), frameOf(10), "无交点", {} },
    // eˣ touches its tangent y = x + 1 at 0
    { "exponentialTouchesTangent", expression("exp(x)"), quadratic("0", "1", "1"), frameOf(10), "(0, 1)", { 0 },
        1e-10 },
    // sin x touches y = 1 at π/2 + 2kπ within the expression's [−8, 8]
    { "sineTouchesExpression", wave(FunctionKind::Sine, "1", "1", "0", "0"), expression("1"), frameOf(10),
        "≈ (−4.712, 1), (1.571, 1), (7.854, 1)", { -3 * pi / 2, pi / 2, 5 * pi / 2 }, 1e-10 },
    // x⁰ is y = 1 without (0, 1): the line through that hole misses it
    { "lineThroughTheHole", single(FunctionKind::Power, "0"), quadratic("0", "-1", "1"), frameOf(10), "无交点", {} },
    { "constantOneOverTheHole", single(FunctionKind::Power, "0"), quadratic("0", "0", "1"), frameOf(10), "两条曲线重合",
        {} },
    { "drawingIsNoCurve", DrawingItem {}, quadratic("1", "0", "0"), frameOf(10), "无交点", {} },
};

INSTANTIATE_TEST_SUITE_P(Pairs, IntersectionTable, ::testing::ValuesIn(cases),
    [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// sin(50x) against a line of slope 1/1000 through 0: one crossing in each stretch where the wave runs
// from −1 to 1 or back, each near kπ/50 (the line stays within ±0.2, the wave's turns at ±1), so one for
// every k with |kπ/50| inside the range: |k| ≤ ⌊50·range/π⌋, the shift from kπ/50 (at most 0.004) taking
// none of them out.
TEST(FastWave, CrossesALineOncePerHalfPeriod)
{
    struct Count
    {
        int range;
        int zoom;
        std::size_t crossings;
    };
    for (const Count c : { Count { 10, 10, 2 * 159 + 1 }, Count { 200, 200, 2 * 3183 + 1 } }) {
        SCOPED_TRACE(c.range);
        const Intersections found = findIntersections(wave(FunctionKind::Sine, "1", "50", "0", "0", c.range, c.range),
            quadratic("0", "0.001", "0", c.range, c.range), frameOf(c.zoom));
        ASSERT_EQ(found.points.size(), c.crossings);
        for (std::size_t i = 0; i < found.points.size(); ++i) {
            const double k = std::round(found.points[i].x * 50 / pi);
            EXPECT_EQ(k, static_cast<double>(i) - static_cast<double>(c.crossings / 2)) << i;
            // to the last bits: within two units in the last place of x, and the rounding of 50x, each
            // times the slope of the difference
            const double x = found.points[i].x;
            const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
            EXPECT_NEAR(std::sin(50 * x), 0.001 * x, 4 * 50 * ulp + 1e-15) << i;
        }
    }
}

// tan 10x = 40 + x/1000 once on each branch, about 0.0025 left of its asymptote x = (π/2 + kπ)/10, less
// than the tangent's sample step (0.01): the branch runs from below the line to +∞ between two samples.
// The roots in the range [−10, 10] are those of k = −32 … 31 (k = −33 gives −10.21, k = 32 gives 10.21).
TEST(TangentBranches, CrossingsBesideTheAsymptotes)
{
    const Intersections found = findIntersections(
        wave(FunctionKind::Tangent, "1", "10", "0", "0"), quadratic("0", "0.001", "40"), frameOf(50));
    ASSERT_EQ(found.points.size(), 64u);
    for (std::size_t i = 0; i < found.points.size(); ++i) {
        const double x = found.points[i].x;
        const double k = static_cast<double>(i) - 32;
        const double asymptote = (pi / 2 + k * pi) / 10;
        EXPECT_GT(x, asymptote - 0.003) << i;
        EXPECT_LT(x, asymptote - 0.002) << i;
    }
}

// The label of a single point carries its own 「≈」, as the properties write a point.
TEST(IntersectionLabels, RoundedPointsCarryTheirOwnSign)
{
    const Intersections found
        = findIntersections(single(FunctionKind::Exponential, "2"), quadratic("1", "0", "0"), frameOf(20));
    ASSERT_EQ(found.points.size(), 3u);
    EXPECT_EQ(found.points[0].text, "≈ (−0.767, 0.588)");
    EXPECT_EQ(found.points[1].text, "(2, 4)");
    EXPECT_EQ(found.points[2].text, "(4, 16)");
}

TEST(IntersectionTexts, GoThroughTheTranslator)
{
    const TextTranslator english = [](const char *, const char *source) {
        return std::string(source) == "无交点" ? std::string("No intersection")
                                               : std::string("The two curves coincide");
    };
    EXPECT_EQ(intersectionsText({ Intersections::Outcome::None, {} }, english), "No intersection");
    EXPECT_EQ(intersectionsText({ Intersections::Outcome::Same, {} }, english), "The two curves coincide");
}

} // namespace
