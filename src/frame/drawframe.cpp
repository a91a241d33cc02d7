#include "frame/drawframe.h"

#include <algorithm>
#include <cmath>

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

void setFrameScale(Surface &canvas, int zoom)
{
    canvas.setDrawWidth(1);
    const float s = static_cast<float>(zoom);
    const float a = static_cast<float>(zoom / 5.0 + zoom);
    canvas.scale(-a, s, a, -s);
}

void drawFrame(Surface &canvas, const FrameSettings &settings)
{
    const int zoom = settings.zoom;
    setFrameScale(canvas, zoom);
    const float s = static_cast<float>(zoom);
    const float a = static_cast<float>(zoom / 5.0 + zoom);

    canvas.line(-a, 0, a, 0, axisColour);
    canvas.line(0, -s, 0, s, axisColour);

    const int e = gridStep(zoom);
    // Every run starts at ±e and steps by ±e with an inclusive bound, so positions are exact multiples of e.
    if (settings.grid) {
        for (int x = -e; x >= -a; x -= e)
            canvas.line(x, s, x, -s, gridColour);
        for (int x = e; x <= a; x += e)
            canvas.line(x, s, x, -s, gridColour);
        for (int y = e; y <= s; y += e)
            canvas.line(-a, y, a, y, gridColour);
        for (int y = -e; y >= -s; y -= e)
            canvas.line(-a, y, a, y, gridColour);
    }

    if (settings.ticks) {
        for (const TickLabel &label : tickLabels(zoom)) {
            canvas.setCurrentX(label.x);
            canvas.setCurrentY(label.y);
            canvas.print(label.text);
        }
    }
}

std::vector<TickLabel> tickLabels(int zoom)
{
    const float s = static_cast<float>(zoom);
    const float a = static_cast<float>(zoom / 5.0 + zoom);
    const int e = gridStep(zoom);
    std::vector<TickLabel> labels;
    // The "0" stands just right of and below the origin.
    labels.push_back({ a / 150.0f, s / 15000.0f, QStringLiteral("0") });
    // Labels of positive values sit zoom/100 to the left so they end near their tick.
    const double shift = zoom / 100.0;
    for (int x = -e; x >= -a; x -= e)
        labels.push_back({ double(x), 0, Surface::numberItem(x) });
    for (int x = e; x <= a; x += e)
        labels.push_back({ x - shift, 0, Surface::numberItem(x) });
    for (int y = -e; y >= -s; y -= e)
        labels.push_back({ 0, double(y), Surface::numberItem(y) });
    for (int y = e; y <= s; y += e)
        labels.push_back({ -shift, double(y), Surface::numberItem(y) });
    return labels;
}

std::vector<TickLabel> tickLabelsOf(const Surface &canvas)
{
    // The frame is scaled from −zoom to zoom in y.
    const long zoom = std::lround(std::max(std::fabs(canvas.scaleTop()), std::fabs(canvas.scaleBottom())));
    if (zoom < 1 || zoom > 200)
        return {};
    return tickLabels(static_cast<int>(zoom));
}

} // namespace quelvar
