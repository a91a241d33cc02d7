#pragma once
// The rows of the list of curves: every curve of the scene, oldest first, as 函数性质 writes its formula.

#include "scene/scene.h"

#include <QString>
#include <vector>

namespace quelvar {

struct CurveRow
{
    std::shared_ptr<const SceneItem> item;
    QString text; // "y = 2^x", "y = x^2+1" as typed; a trace step by its own coefficients
    Rgb colour = 0;
    bool shown = true;
    bool operator==(const CurveRow &) const = default;
};

// A row for each family curve (each step of a trace) and each expression run, in the scene's order;
// marks and drawings are no curves. `hidden` are the items kept but not drawn. Items never change, so the
// formula of an item among `known` is taken from there rather than written again.
std::vector<CurveRow> curveRows(
    const SceneItems &items, const SceneItems &hidden, const std::vector<CurveRow> &known = {});

// Where each of `now` stood among `before` when the selection is to stay on it: a row of the same item,
// else, with as many rows as before, the row in the same place if its item is new (a recoloured curve).
std::vector<bool> keptSelection(
    const std::vector<CurveRow> &before, const std::vector<bool> &selected, const std::vector<CurveRow> &now);

} // namespace quelvar
