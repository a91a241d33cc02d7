#include "functions/curveends.h"

#include <algorithm>

namespace quelvar::sampling {

Frame::Frame(const Surface &canvas)
    : m_left(std::min(canvas.scaleLeft(), canvas.scaleRight()))
    , m_right(std::max(canvas.scaleLeft(), canvas.scaleRight()))
    , m_bottom(std::min(canvas.scaleTop(), canvas.scaleBottom()))
    , m_top(std::max(canvas.scaleTop(), canvas.scaleBottom()))
    , m_unitsPerPixelX((m_right - m_left) / std::max(1, canvas.pixelSize().width() - 1))
    , m_unitsPerPixelY((m_top - m_bottom) / std::max(1, canvas.pixelSize().height() - 1))
{
}

bool Frame::inside(Point p) const
{
    return p.x > m_left + halfPixelX() && p.x < m_right - halfPixelX() && p.y > m_bottom + halfPixelY()
        && p.y < m_top - halfPixelY();
}

bool Frame::mayShow(Point a, Point b) const
{
    return !((a.x < m_left && b.x < m_left) || (a.x > m_right && b.x > m_right) || (a.y < m_bottom && b.y < m_bottom)
        || (a.y > m_top && b.y > m_top));
}

double Frame::pixelsBetween(Point a, Point b) const
{
    return std::max(std::fabs(b.x - a.x) / m_unitsPerPixelX, std::fabs(b.y - a.y) / m_unitsPerPixelY);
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
    m_canvas.setCurrentX(m_currentX);
    m_canvas.setCurrentY(m_currentY);
}

} // namespace quelvar::sampling
