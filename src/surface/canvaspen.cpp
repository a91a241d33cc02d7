/*
 * Draws the pen pointer into a 32 x 32 image and wraps it as a cursor whose hot spot is the pen's
 * tip.
 */
#include "surface/canvaspen.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>

namespace quelvar {

QImage canvasPenImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage's pixels are undefined, so the ground must be cleared before drawing.
    image.fill(Qt::transparent);

    // Drawn lying along the x axis with the tip at the origin, then turned down to the lower right.
    const QPolygonF cone({ { 0, 0 }, { 7, -3.5 }, { 7, 3.5 } });
    const QPolygonF body({ { 8, -3.5 }, { 26, -3.5 }, { 28, -1.5 }, { 28, 1.5 }, { 26, 3.5 }, { 8, 3.5 } });
    QTransform turn;
    // Moving the origin to the tip pixel's centre puts the cone's point there; the rotation then
    // turns the x axis down toward the lower right.
    turn.translate(canvasPenTip.x() + 0.5, canvasPenTip.y() + 0.5);
    turn.rotate(46);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setTransform(turn);
    // The 3-pixel white stroke reaches past the shapes; the black fill without a pen leaves it as
    // an outline.
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPolygon(cone);
    painter.drawPolygon(body);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(cone);
    painter.drawPolygon(body);
    painter.resetTransform();
    // With the transform reset, this sets the exact hot-spot pixel black.
    painter.fillRect(QRect(canvasPenTip, QSize(1, 1)), Qt::black);
    painter.end();
    return image;
}

QCursor canvasPenCursor()
{
    return QCursor(QPixmap::fromImage(canvasPenImage()), canvasPenTip.x(), canvasPenTip.y());
}

} // namespace quelvar
