#include "surface/pixelpainter.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

namespace quelvar {

namespace {

    QRgb toPixelValue(Rgb colour)
    {
        return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
    }

    // Below this radius a dot or a line could fall between pixel centres and vanish at a small ratio.
    constexpr double leastRadius = 0.7072;

    // The pixels of a row `width` long whose centres lie in [from, to]. The bounds are clamped to the row
    // first, so a truncation does for floor and ceil. Free of the painter, so that a caller's loop keeps
    // the row's address and width in registers: the pixel stores might alias the painter's members.
    inline void fillRowSpan(QRgb *line, int width, double from, double to, QRgb value)
    {
        const double left = std::max(from - 0.5, -1.0);
        const double right = std::min(to - 0.5, double(width));
        if (right < 0 || left > right)
            return;
        const int truncated = static_cast<int>(left);
        const int first = std::max(0, truncated + (truncated < left ? 1 : 0));
        const int last = std::min(width - 1, static_cast<int>(right));
        if (first > last)
            return;
        QRgb *pixel = line + first;
        const int count = last - first + 1;
        // A curve's spans are mostly a few pixels long, too short for the vectorised fill to pay its way;
        // a thin line's at the usual ratios are two.
        if (count == 2) {
            pixel[0] = value;
            pixel[1] = value;
            return;
        }
        if (count > 4) {
            std::fill(pixel, pixel + count, value);
            return;
        }
        pixel[0] = value;
        if (count > 1)
            pixel[1] = value;
        if (count > 2)
            pixel[2] = value;
        if (count > 3)
            pixel[3] = value;
    }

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
    const double thinWidth = std::max(1.0, std::round(m_ratio));
    if (width == 1 && thinWidth > 1) {
        // As Qt's stroke of the line below would fill it (pixel centres inside the square-ended
        // rectangle), without the cost of a stroke for each of a curve's thousands of segments.
        const QPointF shift(offset, offset);
        fillCapsule((pixels.p1() + shift) * m_ratio, (pixels.p2() + shift) * m_ratio, thinWidth / 2, colour, true);
    } else if (width == 1) {
        // Qt's one-pixel line, kept a whole number of device pixels wide so that grid lines come out
        // equally thick at any ratio.
        if (!m_penSet || m_penColour != colour) {
            QPen pen(QColor::fromRgb(toPixelValue(colour)));
            pen.setWidthF(thinWidth / m_ratio);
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
    dots({ &pixel, 1 }, colour, width);
    const double reach = std::max<double>(width, 1 / m_ratio) / 2 + 2;
    return QRectF(pixel, pixel).adjusted(-reach, -reach, reach, reach);
}

void PixelPainter::dots(std::span<const QPointF> pixels, Rgb colour, int width)
{
    if (pixels.empty())
        return;
    const double radius = width * m_ratio / 2;
    const QRgb value = toPixelValue(colour);
    if (m_discRadius != radius) {
        m_discRows.assign(discRowSlots, DiscRows {});
        m_discRadius = radius;
    }
    m_pendingSpans.resize(static_cast<std::size_t>(m_height));
    int pendingFrom = m_height;
    int pendingTo = -1;
    // Kept in registers: the pixel and span stores below might alias the painter's members.
    const double ratio = m_ratio;
    PendingSpan *const pendingSpans = m_pendingSpans.data();
    DiscRows *const discRowTable = m_discRows.data();
    uchar *const bits = m_bits;
    const qsizetype stride = m_stride;
    const int imageWidth = m_width;
    const auto fill = [&](int row, double from, double to) {
        fillRowSpan(reinterpret_cast<QRgb *>(bits + row * stride), imageWidth, from, to, value);
    };
    // The last centre drawn, while it is of this pen.
    bool haveLast = m_lastDot && m_lastDot->colour == colour && m_lastDot->width == width;
    QPointF last = haveLast ? m_lastDot->centre : QPointF();
    for (const QPointF &pixel : pixels) {
        const QPointF centre = visibleDotCentre(pixel, width);
        // Exactly: centres are whole pixels plus the pen's offset, and QPointF's fuzzy == took a tenth
        // of a redraw of expression runs.
        if (haveLast && centre.x() == last.x() && centre.y() == last.y())
            continue;
        last = centre;
        haveLast = true;
        const QPointF device = centre * ratio;
        // A curve's dots come back to the same rows over and over: their spans' half-widths are kept.
        DiscRows &rows = discRowTable[static_cast<std::size_t>(static_cast<long long>(centre.y())) % discRowSlots];
        if (rows.centreY != device.y() && !discRows(device.y(), radius, rows)) {
            fillDisc(device, radius, value);
            continue;
        }
        // Neighbouring dots cover much the same pixels. A row's spans that overlap are joined and their
        // pixels found and written once: the pixel centres within overlapping intervals are those
        // within the interval they span. All are of one colour, so the order of the writes is free.
        for (int i = 0; i < rows.count; ++i) {
            const double from = device.x() - rows.half[i];
            const double to = device.x() + rows.half[i];
            const int row = rows.firstRow + i;
            PendingSpan &pending = pendingSpans[static_cast<std::size_t>(row)];
            if (pending.from > pending.to) {
                pendingFrom = std::min(pendingFrom, row);
                pendingTo = std::max(pendingTo, row);
                pending = { from, to };
            } else if (from <= pending.to && pending.from <= to) {
                pending = { std::min(from, pending.from), std::max(to, pending.to) };
            } else {
                fill(row, pending.from, pending.to);
                pending = { from, to };
            }
        }
    }
    for (int row = pendingFrom; row <= pendingTo; ++row) {
        PendingSpan &pending = pendingSpans[static_cast<std::size_t>(row)];
        if (pending.from <= pending.to)
            fill(row, pending.from, pending.to);
        pending = {};
    }
    m_lastDot = Dot { last, colour, width };
}

// The rows of a disc centred at height y and the half-width of its span on each, as fillDisc finds them.
bool PixelPainter::discRows(double y, double radius, DiscRows &rows) const
{
    const double r2 = std::max(radius, leastRadius) * std::max(radius, leastRadius) + 1e-9;
    const double r = std::sqrt(r2);
    const int firstRow = std::max(0, static_cast<int>(std::floor(y - r)));
    const int lastRow = std::min(m_height - 1, static_cast<int>(std::ceil(y + r)));
    rows.centreY = std::numeric_limits<double>::quiet_NaN();
    rows.count = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        const double ey = row + 0.5 - y;
        if (ey > r || ey < -r) {
            if (rows.count > 0)
                break;
            continue;
        }
        if (rows.count == 0)
            rows.firstRow = row;
        if (rows.count == int(rows.half.size()))
            return false;
        rows.half[std::size_t(rows.count++)] = std::sqrt(std::max(0.0, r2 - ey * ey));
    }
    rows.centreY = y;
    return true;
}

void PixelPainter::fillDisc(QPointF centre, double radius, QRgb value)
{
    const double r2 = std::max(radius, leastRadius) * std::max(radius, leastRadius) + 1e-9;
    const double r = std::sqrt(r2);
    const int firstRow = std::max(0, static_cast<int>(std::floor(centre.y() - r)));
    const int lastRow = std::min(m_height - 1, static_cast<int>(std::ceil(centre.y() + r)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const double ey = row + 0.5 - centre.y();
        if (ey > r || ey < -r)
            continue;
        const double s = std::sqrt(std::max(0.0, r2 - ey * ey));
        fillSpan(row, centre.x() - s, centre.x() + s, value);
    }
}

inline void PixelPainter::fillSpan(int row, double from, double to, QRgb value)
{
    fillRowSpan(reinterpret_cast<QRgb *>(m_bits + row * m_stride), m_width, from, to, value);
}

// Row by row, the span of the row's pixel centres within `radius` of the segment: the union of the two
// end discs and the band between them, which is one interval because the shape is convex. A dot is the
// segment of length 0, so a dot matches the round end of a line of its width.
void PixelPainter::fillCapsule(QPointF a, QPointF b, double radius, Rgb colour, bool squareEnds)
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
    // Along the segment, from -past to length2 + past (in units of |d|²/|d|).
    const double past = squareEnds ? reach : 0;
    const double alongStart = dx != 0 ? -past / dx : 0;
    const double alongLength = dx != 0 ? (length2 + 2 * past) / dx : 0;
    const QRgb value = toPixelValue(colour);
    if (squareEnds && dx != 0 && dy != 0) {
        // A slanted rectangle, the bulk of a thin curve: the same bounds as below without their
        // branches, over the rows its corners span. A row outside them would find its span empty.
        const double cornerReach = r * (std::abs(dx) + std::abs(dy)) / std::sqrt(length2);
        const int top = std::max(0, static_cast<int>(std::floor(std::min(a.y(), b.y()) - cornerReach - 0.5)));
        const int bottom =
            std::min(m_height - 1, static_cast<int>(std::ceil(std::max(a.y(), b.y()) + cornerReach - 0.5)));
        uchar *const bits = m_bits;
        const qsizetype stride = m_stride;
        const int width = m_width;
        const double ax = a.x();
        const double ay = a.y();
        // The direction is fixed for the whole loop, not chosen on every row.
        const auto fillRows = [&](auto rightward) {
            // Row centres are counted in doubles, exactly: whole numbers and halves are.
            double centre = top + 0.5;
            for (int row = top; row <= bottom; ++row, centre += 1) {
                const double ey = centre - ay;
                const double v1 = ey * alongSlope + alongStart;
                const double v2 = v1 + alongLength;
                const double low = std::max(ey * acrossSlope - acrossHalf, rightward ? v1 : v2);
                const double high = std::min(ey * acrossSlope + acrossHalf, rightward ? v2 : v1);
                if (low <= high)
                    fillRowSpan(reinterpret_cast<QRgb *>(bits + row * stride), width, ax + low, ax + high, value);
            }
        };
        if (dx > 0)
            fillRows(std::true_type {});
        else
            fillRows(std::false_type {});
        return;
    }
    // A square end reaches √2·r past the end point at most, diagonally.
    const double extent = squareEnds ? r * std::sqrt(2.0) : r;
    const int firstRow = std::max(0, static_cast<int>(std::floor(std::min(a.y(), b.y()) - extent)));
    const int lastRow = std::min(m_height - 1, static_cast<int>(std::ceil(std::max(a.y(), b.y()) + extent)));
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (int row = firstRow; row <= lastRow; ++row) {
        const double centreY = row + 0.5;
        double from = infinity;
        double to = -infinity;
        for (const QPointF end : { a, b }) {
            if (squareEnds)
                break;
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
                const double v1 = ey * alongSlope + alongStart;
                const double v2 = v1 + alongLength;
                low = std::max(low, std::min(v1, v2));
                high = std::min(high, std::max(v1, v2));
            } else {
                empty = empty || dy * ey < -past || dy * ey > length2 + past;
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
