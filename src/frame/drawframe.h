#pragma once
#include "surface/surface.h"

namespace quelvar {

struct FrameSettings
{
    int zoom = 10; // sf: half the visible y range, 1 to 200
    bool grid = true; // chw
    bool ticks = true; // chk
};

// Grid and label spacing for a zoom value.
int gridStep(int zoom);

// Sets the canvas scale from the zoom, and the pen width the frame draws with, drawing nothing.
void setFrameScale(Surface &canvas, int zoom);

// Sets the canvas scale from the zoom and draws axes, grid and tick labels over what is there.
// Never clears and never plots.
void drawFrame(Surface &canvas, const FrameSettings &settings);

} // namespace quelvar
