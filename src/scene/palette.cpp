/*
 * Picks palette colours by place and mixes a colour toward the background for the steps of a
 * trace, channel by channel in mixedColour.
 */
#include "scene/palette.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

namespace {
    constexpr double lightestShare = 0.35;
} // namespace

Rgb paletteColour(std::size_t n)
{
    return curvePalette[n % curvePalette.size()];
}

PaletteChoice nextPaletteColour(std::size_t from, std::span<const Rgb> taken)
{
    for (std::size_t i = 0; i < curvePalette.size(); ++i) {
        const std::size_t place = (from + i) % curvePalette.size();
        if (std::find(taken.begin(), taken.end(), curvePalette[place]) == taken.end())
            return { curvePalette[place], place };
    }
    const std::size_t place = from % curvePalette.size();
    return { curvePalette[place], place };
}

Rgb mixedColour(Rgb colour, double share, Rgb background)
{
    const auto mix = [share](int part, int back) {
        // Example: blue's red of 1 at share 0.35 over white gives 255 + 0.35·(1 − 255) = 166.1, so
        // 166.
        return std::clamp(static_cast<int>(std::lround(back + share * (part - back))), 1, 255);
    };
    return RGB(mix(redOf(colour), redOf(background)), mix(greenOf(colour), greenOf(background)),
        mix(blueOf(colour), blueOf(background)));
}

Rgb traceShade(Rgb colour, std::size_t step, std::size_t steps, Rgb background)
{
    if (steps <= 1 || step + 1 >= steps)
        return mixedColour(colour, 1, background);
    // Example: four steps give shares 0.35, 0.5667 and 0.7833, and the last step takes the branch
    // above with 1.
    const double share = lightestShare + (1 - lightestShare) * static_cast<double>(step) / double(steps - 1);
    return mixedColour(colour, share, background);
}

Rgb growingTraceShade(Rgb colour, std::size_t step, Rgb background)
{
    // Step 0 gives 0.35 and step 1 gives 1 − 0.65·0.75 = 0.5125; the share comes closer to 1 at
    // each step but never reaches it.
    const double share = 1 - (1 - lightestShare) * std::pow(0.75, static_cast<double>(step));
    return mixedColour(colour, share, background);
}

} // namespace quelvar
