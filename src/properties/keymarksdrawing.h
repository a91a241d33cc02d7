#pragma once
// Marking the key points on the canvas: a dot at each point (an open circle at a point the curve lacks)
// with its coordinates beside it, the asymptotes and the axis of symmetry as dashed lines across the
// frame, all in one colour.

#include "common/numbers.h"
#include "frame/drawframe.h"
#include "functions/formulas.h"
#include "functions/functionkind.h"
#include "properties/keymarks.h"

#include <QPointF>

#include <vector>

namespace quelvar {

class Surface;

// The current function as the main window holds it when the properties are asked for.
struct CurrentFunction
{
    FunctionKind kind = FunctionKind::Unselected;
    std::array<CoefficientReading, 4> coefficients; // ta to td, text and value as the plotters read them
    double xFrom = -10; // the plotted x range, −fw1 to fw2
    double xTo = 10;
    Rgb colour = 0; // the curve colour
    int lineWidth = 1; // the curve width in pixels
    bool axisNumbers = true; // whether the frame shows its tick labels
    bool piTicks = false; // whether those of the x axis are multiples of π
};

// Dots of this many pixels at the least; dashes and gaps of the lines in pixels.
inline constexpr int kKeyPointDotWidth = 7;
// The open circle of an excluded point: its radius and the sides of the polygon that draws it.
inline constexpr int kOpenCircleRadius = 4;
inline constexpr int kOpenCircleSides = 16;
inline constexpr int kDashPixels = 6;
inline constexpr int kGapPixels = 4;

// The width of a point's dot on a curve of lineWidth pixels: a radius of twice the line width or more,
// so that the dot stands out from the curve it lies on.
int keyPointDotWidth(int lineWidth);
// The white rim around such a dot.
int keyPointRimWidth(int lineWidth);

// A curve as pieces of points in canvas units, broken where it has no value or leaves the frame.
using CurvePieces = std::vector<std::vector<QPointF>>;

// Draws the marks in colour and in the surface's font, the dots sized for a curve of lineWidth pixels and
// each label where it covers no other label, dot or axis number, and off the curve where it can; the
// width, current position and colours of the surface are as before afterwards.
void drawKeyMarks(Surface &pic, const KeyMarks &marks, Rgb colour, int lineWidth = 1,
    const std::vector<TickLabel> &axisNumbers = {}, const CurvePieces &curve = {});

// The curve of the family over [xFrom, xTo] within the surface's frame, a sample a pixel.
CurvePieces curvePieces(const Surface &pic, FunctionKind kind, const Coefficients &k, double xFrom, double xTo);

// The visible frame of the surface, narrowed in x to the plotted range [xFrom, xTo].
ViewWindow visibleWindow(const Surface &pic, double xFrom, double xTo);

// The key points of the function that lie in the surface's frame, marked as 函数性质 marks them: with the
// function's colour and width, off its curve and, when the frame shows them, off the axis numbers.
void markKeyPoints(Surface &pic, const CurrentFunction &function);

} // namespace quelvar
