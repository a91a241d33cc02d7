#pragma once
// Samples added between two samples of a curve where the chord between them strays more than half a
// pixel from the curve at the size the picture will be rendered (Surface::renderScale()): peaks keep
// their height and a fast oscillation fills its band at every zoom, while a stretch that is already
// straight keeps its one chord, so the picture changes nowhere it needs nothing.

#include "functions/curveends.h"
#include "surface/surface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quelvar::sampling {

// A step is halved at most this often (256 pieces): enough for y = sin(100x) at the largest zoom on a
// screen twice as dense, while a curve that cannot be followed (sin(10000x)) stays cheap.
inline constexpr int maxRefinementDepth = 8;

// Where a piece is probed besides its midpoint: off the halving points, so that a wave whose zeros fall
// on every halving point (sin(40πx) against the step 0.1) is not taken for a straight line.
inline constexpr double leftProbe = 0.2113248654; // (1 - 1/√3) / 2
inline constexpr double rightProbe = 1 - leftProbe;

// The peak or trough of the parabola through p, q and r, where the curve's own lies near it: between
// p and r where the chords p-q and q-r rise and fall by turns; where both rise or both fall, only a
// turn within the stretch from `hidden` to r counts, the end of a piece with no probe to show it. Beside
// a chord less than a pixel wide the probes alone would not show how far the curve reaches there.
inline std::optional<Point> turnBetween(Point p, Point q, Point r, double hidden)
{
    const double firstSlope = (q.y - p.y) / (q.x - p.x);
    const double secondSlope = (r.y - q.y) / (r.x - q.x);
    const double bend = (secondSlope - firstSlope) / (r.x - p.x);
    if (!(bend != 0) || !std::isfinite(bend))
        return std::nullopt;
    const double x = (p.x + q.x) / 2 - firstSlope / (2 * bend);
    const double from = firstSlope * secondSlope < 0 ? p.x : hidden;
    if (!(std::min(from, r.x) < x && x < std::max(from, r.x)))
        return std::nullopt;
    return Point { x, p.y + firstSlope * (x - p.x) + bend * (x - p.x) * (x - q.x) };
}

inline bool withinHalfPixel(const Frame &frame, Point a, Point b, std::optional<Point> p)
{
    return !p || !(frame.renderedPixelsFromSegment(a, b, *p) > 0.5);
}

// Draws the curve from a to b, two points of it with finite values on the same side: the chord a-b where
// it stays within half a rendered pixel of the curve at the midpoint and the two probes, or where
// nothing of them can show in the frame; otherwise each half in the same way. A midpoint without a
// finite value leaves both halves out, a gap like that at a sample without one. Where a probe lies on
// the other side (an asymptote or a zero of the tangent), the chord is drawn as it is. The added x are
// canvas units (single precision), so every added point lies on the curve where it is drawn.
template <typename F, typename Side>
void refinedLine(
    Surface &canvas, const Frame &frame, Point a, Point b, const F &f, const Side &side, Rgb colour, int depth = 0)
{
    if (depth < maxRefinementDepth && Surface::drawable(Surface::toSingle(a.y))
        && Surface::drawable(Surface::toSingle(b.y))) {
        const double width = b.x - a.x;
        const double mx = Surface::toSingle(a.x + width / 2);
        const double lx = Surface::toSingle(a.x + width * leftProbe);
        const double rx = Surface::toSingle(a.x + width * rightProbe);
        const bool between
            = (a.x < lx && lx < mx && mx < rx && rx < b.x) || (b.x < rx && rx < mx && mx < lx && lx < a.x);
        if (between) {
            const Point m { mx, f(mx) };
            if (!std::isfinite(m.y))
                return;
            const Point l { lx, f(lx) };
            const Point r { rx, f(rx) };
            const bool sameSide
                = side(a.x) == side(b.x) && side(lx) == side(a.x) && side(mx) == side(a.x) && side(rx) == side(a.x);
            const bool shown = frame.boundsMayShow({ a, l, m, r, b });
            const bool straight = std::isfinite(l.y) && std::isfinite(r.y)
                && !(frame.renderedPixelsFromSegment(a, b, l) > 0.5)
                && !(frame.renderedPixelsFromSegment(a, b, m) > 0.5)
                && !(frame.renderedPixelsFromSegment(a, b, r) > 0.5)
                && withinHalfPixel(frame, a, b, turnBetween(m, l, a, l.x))
                && withinHalfPixel(frame, a, b, turnBetween(l, m, r, r.x))
                && withinHalfPixel(frame, a, b, turnBetween(m, r, b, r.x));
            if (sameSide && shown && !straight) {
                refinedLine(canvas, frame, a, m, f, side, colour, depth + 1);
                refinedLine(canvas, frame, m, b, f, side, colour, depth + 1);
                return;
            }
        }
    }
    canvas.line(a.x, a.y, b.x, b.y, colour);
}

} // namespace quelvar::sampling
