#pragma once
// Where canvas units land in the logical pixels of the drawing area, and which part of a line can land
// there at all. Shared by the live drawing and by every replay of the record, so both cut alike.

#include <QLineF>
#include <QPointF>
#include <QSize>
#include <cmath>
#include <optional>

namespace quelvar {

// The part of the segment a-b inside [xMin, xMax] x [yMin, yMax] (Cohen-Sutherland), or nothing when
// no part of it is inside or an end is not finite. Each cut sets the boundary coordinate exactly and
// computes the other from the line through the original end points with a single rounding, so
// end points at 1e30 or 3e38 still give the crossing to the last digit.
std::optional<QLineF> clipSegment(QPointF a, QPointF b, double xMin, double yMin, double xMax, double yMax);

// Where a pen of this width is centred, from a pixel coordinate p that names the pixel p: odd widths on
// the pixel's centre, even ones on its lower-right corner (one more pixel right and below, as Qt does for
// one-pixel pens). Pixels are sampled at their centres, so this is also the centre of the pixels drawn.
inline double penCentreOffset(int width)
{
    return width % 2 == 1 ? 0.5 : 1.0;
}

// The centre of a dot: on the pixel nearest to the point.
inline QPointF dotCentre(QPointF pixel, int width)
{
    const double offset = penCentreOffset(width);
    return { std::floor(pixel.x() + 0.5) + offset, std::floor(pixel.y() + 0.5) + offset };
}

// dotCentre of a pixel that CanvasMapping::dotVisible let through, and so near the drawing area: there a
// cast to a whole number and back floors it, where std::floor without SSE4.1 takes a dozen instructions.
// An expression run asks for millions.
inline QPointF visibleDotCentre(QPointF pixel, int width)
{
    const auto floorNear = [](double v) {
        const double truncated = static_cast<double>(static_cast<long long>(v));
        return truncated > v ? truncated - 1 : truncated;
    };
    const double offset = penCentreOffset(width);
    return { floorNear(pixel.x() + 0.5) + offset, floorNear(pixel.y() + 0.5) + offset };
}

struct CanvasMapping
{
    // The scale's corners: (left, top) is pixel (0, 0), (right, bottom) pixel (W-1, H-1).
    double left = 0, top = 0, right = 1, bottom = 1;
    QSize pixelSize;

    QPointF toPixel(double x, double y) const
    {
        return { (x - left) / (right - left) * spanX(), (y - top) / (bottom - top) * spanY() };
    }
    QPointF toUnits(QPointF pixel) const
    {
        return { left + pixel.x() / spanX() * (right - left), top + pixel.y() / spanY() * (bottom - top) };
    }

    // The segment in logical pixels, cut to a margin around the drawing area that a pen of this width
    // cannot reach across; nothing when no part of it can show. The cut is made in canvas units, where
    // the end points are still exact: pixels of a far end point would already have lost the line's place.
    std::optional<QLineF> visibleSegment(double x1, double y1, double x2, double y2, int width) const;
    // Whether a dot of this width at that pixel can show. Inline: an expression run asks for every point.
    bool dotVisible(QPointF pixel, int width) const
    {
        const double margin = marginFor(width);
        return pixel.x() >= -margin && pixel.x() <= pixelSize.width() + margin && pixel.y() >= -margin
            && pixel.y() <= pixelSize.height() + margin;
    }

    bool operator==(const CanvasMapping &) const = default;

private:
    // How far beyond the drawing area a pen of this width can still leave a pixel inside it.
    static double marginFor(int width) { return width + 2; }
    double spanX() const { return pixelSize.width() > 1 ? pixelSize.width() - 1 : 1; }
    double spanY() const { return pixelSize.height() > 1 ? pixelSize.height() - 1 : 1; }
};

} // namespace quelvar
