#include "surface/imagesurface.h"

#include "surface/recordrender.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cstdlib>
#include <limits>
#ifdef __linux__
#include <sys/mman.h>
#endif

namespace quelvar {

namespace {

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
                return QImage(
                    static_cast<uchar *>(data), size.width(), size.height(), bytesPerLine, QImage::Format_RGB32,
                    [](void *memory) { std::free(memory); }, data);
            }
        }
#endif
        return QImage(size, QImage::Format_RGB32);
    }

} // namespace

ImageSurface::ImageSurface(QSize logicalSize, double devicePixelRatio)
    : Surface(logicalSize)
    , m_image(allocatePicture(logicalSize * devicePixelRatio))
    , m_record(logicalSize, backColor())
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
    m_pen.reset();
    m_target = Target::None;
}

PixelPainter &ImageSurface::penOn(Target target)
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
        m_pen.emplace(target == Target::Persistent ? m_image : m_transient);
        m_target = target;
    }
    return *m_pen;
}

PixelPainter &ImageSurface::penForDrawing()
{
    if (!autoRedraw())
        return penOn(Target::Transient);
    dropTransient();
    return penOn(Target::Persistent);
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

bool ImageSurface::noteDrawn(const QRectF &area)
{
    const QRect touched = (area & QRectF(QPointF(0, 0), QSizeF(pixelSize()))).toAlignedRect();
    if (touched.isEmpty())
        return false;
    if (m_target == Target::Transient) {
        m_transientUsed = true;
        m_transientBounds |= touched;
    }
    const bool first = m_dirty.isEmpty();
    m_dirty |= touched;
    if (first && m_changed)
        m_changed();
    return true;
}

PictureRecord::Scale ImageSurface::currentScale() const
{
    // The scale is single precision already: nothing is lost.
    return { static_cast<float>(scaleLeft()), static_cast<float>(scaleTop()), static_cast<float>(scaleRight()),
        static_cast<float>(scaleBottom()) };
}

void ImageSurface::drawSegment(double x1, double y1, double x2, double y2, Rgb colour, int width)
{
    const std::optional<QLineF> visible = mapping().visibleSegment(x1, y1, x2, y2, width);
    if (!visible)
        return;
    const QRectF area = penForDrawing().segment(*visible, colour, width);
    if (noteDrawn(area) && m_target == Target::Persistent) {
        m_record.addSegment(currentScale(), { float(x1), float(y1) }, { float(x2), float(y2) }, colour, width);
        recorded();
    }
}

void ImageSurface::drawDot(double x, double y, Rgb colour, int width)
{
    PixelPainter &pen = penForDrawing();
    const QPointF pixel = toPixel(x, y);
    if (!mapping().dotVisible(pixel, width))
        return;
    if (noteDrawn(pen.dot(pixel, colour, width)) && m_target == Target::Persistent) {
        m_record.addDot(currentScale(), { float(x), float(y) }, colour, width);
        recorded();
    }
}

void ImageSurface::drawDots(std::span<const QPointF> points, Rgb colour, int width)
{
    PixelPainter &pen = penForDrawing();
    const CanvasMapping map = mapping();
    const PictureRecord::Scale scale = currentScale();
    const bool persistent = m_target == Target::Persistent;
    const double areaRight = pixelSize().width();
    const double areaBottom = pixelSize().height();
    // What PixelPainter::dot returns for each dot: QRectF(pixel, pixel).adjusted(-reach, -reach, reach,
    // reach), whose right edge is (x - reach) + 2 * reach. The bounds of those that count are taken from
    // their pixels, which is the same as from their rectangles since rounding keeps the order.
    const double reach = std::max<double>(width, 1 / devicePixelRatio()) / 2 + 2;
    const double across = 2 * reach;
    double leastX = std::numeric_limits<double>::infinity();
    double leastY = leastX;
    double mostX = -leastX;
    double mostY = -leastX;
    // Kept from call to call: an expression run comes in pieces of some twenty thousand points.
    constexpr std::size_t dotPiece = 2048;
    m_dotPixels.clear();
    m_dotPoints.clear();
    for (const QPointF &p : points) {
        const QPointF pixel = map.toPixel(p.x(), p.y());
        if (!map.dotVisible(pixel, width))
            continue;
        m_dotPixels.push_back(pixel);
        // Painted a cache-sized piece at a time rather than gathered whole: the painter carries its
        // last dot over, so the pixels are the same.
        if (m_dotPixels.size() == dotPiece) {
            pen.dots(m_dotPixels, colour, width);
            m_dotPixels.clear();
        }
        // As drawDot's noteDrawn: only a dot that reaches into the drawing area counts.
        const double dotLeft = pixel.x() - reach;
        const double dotTop = pixel.y() - reach;
        if (!(dotLeft + across > 0 && dotLeft < areaRight && dotTop + across > 0 && dotTop < areaBottom))
            continue;
        leastX = std::min(leastX, pixel.x());
        mostX = std::max(mostX, pixel.x());
        leastY = std::min(leastY, pixel.y());
        mostY = std::max(mostY, pixel.y());
        if (persistent)
            m_dotPoints.push_back({ float(p.x()), float(p.y()) });
    }
    const bool touched = leastX <= mostX;
    const double left = leastX - reach;
    const double top = leastY - reach;
    const double right = (mostX - reach) + across;
    const double bottom = (mostY - reach) + across;
    pen.dots(m_dotPixels, colour, width);
    if (!touched || !noteDrawn(QRectF(QPointF(left, top), QPointF(right, bottom))) || m_dotPoints.empty())
        return;
    m_record.addDots(scale, m_dotPoints, colour, width);
    recorded();
}

void ImageSurface::drawText(double x, double y, const QString &text, const QFont &font, Rgb colour)
{
    PixelPainter &pen = penForDrawing();
    if (noteDrawn(pen.text(toPixel(x, y), text, font, colour, pixelSize())) && m_target == Target::Persistent) {
        m_record.addText(currentScale(), { float(x), float(y) }, text, font, colour);
        recorded();
    }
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
    m_record.addClear(colour);
    ++m_recordVersion;
    m_history.recorded();
    m_history.pictureCleared();
    historyMayHaveChanged();
}

void ImageSurface::recorded()
{
    ++m_recordVersion;
    m_history.recorded();
    historyMayHaveChanged();
}

void ImageSurface::historyMayHaveChanged()
{
    const std::pair<bool, bool> now { canUndo(), canRedo() };
    if (now == m_undoRedoShown)
        return;
    m_undoRedoShown = now;
    if (m_historyChanged)
        m_historyChanged();
}

void ImageSurface::beginStep()
{
    if (m_stepDepth++ == 0)
        m_stepBegin = m_record.end();
    m_history.beginStep();
    historyMayHaveChanged();
}

void ImageSurface::endStep()
{
    // Told before the history closes the step: closing may forget the oldest part of the record, which
    // would move the positions.
    if (m_stepDepth > 0 && --m_stepDepth == 0 && m_stepEnded)
        m_stepEnded(m_stepBegin, m_record.end());
    m_history.endStep();
    historyMayHaveChanged();
}

void ImageSurface::clearHistory()
{
    m_history.clear();
    historyMayHaveChanged();
}

void ImageSurface::redrawFromRecord()
{
    endPainter();
    replayRecord(m_record, m_image);
    noteDrawn(QRectF(QPointF(0, 0), QSizeF(pixelSize())));
}

void ImageSurface::setDevicePixelRatio(double ratio)
{
    if (ratio == m_image.devicePixelRatio())
        return;
    endPainter();
    dropTransient();
    m_transient = QImage();
    m_image = allocatePicture(pixelSize() * ratio);
    m_image.setDevicePixelRatio(ratio);
    redrawFromRecord();
}

QImage ImageSurface::renderImage(double ratio) const
{
    return renderRecord(m_record, ratio);
}

void ImageSurface::loadRecord(PictureRecord record)
{
    Q_ASSERT(record.logicalSize() == m_record.logicalSize());
    dropTransient();
    // The history refers to the record itself, so the record is assigned, not replaced.
    m_record = std::move(record);
    ++m_recordVersion;
    clearHistory();
    redrawFromRecord();
}

void ImageSurface::replaceRecord(PictureRecord record, const QRectF &changed)
{
    Q_ASSERT(record.logicalSize() == m_record.logicalSize());
    dropTransient();
    endPainter();
    m_record = std::move(record);
    ++m_recordVersion;
    clearHistory();
    const QRectF area = changed & QRectF(QPointF(0, 0), QSizeF(pixelSize()));
    if (area.isEmpty())
        return;
    const double ratio = m_image.devicePixelRatio();
    const QRect device = QRectF(area.topLeft() * ratio, area.bottomRight() * ratio).toAlignedRect();
    replayRecordWithin(m_record, m_image, device, m_scratch);
    noteDrawn(area);
}

void ImageSurface::paint(QPainter &painter, const QRectF &target) const
{
    paintRecord(m_record, painter, target);
}

void ImageSurface::undo()
{
    if (!m_history.undo())
        return;
    ++m_recordVersion;
    dropTransient();
    redrawFromRecord();
    historyMayHaveChanged();
}

void ImageSurface::redo()
{
    if (!m_history.redo())
        return;
    ++m_recordVersion;
    dropTransient();
    redrawFromRecord();
    historyMayHaveChanged();
}

} // namespace quelvar
