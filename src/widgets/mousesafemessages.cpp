/*
 * Wraps another MessageService and holds back inform() messages while its application-wide filter
 * has seen a mouse button down, keeping them in arrival order. When a release leaves no button
 * down, a queued call to showHeldBack() passes them on. ask() goes straight through.
 */
#include "widgets/mousesafemessages.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace quelvar {

MouseSafeMessages::MouseSafeMessages(MessageService &target)
    : m_target(target)
{
    // The buttons are read from the events themselves: synthesised events do not update
    // QGuiApplication::mouseButtons().
    QCoreApplication::instance()->installEventFilter(this);
}

MouseSafeMessages::~MouseSafeMessages()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void MouseSafeMessages::inform(const QString &text, const QString &title)
{
    // Once anything waits, later messages wait too, so they cannot overtake older ones even with
    // every button up.
    if (m_buttons == Qt::NoButton && m_heldBack.empty()) {
        m_target.inform(text, title);
        return;
    }
    m_heldBack.push_back({ text, title });
}

bool MouseSafeMessages::ask(const QString &text, const QString &title)
{
    return m_target.ask(text, title);
}

bool MouseSafeMessages::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_buttons = static_cast<QMouseEvent *>(event)->buttons();
        break;
    case QEvent::MouseButtonRelease:
        m_buttons = static_cast<QMouseEvent *>(event)->buttons();
        // Shown after the release has reached the pressed widget, so that it ends its press first.
        if (m_buttons == Qt::NoButton && !m_heldBack.empty() && !m_flushQueued) {
            // Several releases before the queued call runs post only one flush.
            m_flushQueued = true;
            QMetaObject::invokeMethod(this, &MouseSafeMessages::showHeldBack, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MouseSafeMessages::showHeldBack()
{
    m_flushQueued = false;
    // m_buttons is checked again each time because inform may open a modal box during which a new
    // press arrives. The rest then wait for the next release.
    while (m_buttons == Qt::NoButton && !m_heldBack.empty()) {
        const Message message = m_heldBack.front();
        m_heldBack.pop_front();
        m_target.inform(message.text, message.title);
    }
}

} // namespace quelvar
