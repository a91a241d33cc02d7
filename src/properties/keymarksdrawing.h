#pragma once
// Marking the key points on the canvas: a dot at each point (an open circle at a point the curve lacks)
// with its coordinates beside it, the asymptotes and the axis of symmetry as dashed lines across the
// frame, all in one colour.

#include "common/numbers.h"
#include "properties/keymarks.h"

namespace quelvar {

class Surface;

// Dots of this many pixels; dashes and gaps of the lines in pixels.
inline constexpr int kKeyPointDotWidth = 5;
// The open circle of an excluded point: its radius and the sides of the polygon that draws it.
inline constexpr int kOpenCircleRadius = 4;
inline constexpr int kOpenCircleSides = 16;
inline constexpr int kDashPixels = 6;
inline constexpr int kGapPixels = 4;

// Draws the marks in colour and in the surface's font; the width, current position and colours of the
// surface are as before afterwards.
void drawKeyMarks(Surface &pic, const KeyMarks &marks, Rgb colour);

// The visible frame of the surface, narrowed in x to the plotted range [xFrom, xTo].
ViewWindow visibleWindow(const Surface &pic, double xFrom, double xTo);

} // namespace quelvar
