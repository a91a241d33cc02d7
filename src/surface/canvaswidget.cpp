#include "surface/canvaswidget.h"

#include "surface/canvaspen.h"
#include "widgets/songfont.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quelvar {

namespace {

    int buttonCode(Qt::MouseButtons buttons)
    {
        return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
            | (buttons & Qt::MiddleButton ? 4 : 0);
    }

    int shiftCode(Qt::KeyboardModifiers modifiers)
    {
        return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
            | (modifiers & Qt::AltModifier ? 4 : 0);
    }

} // namespace

CanvasWidget::CanvasWidget(QWidget *parent)
    : QWidget(parent)
    // A later change of the screen's pixel ratio is not followed: the picture keeps the ratio it was
    // made with and is scaled on screen.
    , m_surface(canvasSize, devicePixelRatioF())
{
    setObjectName(QStringLiteral("pic"));
    setFixedSize(canvasSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    setMouseTracking(true);
    setCursor(canvasPenCursor());
    m_surface.setFont(songFont(10.5));
    m_surface.setForeColor(RGB(64, 0, 0));
    // One update per return to the event loop, however many lines were drawn in between.
    m_surface.setChangedCallback(
        [this] { QMetaObject::invokeMethod(this, &CanvasWidget::updateDirty, Qt::QueuedConnection); });
}

void CanvasWidget::updateDirty()
{
    const QRect dirty = m_surface.takeDirtyRect();
    if (!dirty.isEmpty())
        update(dirty);
}

void CanvasWidget::showNow()
{
    const QRect dirty = m_surface.takeDirtyRect();
    if (!dirty.isEmpty())
        repaint(dirty);
}

void CanvasWidget::paintEvent(QPaintEvent *event)
{
    const QRect area = event->rect();
    const double ratio = m_surface.devicePixelRatio();
    const QRectF source(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    QPainter painter(this);
    painter.drawImage(QRectF(area), m_surface.image(), source);
    if (m_surface.hasTransient())
        painter.drawImage(QRectF(area), m_surface.transientLayer(), source);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = m_surface.toUnits(event->position());
    emit mouseMoved(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
}

void CanvasWidget::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = m_surface.toUnits(event->position());
    emit mousePressed(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

// The classic toolkit reports a double click as Down, Up, Click, DblClick, Up: the second press is no
// Down and the second release no Click. Qt delivers press, release, double-click, release, so the
// double-click event stands for DblClick and the release after it is swallowed. Click and DblClick
// belong to the left button only; a quick second press of another button is an ordinary press.
void CanvasWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
    if (!endsDoubleClick && rect().contains(event->position().toPoint()))
        emit clicked();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_releaseEndsDoubleClick = true;
    emit doubleClicked();
}

} // namespace quelvar
