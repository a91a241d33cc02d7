#include "expression/expressionplot.h"

#include "expression/evaluator.h"
#include "surface/surface.h"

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

    int sinceLastPaint = 0;
    auto sample = [&](double sampleX) {
        const std::optional<double> sampleY = expression.evaluate(sampleX);
        if (sampleY && *sampleY < yHigh && *sampleY >= yLow)
            canvas.pset(sampleX, *sampleY, host.curveColour());
        if (animate && ++sinceLastPaint == pointsPerPaint) {
            sinceLastPaint = 0;
            host.showNow();
        }
    };
    // x advances by a running sum, so the halves end just short of -0.005 and 8 and x = 0 is never used.
    for (double sampleX = -8; sampleX <= -0.005; sampleX += 0.001)
        sample(sampleX);
    for (double sampleX = 0.005; sampleX <= 8; sampleX += 0.001)
        sample(sampleX);
    if (animate)
        host.showNow();
    canvas.setAutoRedraw(true);
}

} // namespace quelvar
