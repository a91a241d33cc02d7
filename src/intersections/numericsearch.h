#pragma once
// The crossings of two curves found numerically: the difference sampled on a grid as fine as the finer
// curve's own samples (finer still for a fast wave), each change of sign closed in on with Brent's
// method, each dip of the difference toward 0 between samples searched for a touching point or a
// hidden pair of crossings. No crossing is taken where the difference changes sign through infinity
// (the tangent's asymptotes) or jumps.

#include "intersections/curve.h"

#include <vector>

namespace quelvar::intersections {

struct NumericCrossings
{
    std::vector<double> xs; // ascending, each once
    // The curves agree everywhere both have values, or along a stretch of at least a tenth of the
    // interval: they coincide rather than meet.
    bool coincide = false;
};

// The crossings within [low, high] and a little beyond, so that none at an end is lost to rounding.
NumericCrossings numericCrossings(const Curve &f, const Curve &g, double low, double high);

// Most samples the search takes: a wave too fast for it (sin(10000x) over the widest frame) is sampled
// no finer than this, as its plot cannot follow it either.
inline constexpr double maxSamples = 1 << 20;

} // namespace quelvar::intersections
