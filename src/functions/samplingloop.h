#pragma once
// The sampling scheme every plotter shares.

#include "surface/surface.h"

#include <cmath>

namespace quelvar::sampling {

// x runs from start while x <= end, advanced by adding the step to the previous x (never
// recomputed from a count), so the last sample falls where the rounding puts it.
template <typename Body> void forEachSample(double start, double end, double step, Body &&body)
{
    for (double x = start; x <= end; x += step)
        body(x);
}

// The segment of the sample x, whose value y is already known, to the next sample x + step.
// A segment with an end that has no finite value is left out, so a gap stays where the formula
// has no value instead of a line to a wrong point.
template <typename F> void segment(Surface &canvas, double x, double y, double step, const F &f, Rgb colour)
{
    const double x2 = x + step;
    const double y2 = f(x2);
    if (std::isfinite(y) && std::isfinite(y2))
        canvas.line(x, y, x2, y2, colour);
}

// One segment per sample.
template <typename F> void segments(Surface &canvas, double start, double end, double step, const F &f, Rgb colour)
{
    forEachSample(start, end, step, [&](double x) { segment(canvas, x, f(x), step, f, colour); });
}

// One segment per sample, leaving out the samples whose value lies beyond ±limit; only the value
// at the sample is tested, so the curve still runs out to the edge of the frame.
template <typename F>
void segmentsWithin(Surface &canvas, double start, double end, double step, double limit, const F &f, Rgb colour)
{
    forEachSample(start, end, step, [&](double x) {
        const double y = f(x);
        if (y > limit || y < -limit)
            return;
        segment(canvas, x, y, step, f, colour);
    });
}

// The x interval of the range sliders.
inline double rangeStart(int rangeLeft)
{
    return static_cast<double>(-rangeLeft);
}

inline double rangeEnd(int rangeRight)
{
    return static_cast<double>(rangeRight);
}

} // namespace quelvar::sampling
