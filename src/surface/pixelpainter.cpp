#include "surface/pixelpainter.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quelvar {

namespace {

    QRgb toPixelValue(Rgb colour)
    {
        return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
    }

    // Below this radius a dot or a line could fall between pixel centres and vanish at a small ratio.
    constexpr double leastRadius = 0.7072;

} // namespace

PixelPainter::PixelPainter(QImage &image)
    : m_image(image)
    , m_ratio(image.devicePixelRatio())
{
    m_painter.begin(&m_image);
    // Aliased: crisp pixels like the classic toolkit's, and lines land on computable pixels.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Taken after begin(), which has made the image's data its own: the painter and the spans below
    // write to the same pixels.
    m_bits = m_image.bits();
    m_stride = m_image.bytesPerLine();
    m_width = m_image.width();
    m_height = m_image.height();
}

PixelPainter::~PixelPainter()
{
    m_painter.end();
}

QRectF PixelPainter::segment(const QLineF &pixels, Rgb colour, int width)
{
    if (pixels.p1() == pixels.p2())
        return dot(pixels.p1(), colour, width);
    m_lastDot.reset();
    const double offset = penCentreOffset(width);
    if (width == 1) {
        // Qt's one-pixel line, kept a whole number of device pixels wide so that grid lines come out
        // equally thick at any ratio.
        if (!m_penSet || m_penColour != colour) {
            QPen pen(QColor::fromRgb(toPixelValue(colour)));
            pen.setWidthF(std::max(1.0, std::round(m_ratio)) / m_ratio);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::RoundJoin);
            m_painter.setPen(pen);
            m_penSet = true;
            m_penColour = colour;
        }
        m_painter.drawLine(pixels.translated(offset, offset));
    } else {
        const QPointF shift(offset, offset);
        fillCapsule((pixels.p1() + shift) * m_ratio, (pixels.p2() + shift) * m_ratio, width * m_ratio / 2, colour);
    }
    const double reach = std::max<double>(width, 1 / m_ratio) / 2 + 2;
    return QRectF(pixels.p1(), pixels.p2()).normalized().adjusted(-reach, -reach, reach, reach);
}

QRectF PixelPainter::dot(QPointF pixel, Rgb colour, int width)
{
    const QPointF centre = dotCentre(pixel, width);
    if (!(m_lastDot && m_lastDot->centre == centre && m_lastDot->colour == colour && m_lastDot->width == width)) {
        fillCapsule(centre * m_ratio, centre * m_ratio, width * m_ratio / 2, colour);
        m_lastDot = Dot { centre, colour, width };
    }
    const double reach = std::max<double>(width, 1 / m_ratio) / 2 + 2;
    return QRectF(pixel, pixel).adjusted(-reach, -reach, reach, reach);
}

// The pixels of the row whose centres lie in [from, to]. The bounds are clamped to the row first, so a
// truncation does for floor and ceil.
inline void PixelPainter::fillSpan(int row, double from, double to, QRgb value)
{
    const double left = std::max(from - 0.5, -1.0);
    const double right = std::min(to - 0.5, double(m_width));
    if (right < 0 || left > right)
        return;
    const int truncated = static_cast<int>(left);
    const int first = std::max(0, truncated + (truncated < left ? 1 : 0));
    const int last = std::min(m_width - 1, static_cast<int>(right));
    if (first > last)
        return;
    auto *line = reinterpret_cast<QRgb *>(m_bits + row * m_stride);
    std::fill(line + first, line + last + 1, value);
}

// Row by row, the span of the row's pixel centres within `radius` of the segment: the union of the two
// end discs and the band between them, which is one interval because the shape is convex. A dot is the
// segment of length 0, so a dot matches the round end of a line of its width.
void PixelPainter::fillCapsule(QPointF a, QPointF b, double radius, Rgb colour)
{
    const double r2 = std::max(radius, leastRadius) * std::max(radius, leastRadius) + 1e-9;
    const double r = std::sqrt(r2);
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    // Across: |dx*ey - dy*u| <= r*|d|; along: 0 <= dx*u + dy*ey <= |d|^2; with u = x - a.x, ey = y - a.y.
    // Both bounds on u move linearly from row to row.
    const double reach = r * std::sqrt(length2);
    const double acrossSlope = dy != 0 ? dx / dy : 0;
    const double acrossHalf = dy != 0 ? reach / std::abs(dy) : 0;
    const double alongSlope = dx != 0 ? -dy / dx : 0;
    const double alongLength = dx != 0 ? length2 / dx : 0;
    const int firstRow = std::max(0, static_cast<int>(std::floor(std::min(a.y(), b.y()) - r)));
    const int lastRow = std::min(m_height - 1, static_cast<int>(std::ceil(std::max(a.y(), b.y()) + r)));
    const QRgb value = toPixelValue(colour);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (int row = firstRow; row <= lastRow; ++row) {
        const double centreY = row + 0.5;
        double from = infinity;
        double to = -infinity;
        for (const QPointF end : { a, b }) {
            const double ey = centreY - end.y();
            if (ey > r || ey < -r)
                continue;
            const double s = std::sqrt(std::max(0.0, r2 - ey * ey));
            from = std::min(from, end.x() - s);
            to = std::max(to, end.x() + s);
        }
        if (length2 > 0) {
            const double ey = centreY - a.y();
            double low = -infinity;
            double high = infinity;
            bool empty = false;
            if (dy != 0) {
                low = ey * acrossSlope - acrossHalf;
                high = ey * acrossSlope + acrossHalf;
            } else {
                empty = std::abs(dx * ey) > reach;
            }
            if (dx != 0) {
                const double v1 = ey * alongSlope;
                const double v2 = v1 + alongLength;
                low = std::max(low, std::min(v1, v2));
                high = std::min(high, std::max(v1, v2));
            } else {
                empty = empty || dy * ey < 0 || dy * ey > length2;
            }
            if (!empty && low <= high) {
                from = std::min(from, a.x() + low);
                to = std::max(to, a.x() + high);
            }
        }
        if (from <= to)
            fillSpan(row, from, to, value);
    }
}

QRectF PixelPainter::text(QPointF pixel, const QString &text, const QFont &font, Rgb colour, QSize drawingArea)
{
    m_lastDot.reset();
    const QFontMetricsF metrics(font, &m_image);
    const QRectF area(pixel, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    if (!area.intersects(QRectF(QPointF(0, 0), QSizeF(drawingArea))))
        return {};
    m_painter.setFont(font);
    m_painter.setPen(QColor::fromRgb(toPixelValue(colour)));
    m_penSet = false;
    m_painter.drawText(QPointF(pixel.x(), pixel.y() + metrics.ascent()), text);
    // Glyphs may overhang their advance a little (italics, wide strokes).
    return area.adjusted(-2, -2, 2 + metrics.maxWidth() / 2, 2);
}

} // namespace quelvar
