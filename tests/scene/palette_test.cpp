// The colours curves take by themselves: the palette and the shades of a trace.
#include "scene/palette.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

using namespace quelvar;

namespace {

// CIE L*a*b* of an sRGB colour (D65), worked out here apart from the program, for colour differences
// as the eye sees them.
std::array<double, 3> lab(Rgb colour)
{
    // Undoes the sRGB gamma: a part at or below 0.04045 of full scale is on the straight segment
    // (divided by 12.92), above it on the 2.4 power curve, so 255 gives 1.0 and 0 gives 0.0.
    const auto linear = [](int part) {
        const double v = part / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(redOf(colour)), g = linear(greenOf(colour)), b = linear(blueOf(colour));
    // X and Z are divided by the D65 white point's values (Y's is 1), so white maps to x = y = z =
    // 1 and hence to L* 100, a* 0, b* 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    // Cube root above 0.008856, straight line below it; at t = 0 this gives 16/116, so black comes
    // out at L* 0.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return { 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)) };
}

// Straight-line distance between the two colours in L*a*b*: 0 for equal colours, 100 from black to
// white.
double difference(Rgb a, Rgb b)
{
    const auto p = lab(a), q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

constexpr Rgb white = RGB(255, 255, 255);

} // namespace

TEST(Palette, ColoursStandApartFromEachOtherAndFromTheBackground)
{
    for (std::size_t i = 0; i < curvePalette.size(); ++i) {
        SCOPED_TRACE(i);
        const Rgb c = curvePalette[i];
        // The colour bars run from 1 to 255.
        for (int part : { redOf(c), greenOf(c), blueOf(c) }) {
            EXPECT_GE(part, 1);
            EXPECT_LE(part, 255);
        }
        // Each palette colour must lie at least 40 from the white background, and each pair at
        // least 20 apart; j starting at i + 1 checks each pair once.
        EXPECT_GE(difference(c, white), 40);
        for (std::size_t j = i + 1; j < curvePalette.size(); ++j) {
            SCOPED_TRACE(j);
            EXPECT_GE(difference(c, curvePalette[j]), 20);
        }
    }
}

TEST(Palette, ConsecutiveCurvesTakeDistinctColoursRoundThePalette)
{
    // Twenty indices run the sequence round the eight colours more than twice, so both the wrap
    // and the step from the last colour back to the first are covered.
    for (std::size_t n = 0; n < 20; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NE(paletteColour(n), paletteColour(n + 1));
        EXPECT_EQ(paletteColour(n), paletteColour(n + 8));
    }
    EXPECT_EQ(paletteColour(0), RGB(1, 114, 178));
    EXPECT_EQ(paletteColour(1), RGB(213, 94, 1));
}

TEST(Palette, NextColourPassesOverTheTakenOnes)
{
    struct Case
    {
        std::size_t from;
        std::vector<Rgb> taken;
        std::size_t place;
        Rgb colour;
    };
    // Each case gives a start index, the colours already taken, and the place and colour expected.
    // From 7 with the yellow and the blue taken, the search wraps past 7 and 0 to place 1. From 9
    // it starts at 9 mod 8 = 1. With every colour taken it keeps the start.
    const Case cases[] = {
        { 0, {}, 0, RGB(1, 114, 178) },
        { 0, { RGB(1, 114, 178) }, 1, RGB(213, 94, 1) },
        { 0, { RGB(1, 114, 178), RGB(213, 94, 1), RGB(17, 33, 241) }, 2, RGB(1, 158, 115) },
        { 7, {}, 7, RGB(240, 228, 66) },
        { 7, { RGB(240, 228, 66), RGB(1, 114, 178) }, 1, RGB(213, 94, 1) },
        { 9, {}, 1, RGB(213, 94, 1) },
        // Every one on the canvas already: round the palette all the same.
        { 3, { curvePalette.begin(), curvePalette.end() }, 3, RGB(204, 121, 167) },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        const PaletteChoice choice = nextPaletteColour(c.from, c.taken);
        EXPECT_EQ(choice.place, c.place);
        EXPECT_EQ(choice.colour, c.colour);
    }
}

TEST(Palette, TraceShadesRunFromLightToFull)
{
    // Blue (1, 114, 178) over white at 35 %, 51.25 %, 67.5 %, 83.75 % and 100 %, rounded by hand.
    const Rgb expected[]
        = { RGB(166, 206, 228), RGB(125, 183, 216), RGB(84, 160, 203), RGB(42, 137, 191), RGB(1, 114, 178) };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(traceShade(RGB(1, 114, 178), i, 5), expected[i]);
    }
    // A trace of a single step is drawn in the full colour.
    EXPECT_EQ(traceShade(RGB(1, 114, 178), 0, 1), RGB(1, 114, 178));

    for (const Rgb colour : curvePalette) {
        for (std::size_t steps = 2; steps <= 12; ++steps) {
            SCOPED_TRACE(testing::Message() << colour << " " << steps);
            EXPECT_EQ(traceShade(colour, steps - 1, steps), colour);
            for (std::size_t i = 1; i < steps; ++i) {
                const Rgb lighter = traceShade(colour, i - 1, steps), darker = traceShade(colour, i, steps);
                EXPECT_NE(lighter, darker);
                // Index 0 of lab is L*, so each shade must be strictly lighter than the next.
                EXPECT_GT(lab(lighter)[0], lab(darker)[0]);
            }
            // The first step still stands out from the background.
            EXPECT_GE(difference(traceShade(colour, 0, steps), white), 12);
        }
    }
}

TEST(Palette, AGrowingTraceStartsLightAndDarkensStepByStep)
{
    for (const Rgb colour : curvePalette) {
        SCOPED_TRACE(colour);
        // Step 0 of a growing trace equals the first of five fixed shades. Each later step must be
        // darker and farther from white, with no limit of steps given.
        EXPECT_EQ(growingTraceShade(colour, 0), traceShade(colour, 0, 5));
        for (std::size_t step = 1; step <= 8; ++step) {
            const Rgb lighter = growingTraceShade(colour, step - 1), darker = growingTraceShade(colour, step);
            EXPECT_NE(lighter, darker);
            EXPECT_GT(lab(lighter)[0], lab(darker)[0]);
            EXPECT_GT(difference(darker, white), difference(lighter, white));
        }
    }
}
