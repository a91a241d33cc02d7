#include "functions/formulas.h"
#include "functions/plotting.h"
#include "functions/samplingloop.h"

#include <cmath>
#include <numbers>
#include <optional>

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
// on one side of 0 and restarted with a fresh segment where it changes side, so that no line joins
// the branches on the two sides of an asymptote. The side is judged against the term at the start of
// the interval; C is left out of it, so the gaps move with the curve. At a restart the gap is closed
// where the curve is continuous (a zero of the term), and otherwise each branch is carried on to the
// frame's edge.
void plotTangent(Surface &canvas, const PlotInput &in)
{
    const Coefficients k = coefficientsOf(in.coefficients);
    const auto y = [&k](double x) { return tangentValue(x, k); };
    const double start = sampling::rangeStart(in.rangeLeft);
    constexpr double step = 0.01;
    const bool reference = tangentTerm(start, k) > 0;
    const auto sideOf = [&k, reference](double x) { return (tangentTerm(x, k) > 0) == reference; };
    const sampling::Frame frame(canvas);
    const sampling::Curve curve { y, sampling::keepAll, sideOf };
    // Where one step can hold both a zero and an asymptote, the samples do not tell the branches apart,
    // and nothing is added between them, neither at their ends nor along them.
    const bool resolved = std::fabs(k.b) * step < std::numbers::pi / 2;
    // false before the first sample, so the curve never joins what was drawn before the plot.
    bool previous = false;
    // A sample without a finite value breaks the polyline like a change of side does.
    bool broken = false;
    // The previous sample while the polyline ends there (not after a fresh segment, which reaches on).
    std::optional<sampling::Point> polylineEnd;
    double previousX = start;
    sampling::forEachSample(start, sampling::rangeEnd(in.rangeRight), step, [&](double x) {
        const double term = tangentTerm(x, k);
        const double value = term + k.d;
        const bool side = (term > 0) == reference;
        if (!std::isfinite(value)) {
            if (polylineEnd && resolved)
                sampling::extendStretch(canvas, frame, *polylineEnd, x, curve, in.colour);
            broken = true;
            polylineEnd.reset();
        } else if (side == previous && !broken) {
            const sampling::Point end { x, value };
            if (resolved && polylineEnd)
                sampling::refinedLine(canvas, frame, *polylineEnd, end, y, sideOf, in.colour);
            else
                canvas.lineTo(x, value, in.colour);
            polylineEnd = end;
        } else {
            if (polylineEnd && resolved)
                sampling::closeRestart(canvas, frame, *polylineEnd, { x, value }, curve, in.colour);
            else if (broken && resolved)
                sampling::extendStretch(canvas, frame, { x, value }, previousX, curve, in.colour);
            broken = false;
            polylineEnd.reset();
            const sampling::Point here { x, value };
            const double nextX = sampling::nextSample(x, step);
            const sampling::Point next { nextX, y(nextX) };
            // The next sample restarts again (a branch narrower than two steps) across an asymptote: a
            // fresh segment would join the branches. Each is carried on toward the other instead.
            const bool acrossAsymptote = resolved && sideOf(nextX) != side
                && !(std::isfinite(next.y) && sampling::continuousBetween(frame, here, next, curve));
            if (!resolved) {
                sampling::unrefinedSegment(canvas, x, value, step, y, in.colour);
            } else if (acrossAsymptote) {
                sampling::extendStretch(canvas, frame, here, nextX, curve, in.colour);
                broken = true;
            } else {
                sampling::segment(canvas, frame, x, value, step, y, in.colour, sideOf);
            }
        }
        previous = side;
        previousX = x;
    });
}

} // namespace quelvar
