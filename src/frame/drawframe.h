#pragma once
#include "surface/surface.h"

#include <QString>
#include <vector>

namespace quelvar {

struct FrameSettings
{
    int zoom = 10; // sf: half the visible y range, 1 to 200
    bool grid = true; // chw
    bool ticks = true; // chk
    bool operator==(const FrameSettings &) const = default;
};

// Grid and label spacing for a zoom value.
int gridStep(int zoom);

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
std::vector<TickLabel> tickLabels(int zoom);
// Those of the frame the canvas is scaled for, so that other marks can keep clear of them.
std::vector<TickLabel> tickLabelsOf(const Surface &canvas);

// Sets the canvas scale from the zoom and draws axes, grid and tick labels over what is there.
// Never clears and never plots.
void drawFrame(Surface &canvas, const FrameSettings &settings);

} // namespace quelvar
