#pragma once
// Dialog layouts are given in twips; the screen shows 15 twips per pixel.

#include <QRect>
#include <QSize>

namespace quelvar {

constexpr int twipsPerPixel = 15;

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return { left / twipsPerPixel, top / twipsPerPixel, width / twipsPerPixel, height / twipsPerPixel };
}

constexpr QSize twipsSize(int width, int height)
{
    return { width / twipsPerPixel, height / twipsPerPixel };
}

} // namespace quelvar
