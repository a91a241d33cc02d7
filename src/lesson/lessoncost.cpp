#include "lesson/lessoncost.h"

#include "lesson/jsonreader.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

double lengthOnCanvas(const LessonDrawing::Scale &scale, LessonDrawing::Point a, LessonDrawing::Point b)
{
    // In pixels, where the canvas is [0, W-1] x [0, H-1]; doubles hold even the farthest single-precision
    // point of the smallest scale.
    const double spanX = lessonlimits::canvasWidth - 1, spanY = lessonlimits::canvasHeight - 1;
    const double width = double(scale.right) - scale.left, height = double(scale.bottom) - scale.top;
    const double x0 = (a.x - double(scale.left)) / width * spanX, y0 = (a.y - double(scale.top)) / height * spanY;
    const double dx = (b.x - double(scale.left)) / width * spanX - x0;
    const double dy = (b.y - double(scale.top)) / height * spanY - y0;
    // Liang-Barsky: the part of t in [0, 1] where the point lies within both pairs of edges.
    double from = 0, to = 1;
    const auto within = [&](double delta, double start, double low, double high) {
        if (delta == 0)
            return start >= low && start <= high;
        double t1 = (low - start) / delta, t2 = (high - start) / delta;
        if (t1 > t2)
            std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
        return from <= to;
    };
    if (!within(dx, x0, 0, spanX) || !within(dy, y0, 0, spanY))
        return 0;
    const double length = std::hypot(dx, dy) * (to - from);
    return std::isfinite(length) ? length : 0;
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
        const std::size_t characters = json::characterCount(drawing.text);
        labelCharacters += characters;
        const double size = fontPixels(drawing.font.pointSize);
        labelArea += std::min(double(characters) * size, lessonlimits::canvasWidth) * size
            / (lessonlimits::canvasWidth * lessonlimits::canvasHeight);
        break;
    }
    }
}

} // namespace quelvar
