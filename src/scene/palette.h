#pragma once
// The colours curves take by themselves: eight that stay apart on a projector and for pupils who tell
// some colours apart poorly (the set of Okabe and Ito), and shades of one of them for the steps of a trace,
// light first, so that the direction of the change shows.

#include "common/numbers.h"

#include <array>
#include <cstddef>
#include <span>

namespace quelvar {

// Okabe and Ito's eight in the order curves take them: the strongest on white first, yellow, the faintest,
// last. A 0 is 1, as the colour bars run from 1 to 255 and must show the colour as it is. The background is
// always white, so black stays (on a dark one it would have to go).
inline constexpr std::array<Rgb, 8> curvePalette = {
    RGB(1, 114, 178), // blue
    RGB(213, 94, 1), // vermilion
    RGB(1, 158, 115), // bluish green
    RGB(204, 121, 167), // reddish purple
    RGB(230, 159, 1), // orange
    RGB(86, 180, 233), // sky blue
    RGB(1, 1, 1), // black
    RGB(240, 228, 66), // yellow
};

// The colour of the n-th curve (0 the first), round the palette again after the eighth.
Rgb paletteColour(std::size_t n);

struct PaletteChoice
{
    Rgb colour = 0;
    std::size_t place = 0; // its place in curvePalette
};
// The first palette colour from place `from` on, going round, that is none of `taken` (the curves already
// on the canvas, the colour the bars show); when every one is taken, the one at `from`.
PaletteChoice nextPaletteColour(std::size_t from, std::span<const Rgb> taken);

// Step `step` (0 the first) of a trace of `steps`: the colour mixed with the background, 35 % of it on the
// first step rising evenly to all of it on the last. A trace of one step has the full colour.
Rgb traceShade(Rgb colour, std::size_t step, std::size_t steps, Rgb background = RGB(255, 255, 255));
// The same for a trace still being drawn, whose length is not known yet: 35 % on the first step, each
// later step nearer the full colour than the one before (a quarter of the way less each time).
Rgb growingTraceShade(Rgb colour, std::size_t step, Rgb background = RGB(255, 255, 255));

// `share` of the colour over the background (0 the background, 1 the colour), each part at least 1.
Rgb mixedColour(Rgb colour, double share, Rgb background = RGB(255, 255, 255));

} // namespace quelvar
