#pragma once
// Pixel helpers of the surface tests.
#include "common/numbers.h"

#include <QImage>
#include <QRect>
#include <cstring>
#include <vector>

namespace quelvar::test {

inline QRgb colourAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

inline QRgb asPixel(Rgb colour)
{
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour)) & 0xffffff;
}

inline std::vector<QPoint> pixelsNot(const QImage &image, QRgb background)
{
    std::vector<QPoint> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (colourAt(image, x, y) != background)
                found.emplace_back(x, y);
    return found;
}

inline QRect boundsOf(const std::vector<QPoint> &pixels)
{
    QRect bounds;
    for (const QPoint &p : pixels)
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

// The pixels alone, without the ratio they are shown at.
inline QImage pixelsOf(const QImage &image)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(1);
    return copy;
}

// Whether two pictures have the same pixels, whatever ratio they are shown at.
inline bool samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    if (a.format() != QImage::Format_RGB32 || b.format() != QImage::Format_RGB32)
        return samePixels(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
    const auto rowBytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0)
            return false;
    return true;
}

} // namespace quelvar::test
