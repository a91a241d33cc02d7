#include "surface/imagesurface.h"

#include <QFontMetricsF>
#include <QPen>
#include <cmath>
#include <cstdlib>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace quelvar {

namespace {

    QColor toColor(Rgb colour)
    {
        return { redOf(colour), greenOf(colour), blueOf(colour) };
    }

    // Pixel coordinate p names the pixel p, and the painter samples pixel centres: odd widths are centred
    // on the pixel's centre, even ones on its lower-right corner (one more pixel right and below, as Qt
    // does for one-pixel pens).
    double centreOffset(int width)
    {
        return width % 2 == 1 ? 0.5 : 1.0;
    }

    // a*d - b*c with one rounding in all (Kahan): the cancellation between two huge products is where the
    // position of a line with two far end points lives.
    double crossDifference(double a, double d, double b, double c)
    {
        const double bc = b * c;
        const double error = std::fma(-b, c, bc);
        return std::fma(a, d, -bc) + error;
    }

    // The picture is filled whole at once. Asked for in large pages, the kernel maps it in a couple of
    // faults instead of some six hundred, a noticeable share of the program's start-up.
    QImage allocatePicture(QSize size)
    {
#ifdef __linux__
        constexpr std::size_t largePage = std::size_t(2) << 20;
        const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
        const std::size_t bytes
            = (std::size_t(bytesPerLine) * std::size_t(size.height()) + largePage - 1) / largePage * largePage;
        if (size.isValid() && bytes > 0) {
            if (void *data = std::aligned_alloc(largePage, bytes)) {
                madvise(data, bytes, MADV_HUGEPAGE);
                return QImage(static_cast<uchar *>(data), size.width(), size.height(), bytesPerLine,
                              QImage::Format_RGB32, [](void *memory) { std::free(memory); }, data);
            }
        }
#endif
        return QImage(size, QImage::Format_RGB32);
    }

} // namespace

ImageSurface::ImageSurface(QSize logicalSize, double devicePixelRatio)
    : Surface(logicalSize)
    , m_image(allocatePicture(logicalSize * devicePixelRatio))
{
    m_image.setDevicePixelRatio(devicePixelRatio);
    m_image.fill(toColor(backColor()));
}

ImageSurface::~ImageSurface()
{
    endPainter();
}

const QImage &ImageSurface::image() const
{
    endPainter();
    return m_image;
}

const QImage &ImageSurface::transientLayer() const
{
    endPainter();
    return m_transient;
}

void ImageSurface::endPainter() const
{
    if (m_painter.isActive())
        m_painter.end();
    m_target = Target::None;
}

QPainter &ImageSurface::painterOn(Target target)
{
    if (m_target != target) {
        endPainter();
        // The transient layer is made at its first use: most runs never draw on it, and filling a
        // picture-sized image is a noticeable part of the start-up.
        if (target == Target::Transient && m_transient.isNull()) {
            m_transient = QImage(m_image.size(), QImage::Format_ARGB32_Premultiplied);
            m_transient.setDevicePixelRatio(m_image.devicePixelRatio());
            m_transient.fill(Qt::transparent);
        }
        m_painter.begin(target == Target::Persistent ? &m_image : &m_transient);
        // Aliased: crisp pixels like the classic toolkit's, and lines land on computable pixels.
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_target = target;
        m_penSet = false;
    }
    return m_painter;
}

QPainter &ImageSurface::painterForDrawing()
{
    if (!autoRedraw())
        return painterOn(Target::Transient);
    dropTransient();
    return painterOn(Target::Persistent);
}

void ImageSurface::dropTransient()
{
    if (!m_transientUsed)
        return;
    if (m_target == Target::Transient)
        endPainter();
    m_transient.fill(Qt::transparent);
    const QRect bounds = m_transientBounds;
    m_transientUsed = false;
    m_transientBounds = {};
    noteDrawn(bounds);
}

QRect ImageSurface::takeDirtyRect()
{
    return std::exchange(m_dirty, QRect());
}

void ImageSurface::noteDrawn(const QRectF &area)
{
    const QRect touched = (area & QRectF(QPointF(0, 0), QSizeF(pixelSize()))).toAlignedRect();
    if (touched.isEmpty())
        return;
    if (m_target == Target::Transient) {
        m_transientUsed = true;
        m_transientBounds |= touched;
    }
    const bool first = m_dirty.isEmpty();
    m_dirty |= touched;
    if (first && m_changed)
        m_changed();
}

void ImageSurface::setPen(Rgb colour, int width)
{
    if (m_penSet && m_penColour == colour && m_penWidth == width)
        return;
    QPen pen(toColor(colour));
    pen.setWidth(width);
    // Width 1 keeps both end pixels; wider lines get round ends and joints, like the classic pens.
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter.setPen(pen);
    m_penSet = true;
    m_penColour = colour;
    m_penWidth = width;
}

std::optional<QLineF> ImageSurface::clipSegment(
    QPointF a, QPointF b, double xMin, double yMin, double xMax, double yMax)
{
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
        return std::nullopt;
    // The line as dy*x - dx*y + cross = 0, always from the original end points: a crossing computed from
    // an end point at 1e30 by p + t*d would lose every digit that places the line on the canvas.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double cross = crossDifference(b.x(), a.y(), a.x(), b.y());
    const auto yAt = [&](double x) { return (x * dy + cross) / dx; };
    const auto xAt = [&](double y) { return (y * dx - cross) / dy; };

    enum : int { Left = 1, Right = 2, Low = 4, High = 8 };
    const auto code = [&](QPointF p) {
        int c = 0;
        if (p.x() < xMin)
            c |= Left;
        else if (p.x() > xMax)
            c |= Right;
        if (p.y() < yMin)
            c |= Low;
        else if (p.y() > yMax)
            c |= High;
        return c;
    };
    // Each cut puts one end exactly on a boundary; a segment still outside after a few cuts only grazes
    // a corner of the rectangle.
    for (int cut = 0; cut < 8; ++cut) {
        const int ca = code(a);
        const int cb = code(b);
        if ((ca | cb) == 0)
            return QLineF(a, b);
        if ((ca & cb) != 0)
            return std::nullopt;
        QPointF &p = ca != 0 ? a : b;
        const int c = ca != 0 ? ca : cb;
        if (c & (Left | Right)) {
            const double x = c & Left ? xMin : xMax;
            p = { x, yAt(x) };
        } else {
            const double y = c & Low ? yMin : yMax;
            p = { xAt(y), y };
        }
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return std::nullopt;
    }
    return std::nullopt;
}

void ImageSurface::drawSegment(double x1, double y1, double x2, double y2, Rgb colour, int width)
{
    // The painter handles neither far nor wide-pen coordinates well: it only ever sees the part of the
    // segment that lies within a margin around the picture. The cut is made in canvas units, where the
    // end points are still exact; pixels of a far end point would already have lost the line's place.
    const double margin = width + 2;
    const double unitsX = (scaleRight() - scaleLeft()) / std::max(1, pixelSize().width() - 1) * margin;
    const double unitsY = (scaleBottom() - scaleTop()) / std::max(1, pixelSize().height() - 1) * margin;
    const double xMin = std::min(scaleLeft() - unitsX, scaleRight() + unitsX);
    const double xMax = std::max(scaleLeft() - unitsX, scaleRight() + unitsX);
    const double yMin = std::min(scaleTop() - unitsY, scaleBottom() + unitsY);
    const double yMax = std::max(scaleTop() - unitsY, scaleBottom() + unitsY);
    // Most segments of a wide plot lie wholly to one side: they cost four comparisons.
    if (std::max(x1, x2) < xMin || std::min(x1, x2) > xMax || std::max(y1, y2) < yMin || std::min(y1, y2) > yMax)
        return;
    const std::optional<QLineF> inside = clipSegment({ x1, y1 }, { x2, y2 }, xMin, yMin, xMax, yMax);
    if (!inside)
        return;
    QPainter &painter = painterForDrawing();
    const QLineF pixels(toPixel(inside->x1(), inside->y1()), toPixel(inside->x2(), inside->y2()));
    if (pixels.p1() == pixels.p2()) {
        fillDot(painter, pixels.p1(), width, colour);
    } else {
        setPen(colour, width);
        const double offset = centreOffset(width);
        painter.drawLine(pixels.translated(offset, offset));
    }
    const double reach = width / 2.0 + 2;
    noteDrawn(QRectF(pixels.p1(), pixels.p2()).normalized().adjusted(-reach, -reach, reach, reach));
}

void ImageSurface::drawDot(double x, double y, Rgb colour, int width)
{
    QPainter &painter = painterForDrawing();
    const QPointF pixel = toPixel(x, y);
    const double margin = width + 2;
    if (!(pixel.x() >= -margin && pixel.x() <= pixelSize().width() + margin && pixel.y() >= -margin
            && pixel.y() <= pixelSize().height() + margin))
        return;
    fillDot(painter, pixel, width, colour);
    const double reach = width / 2.0 + 2;
    noteDrawn(QRectF(pixel, pixel).adjusted(-reach, -reach, reach, reach));
}

// A round dot of `width` pixels: the pixels whose centres lie within width/2 of the dot's centre, row by
// row, so that width 1 is exactly one pixel and a dot matches the round end of a line of that width.
void ImageSurface::fillDot(QPainter &painter, QPointF pixel, int width, Rgb colour)
{
    const QColor color = toColor(colour);
    const double offset = centreOffset(width);
    const double cx = std::floor(pixel.x() + 0.5) + offset;
    const double cy = std::floor(pixel.y() + 0.5) + offset;
    const double r2 = width * width / 4.0 + 1e-9;
    const int firstRow = static_cast<int>(std::floor(cy - width / 2.0));
    const int lastRow = static_cast<int>(std::ceil(cy + width / 2.0));
    for (int row = firstRow; row <= lastRow; ++row) {
        const double dy = row + 0.5 - cy;
        const double rest = r2 - dy * dy;
        if (rest < 0)
            continue;
        const double s = std::sqrt(rest);
        const int first = static_cast<int>(std::ceil(cx - 0.5 - s));
        const int last = static_cast<int>(std::floor(cx - 0.5 + s));
        if (last >= first)
            painter.fillRect(QRect(first, row, last - first + 1, 1), color);
    }
}

void ImageSurface::drawText(double x, double y, const QString &text, const QFont &font, Rgb colour)
{
    QPainter &painter = painterForDrawing();
    const QPointF pixel = toPixel(x, y);
    const QFontMetricsF metrics(font, &m_image);
    const QRectF area(pixel, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    if (!area.intersects(QRectF(QPointF(0, 0), QSizeF(pixelSize()))))
        return;
    painter.setFont(font);
    painter.setPen(toColor(colour));
    m_penSet = false;
    painter.drawText(QPointF(pixel.x(), pixel.y() + metrics.ascent()), text);
    // Glyphs may overhang their advance a little (italics, wide strokes).
    noteDrawn(area.adjusted(-2, -2, 2 + metrics.maxWidth() / 2, 2));
}

QSizeF ImageSurface::textSize(const QString &text, const QFont &font) const
{
    const QFontMetricsF metrics(font, &m_image);
    return { metrics.horizontalAdvance(text), metrics.height() };
}

void ImageSurface::clearTo(Rgb colour)
{
    dropTransient();
    endPainter();
    m_image.fill(toColor(colour));
    noteDrawn(QRectF(QPointF(0, 0), QSizeF(pixelSize())));
}

} // namespace quelvar
