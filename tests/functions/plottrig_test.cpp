#include "functions/plotting.h"
#include "plotfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelvar {
namespace {

using namespace test;

TEST(PlotSineCosine, CurvesFollowTheirFormula)
{
    using Trig = double (*)(double);
    const Trig sine = [](double v) { return std::sin(v); };
    const Trig cosine = [](double v) { return std::cos(v); };
    const struct
    {
        FunctionKind kind;
        std::array<QString, 4> coefficients;
        Trig t;
        double A, psi, phi, C;
        double low, high; // the range of values the curve reaches
    } cases[] = {
        { FunctionKind::Sine, { "1", "1", "0", "0" }, sine, 1, 1, 0, 0, -1, 1 },
        { FunctionKind::Cosine, { "2", "1", "0", "1" }, cosine, 2, 1, 0, 1, -1, 3 },
        { FunctionKind::Sine, { "-3", "0.5", "0.25", "-1" }, sine, -3, 0.5, 0.25, -1, -4, 2 },
        { FunctionKind::Cosine, { "0.5x", "2", "-1", "abc" }, cosine, 0.5, 2, -1, 0, -0.5, 0.5 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.coefficients[0].toStdString());
        RecordingSurface canvas;
        frameAwayFromTheCurves(canvas);
        RecordingMessages messages;
        plotCurrent(canvas, plotInput(c.kind, c.coefficients), messages);
        const auto segments = segmentsOf(canvas);
        ASSERT_EQ(segments.size(), 201u);
        EXPECT_EQ(segments.front().x1, -10);
        EXPECT_TRUE(near(segments.back().x2, 10.1, 1e-6));
        double lowest = segments.front().y1;
        double highest = lowest;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const Segment &s = segments[i];
            EXPECT_TRUE(near(s.y1, c.t(c.psi * s.x1 + c.phi) * c.A + c.C, 1e-5));
            EXPECT_TRUE(near(s.y2, c.t(c.psi * s.x2 + c.phi) * c.A + c.C, 1e-5));
            if (i + 1 < segments.size()) {
                EXPECT_EQ(s.x2, segments[i + 1].x1);
            }
            lowest = std::min(lowest, s.y1);
            highest = std::max(highest, s.y1);
        }
        EXPECT_GE(lowest, c.low - 1e-6);
        EXPECT_LE(highest, c.high + 1e-6);
        EXPECT_LT(lowest, c.low + 0.02);
        EXPECT_GT(highest, c.high - 0.02);
    }
}

TEST(PlotSineCosine, ZeroAngularFactorIsAHorizontalLine)
{
    RecordingSurface canvas;
    plotSine(canvas, plotInput(FunctionKind::Sine, { "2", "0", "0.5", "1" }));
    const auto segments = segmentsOf(canvas);
    ASSERT_EQ(segments.size(), 201u);
    const double y = single(std::sin(0.5) * 2 + 1);
    for (const Segment &s : segments) {
        EXPECT_EQ(s.y1, y);
        EXPECT_EQ(s.y2, y);
    }
}

// The x of every segment that does not continue from the end of the one before it.
std::vector<double> restarts(const std::vector<Segment> &segments)
{
    std::vector<double> xs;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool continues = i > 0 && segments[i].x1 == segments[i - 1].x2 && segments[i].y1 == segments[i - 1].y2;
        if (!continues)
            xs.push_back(segments[i].x1);
    }
    return xs;
}

std::vector<Segment> plotTangent(std::array<QString, 4> coefficients, int rangeLeft = 10, int rangeRight = 10)
{
    RecordingSurface canvas;
    frameAwayFromTheCurves(canvas);
    plotTangent(canvas, plotInput(FunctionKind::Tangent, std::move(coefficients), rangeLeft, rangeRight));
    return segmentsOf(canvas);
}

void expectRestartsNear(const std::vector<double> &actual, const std::vector<double> &expected)
{
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.005) << "restart " << i;
}

const std::vector<double> defaultRestarts { -10, -9.42, -7.85, -6.28, -4.71, -3.14, -1.57, 0.01, 1.58, 3.15, 4.72, 6.29,
    7.86, 9.43 };

TEST(plotTangent, DefaultsRestartPastEveryAsymptoteAndZero)
{
    const auto segments = plotTangent({ "1", "1", "0", "0" });
    // One piece per sample: 2001 samples from -10 to 10.
    ASSERT_EQ(segments.size(), 2001u);
    expectRestartsNear(restarts(segments), defaultRestarts);
    for (const Segment &s : segments) {
        EXPECT_TRUE(near(s.y1, std::tan(s.x1), 1e-4));
        EXPECT_TRUE(near(s.y2, std::tan(s.x2), 1e-4));
        // No piece joins the two sides of an asymptote or of a zero.
        EXPECT_EQ(s.y1 > 0, s.y2 > 0) << s.x1;
        // A fresh segment already reaches the next sample, whose own piece then has no length.
        EXPECT_TRUE(s.x2 == s.x1 || near(s.x2 - s.x1, 0.01, 1e-6)) << s.x1;
    }
    // Right before an asymptote the values are drawn as they are, far out of the frame.
    const auto nextToAsymptote = std::find_if(
        segments.begin(), segments.end(), [](const Segment &s) { return std::fabs(s.x2 - 1.57) < 0.001; });
    ASSERT_NE(nextToAsymptote, segments.end());
    EXPECT_NEAR(nextToAsymptote->y2, 1255.8, 0.5);
}

TEST(plotTangent, ARestartIsAFreshSegmentAndLeavesAGapBehind)
{
    const auto segments = plotTangent({ "1", "1", "0", "0" });
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const bool continues = segments[i].x1 == segments[i - 1].x2 && segments[i].y1 == segments[i - 1].y2;
        if (continues)
            continue;
        SCOPED_TRACE(segments[i].x1);
        EXPECT_TRUE(near(segments[i].x2 - segments[i].x1, 0.01, 1e-4));
        // The previous piece ended one step before this sample.
        EXPECT_TRUE(near(segments[i].x1 - segments[i - 1].x2, 0.01, 1e-4));
    }
}

TEST(plotTangent, OffsetAndSignOfAmplitudeDoNotMoveTheRestarts)
{
    const std::vector<double> reference = restarts(plotTangent({ "1", "1", "0", "0" }));
    const std::array<QString, 4> cases[]
        = { { "-1", "1", "0", "0" }, { "1", "1", "0", "5" }, { "-2", "1", "0", "5" }, { "3", "1", "0", "-0.5" } };
    for (const auto &c : cases) {
        SCOPED_TRACE((c[0] + ' ' + c[3]).toStdString());
        const auto segments = plotTangent(c);
        const double A = c[0].toDouble();
        const double C = c[3].toDouble();
        // Except at the sample 0 itself, whose term 0 counts as "0 or less": with A > 0 the side of the
        // samples before it, with A < 0 that of the samples after it, where the restart then falls.
        std::vector<double> expected = reference;
        if (A < 0)
            std::replace(expected.begin(), expected.end(), single(0.01), 0.0);
        EXPECT_EQ(restarts(segments), expected);
        // The gaps stay where the tangent term is 0, not where the curve crosses the x axis.
        for (const Segment &s : segments)
            EXPECT_TRUE(near(s.y1, A * std::tan(s.x1) + C, 1e-4));
    }
}

TEST(plotTangent, ZeroAmplitudeIsOnePolylineAlongTheOffset)
{
    const auto segments = plotTangent({ "0", "1", "0", "2.5" });
    ASSERT_EQ(segments.size(), 2001u);
    EXPECT_EQ(restarts(segments), std::vector<double> { -10 });
    EXPECT_TRUE(near(segments.front().x2, -9.99, 1e-6));
    for (const Segment &s : segments) {
        EXPECT_EQ(s.y1, 2.5);
        EXPECT_EQ(s.y2, 2.5);
    }
}

TEST(plotTangent, RestartsAtOtherRangesAndFactors)
{
    const struct
    {
        const char *name;
        std::array<QString, 4> coefficients;
        int rangeLeft, rangeRight;
        std::vector<double> restarts;
    } cases[] = {
        // g(0) = 0 counts as the side "0 or less", so 0.01 changes side again; its fresh segment
        // starts where the first one ended, and no gap shows there.
        { "from zero", { "1", "1", "0", "0" }, 0, 10, { 0, 1.58, 3.15, 4.72, 6.29, 7.86, 9.43 } },
        { "half the angular factor", { "1", "0.5", "0", "0" }, 10, 10,
            { -10, -9.42, -6.28, -3.14, 0.01, 3.15, 6.29, 9.43 } },
        { "phase", { "1", "1", "1", "0" }, 2, 2, { -2, -1, 0.58 } },
        { "empty range", { "1", "1", "0", "0" }, 0, 0, { 0 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectRestartsNear(restarts(plotTangent(c.coefficients, c.rangeLeft, c.rangeRight)), c.restarts);
    }
}

TEST(plotTangent, StartsAfreshAfterAnotherCurve)
{
    RecordingSurface canvas;
    plotQuadratic(canvas, plotInput(FunctionKind::Quadratic, { "1", "1", "1", "" }));
    const std::size_t before = segmentsOf(canvas).size();
    plotTangent(canvas, plotInput(FunctionKind::Tangent, { "1", "1", "0", "0" }));
    const auto segments = segmentsOf(canvas);
    ASSERT_GT(segments.size(), before);
    const Segment &first = segments[before];
    EXPECT_EQ(first.x1, -10);
    EXPECT_EQ(first.y1, single(std::tan(-10.0)));
    EXPECT_TRUE(near(first.x2, -9.99, 1e-6));
}

TEST(plotTangent, ValuesBeyondSinglePrecisionLeaveGapsNotWrongLines)
{
    // A·tan passes the single range (about 3.4e38) wherever |tan| > 340, next to each asymptote.
    const auto segments = plotTangent({ "1e36", "1", "0", "0" });
    ASSERT_GT(segments.size(), 1900u);
    EXPECT_LT(segments.size(), 2001u);
    // x is recorded in single precision: next to an asymptote that moves tan(x) by up to about 1e-4 of itself.
    const auto onCurve = [](double x, double y) { return near(y, 1e36 * std::tan(x), 1e-3); };
    for (const Segment &s : segments) {
        EXPECT_TRUE(onCurve(s.x1, s.y1)) << s.x1 << ' ' << s.y1;
        EXPECT_TRUE(onCurve(s.x2, s.y2)) << s.x2 << ' ' << s.y2;
        EXPECT_EQ(s.y1 > 0, s.y2 > 0) << s.x1;
        EXPECT_TRUE(s.x2 == s.x1 || near(s.x2 - s.x1, 0.01, 1e-6)) << s.x1;
    }
}

TEST(plotTangent, InfiniteCoefficientDrawsNothing)
{
    for (const auto &c : { std::array<QString, 4> { "1e400", "1", "0", "0" },
             std::array<QString, 4> { "1", "1", "0", "-1e999" }, std::array<QString, 4> { "1", "1e400", "0", "0" } }) {
        SCOPED_TRACE((c[0] + ' ' + c[1] + ' ' + c[3]).toStdString());
        RecordingSurface canvas;
        canvas.setCurrentX(3);
        canvas.setCurrentY(4);
        plotTangent(canvas, plotInput(FunctionKind::Tangent, c));
        EXPECT_TRUE(canvas.ops().empty());
        EXPECT_EQ(canvas.currentX(), 3);
        EXPECT_EQ(canvas.currentY(), 4);
    }
}

} // namespace
} // namespace quelvar
