/*
 * Frame records a canvas's scale as ordered bounds with units per pixel and answers whether points
 * or segments may show and how many pixels apart they lie. AddedSegments draws a polyline on the
 * canvas, using its Frame to hold back steps shorter than half a pixel. The expected order is:
 * construct it at the first point, call to() for each later point, then call finish(). finish()
 * draws the step still held back and restores the current position that the constructor saved.
 */
#include "functions/curveends.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelvar::sampling {

// min and max order the bounds whichever way the scale runs. Dividing by pixels minus one (at
// least 1) spans edge pixel to edge pixel: 24 units across 401 pixels give 0.06 units per pixel.
Frame::Frame(const Surface &canvas)
    : m_left(std::min(canvas.scaleLeft(), canvas.scaleRight()))
    , m_right(std::max(canvas.scaleLeft(), canvas.scaleRight()))
    , m_bottom(std::min(canvas.scaleTop(), canvas.scaleBottom()))
    , m_top(std::max(canvas.scaleTop(), canvas.scaleBottom()))
    , m_unitsPerPixelX((m_right - m_left) / std::max(1, canvas.pixelSize().width() - 1))
    , m_unitsPerPixelY((m_top - m_bottom) / std::max(1, canvas.pixelSize().height() - 1))
    , m_renderScale(canvas.renderScale())
{
}

bool Frame::inside(Point p) const
{
    // The test is strict and sits half a pixel in from each edge, so a point on the border row is
    // not inside.
    return p.x > m_left + halfPixelX() && p.x < m_right - halfPixelX() && p.y > m_bottom + halfPixelY()
        && p.y < m_top - halfPixelY();
}

bool Frame::mayShow(Point a, Point b) const
{
    // A segment is rejected only when both ends lie beyond the same edge, so one that passes a
    // corner diagonally may still be reported as showing.
    return !((a.x < m_left && b.x < m_left) || (a.x > m_right && b.x > m_right) || (a.y < m_bottom && b.y < m_bottom)
        || (a.y > m_top && b.y > m_top));
}

double Frame::pixelsBetween(Point a, Point b) const
{
    // The result is the larger of the horizontal and vertical pixel distances, not the
    // straight-line distance.
    return std::max(std::fabs(b.x - a.x) / m_unitsPerPixelX, std::fabs(b.y - a.y) / m_unitsPerPixelY);
}

bool Frame::boundsMayShow(std::initializer_list<Point> points) const
{
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    double bottom = left;
    double top = -left;
    for (const Point p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // With no points, left stays infinite and the result is false.
    return left <= m_right && right >= m_left && bottom <= m_top && top >= m_bottom;
}

double Frame::renderedPixelsFromSegment(Point a, Point b, Point p) const
{
    const double perUnitX = m_renderScale / m_unitsPerPixelX;
    const double perUnitY = m_renderScale / m_unitsPerPixelY;
    const double dx = (b.x - a.x) * perUnitX;
    const double dy = (b.y - a.y) * perUnitY;
    const double px = (p.x - a.x) * perUnitX;
    const double py = (p.y - a.y) * perUnitY;
    // Scaled down first, so that values far beyond the frame do not overflow when squared.
    const double size = std::max({ std::fabs(dx), std::fabs(dy), std::fabs(px), std::fabs(py) });
    // This also catches NaN, since NaN > 0 is false.
    if (!(size > 0))
        return 0;
    const double ux = dx / size;
    const double uy = dy / size;
    const double vx = px / size;
    const double vy = py / size;
    const double length2 = ux * ux + uy * uy;
    // Clamping t makes a point beyond either end measure to the nearer end; when a equals b,
    // length2 is 0 and the distance is to a.
    const double t = length2 > 0 ? std::clamp((vx * ux + vy * uy) / length2, 0.0, 1.0) : 0.0;
    const double ex = vx - t * ux;
    const double ey = vy - t * uy;
    return std::sqrt(ex * ex + ey * ey) * size;
}

AddedSegments::AddedSegments(Surface &canvas, const Frame &frame, Point from, Rgb colour)
    : m_canvas(canvas)
    , m_frame(frame)
    , m_drawn(from)
    , m_colour(colour)
    , m_currentX(canvas.currentX())
    , m_currentY(canvas.currentY())
{
}

void AddedSegments::to(Point p)
{
    // m_drawn does not move, so short steps add up until one reaches half a pixel from the last
    // drawn point; only the latest held point is kept.
    if (m_frame.pixelsBetween(m_drawn, p) < 0.5) {
        m_heldBack = p;
        return;
    }
    m_canvas.line(m_drawn.x, m_drawn.y, p.x, p.y, m_colour);
    m_drawn = p;
    m_heldBack.reset();
}

void AddedSegments::finish()
{
    if (m_heldBack)
        m_canvas.line(m_drawn.x, m_drawn.y, m_heldBack->x, m_heldBack->y, m_colour);
    m_heldBack.reset();
    // The current position saved at construction is put back, so adding segments leaves it as it
    // was.
    m_canvas.setCurrentX(m_currentX);
    m_canvas.setCurrentY(m_currentY);
}

} // namespace quelvar::sampling
