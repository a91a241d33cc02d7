#pragma once
// Where the labels of marked points go: each near its point, clear of the labels placed before it, of the
// dots and of what else must stay readable (the axis numbers), and inside the frame. In pixels.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace quelvar {

struct LabelToPlace
{
    QPointF point; // the centre of its dot
    QSizeF size; // of its text
};

// The rectangle of each label, in the order given: the first of the positions around its point (above
// right, above left, below right, below left, above, below, right, left; then the same a little
// further out) that, moved inside the frame, overlaps no other label, dot or keepClear rectangle, and
// that the curve does not cross if such a one is free near the point; where none is free, the one that
// overlaps least.
// `clearance` is the distance from a point to its label.
std::vector<QRectF> placeLabels(const std::vector<LabelToPlace> &labels, double clearance,
    const std::vector<QRectF> &dots, const std::vector<QRectF> &keepClear, const QRectF &frame,
    const std::vector<QLineF> &curve = {});

} // namespace quelvar
