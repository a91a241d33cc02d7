/*
 * Tests the plotting command plotCurrent and the quadratic plotter against a recording surface.
 * plotCurrent must set the draw width, hand each family to its own plotter, and draw nothing for
 * an unselected kind. Every family must also put the width and colour on each segment and sample x
 * = 0 exactly. The quadratic tests check sample count, spacing, values, continuity and repeated
 * drawing. They also check that values beyond single precision are dropped, comparing
 * float-narrowed recorded coordinates with doubles computed here.
 */
#include "functions/formulas.h"
#include "functions/plotting.h"
#include "plotfixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quelvar {
namespace {

using namespace test;

// The reference value in double precision, used to check the single-precision coordinates that
// were recorded.
double quadratic(double x, double a, double b, double c)
{
    return a * x * x + b * x + c;
}

TEST(plotCurrent, UnselectedSetsTheWidthAndDrawsNothing)
{
    // Indices -1 and 7 lie just outside the 0 to 6 the other tests use for the seven families. All
    // four coefficients are filled, so an empty plot cannot be blamed on missing input.
    for (const int kindIndex : { -1, 7 }) {
        SCOPED_TRACE(kindIndex);
        RecordingSurface canvas;
        RecordingMessages messages;
        PlotInput in = plotInput(kindFromIndex(kindIndex), { "1", "1", "1", "1" });
        in.width = 4;
        plotCurrent(canvas, in, messages);
        EXPECT_EQ(canvas.drawWidth(), 4);
        EXPECT_TRUE(canvas.ops().empty());
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Compares coordinates exactly and in order; width and colour are not compared.
bool sameOps(const std::vector<Segment> &a, const std::vector<Segment> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x1 != b[i].x1 || a[i].y1 != b[i].y1 || a[i].x2 != b[i].x2 || a[i].y2 != b[i].y2)
            return false;
    return true;
}

TEST(plotCurrent, CallsThePlotterOfTheKind)
{
    using Plotter = void (*)(Surface &, const PlotInput &, MessageService &);
    const struct
    {
        FunctionKind kind;
        Plotter plot;
    } cases[] = {
        { FunctionKind::Quadratic, [](Surface &s, const PlotInput &in, MessageService &) { plotQuadratic(s, in); } },
        { FunctionKind::Power, [](Surface &s, const PlotInput &in, MessageService &) { plotPower(s, in); } },
        { FunctionKind::Logarithm, &plotLogarithm },
        { FunctionKind::Exponential, &plotExponential },
        { FunctionKind::Sine, [](Surface &s, const PlotInput &in, MessageService &) { plotSine(s, in); } },
        { FunctionKind::Cosine, [](Surface &s, const PlotInput &in, MessageService &) { plotCosine(s, in); } },
        { FunctionKind::Tangent, [](Surface &s, const PlotInput &in, MessageService &) { plotTangent(s, in); } },
    };
    // Coefficients for which every family draws a curve of its own.
    const std::array<QString, 4> coefficients { "3", "0.5", "0.25", "1" };
    // Each family's plot is kept, so that no two families may draw the same segments; a command
    // that dispatched to the wrong plotter would fail here.
    std::vector<std::vector<Segment>> drawn;
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        RecordingMessages messages;
        RecordingSurface viaCommand;
        plotCurrent(viaCommand, plotInput(c.kind, coefficients), messages);
        RecordingSurface direct;
        // The direct call gets the same input as the command, so their recorded segments must
        // match exactly.
        c.plot(direct, plotInput(c.kind, coefficients), messages);
        EXPECT_TRUE(messages.shown.empty());
        ASSERT_FALSE(segmentsOf(viaCommand).empty());
        EXPECT_TRUE(sameOps(segmentsOf(viaCommand), segmentsOf(direct)));
        for (const auto &other : drawn)
            EXPECT_FALSE(sameOps(other, segmentsOf(direct)));
        drawn.push_back(segmentsOf(direct));
    }
}

TEST(plotCurrent, EverySegmentCarriesTheWidthAndTheColour)
{
    const Rgb colour = RGB(12, 200, 99);
    for (int kind = 0; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        RecordingSurface canvas;
        RecordingMessages messages;
        // Each family gets the coefficient texts its panel starts with, so each draws a curve of
        // its own.
        PlotInput in = plotInput(kindFromIndex(kind), panelDefaults(kindFromIndex(kind)));
        in.width = 5;
        in.colour = colour;
        plotCurrent(canvas, in, messages);
        const auto segments = segmentsOf(canvas);
        ASSERT_FALSE(segments.empty());
        EXPECT_EQ(canvas.ops().size(), segments.size()); // plotting only draws lines
        for (const Segment &s : segments) {
            EXPECT_EQ(s.width, 5);
            EXPECT_EQ(s.colour, colour);
        }
    }
}

TEST(plotCurrent, TheSampleNearestZeroIsZero)
{
    // The running sums land a rounding residue away from 0 (-1.9e-14 from -10 by 0.1); every family
    // samples 0 itself, whatever the left end.
    const FunctionKind kinds[] = { FunctionKind::Quadratic, FunctionKind::Power, FunctionKind::Exponential,
        FunctionKind::Sine, FunctionKind::Cosine, FunctionKind::Tangent };
    // Several left ends are tried because each one leaves a different rounding residue at 0. The
    // logarithm is left out because it is drawn only from 0.1 rightwards.
    const int leftEnds[] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17, 23, 50, 99, 150, 200 };
    for (const FunctionKind kind : kinds) {
        for (const int rangeLeft : leftEnds) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(kind) << " from " << -rangeLeft);
            RecordingSurface canvas;
            RecordingMessages messages;
            plotCurrent(canvas, plotInput(kind, panelDefaults(kind), rangeLeft, 1), messages);
            const auto segments = segmentsOf(canvas);
            // The expected value at 0 is computed from the same default texts and narrowed as the
            // surface narrows it, so the match can be exact.
            const double y0 = functionValue(kind, coefficientsOf(panelDefaults(kind)), 0);
            EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [y0](const Segment &s) {
                return (s.x1 == 0 && s.y1 == single(y0)) || (s.x2 == 0 && s.y2 == single(y0));
            }));
        }
    }
}

TEST(plotQuadratic, DefaultsDraw201SegmentsFromMinus10ToAbout10Point1)
{
    RecordingSurface canvas;
    frameAwayFromTheCurves(canvas);
    plotQuadratic(canvas, plotInput(FunctionKind::Quadratic, { "1", "1", "1", "" }));
    const auto segments = segmentsOf(canvas);
    // Samples -10 to 10 in steps of 0.1 give 201 segment starts; at x = -10, 100 - 10 + 1 = 91.
    ASSERT_EQ(segments.size(), 201u);
    EXPECT_EQ(segments.front().x1, -10);
    EXPECT_EQ(segments.front().y1, 91);
    EXPECT_TRUE(near(segments.back().x1, 10, 1e-9));
    EXPECT_TRUE(near(segments.back().x2, 10.1, 1e-6));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const Segment &s = segments[i];
        // The x values are running sums, so each start is held to a tolerance rather than to the
        // exact -10 + 0.1·i.
        EXPECT_TRUE(near(s.x1, -10 + 0.1 * static_cast<double>(i), 1e-6));
        EXPECT_TRUE(near(s.x2 - s.x1, 0.1, 1e-5));
        EXPECT_TRUE(near(s.y1, quadratic(s.x1, 1, 1, 1)));
        EXPECT_TRUE(near(s.y2, quadratic(s.x2, 1, 1, 1)));
        // Consecutive segments meet exactly: the far end is the next sample, computed the same way.
        if (i + 1 < segments.size()) {
            EXPECT_EQ(s.x2, segments[i + 1].x1);
            EXPECT_EQ(s.y2, segments[i + 1].y1);
        }
    }
    // The current point is left at the end of the last segment.
    EXPECT_EQ(canvas.currentX(), segments.back().x2);
    EXPECT_EQ(canvas.currentY(), segments.back().y2);
}

TEST(plotQuadratic, RangeAndCoefficients)
{
    const struct
    {
        const char *name;
        std::array<QString, 4> coefficients;
        int rangeLeft, rangeRight;
        std::size_t count;
        double firstX, a, b, c;
    } cases[] = {
        { "empty range gives a single segment", { "1", "1", "1", "" }, 0, 0, 1, 0, 1, 1, 1 },
        { "zero coefficients lie on the axis", { "0", "0", "0", "" }, 10, 10, 201, -10, 0, 0, 0 },
        // From -3 the sum of tenths passes 2 just above it: the last sample is 1.9.
        { "texts are read with Val", { "2abc", "", "-1.5e0x", "9" }, 3, 2, 50, -3, 2, 0, -1.5 },
        { "right end only", { "-1", "0", "4", "" }, 0, 5, 51, 0, -1, 0, 4 },
        { "full range", { "1", "-2", "1", "" }, 200, 200, 4001, -200, 1, -2, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface canvas;
        frameAwayFromTheCurves(canvas);
        plotQuadratic(canvas, plotInput(FunctionKind::Quadratic, c.coefficients, c.rangeLeft, c.rangeRight));
        const auto segments = segmentsOf(canvas);
        ASSERT_EQ(segments.size(), c.count);
        // The first sample is the left end itself, not a sum, so it can be compared exactly.
        EXPECT_EQ(segments.front().x1, c.firstX);
        for (const Segment &s : segments) {
            EXPECT_TRUE(near(s.y1, quadratic(s.x1, c.a, c.b, c.c)));
            EXPECT_TRUE(near(s.y2, quadratic(s.x2, c.a, c.b, c.c)));
        }
    }
}

TEST(plotQuadratic, SingleSegmentEndPoints)
{
    RecordingSurface canvas;
    frameAwayFromTheCurves(canvas);
    plotQuadratic(canvas, plotInput(FunctionKind::Quadratic, { "1", "1", "1", "" }, 0, 0));
    const auto segments = segmentsOf(canvas);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].x1, 0);
    EXPECT_EQ(segments[0].y1, 1);
    // The far end is computed in double and then narrowed, so the expected values go through
    // single in the same way.
    EXPECT_EQ(segments[0].x2, single(0.1));
    EXPECT_EQ(segments[0].y2, single(0.1 * 0.1 + 0.1 + 1));
}

TEST(plotQuadratic, DrawingTwiceAddsTheCurveAgain)
{
    RecordingSurface canvas;
    frameAwayFromTheCurves(canvas);
    const PlotInput in = plotInput(FunctionKind::Quadratic, { "1", "0", "0", "" });
    plotQuadratic(canvas, in);
    plotQuadratic(canvas, in);
    const auto segments = segmentsOf(canvas);
    // The surface is not cleared between the calls, so the second call appends another 201
    // segments identical to the first.
    ASSERT_EQ(segments.size(), 402u);
    EXPECT_TRUE(sameOps({ segments.begin(), segments.begin() + 201 }, { segments.begin() + 201, segments.end() }));
}

TEST(plotQuadratic, ValuesBeyondSinglePrecisionAreLeftOut)
{
    // a·x² passes the single range (3.40282e38) where |x| > √(3.40282e4) = 184.47: of the tenths from -200
    // to 200, those from -184.4 to 184.4 are kept, 3689 samples joined by 3688 segments.
    RecordingSurface canvas;
    frameAwayFromTheCurves(canvas);
    plotQuadratic(canvas, plotInput(FunctionKind::Quadratic, { "1e34", "0", "0", "" }, 200, 200));
    const auto segments = segmentsOf(canvas);
    // From -184.4 to 184.4 there are 3688 steps of 0.1; the samples outside that range are dropped
    // instead of being drawn as wrong lines.
    ASSERT_EQ(segments.size(), 3688u);
    EXPECT_TRUE(near(segments.front().x1, -184.4));
    EXPECT_TRUE(near(segments.back().x2, 184.4));
    for (const Segment &s : segments) {
        EXPECT_TRUE(near(s.y1, 1e34 * s.x1 * s.x1)) << s.x1 << ' ' << s.y1;
        EXPECT_TRUE(near(s.y2, 1e34 * s.x2 * s.x2)) << s.x2 << ' ' << s.y2;
        EXPECT_LT(std::fabs(s.x1), 185);
    }
}

} // namespace
} // namespace quelvar
