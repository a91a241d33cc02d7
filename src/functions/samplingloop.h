#pragma once
// The sampling scheme every plotter shares.

#include "functions/curveends.h"
#include "functions/refinement.h"
#include "surface/surface.h"

#include <cmath>
#include <optional>

namespace quelvar::sampling {

// x + step, except that a sum within rounding of 0 (far below the step: what is left of adding steps
// that are not exact in binary) is 0, so that a curve whose domain begins at 0 starts there.
inline double nextSample(double x, double step)
{
    const double next = x + step;
    return std::fabs(next) <= step * 1e-6 ? 0.0 : next;
}

// x runs from start while x <= end, advanced by adding the step to the previous x (never
// recomputed from a count), so the last sample falls where the rounding puts it.
template <typename Body> void forEachSample(double start, double end, double step, Body &&body)
{
    for (double x = start; x <= end; x = nextSample(x, step))
        body(x);
}

// The segment of the sample x, whose value y is already known, to the next sample x + step, as a
// single chord; left out where an end has no finite value.
template <typename F> bool unrefinedSegment(Surface &canvas, double x, double y, double step, const F &f, Rgb colour)
{
    const double x2 = nextSample(x, step);
    const double y2 = f(x2);
    if (!std::isfinite(y) || !std::isfinite(y2))
        return false;
    canvas.line(x, y, x2, y2, colour);
    return true;
}

// The segment of the sample x, whose value y is already known, to the next sample x + step, refined
// where its chord strays from the curve. A segment with an end that has no finite value is left out,
// so a gap stays where the formula has no value instead of a line to a wrong point. True when drawn.
template <typename F, typename Side = decltype(oneSide)>
bool segment(Surface &canvas, const Frame &frame, double x, double y, double step, const F &f, Rgb colour,
    const Side &side = oneSide)
{
    const double x2 = nextSample(x, step);
    const double y2 = f(x2);
    if (!std::isfinite(y) || !std::isfinite(y2))
        return false;
    refinedLine(canvas, frame, { x, y }, { x2, y2 }, f, side, colour);
    return true;
}

// Where a run stops short of the end of the domain, the x its first or last stretch may be carried on
// toward (0 for the logarithm from 0.1 and for the negative powers at ±0.1); none where the range
// ends the run.
struct RunEnds
{
    std::optional<double> before = std::nullopt;
    std::optional<double> after = std::nullopt;
};

// One segment per sample whose value the plotter keeps, refined where it strays from the curve. Where a drawn stretch
// begins or ends inside the run (its neighbour has no value or was dropped), or at an end given in `ends`, added
// samples carry it on to the frame's edge or to the end of the domain.
template <typename F, typename Kept>
void keptSegments(
    Surface &canvas, double start, double end, double step, const F &f, const Kept &kept, Rgb colour, RunEnds ends)
{
    const Frame frame(canvas);
    const Curve curve { f, kept, oneSide };
    std::optional<double> previousX;
    bool previousDrawn = false;
    forEachSample(start, end, step, [&](double x) {
        const double y = f(x);
        const bool drawn = kept(y) && segment(canvas, frame, x, y, step, f, colour);
        if (drawn && !previousDrawn) {
            if (const std::optional<double> toward = previousX ? previousX : ends.before)
                extendStretch(canvas, frame, { x, y }, *toward, curve, colour);
        } else if (!drawn && previousDrawn && kept(y)) {
            extendStretch(canvas, frame, { x, y }, nextSample(x, step), curve, colour);
        }
        previousDrawn = drawn;
        previousX = x;
    });
    if (previousDrawn && ends.after) {
        const double x = nextSample(*previousX, step);
        extendStretch(canvas, frame, { x, f(x) }, *ends.after, curve, colour);
    }
}

// One segment per sample.
template <typename F>
void segments(Surface &canvas, double start, double end, double step, const F &f, Rgb colour, RunEnds ends = {})
{
    keptSegments(canvas, start, end, step, f, keepAll, colour, ends);
}

// One segment per sample, leaving out the samples whose value lies beyond ±limit; only the value
// at the sample is tested, so the curve still runs out to the edge of the frame.
template <typename F>
void segmentsWithin(
    Surface &canvas, double start, double end, double step, double limit, const F &f, Rgb colour, RunEnds ends = {})
{
    const auto withinLimit = [limit](double y) { return !(y > limit || y < -limit); };
    keptSegments(canvas, start, end, step, f, withinLimit, colour, ends);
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
