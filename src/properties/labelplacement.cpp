/*
 * Places point labels greedily, in the order given. For each label it builds 24 candidate
 * rectangles in three rings around the point, pulls each one inside the frame, and scores it by
 * how much it overlaps the obstacles. The obstacles start as the keepClear rectangles and the
 * dots, and every placed label is added to them. So earlier labels get their preferred spots
 * before later ones. A free candidate in the first two rings is taken only if no curve segment
 * crosses it.
 */
#include "properties/labelplacement.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace quelvar {

namespace {

    // The space kept between a label and what it must not touch.
    constexpr double kPadding = 1;
    // Positions per ring around a point; a label is moved off the curve only within the two nearest rings,
    // as one further out is read as the label of another point.
    constexpr std::size_t kPerRing = 8;
    // With eight positions to a ring, candidates 0 to 15 must pass the curve test and candidates
    // 16 to 23 need not.
    constexpr std::size_t kOffCurveRings = 2;

    QRectF insideFrame(QRectF rect, const QRectF &frame)
    {
        // If the rect is wider (or taller) than the frame, the upper bound is raised to the
        // frame's left (or top), which keeps std::clamp's lo ≤ hi; such a label sits against that
        // edge.
        rect.moveLeft(std::clamp(rect.left(), frame.left(), std::max(frame.left(), frame.right() - rect.width())));
        rect.moveTop(std::clamp(rect.top(), frame.top(), std::max(frame.top(), frame.bottom() - rect.height())));
        return rect;
    }

    // The area of the shared part, or 0 when the rectangles do not meet; placeLabels adds these up
    // as the cost of a candidate.
    double overlap(const QRectF &a, const QRectF &b)
    {
        const QRectF common = a.intersected(b);
        return common.isEmpty() ? 0 : common.width() * common.height();
    }

    bool crosses(const QRectF &rect, const QLineF &segment)
    {
        // Most of a curve's segments lie wholly to one side of a label.
        if (std::max(segment.x1(), segment.x2()) < rect.left() || std::min(segment.x1(), segment.x2()) > rect.right()
            || std::max(segment.y1(), segment.y2()) < rect.top() || std::min(segment.y1(), segment.y2()) > rect.bottom())
            return false;
        // An end inside the rect counts as crossing; otherwise a segment that passes through must
        // cut one of the four edges.
        if (rect.contains(segment.p1()) || rect.contains(segment.p2()))
            return true;
        const QLineF edges[] = { { rect.topLeft(), rect.topRight() }, { rect.topRight(), rect.bottomRight() },
            { rect.bottomRight(), rect.bottomLeft() }, { rect.bottomLeft(), rect.topLeft() } };
        return std::any_of(std::begin(edges), std::end(edges),
            [&](const QLineF &edge) { return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection; });
    }

    // The candidate rectangles around a point, nearest first.
    std::vector<QRectF> candidates(const LabelToPlace &label, double clearance)
    {
        const double w = label.size.width();
        const double h = label.size.height();
        const QPointF p = label.point;
        std::vector<QRectF> rects;
        // Each ring moves the label out by a further 0.75 of its height: with clearance 5 and
        // height 12 the gaps are 5, 14 and 23 pixels.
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
            static_assert(std::tuple_size_v<decltype(corners)> == kPerRing);
        }
        return rects;
    }

} // namespace

std::vector<QRectF> placeLabels(const std::vector<LabelToPlace> &labels, double clearance,
    const std::vector<QRectF> &dots, const std::vector<QRectF> &keepClear, const QRectF &frame,
    const std::vector<QLineF> &curve)
{
    std::vector<QRectF> obstacles = keepClear;
    obstacles.insert(obstacles.end(), dots.begin(), dots.end());
    std::vector<QRectF> placed;
    for (const LabelToPlace &label : labels) {
        std::optional<QRectF> freeOnCurve;
        std::optional<QRectF> clear;
        QRectF leastCovered;
        double leastCover = -1;
        const std::vector<QRectF> around = candidates(label, clearance);
        for (std::size_t i = 0; i < around.size(); ++i) {
            const QRectF rect = insideFrame(around[i], frame);
            // The padding applies only when measuring, so labels keep kPadding from their
            // obstacles; the unpadded rect is the one placed.
            const QRectF padded = rect.adjusted(-kPadding, -kPadding, kPadding, kPadding);
            double covered = 0;
            for (const QRectF &obstacle : obstacles)
                covered += overlap(padded, obstacle);
            // The strict < keeps the earliest, nearest candidate among equal least overlaps.
            if (leastCover < 0 || covered < leastCover) {
                leastCovered = rect;
                leastCover = covered;
            }
            if (covered > 0)
                continue;
            // In the third ring the first free candidate ends the search, but a nearer free
            // candidate that the curve crosses is preferred to it.
            if (i >= kPerRing * kOffCurveRings) {
                clear = freeOnCurve ? *freeOnCurve : rect;
                break;
            }
            if (std::none_of(curve.begin(), curve.end(), [&](const QLineF &s) { return crosses(padded, s); })) {
                clear = rect;
                break;
            }
            // Only the first free candidate that the curve crosses is kept, as the fallback.
            if (!freeOnCurve)
                freeOnCurve = rect;
        }
        // Fallback order: the nearest free but crossed candidate, then the least overlapped one.
        // around always holds 24 rects, so leastCovered is always set.
        placed.push_back(clear ? *clear : freeOnCurve ? *freeOnCurve : leastCovered);
        // Each placed label becomes an obstacle for every label after it.
        obstacles.push_back(placed.back());
    }
    return placed;
}

} // namespace quelvar
