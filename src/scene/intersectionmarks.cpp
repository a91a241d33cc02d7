/*
 * Keeps only the meeting points that are finite and inside the surface's current maths window,
 * edges included, and hands them to the key-mark drawing as zero points with their labels, in the
 * item's colour and width.
 */
#include "scene/intersectionmarks.h"

#include "frame/drawframe.h"
#include "properties/keymarksdrawing.h"
#include "surface/surface.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

void drawIntersectionMarks(Surface &canvas, const IntersectionMarksItem &marks)
{
    const ViewWindow window = visibleWindow(canvas, -INFINITY, INFINITY);
    KeyMarks shown;
    for (const IntersectionMarksItem::Point &point : marks.points) {
        const bool inside = std::isfinite(point.x) && std::isfinite(point.y) && point.x >= window.left
            && point.x <= window.right && point.y >= window.bottom && point.y <= window.top;
        if (inside)
            shown.points.push_back({ PointRole::Zero, point.x, point.y, point.label.toStdString() });
    }
    // With no point in view nothing is drawn and the tick labels are never measured.
    if (shown.points.empty())
        return;
    drawKeyMarks(canvas, shown, marks.colour, marks.lineWidth,
        marks.axisNumbers ? tickLabelsOf(canvas, marks.piTicks) : std::vector<TickLabel> {});
}

} // namespace quelvar
