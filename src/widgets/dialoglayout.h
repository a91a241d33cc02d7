#pragma once
// Layout helpers of every window, the main window too: the layouts are given in twips, 15 to a pixel on the screen.

#include <QDialog>
#include <QLatin1String>
#include <QRect>
#include <QSize>

namespace quelvar {

constexpr int twipsPerPixel = 15;

// The nearest whole pixel: a figure just short of a pixel boundary, as 1270 twips (84.7 pixels), lands
// where it was meant to, not a pixel higher.
constexpr int twipsToPixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return { twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height) };
}

constexpr QSize twipsSize(int width, int height)
{
    return { twipsToPixels(width), twipsToPixels(height) };
}

// A fixed-layout dialog window: title bar with minimize and close, no maximize.
constexpr Qt::WindowFlags fixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

template <typename W> W *placed(W *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// Centres the dialog on the screen it is on.
void centreOnScreen(QDialog &dialog);

} // namespace quelvar
