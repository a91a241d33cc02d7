/*
 * Chooses which of a FunctionProperties' points and lines fall inside a ViewWindow, and caps how
 * many there are. membersWithin expands a series that may be periodic into concrete members within
 * an interval, nearest 0 first. keyMarks gathers candidate points, orders them by distance from
 * the y axis with the series order as tie-break, and keeps one point per place up to
 * kMaxKeyPoints. It then does the same for lines, with vertical ones before horizontal ones.
 */
#include "properties/keymarks.h"

#include "properties/propertytext.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

namespace {

    // The exact x is kept for the label and the double for comparisons.
    struct Member
    {
        ExactNumber x;
        double value = 0;
    };

    // Of the members x0 + k·period within [low, high], the `limit` nearest to 0.
    std::vector<Member> membersWithin(
        const ExactNumber &x0, const std::optional<ExactNumber> &period, double low, double high, int limit)
    {
        std::vector<Member> members;
        const double step = period ? period->value() : 0;
        // No period, or a period that is zero, negative, NaN or infinite, gives at most the single
        // point x0.
        if (!(step > 0) || !std::isfinite(step)) {
            if (x0.value() >= low && x0.value() <= high)
                members.push_back({ x0, x0.value() });
            return members;
        }
        // This is the k whose member lies nearest 0. For example, x0 = 5 and step 2 give
        // round(−2.5) = −3, so the member is −1.
        const double nearest = std::round(-x0.value() / step);
        // The bound keeps the int64 conversion and the k loop in range.
        if (!std::isfinite(nearest) || std::fabs(nearest) > 1e12)
            return members;
        const auto centre = static_cast<std::int64_t>(nearest);
        // Only 2·limit + 1 values of k around the centre are scanned, so members farther out are
        // never considered.
        for (std::int64_t k = centre - limit; k <= centre + limit; ++k) {
            // the exact arithmetic only for the members near the frame: it costs more than a keystroke
            // may for every k
            const double roughly = x0.value() + static_cast<double>(k) * period->value();
            // The slack, relative to the magnitude, keeps rounding from dropping a member on the
            // frame's edge; the exact value checked below decides.
            if (roughly < low - 1e-9 * (std::fabs(roughly) + 1) || roughly > high + 1e-9 * (std::fabs(roughly) + 1))
                continue;
            const ExactNumber x = x0 + ExactNumber(GiNaC::numeric(static_cast<long>(k))) * *period;
            if (x.value() >= low && x.value() <= high)
                members.push_back({ x, x.value() });
        }
        // The sort is stable, so members of equal distance, such as −1 and 1, keep ascending k
        // order.
        std::stable_sort(members.begin(), members.end(),
            [](const Member &a, const Member &b) { return std::fabs(a.value) < std::fabs(b.value); });
        if (static_cast<int>(members.size()) > limit)
            members.resize(static_cast<std::size_t>(limit));
        return members;
    }

    bool samePlace(double a, double b)
    {
        // The tolerance is relative, with a floor of 1 so that values near 0 are compared
        // absolutely.
        return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(a));
    }

} // namespace

KeyMarks keyMarks(const FunctionProperties &properties, const ViewWindow &window)
{
    struct Candidate
    {
        KeyPoint point;
        int order = 0;
    };
    std::vector<Candidate> candidates;
    int order = 0;
    for (const PointSeries &series : properties.points) {
        const double y = series.y.value();
        // The order is counted before the skip, so it always reflects the series' place in
        // properties.points.
        ++order;
        // Every member of a series shares y, so a height outside the frame, or NaN, skips the
        // whole series.
        if (!(y >= window.bottom && y <= window.top))
            continue;
        for (const Member &m : membersWithin(series.x, series.period, window.left, window.right, kMaxPointsPerFamily)) {
            candidates.push_back({ { series.role, m.value, y, properties::pointText(m.x, series.y) }, order });
        }
    }
    // Nearest the y axis first; at one place the role listed first wins.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (std::fabs(a.point.x) != std::fabs(b.point.x))
            return std::fabs(a.point.x) < std::fabs(b.point.x);
        return a.order < b.order;
    });
    KeyMarks marks;
    for (const Candidate &c : candidates) {
        // Once the cap is reached, the remaining candidates are farther from the y axis.
        if (static_cast<int>(marks.points.size()) >= kMaxKeyPoints)
            break;
        const bool marked = std::any_of(marks.points.begin(), marks.points.end(),
            [&](const KeyPoint &p) { return samePlace(p.x, c.point.x) && samePlace(p.y, c.point.y); });
        if (!marked)
            marks.points.push_back(c.point);
    }
    // After the selection, points are re-sorted by x for display.
    std::sort(marks.points.begin(), marks.points.end(),
        [](const KeyPoint &a, const KeyPoint &b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });

    std::vector<KeyLine> vertical;
    std::vector<KeyLine> horizontal;
    for (const LineSeries &series : properties.lines) {
        // Vertical lines are bounded by the x range and horizontal ones by the y range.
        const double low = series.vertical ? window.left : window.bottom;
        const double high = series.vertical ? window.right : window.top;
        for (const Member &m : membersWithin(series.at, series.period, low, high, kMaxLinesPerFamily))
            (series.vertical ? vertical : horizontal).push_back({ series.role, series.vertical, m.value });
    }
    // Only the vertical lines are ordered by nearness; horizontal ones keep their series order.
    std::stable_sort(vertical.begin(), vertical.end(),
        [](const KeyLine &a, const KeyLine &b) { return std::fabs(a.at) < std::fabs(b.at); });
    // Vertical lines fill the slots first, so horizontal ones get only what is left of
    // kMaxKeyLines.
    for (auto *lines : { &vertical, &horizontal }) {
        for (const KeyLine &line : *lines) {
            if (static_cast<int>(marks.lines.size()) < kMaxKeyLines)
                marks.lines.push_back(line);
        }
    }
    const auto firstHorizontal
        = std::find_if(marks.lines.begin(), marks.lines.end(), [](const KeyLine &l) { return !l.vertical; });
    // The chosen vertical lines are put in order of x; the horizontal ones after them stay as they
    // were.
    std::sort(marks.lines.begin(), firstHorizontal, [](const KeyLine &a, const KeyLine &b) { return a.at < b.at; });
    return marks;
}

} // namespace quelvar
