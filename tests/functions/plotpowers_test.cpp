/*
 * Tests the power, logarithm and exponential plotters and the base check by drawing into a
 * recording surface and comparing the recorded segment ends with values computed here in double
 * precision. Most tests frame the surface away from the curves, so that only the plotters' own
 * samples are recorded, and then read them back as segments. Small helpers turn one exponent text
 * into a segment list, check that every end point lies on a formula, and compare the plots of two
 * texts exactly. The base tests run one shared table through both the check and the plotting
 * command, with a message service that records what it was asked to show.
 */
#include "functions/plotting.h"
#include "plotfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelvar {
namespace plotpowers_tests {

using namespace test;

// Plots x^p over -rangeLeft to rangeRight with only the first coefficient box filled. The frame is
// set before drawing, so the result is the same list of samples whatever the visible area.
std::vector<Segment> plotPower(const QString &p, int rangeLeft = 10, int rangeRight = 10)
{
    RecordingSurface canvas;
    frameAwayFromTheCurves(canvas);
    plotPower(canvas, plotInput(FunctionKind::Power, { p, "", "", "" }, rangeLeft, rangeRight));
    return segmentsOf(canvas);
}

// Every recorded end point lies on y = f(x).
template <typename F> void expectOnCurve(const std::vector<Segment> &segments, F f)
{
    // Uses the relative tolerance of near, which absorbs the narrowing to single precision that
    // the surface applies; an empty list passes without any check.
    for (const Segment &s : segments) {
        EXPECT_TRUE(near(s.y1, f(s.x1))) << s.x1 << ' ' << s.y1;
        EXPECT_TRUE(near(s.y2, f(s.x2))) << s.x2 << ' ' << s.y2;
    }
}

// The exponent text draws exactly the curve of the other text.
void expectSamePlot(const QString &text, const QString &sameAs)
{
    // Exact equality is required below, so both texts must be read as the very same double, not
    // merely a close one.
    SCOPED_TRACE(text.toStdString());
    const auto a = plotPower(text);
    const auto b = plotPower(sameAs);
    // Sizes must match before the pairwise loop indexes b with the indices of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x1, b[i].x1);
        EXPECT_EQ(a[i].y1, b[i].y1);
        EXPECT_EQ(a[i].x2, b[i].x2);
        EXPECT_EQ(a[i].y2, b[i].y2);
    }
}

// Each case lists three points the curve must reach; the points left of 0 are where a real odd
// root is expected, which a decimal exponent does not give.
TEST(plotPower, AnOddRootTypedAsAFractionIsDrawnForNegativeXToo)
{
    struct Case
    {
        const char *exponent;
        std::array<std::array<double, 2>, 3> through;
    };
    const Case cases[] = {
        { "1/3", { { { -8, -2 }, { 1, 1 }, { 8, 2 } } } },
        { "(2/3)", { { { -8, 4 }, { 1, 1 }, { 8, 4 } } } },
        { "-1/3", { { { -8, -0.5 }, { -1, -1 }, { 8, 0.5 } } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exponent);
        const auto segments = plotPower(QString::fromLatin1(c.exponent));
        for (const auto &[x, y] : c.through) {
            // A point counts as drawn if either end of any segment matches it. x is held to 1e-6
            // because the samples are running sums of 0.05 narrowed to float; for example, -8 is
            // reached after 40 steps from -10.
            const bool drawn = std::any_of(segments.begin(), segments.end(), [&](const Segment &s) {
                return (near(s.x1, x, 1e-6) && near(s.y1, y, 1e-5)) || (near(s.x2, x, 1e-6) && near(s.y2, y, 1e-5));
            });
            EXPECT_TRUE(drawn) << x << ", " << y;
        }
    }
    // Typed as a decimal it stands for a number, not a root: nothing left of 0.
    for (const Segment &s : plotPower(QStringLiteral("0.3333333333333333")))
        EXPECT_GE(s.x1, 0);
}

// With a step of 0.05, the range -10 to 10 has 401 samples joined by 400 segments. The last
// segment starts near 9.95 and ends at 10.
TEST(plotPower, ExponentOneDraws400SegmentsEndingAt10)
{
    const auto segments = plotPower("1");
    ASSERT_EQ(segments.size(), 400u);
    EXPECT_EQ(segments.front().x1, -10);
    EXPECT_EQ(segments.front().y1, -10);
    EXPECT_TRUE(near(segments.back().x1, 9.95, 1e-6));
    EXPECT_TRUE(near(segments.back().x2, 10, 1e-6));
    expectOnCurve(segments, [](double x) { return x; });
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        EXPECT_EQ(segments[i].x2, segments[i + 1].x1);
}

// x³ passes 200 at about 5.848. -5.85 gives about -200.2 and is dropped, so the first segment
// starts at -5.8. The sample 5.8 is kept, and its segment still runs to 5.85, since only the
// starting sample is tested: 232 steps from -5.8 to 5.8 plus that one make 233.
TEST(plotPower, SamplesBeyond200AreDroppedButTheLastSegmentRunsPastIt)
{
    const auto segments = plotPower("3");
    ASSERT_FALSE(segments.empty());
    EXPECT_TRUE(near(segments.front().x1, -5.8, 1e-6));
    EXPECT_TRUE(near(segments.back().x1, 5.8, 1e-6));
    EXPECT_TRUE(near(segments.back().x2, 5.85, 1e-6));
    EXPECT_GT(segments.back().y2, 200); // 5.85³ ≈ 200.2: only the sample itself is tested
    EXPECT_LT(segments.front().y2, 200);
    // -5.8 to 5.8 without a gap.
    EXPECT_EQ(segments.size(), 233u);
    for (const Segment &s : segments)
        EXPECT_LE(std::fabs(s.y1), 200);
    expectOnCurve(segments, [](double x) { return x * x * x; });
}

// "0", "-0" and "0/3" all read as exponent 0, so each must give the same line y = 1 with the point
// at x = 0 left out.
TEST(plotPower, ExponentZeroIsTheLineYEquals1WithoutThePoint0And1)
{
    for (const QString &exponent : { QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("0/3") }) {
        SCOPED_TRACE(exponent.toStdString());
        RecordingSurface canvas;
        canvas.scale(-12, 10, 12, -10); // 869 pixels wide: a pixel is 24/868 units
        plotPower(canvas, plotInput(FunctionKind::Power, { exponent, "", "", "" }));
        const auto segments = segmentsOf(canvas);
        ASSERT_FALSE(segments.empty());
        // These start at the range ends and close in on the nearest segment end on each side of 0,
        // which measures the hole.
        double leftEnd = -10;
        double rightEnd = 10;
        for (const Segment &s : segments) {
            EXPECT_EQ(s.y1, 1);
            EXPECT_EQ(s.y2, 1);
            const double from = std::min(s.x1, s.x2);
            const double to = std::max(s.x1, s.x2);
            EXPECT_FALSE(from <= 0 && to >= 0) << from << " to " << to;
            if (to < 0)
                leftEnd = std::max(leftEnd, to);
            if (from > 0)
                rightEnd = std::min(rightEnd, from);
        }
        EXPECT_EQ(segments.front().x1, -10);
        EXPECT_GE(segments.back().x2, 10);
        // A gap of about 3 pixels on either side of x = 0, so that the hole shows.
        constexpr double pixel = 24.0 / 868;
        // A pixel is 24/868 ≈ 0.0276 units, so each edge of the hole must lie between about 0.055
        // and 0.111 units from 0.
        EXPECT_LT(leftEnd, -2 * pixel);
        EXPECT_GT(leftEnd, -4 * pixel);
        EXPECT_GT(rightEnd, 2 * pixel);
        EXPECT_LT(rightEnd, 4 * pixel);
    }
}

TEST(plotPower, NegativeExponentDrawsTwoBranchesAroundZero)
{
    // The two branches stop at -0.1 and start again at 0.1, where |1/x| is 10; the samples in
    // between are not drawn at all.
    const auto segments = plotPower("-1");
    expectOnCurve(segments, [](double x) { return 1 / x; });
    std::vector<Segment> left, right;
    for (const Segment &s : segments)
        (s.x1 < 0 ? left : right).push_back(s);
    ASSERT_FALSE(left.empty());
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(left.front().x1, -10);
    EXPECT_TRUE(near(left.back().x1, -0.15, 1e-6));
    EXPECT_TRUE(near(left.back().x2, -0.1, 1e-6));
    EXPECT_TRUE(near(left.back().y2, -10, 1e-6));
    // The start 0.1 is compared through single because the surface stores coordinates as float.
    EXPECT_EQ(right.front().x1, single(0.1));
    EXPECT_EQ(right.front().y1, 10);
    EXPECT_GE(right.back().x2, 10);
    // Nothing is dropped: |1/x| stays within 10, and no segment spans the gap.
    EXPECT_EQ(left.size(), 198u);
    for (const Segment &s : segments)
        EXPECT_FALSE(s.x1 < 0 && s.x2 > 0);
}

// With a left range of 0, the whole left branch of 198 segments is gone and the right branch is
// unchanged.
TEST(plotPower, NegativeExponentWithoutLeftRangeDrawsTheRightBranchOnly)
{
    const auto withLeft = plotPower("-1");
    const auto segments = plotPower("-1", 0, 10);
    ASSERT_FALSE(segments.empty());
    EXPECT_EQ(segments.front().x1, single(0.1));
    for (const Segment &s : segments)
        EXPECT_GT(s.x1, 0);
    EXPECT_EQ(segments.size(), withLeft.size() - 198);
}

// Trailing text after a number is ignored, and text with no leading number reads as 0. For
// example, "3e0z" draws the same curve as "3".
TEST(plotPower, SignTestReadsTheLeadingNumber)
{
    // The sign decides the runs from the same number the formula uses.
    const struct
    {
        QString text;
        QString sameAs;
    } cases[] = { { "-1abc", "-1" }, { "abc", "0" }, { "", "0" }, { " -2 x", "-2" }, { "3e0z", "3" } };
    for (const auto &c : cases)
        expectSamePlot(c.text, c.sameAs);
}

// Full-width digits and the full-width minus are read like ASCII ones, and a constant expression
// is evaluated before plotting.
TEST(plotPower, ExponentReadsFullWidthFormsAndConstantExpressions)
{
    const struct
    {
        QString text;
        QString sameAs;
    } cases[] = { { "1/2", "0.5" }, { "２", "2" }, { "－１", "-1" }, { "(3-1)/4", "0.5" } };
    for (const auto &c : cases)
        expectSamePlot(c.text, c.sameAs);
}

TEST(plotPower, NoRealValueLeavesAGap)
{
    // Negative x with a fractional exponent has no real value: no segment there, and the loop goes on.
    const auto segments = plotPower("0.5");
    ASSERT_FALSE(segments.empty());
    for (const Segment &s : segments)
        EXPECT_GE(s.x1, 0);
    // The first sample at or above 0 lies at most one step of 0.05 past 0, since the running sum
    // lands a rounding residue off 0.
    EXPECT_LT(segments.front().x1, 0.05 + 1e-9);
    EXPECT_GE(segments.back().x2, 10);
    expectOnCurve(segments, [](double x) { return std::sqrt(x); });

    // Starting from 0 itself, the first sample is exactly 0, so the curve begins at the origin.
    const auto fromZero = plotPower("0.5", 0, 10);
    ASSERT_FALSE(fromZero.empty());
    EXPECT_EQ(fromZero.front().x1, 0);
    EXPECT_EQ(fromZero.front().y1, 0);
    EXPECT_EQ(fromZero.front().y2, single(std::sqrt(0.05)));

    // The first run of a negative fractional exponent has no value anywhere.
    const auto negative = plotPower("-0.5");
    ASSERT_FALSE(negative.empty());
    EXPECT_EQ(negative.front().x1, single(0.1));
}

TEST(plotPower, SquareRootStartsAtTheOriginFromEveryLeftEnd)
{
    // The running sum from -3 by 0.05 reaches 0 as about -2e-15, where x^0.5 has no value; that
    // sample is 0, so the first segment runs from the origin.
    for (int rangeLeft = 0; rangeLeft <= 200; ++rangeLeft) {
        SCOPED_TRACE(rangeLeft);
        const auto segments = plotPower("0.5", rangeLeft, 1);
        const auto fromOrigin = std::find_if(segments.begin(), segments.end(), [](const Segment &s) {
            return s.x1 == 0 && s.y1 == 0 && s.x2 == single(0.05) && s.y2 == single(std::sqrt(0.05));
        });
        EXPECT_NE(fromOrigin, segments.end());
    }
}

TEST(plotPower, SamplesWithoutValueNeverReachTheSurface)
{
    // Not even as a move of the current point: from -10 to -0.1 x^-0.5 has no value.
    RecordingSurface canvas;
    // A known current point of (3, 4) shows whether the plotter moved it, even without drawing
    // anything.
    canvas.setCurrentX(3);
    canvas.setCurrentY(4);
    // A right range of 0 limits the samples to -10 up to 0, where x^-0.5 has no value.
    plotPower(canvas, plotInput(FunctionKind::Power, { "-0.5", "", "", "" }, 10, 0));
    EXPECT_TRUE(canvas.ops().empty());
    EXPECT_EQ(canvas.currentX(), 3);
    EXPECT_EQ(canvas.currentY(), 4);
}

TEST(plotPower, OverflowIsDroppedLikeALargeValue)
{
    // x^200 is infinite for |x| above about 34; only |x| up to 200^(1/200) ≈ 1.027 stays within ±200.
    const auto segments = plotPower("200", 200, 200);
    ASSERT_FALSE(segments.empty());
    EXPECT_TRUE(near(segments.front().x1, -1.0, 1e-6));
    EXPECT_TRUE(near(segments.back().x1, 1.0, 1e-6));
    for (const Segment &s : segments)
        EXPECT_LE(std::fabs(s.y1), 200);
}

// One base text and whether the base check should accept it. Together, the table shows that only
// finite positive values other than 1 are accepted, and that trailing text ("2a") is refused
// rather than ignored.
struct BaseCase
{
    QString base;
    bool accepted;
};

// "0e5" reads as 0, "1.0" and "２/２" read as 1, and "1/0" has no finite value, so all three are
// refused. π and √2 are accepted as constants.
const BaseCase baseCases[] = {
    { "2", true },
    { "0.5", true },
    { ".5", true },
    { " 2 ", true },
    { "1e1", true },
    { "1.0001", true },
    { "1", false },
    { "1.0", false },
    { "0", false },
    { "-2", false },
    { "-0.5", false },
    { "abc", false },
    { "", false },
    { "2a", false },
    { "0e5", false },
    { "1e308", true },
    // Numbers beyond the double range are read as infinite: no base a logarithm can be taken to.
    { "1e400", false },
    { "-1e400", false },
    { QString(32000, u'9'), false },
    { "２", true },
    { "1/2", true },
    { "π", true },
    { "√2", true },
    { "２/２", false },
    { "1/0", false },
};

TEST(BaseTest, RefusesBasesWithoutALogarithm)
{
    for (const BaseCase &c : baseCases) {
        // The trace is cut to 20 characters so that the 32000-digit case stays readable.
        SCOPED_TRACE(c.base.left(20).toStdString());
        EXPECT_EQ(baseAccepted(c.base), c.accepted);
    }
}

TEST(BaseTest, RefusedBaseShowsTheMessageAndDrawsNothing)
{
    // Logarithm and exponential share the same base check, so every table entry is run through
    // both.
    for (const FunctionKind kind : { FunctionKind::Logarithm, FunctionKind::Exponential }) {
        for (const BaseCase &c : baseCases) {
            SCOPED_TRACE(c.base.left(20).toStdString());
            RecordingSurface canvas;
            RecordingMessages messages;
            PlotInput in = plotInput(kind, { c.base, "", "", "" });
            in.width = 3;
            plotCurrent(canvas, in, messages);
            // The width is set even when the base is refused, before anything is drawn.
            EXPECT_EQ(canvas.drawWidth(), 3);
            if (c.accepted) {
                EXPECT_TRUE(messages.shown.empty());
                EXPECT_FALSE(canvas.ops().empty());
            } else {
                EXPECT_TRUE(canvas.ops().empty());
                ASSERT_EQ(messages.shown.size(), 1u);
                // Both message texts are compared verbatim, including the leading space of the
                // title.
                EXPECT_EQ(messages.shown[0].first, QStringLiteral("底数必须大于0且小于1 或 大于1"));
                EXPECT_EQ(messages.shown[0].second, QStringLiteral(" 底数越界"));
            }
        }
    }
}

TEST(plotLogarithm, Base2Draws100SegmentsFrom0Point1)
{
    // The left ends 0, 10 and 200 all give the same plot, since the logarithm is drawn from 0.1 to
    // the right end only.
    for (const int rangeLeft : { 0, 10, 200 }) {
        SCOPED_TRACE(rangeLeft); // the left range is not read
        RecordingSurface canvas;
        frameAwayFromTheCurves(canvas);
        RecordingMessages messages;
        plotLogarithm(canvas, plotInput(FunctionKind::Logarithm, { "2", "", "", "" }, rangeLeft, 10), messages);
        const auto segments = segmentsOf(canvas);
        // Samples 0.1 to 10.1 in steps of 0.1 make 101 points and 100 segments; log2(0.1) ≈
        // -3.321928.
        ASSERT_EQ(segments.size(), 100u);
        EXPECT_EQ(segments.front().x1, single(0.1));
        EXPECT_TRUE(near(segments.front().y1, -3.321928));
        EXPECT_TRUE(near(segments.back().x2, 10.1, 1e-6));
        expectOnCurve(segments, [](double x) { return std::log2(x); });
    }
}

TEST(plotLogarithm, BaseBelowOneMirrorsTheCurve)
{
    RecordingSurface canvas;
    frameAwayFromTheCurves(canvas);
    RecordingMessages messages;
    plotLogarithm(canvas, plotInput(FunctionKind::Logarithm, { "0.5", "", "", "" }), messages);
    const auto segments = segmentsOf(canvas);
    ASSERT_EQ(segments.size(), 100u);
    // Base 0.5 gives log2(x) with its sign flipped, with the same sample count.
    expectOnCurve(segments, [](double x) { return -std::log2(x); });
}

TEST(plotLogarithm, EmptyRightRangeDrawsNothingWithoutMessage)
{
    RecordingSurface canvas;
    RecordingMessages messages;
    // A valid base with a right range of 0 leaves nothing to draw, and no message is shown either.
    plotLogarithm(canvas, plotInput(FunctionKind::Logarithm, { "2", "", "", "" }, 10, 0), messages);
    EXPECT_TRUE(canvas.ops().empty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST(plotExponential, SamplesBeyond200AreDropped)
{
    const struct
    {
        QString base;
        double firstX, lastX;
        std::size_t count;
    } cases[] = {
        { "2", -10, 7.6, 177 }, // 2^7.6 ≈ 194, 2^7.7 ≈ 208
        { "0.5", -7.6, 10, 177 }, // the mirror image
        { "10", -10, 2.3, 124 }, // 10^2.3 ≈ 199.5
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.base.toStdString());
        RecordingSurface canvas;
        frameAwayFromTheCurves(canvas);
        RecordingMessages messages;
        plotExponential(canvas, plotInput(FunctionKind::Exponential, { c.base, "", "", "" }), messages);
        const auto segments = segmentsOf(canvas);
        ASSERT_EQ(segments.size(), c.count);
        EXPECT_TRUE(near(segments.front().x1, c.firstX, 1e-6));
        EXPECT_TRUE(near(segments.back().x1, c.lastX, 1e-6));
        EXPECT_TRUE(near(segments.back().x2, c.lastX + 0.1, 1e-6));
        const double a = c.base.toDouble();
        expectOnCurve(segments, [a](double x) { return std::pow(a, x); });
        for (const Segment &s : segments)
            EXPECT_LE(std::fabs(s.y1), 200);
    }
}

// Without a frame set, the last segment still ends at 7.7, where 2^7.7 ≈ 207.9 lies past the
// limit, because only segment starts are tested.
TEST(plotExponential, Base2EndsPastTheLimit)
{
    RecordingSurface canvas;
    RecordingMessages messages;
    plotExponential(canvas, plotInput(FunctionKind::Exponential, { "2", "", "", "" }), messages);
    const auto segments = segmentsOf(canvas);
    ASSERT_FALSE(segments.empty());
    EXPECT_TRUE(near(segments.back().y2, std::pow(2, 7.7), 1e-5));
    EXPECT_GT(segments.back().y2, 200);
}

} // namespace plotpowers_tests
} // namespace quelvar
