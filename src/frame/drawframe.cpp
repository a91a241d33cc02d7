#include "frame/drawframe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvar {

namespace {
    constexpr Rgb axisColour = frameAxisColour;
    constexpr Rgb gridColour = frameGridColour;

    // The x positions of the π ticks on one side of the y axis, nearest first: sign · k · step for k = 1, 2 …
    // while within a. Each is computed from k rather than summed, so that no error builds up along the axis.
    template <typename Visit> void forPiTicks(int zoom, double a, int sign, Visit visit)
    {
        const int quarters = piTickQuarters(zoom);
        for (int k = 1; k * quarters * std::numbers::pi / 4 <= a; ++k)
            visit(sign * k * quarters, sign * k * quarters * std::numbers::pi / 4);
    }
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

int piTickQuarters(int zoom)
{
    // About 50 pixels or more between ticks on the canvas at its own size, where a unit is 362/zoom pixels.
    if (zoom <= 5)
        return 1;
    if (zoom <= 11)
        return 2;
    if (zoom <= 22)
        return 4;
    if (zoom <= 45)
        return 8;
    if (zoom <= 110)
        return 20;
    return 40;
}

QString piQuartersText(int quarters)
{
    if (quarters == 0)
        return QStringLiteral("0");
    int numerator = std::abs(quarters);
    int denominator = 4;
    while (denominator > 1 && numerator % 2 == 0) {
        numerator /= 2;
        denominator /= 2;
    }
    QString text = quarters < 0 ? QStringLiteral("−") : QString();
    if (numerator != 1)
        text += QString::number(numerator);
    text += u'π';
    if (denominator != 1)
        text += u'/' + QString::number(denominator);
    return text;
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
        if (settings.piTicks) {
            for (const int sign : { -1, 1 })
                forPiTicks(zoom, a, sign, [&](int, double x) { canvas.line(x, s, x, -s, gridColour); });
        } else {
            for (int x = -e; x >= -a; x -= e)
                canvas.line(x, s, x, -s, gridColour);
            for (int x = e; x <= a; x += e)
                canvas.line(x, s, x, -s, gridColour);
        }
        for (int y = e; y <= s; y += e)
            canvas.line(-a, y, a, y, gridColour);
        for (int y = -e; y >= -s; y -= e)
            canvas.line(-a, y, a, y, gridColour);
    }

    if (settings.ticks) {
        // Without whole-number labels a π label needs a mark to show which point it names.
        if (settings.piTicks) {
            const double mark = zoom / 80.0;
            for (const int sign : { -1, 1 })
                forPiTicks(zoom, a, sign, [&](int, double x) { canvas.line(x, mark, x, -mark, axisColour); });
        }
        for (const TickLabel &label : tickLabels(zoom, settings.piTicks)) {
            canvas.setCurrentX(label.x);
            canvas.setCurrentY(label.y);
            canvas.print(label.text);
        }
    }
}

std::vector<TickLabel> tickLabels(int zoom, bool piTicks)
{
    const float s = static_cast<float>(zoom);
    const float a = static_cast<float>(zoom / 5.0 + zoom);
    const int e = gridStep(zoom);
    std::vector<TickLabel> labels;
    // The "0" stands just right of and below the origin.
    labels.push_back({ a / 150.0f, s / 15000.0f, QStringLiteral("0") });
    // Labels of positive values sit zoom/100 to the left so they end near their tick.
    const double shift = zoom / 100.0;
    if (piTicks) {
        // Each begins at its tick, as the labels of negative whole numbers do.
        for (const int sign : { -1, 1 })
            forPiTicks(zoom, a, sign, [&](int quarters, double x) {
                labels.push_back({ x, 0, piQuartersText(quarters) });
            });
    } else {
        for (int x = -e; x >= -a; x -= e)
            labels.push_back({ double(x), 0, Surface::numberItem(x) });
        for (int x = e; x <= a; x += e)
            labels.push_back({ x - shift, 0, Surface::numberItem(x) });
    }
    for (int y = -e; y >= -s; y -= e)
        labels.push_back({ 0, double(y), Surface::numberItem(y) });
    for (int y = e; y <= s; y += e)
        labels.push_back({ -shift, double(y), Surface::numberItem(y) });
    return labels;
}

std::vector<TickLabel> tickLabelsOf(const Surface &canvas, bool piTicks)
{
    // The frame is scaled from −zoom to zoom in y.
    const long zoom = std::lround(std::max(std::fabs(canvas.scaleTop()), std::fabs(canvas.scaleBottom())));
    if (zoom < 1 || zoom > 200)
        return {};
    return tickLabels(static_cast<int>(zoom), piTicks);
}

} // namespace quelvar
