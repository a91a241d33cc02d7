/*
 * Turns a PictureRecord into pixels in two ways. replayRecord, renderRecord and replayRecordWithin
 * replay the shown entries through one PixelPainter for exact, aliased pixels. replayRecordWithin
 * redraws only a device rectangle, in a reusable scratch image, and skips entries whose padded
 * area from entryArea misses it. paintRecord instead draws the same entries anti-aliased through
 * any QPainter scaled onto a target. In every path, record.end() and firstShown() choose the
 * entries to draw, and the first of them supplies the background colour.
 */
#include "surface/recordrender.h"

#include "surface/pixelpainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace quelvar {

namespace {

    // Centred where the picture's pixels of the dot are.
    void addDot(QPainterPath &dots, QPointF pixel, int width)
    {
        // The radius is in logical pixels; dotCentre places the centre where the picture's dot
        // pixels lie, not at the raw point.
        const double radius = width / 2.0;
        dots.addEllipse(dotCentre(pixel, width), radius, radius);
    }

    void paintLines(QPainter &painter, const CanvasMapping &mapping, std::span<const PictureRecord::Point> points,
        Rgb colour, int width)
    {
        QPainterPath path;
        QPainterPath dots;
        // The same pen offset that PixelPainter::segment adds, so the vector strokes line up with
        // the replayed pixels.
        const QPointF shift(penCentreOffset(width), penCentreOffset(width));
        for (std::size_t i = 1; i < points.size(); ++i) {
            const std::optional<QLineF> visible
                = mapping.visibleSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, width);
            if (!visible)
                continue;
            // A segment cut down to one point becomes a dot, as PixelPainter::segment does with
            // it.
            if (visible->p1() == visible->p2()) {
                addDot(dots, visible->p1(), width);
                continue;
            }
            // A new subpath starts only where the run breaks, so consecutive segments share one
            // round join instead of two overlapping caps.
            if (path.elementCount() == 0 || path.currentPosition() != visible->p1() + shift)
                path.moveTo(visible->p1() + shift);
            path.lineTo(visible->p2() + shift);
        }
        if (path.elementCount() > 0) {
            // Square caps at width 1 and round ones from width 2, following the rule of the pixel
            // painter's segments.
            painter.setPen(
                QPen(toColor(colour), width, Qt::SolidLine, width > 1 ? Qt::RoundCap : Qt::SquareCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
        // All of the entry's dots are filled at once, after its lines.
        if (dots.elementCount() > 0)
            painter.fillPath(dots, toColor(colour));
    }

    void paintDots(QPainter &painter, const CanvasMapping &mapping, std::span<const PictureRecord::Point> points,
        Rgb colour, int width)
    {
        QPainterPath dots;
        for (const PictureRecord::Point &point : points) {
            const QPointF pixel = mapping.toPixel(point.x, point.y);
            if (mapping.dotVisible(pixel, width))
                addDot(dots, pixel, width);
        }
        if (dots.elementCount() > 0)
            painter.fillPath(dots, toColor(colour));
    }

} // namespace

namespace {

    // Draws one entry onto the pixel painter in the mapping stored with it; a Clear adds nothing,
    // because the caller has already filled the background.
    void replayEntry(PixelPainter &pen, const PictureRecord &record, std::size_t index, PictureRecord::Position shown)
    {
        const PictureRecord::Entry &entry = record.entry(index);
        const CanvasMapping mapping = PictureRecord::mappingOf(entry, record.logicalSize());
        const std::span<const PictureRecord::Point> points = record.pointsOf(index, shown);
        switch (entry.kind) {
        case PictureRecord::Kind::Lines:
            for (std::size_t j = 1; j < points.size(); ++j) {
                const std::optional<QLineF> visible
                    = mapping.visibleSegment(points[j - 1].x, points[j - 1].y, points[j].x, points[j].y, entry.width);
                if (visible)
                    pen.segment(*visible, entry.colour, entry.width);
            }
            break;
        case PictureRecord::Kind::Dots: {
            std::vector<QPointF> pixels;
            pixels.reserve(points.size());
            for (const PictureRecord::Point &point : points) {
                const QPointF pixel = mapping.toPixel(point.x, point.y);
                if (mapping.dotVisible(pixel, entry.width))
                    pixels.push_back(pixel);
            }
            // One call for the whole entry lets dots() merge overlapping row spans and skip
            // repeated centres across all of its points.
            pen.dots(pixels, entry.colour, entry.width);
            break;
        }
        case PictureRecord::Kind::Text:
            // The text's anchor is its first point, and it is tested against the whole logical
            // canvas.
            pen.text(mapping.toPixel(points[0].x, points[0].y), record.textOf(entry).text, record.textOf(entry).font,
                entry.colour, record.logicalSize());
            break;
        case PictureRecord::Kind::Clear:
            break; // only ever the first entry shown
        }
    }

} // namespace

void replayRecord(const PictureRecord &record, QImage &picture)
{
    const PictureRecord::Position shown = record.end();
    const std::size_t first = record.firstShown(shown);
    // The background is filled before the PixelPainter exists, because its constructor takes the
    // image's bits.
    picture.fill(toColor(record.entry(first).colour));
    PixelPainter pen(picture);
    // Starts after the first shown entry, whose only part is the background colour.
    for (std::size_t i = first + 1; i < shown.entries; ++i)
        replayEntry(pen, record, i, shown);
}

// Padded bounding box, in logical pixels, of an entry's points at position `at`, clipped to the
// canvas.
QRectF entryArea(const PictureRecord &record, std::size_t index, PictureRecord::Position at)
{
    const QRectF whole(QPointF(0, 0), QSizeF(record.logicalSize()));
    const PictureRecord::Entry &entry = record.entry(index);
    // A text's extent is known only once it is drawn on a picture.
    if (entry.kind != PictureRecord::Kind::Lines && entry.kind != PictureRecord::Kind::Dots)
        return whole;
    const CanvasMapping mapping = PictureRecord::mappingOf(entry, record.logicalSize());
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    for (const PictureRecord::Point &point : record.pointsOf(index, at)) {
        const QPointF pixel = mapping.toPixel(point.x, point.y);
        left = std::min(left, pixel.x());
        right = std::max(right, pixel.x());
        top = std::min(top, pixel.y());
        bottom = std::max(bottom, pixel.y());
    }
    // Still at the infinite starting values only when the entry has no points.
    if (left > right)
        return {};
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return whole;
    // As far as a pen's round end, a dot's offset centre or a thin line's square cap can reach at any ratio.
    const double reach = std::max(entry.width, 2) / 2.0 + 2;
    return QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-reach, -reach, reach, reach) & whole;
}

void replayRecordWithin(const PictureRecord &record, QImage &picture, const QRect &devicePixels, QImage &scratch)
{
    const QRect area = devicePixels & picture.rect();
    if (area.isEmpty())
        return;
    // The scratch image is reused across calls; it is reallocated only when its size or format
    // differ from the picture's.
    if (scratch.size() != picture.size() || scratch.format() != picture.format())
        scratch = QImage(picture.size(), picture.format());
    scratch.setDevicePixelRatio(picture.devicePixelRatio());
    const PictureRecord::Position shown = record.end();
    const std::size_t first = record.firstShown(shown);
    const QRgb background = toColor(record.entry(first).colour).rgb();
    for (int row = area.top(); row <= area.bottom(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(scratch.scanLine(row));
        std::fill(line + area.left(), line + area.right() + 1, background);
    }
    const double ratio = picture.devicePixelRatio();
    // The device rectangle in logical pixels: device columns 10 to 19 at ratio 2 give x from 5 to
    // 10.
    const QRectF logical(QPointF(area.left() / ratio, area.top() / ratio),
        QPointF((area.right() + 1) / ratio, (area.bottom() + 1) / ratio));
    {
        // Scoped so the painter ends before the copy reads the scratch image; only the area's rows
        // are copied back.
        PixelPainter pen(scratch);
        for (std::size_t i = first + 1; i < shown.entries; ++i)
            if (entryArea(record, i, shown).intersects(logical))
                replayEntry(pen, record, i, shown);
    }
    // Four bytes a pixel, as in the 32-bit formats the pixel painter takes.
    const std::size_t rowBytes = std::size_t(area.width()) * sizeof(QRgb);
    for (int row = area.top(); row <= area.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb *>(picture.scanLine(row)) + area.left(),
            reinterpret_cast<const QRgb *>(scratch.constScanLine(row)) + area.left(), rowBytes);
}

QImage renderRecord(const PictureRecord &record, double ratio)
{
    // The logical size is scaled to device pixels, and the ratio is set so the mapping still works
    // in logical pixels.
    QImage picture(record.logicalSize() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    replayRecord(record, picture);
    return picture;
}

// Unlike a replay, this draws the first shown entry too, so a Clear paints the background through
// the painter.
void paintRecord(const PictureRecord &record, QPainter &painter, const QRectF &target)
{
    const QSize size = record.logicalSize();
    const QRectF canvas(QPointF(0, 0), QSizeF(size));
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    painter.setClipRect(canvas, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Text is measured and sized in the canvas's logical pixels whatever resolution the device has.
    const QImage reference(1, 1, QImage::Format_RGB32);
    // Point sizes are scaled by the reference image's DPI over the device's, so 96 against 72
    // enlarges them by 96/72.
    const double fontScale = static_cast<double>(reference.logicalDpiY()) / painter.device()->logicalDpiY();

    const PictureRecord::Position shown = record.end();
    for (std::size_t i = record.firstShown(shown); i < shown.entries; ++i) {
        const PictureRecord::Entry &entry = record.entry(i);
        const CanvasMapping mapping = PictureRecord::mappingOf(entry, size);
        const std::span<const PictureRecord::Point> points = record.pointsOf(i, shown);
        switch (entry.kind) {
        case PictureRecord::Kind::Clear:
            painter.fillRect(canvas, toColor(entry.colour));
            break;
        case PictureRecord::Kind::Lines:
            paintLines(painter, mapping, points, entry.colour, entry.width);
            break;
        case PictureRecord::Kind::Dots:
            paintDots(painter, mapping, points, entry.colour, entry.width);
            break;
        case PictureRecord::Kind::Text: {
            const PictureRecord::TextItem &item = record.textOf(entry);
            const QPointF pixel = mapping.toPixel(points[0].x, points[0].y);
            // The ascent is measured on the reference image, so the baseline sits where a replay
            // puts it.
            const QFontMetricsF metrics(item.font, &reference);
            QFont font = item.font;
            // Fonts without a point size are left unscaled.
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * fontScale);
            painter.setFont(font);
            painter.setPen(toColor(entry.colour));
            painter.drawText(QPointF(pixel.x(), pixel.y() + metrics.ascent()), item.text);
            break;
        }
        }
    }
    painter.restore();
}

QRectF fittedRect(QSizeF canvas, const QRectF &area)
{
    // The largest canvas-shaped size that fits, centred: an 800×600 canvas in a 400×400 area
    // becomes 400×300, 50 pixels below the area's top.
    const QSizeF size = canvas.scaled(area.size(), Qt::KeepAspectRatio);
    return { area.center() - QPointF(size.width() / 2, size.height() / 2), size };
}

} // namespace quelvar
