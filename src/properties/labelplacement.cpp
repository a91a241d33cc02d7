#include "properties/labelplacement.h"

#include <algorithm>
#include <array>

namespace quelvar {

namespace {

    // The space kept between a label and what it must not touch.
    constexpr double kPadding = 1;

    QRectF insideFrame(QRectF rect, const QRectF &frame)
    {
        rect.moveLeft(std::clamp(rect.left(), frame.left(), std::max(frame.left(), frame.right() - rect.width())));
        rect.moveTop(std::clamp(rect.top(), frame.top(), std::max(frame.top(), frame.bottom() - rect.height())));
        return rect;
    }

    double overlap(const QRectF &a, const QRectF &b)
    {
        const QRectF common = a.intersected(b);
        return common.isEmpty() ? 0 : common.width() * common.height();
    }

    // The candidate rectangles around a point, nearest first.
    std::vector<QRectF> candidates(const LabelToPlace &label, double clearance)
    {
        const double w = label.size.width();
        const double h = label.size.height();
        const QPointF p = label.point;
        std::vector<QRectF> rects;
        for (const double ring : { 0.0, 0.75, 1.5 }) {
            const double g = clearance + ring * h;
            const std::array<QPointF, 8> corners = { {
                { p.x() + g, p.y() - g - h }, // above right
                { p.x() - g - w, p.y() - g - h }, // above left
                { p.x() + g, p.y() + g }, // below right
                { p.x() - g - w, p.y() + g }, // below left
                { p.x() - w / 2, p.y() - g - h }, // above
                { p.x() - w / 2, p.y() + g }, // below
                { p.x() + g, p.y() - h / 2 }, // right
                { p.x() - g - w, p.y() - h / 2 }, // left
            } };
            for (const QPointF &corner : corners)
                rects.emplace_back(corner, label.size);
        }
        return rects;
    }

} // namespace

std::vector<QRectF> placeLabels(const std::vector<LabelToPlace> &labels, double clearance,
    const std::vector<QRectF> &dots, const std::vector<QRectF> &keepClear, const QRectF &frame)
{
    std::vector<QRectF> obstacles = keepClear;
    obstacles.insert(obstacles.end(), dots.begin(), dots.end());
    std::vector<QRectF> placed;
    for (const LabelToPlace &label : labels) {
        QRectF best;
        double bestOverlap = -1;
        for (const QRectF &candidate : candidates(label, clearance)) {
            const QRectF rect = insideFrame(candidate, frame);
            const QRectF padded = rect.adjusted(-kPadding, -kPadding, kPadding, kPadding);
            double covered = 0;
            for (const QRectF &obstacle : obstacles)
                covered += overlap(padded, obstacle);
            if (bestOverlap < 0 || covered < bestOverlap) {
                best = rect;
                bestOverlap = covered;
            }
            if (covered == 0)
                break;
        }
        placed.push_back(best);
        obstacles.push_back(best);
    }
    return placed;
}

} // namespace quelvar
