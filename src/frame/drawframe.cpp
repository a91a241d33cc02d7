#include "frame/drawframe.h"

namespace quelvar {

namespace {
constexpr Rgb axisColour = RGB(170, 170, 170);
constexpr Rgb gridColour = RGB(230, 230, 230);
} // namespace

int gridStep(int zoom)
{
    if (zoom <= 14)
        return 1;
    if (zoom <= 40)
        return 5;
    if (zoom <= 100)
        return 10;
    if (zoom <= 150)
        return 15;
    return 20;
}

void DrawFrame(Surface &pic, const FrameSettings &settings)
{
    pic.setDrawWidth(1);
    const int sf = settings.zoom;
    const float s = static_cast<float>(sf);
    const float a = static_cast<float>(sf / 5.0 + sf);
    pic.scale(-a, s, a, -s);

    pic.line(-a, 0, a, 0, axisColour);
    pic.line(0, -s, 0, s, axisColour);

    const int e = gridStep(sf);
    // Every run starts at ±e and steps by ±e with an inclusive bound, so positions are exact multiples of e.
    if (settings.grid) {
        for (int x = -e; x >= -a; x -= e)
            pic.line(x, s, x, -s, gridColour);
        for (int x = e; x <= a; x += e)
            pic.line(x, s, x, -s, gridColour);
        for (int y = e; y <= s; y += e)
            pic.line(-a, y, a, y, gridColour);
        for (int y = -e; y >= -s; y -= e)
            pic.line(-a, y, a, y, gridColour);
    }

    if (settings.ticks) {
        // The "0" stands just right of and below the origin.
        pic.setCurrentX(a / 150.0f);
        pic.setCurrentY(s / 15000.0f);
        pic.print(QStringLiteral("0"));
        // Labels of positive values sit sf/100 to the left so they end near their tick.
        const double shift = sf / 100.0;
        for (int x = -e; x >= -a; x -= e) {
            pic.setCurrentX(x);
            pic.setCurrentY(0);
            pic.printNumber(x);
        }
        for (int x = e; x <= a; x += e) {
            pic.setCurrentX(x - shift);
            pic.setCurrentY(0);
            pic.printNumber(x);
        }
        for (int y = -e; y >= -s; y -= e) {
            pic.setCurrentX(0);
            pic.setCurrentY(y);
            pic.printNumber(y);
        }
        for (int y = e; y <= s; y += e) {
            pic.setCurrentX(-shift);
            pic.setCurrentY(y);
            pic.printNumber(y);
        }
    }
}

} // namespace quelvar
