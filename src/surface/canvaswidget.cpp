#include "surface/canvaswidget.h"

#include "surface/canvaspen.h"
#include "widgets/songfont.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <utility>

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
    m_surface.setHistoryCallback([this] { emit historyChanged(); });
}

double CanvasWidget::fittingScale(QSize space)
{
    return std::max(
        0.0, std::min(double(space.width()) / canvasSize.width(), double(space.height()) / canvasSize.height()));
}

void CanvasWidget::setDisplayScale(double scale)
{
    if (scale <= 0 || scale == m_displayScale)
        return;
    m_displayScale = scale;
    // Rounded down, so a fitted canvas never overflows the space it was fitted into.
    constexpr double slack = 1e-9;
    setFixedSize(
        static_cast<int>(canvasSize.width() * scale + slack), static_cast<int>(canvasSize.height() * scale + slack));
    m_surface.setDevicePixelRatio(devicePixelRatioF() * scale);
    m_surface.takeDirtyRect();
    update();
}

QRect CanvasWidget::toWidget(const QRect &canvasArea) const
{
    if (m_displayScale == 1)
        return canvasArea;
    const QRectF scaled(QPointF(canvasArea.topLeft()) * m_displayScale, QSizeF(canvasArea.size()) * m_displayScale);
    return scaled.toAlignedRect();
}

void CanvasWidget::updateDirty()
{
    const QRect dirty = m_surface.takeDirtyRect();
    if (!dirty.isEmpty())
        update(toWidget(dirty));
}

void CanvasWidget::paintEvent(QPaintEvent *event)
{
    const QRect area = event->rect();
    // Device pixels of the picture to a pixel of the widget: the screen's ratio, the display scale aside.
    const double ratio = m_surface.devicePixelRatio() / m_displayScale;
    const QRectF source(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
    QPainter painter(this);
    painter.drawImage(QRectF(area), m_surface.image(), source);
    if (m_surface.hasTransient())
        painter.drawImage(QRectF(area), m_surface.transientLayer(), source);
}

void CanvasWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = m_surface.toUnits(event->position() / m_displayScale);
    emit mouseMoved(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
}

void CanvasWidget::mousePressEvent(QMouseEvent *event)
{
    // A release that never came (the pointer grabbed away) must not keep the step open for good.
    if (m_mouseStepOpen && event->buttons() == event->button())
        m_surface.endStep();
    else if (m_mouseStepOpen)
        return emitPress(event);
    m_mouseStepOpen = true;
    m_surface.beginStep();
    emitPress(event);
}

void CanvasWidget::emitPress(QMouseEvent *event)
{
    const QPointF at = m_surface.toUnits(event->position() / m_displayScale);
    emit mousePressed(buttonCode(event->button()), shiftCode(event->modifiers()), at.x(), at.y());
}

// The classic toolkit reports a double click as Down, Up, Click, DblClick, Up: the second press is no
// Down and the second release no Click. Qt delivers press, release, double-click, release, so the
// double-click event stands for DblClick and the release after it is swallowed. Click and DblClick
// belong to the left button only; a quick second press of another button is an ordinary press.
void CanvasWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const bool endsDoubleClick = std::exchange(m_releaseEndsDoubleClick, false);
        if (!endsDoubleClick && rect().contains(event->position().toPoint()))
            emit clicked();
    }
    if (event->buttons() == Qt::NoButton && std::exchange(m_mouseStepOpen, false))
        m_surface.endStep();
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    m_releaseEndsDoubleClick = true;
    if (!std::exchange(m_mouseStepOpen, true))
        m_surface.beginStep();
    emit doubleClicked();
}

} // namespace quelvar

#include "moc_canvaswidget.cpp"
