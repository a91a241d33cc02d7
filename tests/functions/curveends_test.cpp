// Curves carried on to the frame's edge or the end of their domain where a drawn stretch ends inside
// the frame, in frames set as the canvas sets them for a zoom.
#include "frame/drawframe.h"
#include "functions/formulas.h"
#include "functions/plotting.h"
#include "plotfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace quelvar {
namespace curveends_tests {

using namespace test;

constexpr double pi = std::numbers::pi;

// The canvas of the main window at the zoom, with the frame's scale, and nothing drawn yet.
struct Canvas
{
    explicit Canvas(int zoom)
        : zoom(zoom)
    {
        drawFrame(canvas, FrameSettings { zoom, false, false });
        canvas.reset();
    }
    double top() const { return zoom; }
    double bottom() const { return -zoom; }
    double halfPixelX() const { return (canvas.scaleRight() - canvas.scaleLeft()) / (canvas.pixelSize().width() - 1) / 2; }
    double halfPixelY() const { return (canvas.scaleTop() - canvas.scaleBottom()) / (canvas.pixelSize().height() - 1) / 2; }
    bool showsX(double x) const { return x > canvas.scaleLeft() && x < canvas.scaleRight(); }

    int zoom;
    RecordingSurface canvas;
};

std::vector<Segment> plot(
    RecordingSurface &canvas, FunctionKind kind, std::array<QString, 4> coefficients, int rangeLeft = 10, int rangeRight = 10)
{
    RecordingMessages messages;
    plotCurrent(canvas, plotInput(kind, std::move(coefficients), rangeLeft, rangeRight), messages);
    return segmentsOf(canvas);
}

// The x where the recorded curve passes the height `level`, from the segments that reach it.
std::vector<double> passes(const std::vector<Segment> &segments, double level)
{
    std::vector<double> xs;
    for (const Segment &s : segments) {
        if (std::min(s.y1, s.y2) <= level && level <= std::max(s.y1, s.y2) && s.y1 != s.y2)
            xs.push_back(s.x1 + (level - s.y1) / (s.y2 - s.y1) * (s.x2 - s.x1));
    }
    return xs;
}

// The curve passes `level` within a pixel of x.
void expectPassesNear(const std::vector<Segment> &segments, double level, double x, double pixel)
{
    const std::vector<double> xs = passes(segments, level);
    EXPECT_TRUE(std::any_of(xs.begin(), xs.end(), [&](double at) { return std::fabs(at - x) <= pixel; }))
        << "at height " << level << " near x = " << x << ", passes: " << ::testing::PrintToString(xs);
}

// A vertical piece from the last point the canvas units can place next to the end of the domain on to
// the frame's edge, where the curve goes on falling or rising.
bool isTail(const Segment &s)
{
    return s.x1 == s.x2;
}

// y is f at x, or at an x that narrows to the same single (the plotters' own samples are taken at
// doubles, next to an asymptote that can make all the difference).
template <typename F> bool onCurve(F f, double x, double y)
{
    const double d = std::max(std::fabs(x), 1e-30) * 0x1p-23;
    const double a = f(x - d);
    const double b = f(x + d);
    const double tolerance = 1e-4 * std::max(1.0, std::fabs(y));
    return near(y, f(x), 1e-4) || (std::min(a, b) - tolerance <= y && y <= std::max(a, b) + tolerance);
}

// Every end point lies on the curve, but for the far end of a tail.
template <typename F> void expectOnCurve(const std::vector<Segment> &segments, F f)
{
    for (const Segment &s : segments) {
        EXPECT_TRUE(onCurve(f, s.x1, s.y1)) << s.x1 << ' ' << s.y1;
        EXPECT_TRUE(isTail(s) || onCurve(f, s.x2, s.y2)) << s.x2 << ' ' << s.y2;
    }
}

TEST(CurveEnds, LogarithmFallsAlongTheYAxisToTheBottomEdge)
{
    for (const int zoom : { 1, 10, 50, 200 }) {
        SCOPED_TRACE(zoom);
        Canvas canvas(zoom);
        const auto segments = plot(canvas.canvas, FunctionKind::Logarithm, { "2", "", "", "" });
        // log₂x = bottom + half a pixel at x = 2^(bottom + half a pixel), a tiny fraction of a pixel right of the axis.
        const double level = canvas.bottom() + canvas.halfPixelY();
        expectPassesNear(segments, level, std::exp2(level), 2 * canvas.halfPixelX());
        expectOnCurve(segments, [](double x) { return std::log2(x); });
        for (const Segment &s : segments) {
            EXPECT_GT(s.x1, 0);
            EXPECT_GT(s.x2, 0);
            if (isTail(s)) {
                EXPECT_LT(s.x1, 1e-30);
                EXPECT_EQ(s.y2, canvas.bottom());
            }
        }
    }
    // Base 100 reaches the bottom at zoom 50 only at x = 1e-100, which the canvas units cannot hold.
    Canvas canvas(50);
    const auto segments = plot(canvas.canvas, FunctionKind::Logarithm, { "100", "", "", "" });
    ASSERT_FALSE(segments.empty());
    const auto lowest = std::min_element(
        segments.begin(), segments.end(), [](const Segment &a, const Segment &b) { return a.y2 < b.y2; });
    EXPECT_TRUE(isTail(*lowest));
    EXPECT_EQ(lowest->y2, canvas.bottom());
    EXPECT_GT(lowest->x2, 0);
    EXPECT_LT(lowest->x2, 1e-30);
}

TEST(CurveEnds, NegativePowersReachTheFrameOnBothSidesOfZero)
{
    for (const int zoom : { 20, 50, 200 }) {
        SCOPED_TRACE(zoom);
        Canvas canvas(zoom);
        const auto segments = plot(canvas.canvas, FunctionKind::Power, { "-1", "", "", "" });
        const double pixel = 2 * canvas.halfPixelX();
        const double top = canvas.top() - canvas.halfPixelY();
        const double bottom = canvas.bottom() + canvas.halfPixelY();
        expectPassesNear(segments, top, 1 / top, pixel);
        expectPassesNear(segments, bottom, 1 / bottom, pixel);
        expectOnCurve(segments, [](double x) { return 1 / x; });
        for (const Segment &s : segments) {
            EXPECT_FALSE(s.x1 <= 0 && s.x2 >= 0) << "joins the branches: " << s.x1 << " to " << s.x2;
            EXPECT_LE(std::fabs(s.y1), 200);
        }
    }
    // x^-0.5 has no value left of 0: its one branch rises along the y axis out of the top.
    Canvas canvas(10);
    const auto segments = plot(canvas.canvas, FunctionKind::Power, { "-0.5", "", "", "" });
    const double top = canvas.top() - canvas.halfPixelY();
    expectPassesNear(segments, top, 1 / (top * top), 2 * canvas.halfPixelX());
    for (const Segment &s : segments)
        EXPECT_GT(s.x1, 0);
}

TEST(CurveEnds, ACurveAfterADroppedStretchBeginsAtTheEdge)
{
    const struct
    {
        const char *name;
        FunctionKind kind;
        QString coefficient;
        double edgeSign; // +1: leaves by the top, -1: by the bottom
        double (*inverse)(double); // x where the curve has the value, on the side where it begins
    } cases[] = {
        { "0.5^x", FunctionKind::Exponential, "0.5", 1, [](double y) { return -std::log2(y); } },
        { "x³", FunctionKind::Power, "3", -1, [](double y) { return std::cbrt(y); } },
        { "x²", FunctionKind::Power, "2", 1, [](double y) { return -std::sqrt(y); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(200);
        const auto segments = plot(canvas.canvas, c.kind, { c.coefficient, "", "", "" }, 200, 200);
        const double level = c.edgeSign * (canvas.top() - canvas.halfPixelY());
        expectPassesNear(segments, level, c.inverse(level), 2 * canvas.halfPixelX());
        for (const Segment &s : segments) {
            EXPECT_LE(std::fabs(s.y1), 200) << s.x1; // what the plotter drops stays dropped
            EXPECT_LE(std::fabs(s.y2), 201) << s.x2;
        }
    }
}

// Whether the segments leave no gap wider than `gap` between from and to.
bool covered(std::vector<Segment> segments, double from, double to, double gap)
{
    std::sort(segments.begin(), segments.end(),
        [](const Segment &a, const Segment &b) { return std::min(a.x1, a.x2) < std::min(b.x1, b.x2); });
    double reached = from;
    for (const Segment &s : segments) {
        if (std::max(s.x1, s.x2) < reached)
            continue;
        if (std::min(s.x1, s.x2) > reached + gap)
            return false;
        reached = std::max(reached, std::max(s.x1, s.x2));
        if (reached >= to)
            return true;
    }
    return false;
}

// The x in (low, high) where the monotonic f has the value `level`.
template <typename F> double solve(F f, double level, double low, double high)
{
    const bool rising = f(low + (high - low) / 4) < f(high - (high - low) / 4);
    for (int i = 0; i < 200; ++i) {
        const double m = low + (high - low) / 2;
        ((f(m) < level) == rising ? low : high) = m;
    }
    return low;
}

TEST(CurveEnds, TangentHasNoGapAtItsZerosAndNeverJoinsAnAsymptote)
{
    const struct
    {
        const char *name;
        std::array<QString, 4> coefficients;
        double A, psi, phi, C;
    } curves[] = {
        { "tan x", { "1", "1", "0", "0" }, 1, 1, 0, 0 },
        { "2tan(3x+0.5)+1", { "2", "3", "0.5", "1" }, 2, 3, 0.5, 1 },
        { "-tan(0.5x)", { "-1", "0.5", "0", "0" }, -1, 0.5, 0, 0 },
    };
    for (const auto &c : curves) {
        for (const int zoom : { 1, 2, 5, 10, 20, 50, 100, 150, 200 }) {
            SCOPED_TRACE(::testing::Message() << c.name << " at zoom " << zoom);
            Canvas canvas(zoom);
            const auto segments = plot(canvas.canvas, FunctionKind::Tangent, c.coefficients);
            const auto y = [&c](double x) { return c.A * std::tan(c.psi * x + c.phi) + c.C; };
            expectOnCurve(segments, y);
            const double rising = c.A * c.psi > 0 ? 1 : -1;
            for (int k = -10; k <= 10; ++k) {
                const double zero = (k * pi - c.phi) / c.psi;
                if (zero > -9.9 && zero < 9.9 && canvas.showsX(zero) && std::fabs(c.C) < zoom) {
                    EXPECT_TRUE(covered(segments, zero - 0.05, zero + 0.05, canvas.halfPixelX()))
                        << "gap at the zero " << zero;
                }
                const double asymptote = ((k + 0.5) * pi - c.phi) / c.psi;
                if (asymptote < -10 || asymptote > 10)
                    continue;
                for (const Segment &s : segments)
                    EXPECT_FALSE(s.x1 < asymptote && asymptote < s.x2) << "joins across " << asymptote;
                if (!canvas.showsX(asymptote))
                    continue;
                // Each side runs out of the frame right next to the asymptote: on the branch left of it the
                // curve passes the edge it rises (or falls) to once, and so on the branch right of it.
                const double top = canvas.top() - canvas.halfPixelY();
                const double bottom = canvas.bottom() + canvas.halfPixelY();
                const double period = pi / std::fabs(c.psi);
                const double leftCross = solve(y, rising > 0 ? top : bottom, asymptote - period, asymptote);
                const double rightCross = solve(y, rising > 0 ? bottom : top, asymptote, asymptote + period);
                const double pixel = 2 * canvas.halfPixelX();
                if (leftCross > -10 && canvas.showsX(leftCross))
                    expectPassesNear(segments, rising > 0 ? top : bottom, leftCross, pixel);
                if (rightCross < 10 && canvas.showsX(rightCross))
                    expectPassesNear(segments, rising > 0 ? bottom : top, rightCross, pixel);
            }
        }
    }
}

// The plotters' own segments, recorded in a frame that shows none of the curve, are all drawn in every
// frame, unchanged and in their order; what a frame adds lies next to the end of a drawn stretch, on
// the curve, in a gap of the own segments, and no longer than the step.
TEST(CurveEnds, AddedSegmentsOnlyFillGapsAtTheEndsOfTheOwnOnes)
{
    const struct
    {
        const char *name;
        FunctionKind kind;
        std::array<QString, 4> coefficients;
        int zoom;
        double step;
        double reach; // the farthest a neighbour sample or an end of the domain lies from a drawn end
        bool adds;
    } cases[] = {
        { "quadratic", FunctionKind::Quadratic, { "1", "1", "1", "" }, 10, 0.1, 0, false },
        { "sine", FunctionKind::Sine, { "1", "1", "0", "0" }, 1, 0.1, 0, false },
        { "cosine", FunctionKind::Cosine, { "2", "1", "0", "1" }, 200, 0.1, 0, false },
        { "square root", FunctionKind::Power, { "0.5", "", "", "" }, 10, 0.05, 0, false },
        { "1/x", FunctionKind::Power, { "-1", "", "", "" }, 50, 0.05, 0.1, true },
        { "1/x at zoom 1", FunctionKind::Power, { "-1", "", "", "" }, 1, 0.05, 0.1, false },
        { "x^-0.5", FunctionKind::Power, { "-0.5", "", "", "" }, 10, 0.05, 0.1, true },
        { "x³", FunctionKind::Power, { "3", "", "", "" }, 200, 0.05, 0.05, true },
        { "log₂x", FunctionKind::Logarithm, { "2", "", "", "" }, 10, 0.1, 0.1, true },
        { "log₀.₅x", FunctionKind::Logarithm, { "0.5", "", "", "" }, 200, 0.1, 0.1, true },
        { "0.5^x", FunctionKind::Exponential, { "0.5", "", "", "" }, 200, 0.1, 0.1, true },
        { "2^x", FunctionKind::Exponential, { "2", "", "", "" }, 10, 0.1, 0.1, false },
        { "tan x at zoom 1", FunctionKind::Tangent, { "1", "1", "0", "0" }, 1, 0.01, 0.01, true },
        { "tan x at zoom 200", FunctionKind::Tangent, { "1", "1", "0", "0" }, 200, 0.01, 0.01, true },
        { "3tan(2x)-1", FunctionKind::Tangent, { "3", "2", "0", "-1" }, 20, 0.01, 0.01, true },
        // A step holds a zero and an asymptote: the samples do not tell the branches apart.
        { "tan(200x)", FunctionKind::Tangent, { "1", "200", "0", "0" }, 10, 0.01, 0.01, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSurface away;
        frameAwayFromTheCurves(away);
        const auto own = plot(away, c.kind, c.coefficients);
        Canvas canvas(c.zoom);
        const auto drawn = plot(canvas.canvas, c.kind, c.coefficients);
        ASSERT_FALSE(own.empty());

        std::vector<Segment> added;
        std::size_t next = 0;
        for (const Segment &s : drawn) {
            const bool isOwn = next < own.size() && s.x1 == own[next].x1 && s.y1 == own[next].y1 && s.x2 == own[next].x2
                && s.y2 == own[next].y2;
            if (isOwn)
                ++next;
            else
                added.push_back(s);
        }
        EXPECT_EQ(next, own.size()) << "an own segment is missing or changed: "
                                    << own[std::min(next, own.size() - 1)].x1;
        EXPECT_EQ(!added.empty(), c.adds) << added.size() << " added";

        const Coefficients k = coefficientsOf(c.coefficients);
        for (const Segment &a : added) {
            SCOPED_TRACE(::testing::Message() << "added from " << a.x1 << " to " << a.x2);
            const double low = std::min(a.x1, a.x2);
            const double high = std::max(a.x1, a.x2);
            EXPECT_LE(high - low, c.step + 0x1p-22 * std::max(1.0, std::fabs(high))); // the step, in singles
            expectOnCurve({ a }, [&](double x) { return functionValue(c.kind, k, x); });
            bool nextToAnEnd = false;
            for (const Segment &s : own) {
                EXPECT_FALSE(std::min(s.x1, s.x2) < high && low < std::max(s.x1, s.x2)) << "over " << s.x1;
                for (const double end : { s.x1, s.x2 })
                    nextToAnEnd = nextToAnEnd || (low >= end - c.reach - 1e-6 && high <= end + c.reach + 1e-6);
            }
            EXPECT_TRUE(nextToAnEnd);
        }
    }
}

TEST(CurveEnds, TheCurrentPointStaysAtTheEndOfTheLastOwnSegment)
{
    // The left branch of 1/x is carried on toward 0 after its last own segment, and nothing follows.
    Canvas canvas(50);
    RecordingSurface away;
    frameAwayFromTheCurves(away);
    const auto own = plot(away, FunctionKind::Power, { "-1", "", "", "" }, 10, 0);
    const auto drawn = plot(canvas.canvas, FunctionKind::Power, { "-1", "", "", "" }, 10, 0);
    ASSERT_FALSE(own.empty());
    ASSERT_GT(drawn.size(), own.size());
    EXPECT_EQ(canvas.canvas.currentX(), own.back().x2);
    EXPECT_EQ(canvas.canvas.currentY(), own.back().y2);
}

} // namespace curveends_tests
} // namespace quelvar
