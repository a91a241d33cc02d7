#include "expression/expressionplot.h"

#include "expression/evaluator.h"
#include "surface/surface.h"

#include <vector>

namespace quelvar {

namespace {

constexpr double yLow = -20; // drawn
constexpr double yHigh = 20; // not drawn
// How many points an animated run sets between two paints of the canvas.
constexpr int pointsPerPaint = 400;

} // namespace

void plotExpression(const expr::Expression &expression, ExpressionHost &host, bool animate)
{
    Surface &canvas = host.plotSurface();
    canvas.setDrawWidth(2);
    if (animate)
        canvas.setAutoRedraw(false);

    // x advances by a running sum, so the halves end just short of -0.005 and 8 and x = 0 is never used.
    std::vector<double> xs;
    for (double sampleX = -8; sampleX <= -0.005; sampleX += 0.001)
        xs.push_back(sampleX);
    for (double sampleX = 0.005; sampleX <= 8; sampleX += 0.001)
        xs.push_back(sampleX);
    // Every value first, then the points (see Expression::evaluate).
    std::vector<double> ys(xs.size());
    expression.evaluate(xs, ys);

    int sinceLastPaint = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (ys[i] < yHigh && ys[i] >= yLow) // NaN, no value, fails both
            canvas.pset(xs[i], ys[i], host.curveColour());
        if (animate && ++sinceLastPaint == pointsPerPaint) {
            sinceLastPaint = 0;
            host.showNow();
        }
    }
    if (animate)
        host.showNow();
    canvas.setAutoRedraw(true);
}

} // namespace quelvar
