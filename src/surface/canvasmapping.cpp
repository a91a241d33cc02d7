#include "surface/canvasmapping.h"

#include "common/crossdifference.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

std::optional<QLineF> clipSegment(QPointF a, QPointF b, double xMin, double yMin, double xMax, double yMax)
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

std::optional<QLineF> CanvasMapping::visibleSegment(double x1, double y1, double x2, double y2, int width) const
{
    const double margin = marginFor(width);
    const double unitsX = (right - left) / spanX() * margin;
    const double unitsY = (bottom - top) / spanY() * margin;
    const double xMin = std::min(left - unitsX, right + unitsX);
    const double xMax = std::max(left - unitsX, right + unitsX);
    const double yMin = std::min(top - unitsY, bottom + unitsY);
    const double yMax = std::max(top - unitsY, bottom + unitsY);
    // Most segments of a wide plot lie wholly to one side: they cost four comparisons.
    if (std::max(x1, x2) < xMin || std::min(x1, x2) > xMax || std::max(y1, y2) < yMin || std::min(y1, y2) > yMax)
        return std::nullopt;
    const std::optional<QLineF> inside = clipSegment({ x1, y1 }, { x2, y2 }, xMin, yMin, xMax, yMax);
    if (!inside)
        return std::nullopt;
    return QLineF(toPixel(inside->x1(), inside->y1()), toPixel(inside->x2(), inside->y2()));
}

} // namespace quelvar
