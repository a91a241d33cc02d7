#pragma once
#include "common/messageservice.h"

#include <QObject>
#include <QStringList>
#include <deque>

namespace quelvar {

// Holds a message back while a mouse button is down and shows it once every button is up. A modal box
// opened inside a press handler takes the release away from the pressed widget: a scroll bar then goes
// on repeating its step for as long as the box is open, and every OK steps it again.
class MouseSafeMessages : public QObject, public MessageService
{
public:
    explicit MouseSafeMessages(MessageService &target);
    ~MouseSafeMessages() override;

    void inform(const QString &text, const QString &title) override;
    // A question cannot wait for the buttons: its answer is needed now. None is asked from a press handler.
    bool ask(const QString &text, const QString &title) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHeldBack();

    struct Message
    {
        QString text;
        QString title;
    };
    MessageService &m_target;
    std::deque<Message> m_heldBack;
    Qt::MouseButtons m_buttons;
    bool m_flushQueued = false;
};

} // namespace quelvar
