#pragma once
// Helpers for driving the canvas with real mouse events and reading its persistent picture.

#include "surface/canvaswidget.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRect>
#include <QTest>

namespace quelvar::test {

// A move with the given buttons held. Sent directly: QTest::mouseMove without a button only moves
// the platform cursor, and it cannot hold a button that was never pressed.
inline void moveTo(QWidget &widget, QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent event(
        QEvent::MouseMove, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// A left double click as the platform delivers it: press, release, double click, release.
inline void doubleClickAt(QWidget &widget, QPoint at)
{
    QTest::mousePress(&widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
}

inline void rightPressAt(QWidget &widget, QPoint at)
{
    QTest::mousePress(&widget, Qt::RightButton, {}, at);
    QTest::mouseRelease(&widget, Qt::RightButton, {}, at);
}

// The colour of a logical pixel of a picture that may have a device pixel ratio.
inline QRgb pixelAt(const QImage &image, QPoint logical)
{
    const double ratio = image.devicePixelRatio();
    return image.pixel(QPoint(int(logical.x() * ratio), int(logical.y() * ratio))) & 0xffffff;
}

inline QRgb toQRgb(Rgb colour)
{
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour)) & 0xffffff;
}

// The bounding box, in device pixels, of the pixels in which two pictures differ; empty when equal.
inline QRect changedArea(const QImage &before, const QImage &after)
{
    QRect area;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

inline void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace quelvar::test
