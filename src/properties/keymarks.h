#pragma once
// The key points and lines of the current function that lie in the visible frame, ready to be marked
// on the graph: each point with its coordinates in exact form, the lines to be drawn dashed.

#include "properties/functionproperties.h"

#include <string>
#include <vector>

namespace quelvar {

// The part of the plane that is shown, in graph units.
struct ViewWindow
{
    double left = -12;
    double right = 12;
    double bottom = -10;
    double top = 10;
};

struct KeyPoint
{
    PointRole role = PointRole::Zero;
    double x = 0;
    double y = 0;
    std::string label; // "(−1/2, 3/4)"
};

struct KeyLine
{
    LineRole role = LineRole::Asymptote;
    bool vertical = true;
    double at = 0; // x of a vertical line, y of a horizontal one
};

struct KeyMarks
{
    std::vector<KeyPoint> points; // by x, then y
    std::vector<KeyLine> lines; // vertical ones by x, then horizontal ones
};

// A periodic function has key points without end: of each periodic family the frame shows those
// nearest the y axis, a period's worth or so, so that the labels stay readable.
inline constexpr int kMaxPointsPerFamily = 3;
inline constexpr int kMaxLinesPerFamily = 6;
inline constexpr int kMaxKeyPoints = 12;
inline constexpr int kMaxKeyLines = 8;

// The marks inside the window (edges included); a point shared by several roles is marked once,
// with the role listed first.
KeyMarks keyMarks(const FunctionProperties &properties, const ViewWindow &window);

} // namespace quelvar
