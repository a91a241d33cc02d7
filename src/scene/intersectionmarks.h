#pragma once
// The marks of where two curves meet, drawn as 函数性质 marks key points.

#include "scene/scene.h"

namespace quelvar {

class Surface;

// A dot and its label at each point inside the surface's frame (edges included), the labels clear of one
// another, of the dots and, when the frame shows them, of the axis numbers. Pen, colour and position of
// the surface are as before afterwards.
void drawIntersectionMarks(Surface &canvas, const IntersectionMarksItem &marks);

} // namespace quelvar
