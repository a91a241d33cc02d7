// Samples added between the plotters' own where a chord strays more than half a pixel from the curve at
// the size the picture is rendered, in frames set as the canvas sets them for a zoom.
#include "frame/drawframe.h"
#include "functions/plotting.h"
#include "plotfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numbers>

namespace quelvar {
namespace refinement_tests {

    using namespace test;

    constexpr double pi = std::numbers::pi;

    // The canvas at the zoom: x from -1.2 zoom to 1.2 zoom over 869 pixels, y from -zoom to zoom over 689.
    RecordingSurface &framed(RecordingSurface &canvas, int zoom, double renderScale = 1)
    {
        drawFrame(canvas, FrameSettings { zoom, false, false });
        canvas.setRenderScale(renderScale);
        canvas.reset();
        return canvas;
    }

    double pixelX(int zoom)
    {
        return 2.4 * zoom / 868;
    }

    double pixelY(int zoom)
    {
        return 2.0 * zoom / 688;
    }

    std::vector<Segment> plot(Surface &canvas, FunctionKind kind, std::array<QString, 4> coefficients, int range = 10)
    {
        RecordingMessages messages;
        plotCurrent(canvas, plotInput(kind, std::move(coefficients), range, range), messages);
        return segmentsOf(dynamic_cast<RecordingSurface &>(canvas));
    }

    // The sample after x: x plus the step, a sum within a millionth of a step of 0 taken as 0.
    double after(double x, double step)
    {
        const double next = x + step;
        return std::fabs(next) <= step * 1e-6 ? 0 : next;
    }

    // The plotters' samples: from -range on, each the one after the one before, while x <= range.
    std::vector<double> samples(double start, double end, double step)
    {
        std::vector<double> xs;
        for (double x = start; x <= end; x = after(x, step))
            xs.push_back(x);
        return xs;
    }

    // Distance in pixels, at the render scale, from (x, y) to the recorded segment.
    double pixelsFromSegment(const Segment &s, double x, double y, double unitsX, double unitsY)
    {
        const double ax = s.x1 / unitsX, ay = s.y1 / unitsY;
        const double bx = s.x2 / unitsX, by = s.y2 / unitsY;
        const double px = x / unitsX, py = y / unitsY;
        const double dx = bx - ax, dy = by - ay;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
        return std::hypot(px - ax - t * dx, py - ay - t * dy);
    }

    TEST(Refinement, SineOf10xReachesEveryPeakAndTroughWithinAPixel)
    {
        // y = sin(10x) from -10 to 10: peaks at x = (π/2 + 2πk)/10, troughs at (-π/2 + 2πk)/10. The samples
        // 0.1 apart are 1 radian apart, so that without added ones some peaks stop at cos(0.5) ≈ 0.88; a pixel
        // is 2·zoom/688 units high (0.0058 at zoom 2, 0.029 at 10, 0.145 at 50), 2.2 times less at 2.2×.
        const struct
        {
            int zoom;
            double renderScale;
        } cases[] = { { 2, 1 }, { 10, 1 }, { 50, 1 }, { 10, 2.2 }, { 3, 2 } };
        for (const auto &c : cases) {
            SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " at " + std::to_string(c.renderScale));
            RecordingSurface canvas;
            const auto segments
                = plot(framed(canvas, c.zoom, c.renderScale), FunctionKind::Sine, { "1", "10", "0", "0" });
            const double pixel = pixelY(c.zoom) / c.renderScale;
            const double halfWidth = 1.2 * c.zoom;
            int checked = 0;
            for (int k = -20; k <= 20; ++k) {
                for (const double sign : { 1.0, -1.0 }) {
                    const double x = (sign * pi / 2 + 2 * pi * k) / 10;
                    if (x < -10 || x > 10 || std::fabs(x) > halfWidth)
                        continue;
                    double reached = 0;
                    for (const Segment &s : segments) {
                        for (const auto &[px, py] : { std::pair { s.x1, s.y1 }, std::pair { s.x2, s.y2 } }) {
                            if (std::fabs(px - x) < 0.1)
                                reached = std::max(reached, sign * py);
                        }
                    }
                    EXPECT_GE(reached, 1 - pixel) << "at x = " << x;
                    EXPECT_LE(reached, 1 + 1e-6);
                    ++checked;
                }
            }
            EXPECT_GT(checked, 0);
        }
    }

    TEST(Refinement, EveryChordLiesWithinHalfAPixelOfTheCurve)
    {
        using Fn = std::function<double(double)>;
        const struct
        {
            const char *name;
            FunctionKind kind;
            std::array<QString, 4> coefficients;
            Fn f;
            int zoom;
            double renderScale;
        } cases[] = {
            { "x² at zoom 1", FunctionKind::Quadratic, { "1", "0", "0", "" }, [](double x) { return x * x; }, 1, 1 },
            { "sin(10x) at zoom 2", FunctionKind::Sine, { "1", "10", "0", "0" },
                [](double x) { return std::sin(10 * x); }, 2, 1 },
            { "sin(10x) at zoom 2, 2×", FunctionKind::Sine, { "1", "10", "0", "0" },
                [](double x) { return std::sin(10 * x); }, 2, 2 },
            { "3cos(5x - 1) + 1 at zoom 5", FunctionKind::Cosine, { "3", "5", "-1", "1" },
                [](double x) { return 3 * std::cos(5 * x - 1) + 1; }, 5, 1 },
            { "2^x at zoom 3", FunctionKind::Exponential, { "2", "", "", "" }, [](double x) { return std::exp2(x); }, 3,
                1 },
            { "x³ at zoom 1", FunctionKind::Power, { "3", "", "", "" }, [](double x) { return x * x * x; }, 1, 1 },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            RecordingSurface canvas;
            const auto segments = plot(framed(canvas, c.zoom, c.renderScale), c.kind, c.coefficients);
            const double unitsX = pixelX(c.zoom) / c.renderScale;
            const double unitsY = pixelY(c.zoom) / c.renderScale;
            int checked = 0;
            for (const Segment &s : segments) {
                const bool inside = std::max(std::fabs(s.x1), std::fabs(s.x2)) < 1.2 * c.zoom
                    && std::max(std::fabs(s.y1), std::fabs(s.y2)) < c.zoom;
                if (!inside)
                    continue;
                const double x = (s.x1 + s.x2) / 2;
                EXPECT_LE(pixelsFromSegment(s, x, c.f(x), unitsX, unitsY), 0.5) << "x = " << x;
                ++checked;
            }
            EXPECT_GT(checked, 20);
        }
    }

    TEST(Refinement, AStraightLineKeepsItsOwnSamples)
    {
        // y = 2x + 1, y = x and y = 2sin(0.5) + 1 at any zoom and render scale: one segment from each
        // sample to the next, exactly as without refinement.
        const struct
        {
            const char *name;
            FunctionKind kind;
            std::array<QString, 4> coefficients;
            double step;
            std::function<double(double)> f;
        } lines[] = {
            { "2x + 1", FunctionKind::Quadratic, { "0", "2", "1", "" }, 0.1, [](double x) { return 2 * x + 1; } },
            { "x", FunctionKind::Power, { "1", "", "", "" }, 0.05, [](double x) { return x; } },
            { "2sin(0x + 0.5) + 1", FunctionKind::Sine, { "2", "0", "0.5", "1" }, 0.1,
                [](double) { return 2 * std::sin(0.5) + 1; } },
        };
        for (const auto &line : lines) {
            for (const int zoom : { 1, 10, 200 }) {
                for (const double renderScale : { 1.0, 2.0 }) {
                    SCOPED_TRACE(std::string(line.name) + " at zoom " + std::to_string(zoom) + ", "
                        + std::to_string(renderScale) + "×");
                    RecordingSurface canvas;
                    const auto segments = plot(framed(canvas, zoom, renderScale), line.kind, line.coefficients);
                    const std::vector<double> xs = samples(-10, 10, line.step);
                    ASSERT_EQ(segments.size(), xs.size());
                    for (std::size_t i = 0; i < xs.size(); ++i) {
                        const double x2 = after(xs[i], line.step);
                        EXPECT_EQ(segments[i].x1, single(xs[i]));
                        EXPECT_EQ(segments[i].x2, single(x2));
                        EXPECT_TRUE(near(segments[i].y1, line.f(xs[i]), 1e-6));
                        EXPECT_TRUE(near(segments[i].y2, line.f(x2), 1e-6));
                    }
                }
            }
        }
    }

    TEST(Refinement, TheDefaultCurvesAtTheDefaultZoomKeepTheirOwnSamples)
    {
        // At zoom 10 a pixel is 0.028 units: the chords of these curves 0.1 apart stray less than half a
        // pixel (x²: at most 0.1²/4 = 0.0025 units; sin x: 0.1²/8), so the picture is the samples' as before.
        const struct
        {
            const char *name;
            FunctionKind kind;
            std::array<QString, 4> coefficients;
            std::function<double(double)> f;
        } curves[] = {
            { "x²", FunctionKind::Quadratic, { "1", "0", "0", "" }, [](double x) { return x * x; } },
            { "sin x", FunctionKind::Sine, { "1", "1", "0", "0" }, [](double x) { return std::sin(x); } },
            { "cos x", FunctionKind::Cosine, { "1", "1", "0", "0" }, [](double x) { return std::cos(x); } },
        };
        for (const auto &curve : curves) {
            SCOPED_TRACE(curve.name);
            RecordingSurface canvas;
            const auto segments = plot(framed(canvas, 10), curve.kind, curve.coefficients);
            const std::vector<double> xs = samples(-10, 10, 0.1);
            ASSERT_EQ(segments.size(), xs.size());
            for (std::size_t i = 0; i < xs.size(); ++i) {
                EXPECT_EQ(segments[i].x1, single(xs[i]));
                EXPECT_EQ(segments[i].x2, single(after(xs[i], 0.1)));
                EXPECT_TRUE(near(segments[i].y1, curve.f(xs[i]), 1e-6));
            }
        }
    }

    TEST(Refinement, SineOf100xOverTheWidestRangeIsDrawnAsItsBand)
    {
        // y = sin(100x) turns 1.6 times within each step of 0.1: in every step the frame shows, the curve
        // drawn reaches both 1 and -1 within a pixel, while the steps beyond the frame get nothing added.
        RecordingSurface canvas;
        const int zoom = 10;
        const auto segments = plot(framed(canvas, zoom), FunctionKind::Sine, { "1", "100", "0", "0" }, 200);
        const double pixel = pixelY(zoom);
        std::vector<double> highest(240, -2), lowest(240, 2); // per step from -12 to 12
        std::size_t beyond = 0;
        for (const Segment &s : segments) {
            if (s.x1 > 12.15 || s.x2 < -12.15)
                ++beyond;
            if (std::fabs(s.x1) >= 12 || std::fabs(s.x2) >= 12)
                continue;
            for (const auto &[x, y] : { std::pair { s.x1, s.y1 }, std::pair { s.x2, s.y2 } }) {
                const auto step = static_cast<std::size_t>(std::clamp(std::floor((x + 12) / 0.1), 0.0, 239.0));
                highest[step] = std::max(highest[step], y);
                lowest[step] = std::min(lowest[step], y);
            }
        }
        for (std::size_t step = 1; step + 1 < highest.size(); ++step) {
            SCOPED_TRACE("step from " + std::to_string(-12 + 0.1 * static_cast<double>(step)));
            EXPECT_GE(highest[step], 1 - pixel);
            EXPECT_LE(lowest[step], -1 + pixel);
        }
        // Beyond the frame, one segment a sample, from those above 12.15 and those ending below -12.15.
        const std::vector<double> xs = samples(-200, 200, 0.1);
        const auto outside
            = std::count_if(xs.begin(), xs.end(), [](double x) { return x > 12.15 || x + 0.1 < -12.15; });
        EXPECT_EQ(beyond, static_cast<std::size_t>(outside));
    }

    TEST(Refinement, TheTangentsAsymptotesKeepTheirGaps)
    {
        // y = tan(100x) at zoom 1: branches 0.0314 wide, three samples 0.01 apart each. The added samples
        // follow each branch, and no piece joins two branches across an asymptote x = (π/2 + kπ)/100.
        RecordingSurface canvas;
        const auto segments = plot(framed(canvas, 1), FunctionKind::Tangent, { "1", "100", "0", "0" }, 1);
        const auto branch = [](double x) { return std::floor((100 * x - pi / 2) / pi); };
        for (const Segment &s : segments) {
            if (s.x1 == s.x2)
                continue; // a vertical piece on to the frame's edge
            EXPECT_EQ(branch(s.x1), branch(s.x2)) << s.x1 << " to " << s.x2;
        }
        // Each branch passes y = ±0.5 where tan(100x) does, x = (kπ ± atan 0.5)/100, within a pixel.
        for (int k = -31; k <= 31; ++k) {
            for (const double level : { 0.5, -0.5 }) {
                const double x = (k * pi + std::atan(level)) / 100;
                const bool passed = std::any_of(segments.begin(), segments.end(), [&](const Segment &s) {
                    if (!(std::min(s.y1, s.y2) <= level && level <= std::max(s.y1, s.y2)) || s.y1 == s.y2)
                        return false;
                    const double at = s.x1 + (level - s.y1) / (s.y2 - s.y1) * (s.x2 - s.x1);
                    return std::fabs(at - x) <= pixelX(1);
                });
                EXPECT_TRUE(passed) << "y = " << level << " near x = " << x;
            }
        }
        // Every chord within the frame lies within half a pixel of the curve.
        for (const Segment &s : segments) {
            const bool inside = std::max(std::fabs(s.x1), std::fabs(s.x2)) < 1.2
                && std::max(std::fabs(s.y1), std::fabs(s.y2)) < 1 && s.x1 != s.x2;
            if (!inside)
                continue;
            const double x = (s.x1 + s.x2) / 2;
            EXPECT_LE(pixelsFromSegment(s, x, std::tan(100 * x), pixelX(1), pixelY(1)), 0.5) << "x = " << x;
        }
    }

    TEST(Refinement, ACurveThatCannotBeFollowedStopsAtTheDepthLimit)
    {
        // y = sin(100000x) at zoom 1 turns 1,600 times a step: each step is halved at most 8 times, so at
        // most 256 pieces a step for the 25 steps that reach into the frame from -1.2 to 1.2.
        RecordingSurface canvas;
        const auto segments = plot(framed(canvas, 1), FunctionKind::Sine, { "1", "100000", "0", "0" });
        EXPECT_LE(segments.size(), 25u * 256 + samples(-10, 10, 0.1).size());
        EXPECT_GT(segments.size(), 24u * 100);
    }

} // namespace refinement_tests
} // namespace quelvar
