/*
 * Builds the legend rows for a scene's curves and carries a row selection across a rebuild.
 * curveRows reuses rows from an earlier list by item identity and makes fresh rows for new plots
 * and expressions; keptSelection maps old selection flags onto the new rows by that same identity.
 */
#include "scene/curverows.h"

#include "functions/textnumbers.h"
#include "scene/legend.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace quelvar {

std::vector<CurveRow> curveRows(const SceneItems &items, const SceneItems &hidden, const std::vector<CurveRow> &known)
{
    std::vector<CurveRow> rows;
    rows.reserve(items.size());
    const auto isShown = [&hidden](const std::shared_ptr<const SceneItem> &item) {
        return std::find(hidden.begin(), hidden.end(), item) == hidden.end();
    };
    // Rows are matched by item pointer, not content, so a listed item keeps its formula and colour
    // from known; only its shown flag is recomputed.
    std::unordered_map<const SceneItem *, const CurveRow *> listed;
    for (const CurveRow &row : known)
        listed.emplace(row.item.get(), &row);
    for (const auto &item : items) {
        if (const auto found = listed.find(item.get()); found != listed.end()) {
            rows.push_back(*found->second);
            rows.back().shown = isShown(item);
        } else if (const auto *curve = std::get_if<PlotInput>(item.get())) {
            std::array<CoefficientReading, 4> readings;
            for (std::size_t i = 0; i < readings.size(); ++i)
                readings[i] = { curve->coefficients[i].toStdString(), valOf(curve->coefficients[i]) };
            const QString formula = familyLegendText(curve->kind, readings);
            // A plot whose family yields no legend text gets no row, and neither does any item
            // that is neither a plot nor an expression.
            if (!formula.isEmpty())
                rows.push_back({ item, formula, curve->colour, isShown(item) });
        } else if (const auto *run = std::get_if<ExpressionItem>(item.get())) {
            rows.push_back({ item, expressionLegendText(run->text), run->colour, isShown(item) });
        }
    }
    return rows;
}

std::vector<bool> keptSelection(
    const std::vector<CurveRow> &before, const std::vector<bool> &selected, const std::vector<CurveRow> &now)
{
    std::unordered_set<const SceneItem *> chosen, known;
    for (std::size_t i = 0; i < before.size(); ++i) {
        known.insert(before[i].item.get());
        if (i < selected.size() && selected[i])
            chosen.insert(before[i].item.get());
    }
    std::vector<bool> kept(now.size(), false);
    for (std::size_t i = 0; i < now.size(); ++i) {
        const SceneItem *item = now[i].item.get();
        if (chosen.contains(item))
            kept[i] = true;
        else if (now.size() == before.size() && !known.contains(item) && i < selected.size() && selected[i])
            kept[i] = true;
    }
    return kept;
}

} // namespace quelvar
