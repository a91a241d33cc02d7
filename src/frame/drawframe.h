#pragma once
#include "surface/surface.h"

#include <QString>
#include <vector>

namespace quelvar {

// The frame's own colours: those of the axes and the tick marks, and of the grid.
inline constexpr Rgb frameAxisColour = RGB(170, 170, 170);
inline constexpr Rgb frameGridColour = RGB(230, 230, 230);

struct FrameSettings
{
    int zoom = 10; // sf: half the visible y range, 1 to 200
    bool grid = true; // chw
    bool ticks = true; // chk
    bool piTicks = false; // pikedu: the x axis in multiples of π rather than whole numbers
    bool operator==(const FrameSettings &) const = default;
};

// Grid and label spacing for a zoom value.
int gridStep(int zoom);

// The spacing of π ticks at a zoom, in quarters of π: 1 (π/4) zoomed in far, 2 (π/2), 4 (π), then 2π, 5π
// and 10π zoomed out, so that neighbouring labels stay apart.
int piTickQuarters(int zoom);
// A multiple of π/4 as the textbook writes it: "π/2", "−3π/4", "π", "2π"; "0" for none.
QString piQuartersText(int quarters);

// Sets the canvas scale from the zoom, and the pen width the frame draws with, drawing nothing.
void setFrameScale(Surface &canvas, int zoom);

// A tick label as drawFrame prints it: its text with the top-left corner at (x, y), in canvas units.
struct TickLabel
{
    double x = 0;
    double y = 0;
    QString text;
};

// The tick labels of the frame at a zoom, in the order they are printed.
std::vector<TickLabel> tickLabels(int zoom, bool piTicks = false);
// Those of the frame the canvas is scaled for, so that other marks can keep clear of them.
std::vector<TickLabel> tickLabelsOf(const Surface &canvas, bool piTicks = false);

// Sets the canvas scale from the zoom and draws axes, grid and tick labels over what is there.
// Never clears and never plots.
void drawFrame(Surface &canvas, const FrameSettings &settings);

} // namespace quelvar
