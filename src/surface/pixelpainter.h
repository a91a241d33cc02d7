#pragma once
// Lines, dots and text of the canvas onto a picture of any device pixel ratio, to the pixel. The live
// drawing and every replay of the record go through here, so a replay gives the very same pixels.

#include "common/numbers.h"
#include "surface/canvasmapping.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <array>
#include <limits>
#include <optional>
#include <vector>
#include <span>

namespace quelvar {

class PixelPainter
{
public:
    // image: Format_RGB32 or Format_ARGB32_Premultiplied, its device pixel ratio the number of device
    // pixels to a logical pixel of the mapping.
    explicit PixelPainter(QImage &image);
    ~PixelPainter();
    PixelPainter(const PixelPainter &) = delete;
    PixelPainter &operator=(const PixelPainter &) = delete;

    // Each takes logical pixels and returns those it may have touched.
    // A line of `width` logical pixels, already cut to the drawing area (CanvasMapping::visibleSegment),
    // round-ended from width 2 on.
    QRectF segment(const QLineF &pixels, Rgb colour, int width);
    // A round dot of `width` logical pixels on the pixel nearest to the point, which
    // CanvasMapping::dotVisible accepts.
    QRectF dot(QPointF pixel, Rgb colour, int width);
    // dot() at each pixel in turn, for the same pixels; what they touched is left to the caller.
    void dots(std::span<const QPointF> pixels, Rgb colour, int width);
    // Text with its top-left corner at the pixel, background untouched; nothing when it would lie wholly
    // outside the drawing area.
    QRectF text(QPointF pixel, const QString &text, const QFont &font, Rgb colour, QSize drawingArea);

private:
    // Device pixels whose centres lie within `radius` of the segment a-b (device coordinates). With
    // squareEnds, the rectangle of width 2·radius around it instead, reaching `radius` past both ends.
    void fillCapsule(QPointF a, QPointF b, double radius, Rgb colour, bool squareEnds = false);
    // fillCapsule of a segment of length 0, the same pixels at a fraction of the cost.
    void fillDisc(QPointF centre, double radius, QRgb value);
    struct DiscRows
    {
        double centreY = std::numeric_limits<double>::quiet_NaN();
        int firstRow = 0;
        int count = 0;
        std::array<double, 8> half {};
    };
    bool discRows(double y, double radius, DiscRows &rows) const;
    void fillSpan(int row, double from, double to, QRgb value);

    QImage &m_image;
    QPainter m_painter;
    double m_ratio;
    uchar *m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_penSet = false;
    Rgb m_penColour = 0;
    // The last thing drawn, when it was a dot: the same dot again changes no pixel. An expression run
    // puts some twenty samples on each pixel column.
    struct Dot
    {
        QPointF centre;
        Rgb colour = 0;
        int width = 0;
    };
    std::optional<Dot> m_lastDot;
    static constexpr std::size_t discRowSlots = 1024;
    double m_discRadius = 0;
    std::vector<DiscRows> m_discRows;
    // The span of each row that dots() has yet to fill, in device pixels; none while from > to.
    struct PendingSpan
    {
        double from = 1;
        double to = 0;
    };
    std::vector<PendingSpan> m_pendingSpans;
};

} // namespace quelvar
