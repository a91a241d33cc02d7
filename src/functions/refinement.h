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

// The peak or trough of the parabola through p, q and r, whose chords p-q and q-r have the slopes
// `first` and `second`, where the curve's own lies near it: between p and r where the chords rise and
// fall by turns; where both rise or both fall, only a turn between `hidden` and r counts, the end of a
// piece with no probe to show it. Beside a chord less than a pixel wide the probes alone would not show
// how far the curve reaches there.
inline std::optional<Point> turnBetween(Point p, Point q, Point r, double first, double second, double hidden)
{
    // The parabola's slope is `first` halfway between p and q, `second` halfway between q and r, and
    // linear between: scaled by the distance of those two places, it changes sign where the turn is.
    const double firstAt = (p.x + q.x) / 2;
    const double span = (q.x + r.x) / 2 - firstAt;
    const auto scaledSlope = [&](double x) { return first * span + (second - first) * (x - firstAt); };
    const double from = first * second < 0 ? p.x : hidden;
    if (!(scaledSlope(from) * scaledSlope(r.x) < 0))
        return std::nullopt;
    const double x = firstAt - first * span / (second - first);
    const double bend = (second - first) / (r.x - p.x);
    return Point { x, p.y + first * (x - p.x) + bend * (x - p.x) * (x - q.x) };
}

inline bool nearChord(const Frame &frame, Point a, Point b, std::optional<Point> p)
{
    return !p || frame.nearChord(a, b, *p);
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
            const auto slope = [](Point u, Point v) { return (v.y - u.y) / (v.x - u.x); };
            const bool straight = std::isfinite(l.y) && std::isfinite(r.y) && frame.nearChord(a, b, l)
                && frame.nearChord(a, b, m) && frame.nearChord(a, b, r) && [&] {
                       const double al = slope(a, l);
                       const double lm = slope(l, m);
                       const double mr = slope(m, r);
                       const double rb = slope(r, b);
                       return nearChord(frame, a, b, turnBetween(m, l, a, lm, al, l.x))
                           && nearChord(frame, a, b, turnBetween(l, m, r, lm, mr, r.x))
                           && nearChord(frame, a, b, turnBetween(m, r, b, mr, rb, r.x));
                   }();
            if (!straight && frame.boundsMayShow({ a, l, m, r, b }) && side(a.x) == side(b.x) && side(lx) == side(a.x)
                && side(mx) == side(a.x) && side(rx) == side(a.x)) {
                refinedLine(canvas, frame, a, m, f, side, colour, depth + 1);
                refinedLine(canvas, frame, m, b, f, side, colour, depth + 1);
                return;
            }
        }
    }
    canvas.line(a.x, a.y, b.x, b.y, colour);
}

} // namespace quelvar::sampling
