#pragma once
#include <QImage>
#include <QString>

#include <ostream>

// Readable failure messages for QString comparisons.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace quelvar::test {

// Every pixel differs from its neighbours, so a shifted row or swapped channel shows.
inline QImage patternImage(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x * 3 + y * 5) % 256));
    }
    return image.convertToFormat(format);
}

// Smooth gradients, which JPEG keeps close.
inline QImage gradientImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    }
    return image;
}

// Pseudo-random pixels that no encoder can shrink much, so that a file of it is about as large as the picture.
inline QImage noiseImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u; // a linear congruential generator
            image.setPixel(x, y, qRgb(int(state >> 24), int(state >> 16) & 0xFF, int(state >> 8) & 0xFF));
        }
    }
    return image;
}

} // namespace quelvar::test
