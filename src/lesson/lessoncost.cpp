/*
 * Measures what redrawing a lesson's drawings costs. Lines are measured by their length on the
 * canvas, found by clipping each segment to the scale's rectangle and converting the clipped part
 * to pixels. Labels are measured by their count, their characters and the area they cover. The
 * reader feeds each drawing, item and label to LessonCost::add in file order and compares the
 * running totals with lessonlimits after each one.
 */
#include "lesson/lessoncost.h"

#include "common/crossdifference.h"
#include "common/utf8.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

double lengthOnCanvas(const LessonDrawing::Scale &scale, LessonDrawing::Point from, LessonDrawing::Point to)
{
    // Cut to the canvas in canvas units, as the canvas cuts its lines, where far end points are still
    // exact; only the cut segment goes to pixels.
    const double xMin = std::min(scale.left, scale.right), xMax = std::max(scale.left, scale.right);
    const double yMin = std::min(scale.top, scale.bottom), yMax = std::max(scale.top, scale.bottom);
    double ax = from.x, ay = from.y, bx = to.x, by = to.y;
    const double dx = bx - ax, dy = by - ay;
    // The line's constant is taken from the original ends before either end is moved, so every cut
    // point lies on the first segment's line.
    const double cross = crossDifference(bx, ay, ax, by);
    enum : int { Left = 1, Right = 2, Low = 4, High = 8 };
    const auto code = [&](double x, double y) {
        return (x < xMin ? Left : x > xMax ? Right : 0) | (y < yMin ? Low : y > yMax ? High : 0);
    };
    // This is Cohen–Sutherland clipping. Each pass moves one outside end onto the edge it lies
    // beyond, until both ends are inside or both lie beyond the same edge.
    for (int cut = 0; cut < 8; ++cut) {
        const int ca = code(ax, ay), cb = code(bx, by);
        if ((ca | cb) == 0) {
            // Pixels per unit at the default scale: unitX = 868 / 24 ≈ 36.2 and unitY = 688 / −20
            // = −34.4, and the sign drops out in hypot. For example, a segment from (0, 0) to (24,
            // 0) is cut at x = 12 and counts 12 × 36.2 ≈ 434 pixels.
            const double unitX = (lessonlimits::canvasWidth - 1) / (double(scale.right) - scale.left);
            const double unitY = (lessonlimits::canvasHeight - 1) / (double(scale.bottom) - scale.top);
            const double length = std::hypot((bx - ax) * unitX, (by - ay) * unitY);
            return std::isfinite(length) ? length : 0;
        }
        if ((ca & cb) != 0)
            return 0;
        // An x cut never divides by a zero dx: a vertical segment with an end beyond Left or Right
        // has both ends beyond that same edge, so it already returned 0.
        double &x = ca != 0 ? ax : bx;
        double &y = ca != 0 ? ay : by;
        const int c = ca != 0 ? ca : cb;
        if (c & (Left | Right)) {
            x = c & Left ? xMin : xMax;
            y = (x * dy + cross) / dx;
        } else {
            y = c & Low ? yMin : yMax;
            x = (y * dx - cross) / dy;
        }
        if (!std::isfinite(x) || !std::isfinite(y))
            return 0;
    }
    // Still outside after every cut: it only grazes a corner.
    return 0;
}

void LessonCost::add(const LessonDrawing &drawing)
{
    const auto &points = drawing.points;
    switch (drawing.kind) {
    case LessonDrawing::Kind::Clear:
    case LessonDrawing::Kind::Dots:
        break;
    case LessonDrawing::Kind::Segments:
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            lineLength += lengthOnCanvas(drawing.scale, points[i], points[i + 1]);
        break;
    case LessonDrawing::Kind::Polyline:
        for (std::size_t i = 1; i < points.size(); ++i)
            lineLength += lengthOnCanvas(drawing.scale, points[i - 1], points[i]);
        break;
    case LessonDrawing::Kind::Text: {
        ++labels;
        const std::size_t characters = characterCount(drawing.text);
        labelCharacters += characters;
        const double size = fontPixels(drawing.font.pointSize);
        // A label's line is as wide as its characters times its size, capped at the canvas width,
        // and that width is multiplied by the size. At 10.5 points (14 pixels), 10 characters
        // cover 140 × 14 = 1960 pixels, about 0.0033 of the 869 × 689 canvas.
        labelArea += std::min(double(characters) * size, lessonlimits::canvasWidth) * size
            / (lessonlimits::canvasWidth * lessonlimits::canvasHeight);
        break;
    }
    }
}

} // namespace quelvar
