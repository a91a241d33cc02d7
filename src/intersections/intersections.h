#pragma once
// Where two curves of the scene meet inside the frame: exactly where the equation allows it (two
// curves of the quadratic family, a line or constant among them; a sine, cosine or tangent and a
// constant), otherwise by a search on the curves' samples that brackets every change of sign and
// every dip of the difference to 0, then closes in on each to full double precision.

#include "common/texttranslator.h"
#include "properties/keymarks.h"
#include "scene/scene.h"

#include <QString>
#include <vector>

namespace quelvar {

struct IntersectionPoint
{
    double x = 0;
    double y = 0;
    QString coordinates; // "(2, 4)", "(−0.767, 0.588)", "(π/6, 1/2)"
    bool approximate = false; // the coordinates are rounded decimals
    QString text; // the label as the properties write a point: "(2, 4)", "≈ (−0.767, 0.588)"
};

struct Intersections
{
    // None also when an item is not a curve (a drawing, key marks, an unselected family, a refused
    // base, an expression that does not compile): nothing of it can meet anything.
    enum class Outcome { Points, None, Same };
    Outcome outcome = Outcome::None;
    std::vector<IntersectionPoint> points; // ascending x
};

// The points inside the window, the frame shown (visibleWindow(canvas, −∞, +∞) of the key marks), edges
// included, where both curves are drawn: within each one's x range, off its holes, and for an expression
// within the heights it draws. Same where the curves coincide over the x the window shows of both, or
// along a whole stretch of it.
Intersections findIntersections(const SceneItem &a, const SceneItem &b, const ViewWindow &window);

// 「(−1, 1), (2, 4)」; one 「≈ 」 in front when any point is rounded, as the properties write a list:
// 「≈ (−0.767, 0.588), (2, 4), (4, 16)」; 「无交点」; 「两条曲线重合」.
QString intersectionsText(const Intersections &found, const TextTranslator &translator = {});

} // namespace quelvar
