/*
 * Draws in canvas units by narrowing every coordinate to single precision and passing only finite
 * shapes to the realisation's protected hooks. The current position moves even when a shape is
 * dropped, so later lineTo() and print() calls start from it. Each erase raises the clear counter
 * before calling clearTo(). print() draws at the current position, then moves it by the text's
 * pixel size, converted to units with the same span-over-(pixels − 1) step that the mapping uses.
 */
#include "surface/surface.h"

#include <QFontMetricsF>
#include <cmath>
#include <limits>

namespace quelvar {

Surface::Surface(QSize pixelSize)
    : m_pixelSize(pixelSize)
{
}

// Only the four corners change; the current position, width and colours stay as they were.
void Surface::scale(double x1, double y1, double x2, double y2)
{
    m_left = toSingle(x1);
    m_top = toSingle(y1);
    m_right = toSingle(x2);
    m_bottom = toSingle(y2);
}

QPointF Surface::toUnits(QPointF pixel) const
{
    // The mapping works in doubles, so the result is narrowed to match the coordinates the drawing
    // calls store.
    const QPointF units = mapping().toUnits(pixel);
    return { toSingle(units.x()), toSingle(units.y()) };
}

void Surface::line(double x1, double y1, double x2, double y2, Rgb colour)
{
    x1 = toSingle(x1);
    y1 = toSingle(y1);
    x2 = toSingle(x2);
    y2 = toSingle(y2);
    // Example: y2 = 1e39 lies beyond the float range, so it becomes infinity and no segment is
    // drawn. The position still becomes infinite, so a following lineTo() is dropped too until the
    // position is set again.
    if (drawable(x1) && drawable(y1) && drawable(x2) && drawable(y2))
        drawSegment(x1, y1, x2, y2, colour, m_drawWidth);
    m_currentX = x2;
    m_currentY = y2;
}

void Surface::lineTo(double x2, double y2, Rgb colour)
{
    line(m_currentX, m_currentY, x2, y2, colour);
}

void Surface::pset(double x, double y, Rgb colour)
{
    x = toSingle(x);
    y = toSingle(y);
    if (drawable(x) && drawable(y))
        drawDot(x, y, colour, m_drawWidth);
    m_currentX = x;
    m_currentY = y;
}

void Surface::psetMany(std::span<const QPointF> points, Rgb colour)
{
    // Returning here means back() is never read on an empty span, and the position stays where it
    // was.
    if (points.empty())
        return;
    // clear() keeps the vector's capacity, so repeated runs reuse the same storage.
    m_narrowed.clear();
    for (const QPointF &p : points) {
        const double x = toSingle(p.x());
        const double y = toSingle(p.y());
        if (drawable(x) && drawable(y))
            m_narrowed.emplace_back(x, y);
    }
    // Called even when every point was dropped, in which case the list is empty.
    drawDots(m_narrowed, colour, m_drawWidth);
    // As with pset(), the position follows the last point given, even if that point was not
    // drawable.
    m_currentX = toSingle(points.back().x());
    m_currentY = toSingle(points.back().y());
}

void Surface::cls()
{
    ++m_clearCount;
    clearTo(m_backColor);
    m_currentX = 0;
    m_currentY = 0;
}

void Surface::setBackColor(Rgb colour)
{
    m_backColor = colour;
    // Counts as an erase like cls(), but the current position is left where it was.
    ++m_clearCount;
    clearTo(colour);
}

QString Surface::numberItem(double value)
{
    const QString text = QString::fromStdString(NumberText(value));
    // A text starting with '-' gets only a trailing blank; any other text also gets a leading
    // blank in the sign place, so "3" becomes " 3 ".
    return text.startsWith(u'-') ? text + u' ' : u' ' + text + u' ';
}

void Surface::printNumber(double value, bool continueLine)
{
    print(numberItem(value), continueLine);
}

QSizeF Surface::textSize(const QString &text, const QFont &font) const
{
    const QFontMetricsF metrics(font);
    return { metrics.horizontalAdvance(text), metrics.height() };
}

void Surface::print(const QString &text, bool continueLine)
{
    // An empty text draws nothing, but the position still advances: by zero across, or by one line
    // height down.
    if (drawable(m_currentX) && drawable(m_currentY) && !text.isEmpty())
        drawText(m_currentX, m_currentY, text, m_font, m_foreColor);
    const QSizeF size = textSize(text, m_font);
    // Units per pixel over W-1 steps, and max() keeps a 1-pixel or empty area from dividing by
    // zero. Example: a scale of 0..10 across 201 pixels gives 0.05, so a 40-pixel text moves x by
    // 2. When top exceeds bottom (y upward), the y step is negative, so a new line moves down.
    const double unitsPerPixelX = (m_right - m_left) / std::max(1, m_pixelSize.width() - 1);
    const double unitsPerPixelY = (m_bottom - m_top) / std::max(1, m_pixelSize.height() - 1);
    if (continueLine) {
        m_currentX = toSingle(m_currentX + size.width() * unitsPerPixelX);
    } else {
        m_currentX = m_left;
        m_currentY = toSingle(m_currentY + size.height() * unitsPerPixelY);
    }
}

} // namespace quelvar
