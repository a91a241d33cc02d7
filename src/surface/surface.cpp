#include "surface/surface.h"

#include <QFontMetricsF>
#include <cmath>
#include <limits>

namespace quelvar {

Surface::Surface(QSize pixelSize)
    : m_pixelSize(pixelSize)
{
}

double Surface::toSingle(double v)
{
    constexpr double maxSingle = std::numeric_limits<float>::max();
    if (std::isnan(v))
        return v;
    // Beyond the single range the narrowing itself would be undefined; such values count as infinite.
    if (v > maxSingle)
        return std::numeric_limits<double>::infinity();
    if (v < -maxSingle)
        return -std::numeric_limits<double>::infinity();
    return static_cast<double>(static_cast<float>(v));
}

bool Surface::drawable(double v)
{
    return std::isfinite(v);
}

void Surface::scale(double x1, double y1, double x2, double y2)
{
    m_left = toSingle(x1);
    m_top = toSingle(y1);
    m_right = toSingle(x2);
    m_bottom = toSingle(y2);
}

QPointF Surface::toPixel(double x, double y) const
{
    const double w = std::max(1, m_pixelSize.width() - 1);
    const double h = std::max(1, m_pixelSize.height() - 1);
    return { (x - m_left) / (m_right - m_left) * w, (y - m_top) / (m_bottom - m_top) * h };
}

QPointF Surface::toUnits(QPointF pixel) const
{
    const double w = std::max(1, m_pixelSize.width() - 1);
    const double h = std::max(1, m_pixelSize.height() - 1);
    return { toSingle(m_left + pixel.x() / w * (m_right - m_left)),
             toSingle(m_top + pixel.y() / h * (m_bottom - m_top)) };
}

void Surface::line(double x1, double y1, double x2, double y2, Rgb colour)
{
    x1 = toSingle(x1);
    y1 = toSingle(y1);
    x2 = toSingle(x2);
    y2 = toSingle(y2);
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
    ++m_clearCount;
    clearTo(colour);
}

QString Surface::numberItem(double value)
{
    const QString text = QString::fromStdString(NumberText(value));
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
    if (drawable(m_currentX) && drawable(m_currentY) && !text.isEmpty())
        drawText(m_currentX, m_currentY, text, m_font, m_foreColor);
    const QSizeF size = textSize(text, m_font);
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
