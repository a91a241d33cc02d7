#pragma once
// Samples added where a drawn stretch of a curve ends inside the frame because the next sample has no
// value, was dropped, or lies past a restart of the tangent: found by bisection between the drawn end
// and that sample, they carry the curve on to the frame's edge or to the end of its domain instead of
// leaving it in mid-air. They serve the picture, so they depend on the frame; they stay between the
// two samples, so no added segment is longer than the step and none passes the point where the
// stretch stops belonging to the curve (an asymptote, a hole of the domain, a dropped value).

#include "surface/surface.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>

namespace quelvar::sampling {

struct Point
{
    double x = 0;
    double y = 0;
};

// The area the surface shows, in canvas units, and the size of its pixels.
class Frame
{
public:
    explicit Frame(const Surface &canvas);
    // At least half a pixel within every edge.
    bool inside(Point p) const;
    // Not both beyond the same edge, so that a segment between them may cross the frame.
    bool mayShow(Point a, Point b) const;
    // The larger of the horizontal and the vertical distance, in pixels.
    double pixelsBetween(Point a, Point b) const;
    // Whether some part of the smallest rectangle holding all the points lies in the frame.
    bool boundsMayShow(std::initializer_list<Point> points) const;
    // How far p lies from the segment a-b, in pixels at the surface's render scale.
    double renderedPixelsFromSegment(Point a, Point b, Point p) const;
    // Within half a pixel of it at the render scale.
    bool nearChord(Point a, Point b, Point p) const
    {
        // Right above or below the segment, the height from it bounds the distance: a straight stretch
        // costs no more than that.
        if ((a.x <= p.x && p.x <= b.x) || (b.x <= p.x && p.x <= a.x)) {
            const double t = (p.x - a.x) / (b.x - a.x);
            if (std::fabs(p.y - (a.y + t * (b.y - a.y))) * m_renderScale <= m_unitsPerPixelY / 2)
                return true;
        }
        return !(renderedPixelsFromSegment(a, b, p) > 0.5);
    }
    double top() const { return m_top; }
    double bottom() const { return m_bottom; }
    double halfPixelX() const { return m_unitsPerPixelX / 2; }
    double halfPixelY() const { return m_unitsPerPixelY / 2; }

private:
    double m_left = 0;
    double m_right = 0;
    double m_bottom = 0;
    double m_top = 0;
    double m_unitsPerPixelX = 0;
    double m_unitsPerPixelY = 0;
    double m_renderScale = 1;
};

// The added segments of one end, from the drawn end on. Points closer than half a pixel to the last
// one drawn are held back (the bisection toward a logarithm's end crowds them); the last point is
// always drawn. The surface's current point is put back at the end, because the plotters' own
// segments and the tangent's polyline go on from where they left it.
class AddedSegments
{
public:
    AddedSegments(Surface &canvas, const Frame &frame, Point from, Rgb colour);
    void to(Point p);
    void finish();

private:
    Surface &m_canvas;
    const Frame &m_frame;
    Point m_drawn;
    std::optional<Point> m_heldBack;
    Rgb m_colour;
    double m_currentX;
    double m_currentY;
};

// A curve as the added samples see it: its value at x, whether the plotter keeps a value (the power
// and exponential families drop those beyond ±200), and the side of x (the tangent's side of 0;
// one side everywhere for the other families). A point belongs to the stretch of a drawn end when
// its value is finite and kept and it lies on the end's side.
template <typename Value, typename Kept, typename Side> struct Curve
{
    Value value;
    Kept kept;
    Side side;
};

inline constexpr auto keepAll = [](double) { return true; };
inline constexpr auto oneSide = [](double) { return true; };

// Enough halvings to bring any interval of doubles down to two neighbours.
inline constexpr int maxHalvings = 1100;
// A curve that moves less than this per halving has come to the end of its domain.
inline constexpr double settledPixels = 1.0 / 64;

// Carries the stretch whose drawn end is `end` on toward x = `toward` (the neighbouring sample, or the
// end of the domain), where the curve does not belong to the stretch: until it leaves the frame, or,
// within half a pixel of the last x where it belongs, no longer moves. The added x are canvas units
// (single precision), so every added point lies on the curve where it is drawn. Where they run out
// while the curve still falls or rises as fast as before (log x next to 0 at a large zoom), the rest
// of it lies within that last x: a vertical piece takes it on to the frame's edge.
template <typename C>
void extendStretch(Surface &canvas, const Frame &frame, Point end, double toward, const C &curve, Rgb colour)
{
    if (!frame.inside(end))
        return;
    const bool side = curve.side(end.x);
    AddedSegments added(canvas, frame, end, colour);
    Point in = end; // the last point of the stretch, inside the frame
    double out = toward; // beyond it: no value, dropped, the other side, or beyond the frame
    std::optional<double> outY; // the value at out when it belongs to the stretch (beyond the frame)
    double lastMove = std::numeric_limits<double>::infinity(); // pixels, by the last point added
    double moveBefore = lastMove;
    double rise = 0; // of the last point added
    for (int i = 0; i < maxHalvings; ++i) {
        const double width = std::fabs(out - in.x);
        const double m = Surface::toSingle(in.x + (out - in.x) / 2);
        const bool exhausted = !(std::min(in.x, out) < m && m < std::max(in.x, out));
        if (outY && (width <= frame.halfPixelX() || exhausted)) {
            added.to({ out, *outY }); // where the curve leaves the frame
            break;
        }
        if (exhausted) {
            // Still moving at least as fast as the halving before: the curve runs away there.
            if (std::isfinite(moveBefore) && lastMove >= settledPixels && lastMove >= 0.99 * moveBefore)
                added.to({ in.x, rise > 0 ? frame.top() : frame.bottom() });
            break;
        }
        if (width <= frame.halfPixelX() && lastMove < settledPixels)
            break; // the end of the domain, where the curve no longer moves
        const Point p { m, curve.value(m) };
        if (!std::isfinite(p.y) || !curve.kept(p.y) || curve.side(m) != side) {
            out = m;
            outY.reset();
        } else if (!frame.inside(p)) {
            out = m;
            outY = p.y;
        } else {
            moveBefore = lastMove;
            lastMove = frame.pixelsBetween(in, p);
            rise = p.y - in.y;
            in = p;
            added.to(p);
        }
    }
    added.finish();
}

// Whether the curve is continuous between a and b, which lie on different sides: halving the interval
// around the change of side, the jump of the value shrinks below half a pixel at a zero, while it grows
// at every halving next to an asymptote.
template <typename C> bool continuousBetween(const Frame &frame, Point a, Point b, const C &curve)
{
    const bool leftSide = curve.side(a.x);
    Point left = a;
    Point right = b;
    double jump = std::fabs(b.y - a.y);
    for (int i = 0; i < maxHalvings; ++i) {
        const double m = left.x + (right.x - left.x) / 2;
        if (m == left.x || m == right.x)
            return false;
        const Point p { m, curve.value(m) };
        if (!std::isfinite(p.y))
            return false;
        (curve.side(m) == leftSide ? left : right) = p;
        const double shrunk = std::fabs(right.y - left.y);
        if (!(shrunk < jump))
            return false;
        if (shrunk <= frame.halfPixelY())
            return true;
        jump = shrunk;
    }
    return false;
}

// A restart between a, the end of one drawn stretch, and b, the start of the next, one step further:
// one segment joins them where the curve is continuous between them (the tangent's zeros); otherwise
// each is carried on toward the other (an asymptote). A gap the frame cannot show is left alone.
template <typename C> void closeRestart(Surface &canvas, const Frame &frame, Point a, Point b, const C &curve, Rgb colour)
{
    if (!frame.mayShow(a, b) || frame.pixelsBetween(a, b) < 0.5)
        return;
    if (continuousBetween(frame, a, b, curve)) {
        AddedSegments joined(canvas, frame, a, colour);
        joined.to(b);
        joined.finish();
        return;
    }
    extendStretch(canvas, frame, a, b.x, curve, colour);
    extendStretch(canvas, frame, b, a.x, curve, colour);
}

} // namespace quelvar::sampling
