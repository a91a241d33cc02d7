#include "functions/formulas.h"
#include "functions/plotting.h"
#include "functions/samplingloop.h"

#include <cmath>

namespace quelvar {

void plotSine(Surface &canvas, const PlotInput &in)
{
    const Coefficients k = coefficientsOf(in.coefficients);
    const auto f = [&k](double x) { return sineValue(x, k); };
    sampling::segments(canvas, sampling::rangeStart(in.rangeLeft), sampling::rangeEnd(in.rangeRight), 0.1, f, in.colour);
}

void plotCosine(Surface &canvas, const PlotInput &in)
{
    const Coefficients k = coefficientsOf(in.coefficients);
    const auto f = [&k](double x) { return cosineValue(x, k); };
    sampling::segments(canvas, sampling::rangeStart(in.rangeLeft), sampling::rangeEnd(in.rangeRight), 0.1, f, in.colour);
}

// A polyline, extended from the surface's current point while the tangent term A·tan(ψx + φ) stays
// on one side of 0 and restarted with a fresh segment where it changes side, so that no line
// joins the branches on the two sides of an asymptote. The side is judged against the term at the
// start of the interval; C is left out of it, so the gaps move with the curve.
void plotTangent(Surface &canvas, const PlotInput &in)
{
    const Coefficients k = coefficientsOf(in.coefficients);
    const auto y = [&k](double x) { return tangentValue(x, k); };
    const double start = sampling::rangeStart(in.rangeLeft);
    constexpr double step = 0.01;
    const bool reference = tangentTerm(start, k) > 0;
    // false before the first sample, so the curve never joins what was drawn before the plot.
    bool previous = false;
    // A sample without a finite value breaks the polyline like a change of side does.
    bool broken = false;
    sampling::forEachSample(start, sampling::rangeEnd(in.rangeRight), step, [&](double x) {
        const double term = tangentTerm(x, k);
        const double value = term + k.d;
        const bool side = (term > 0) == reference;
        if (!std::isfinite(value)) {
            broken = true;
        } else if (side == previous && !broken) {
            canvas.lineTo(x, value, in.colour);
        } else {
            sampling::segment(canvas, x, value, step, y, in.colour);
            broken = false;
        }
        previous = side;
    });
}

} // namespace quelvar
