#include "widgets/textlengthlimit.h"

#include <QLineEdit>
#include <QValidator>

#include <QCoreApplication>
#include <utility>

namespace quelvar {

namespace {

// A validator sees every change a user makes, however it is made (typing, pasting, dropping, an
// input method), before QLineEdit applies it, and an Invalid answer makes QLineEdit undo the change.
class LengthLimit : public QValidator
{
public:
    LengthLimit(QLineEdit *box, int maxLength, MessageService &messages)
        : QValidator(box)
        , m_box(box)
        , m_maxLength(maxLength)
        , m_messages(messages)
        , m_length(box->text().size())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_length = text.size(); });
        connect(box, &QLineEdit::inputRejected, this, [this] {
            if (!std::exchange(m_refusedLongText, false))
                return;
            // Queued: the box is still in the middle of its key, mouse or drop handling here.
            QMetaObject::invokeMethod(
                this,
                [this] { m_messages.inform(tooLongMessage(m_maxLength), m_box->window()->windowTitle()); },
                Qt::QueuedConnection);
        });
    }

    State validate(QString &input, int &) const override
    {
        if (input.size() <= m_maxLength)
            return Acceptable;
        // One character more is a key pressed at the limit; anything more is a longer text arriving.
        m_refusedLongText = input.size() - m_length > 1 || input.size() > m_maxLength + 1;
        return Invalid;
    }

private:
    QLineEdit *m_box;
    int m_maxLength;
    MessageService &m_messages;
    qsizetype m_length; // of the text before the change being validated
    mutable bool m_refusedLongText = false;
};

} // namespace

void limitTextLength(QLineEdit *box, int maxLength, MessageService &messages)
{
    box->setValidator(new LengthLimit(box, maxLength, messages));
}

QString tooLongMessage(int maxLength)
{
    return QCoreApplication::translate("TextLengthLimit", "这里最多能放 %1 个字符，这段文字太长，没有放进去。")
        .arg(maxLength);
}

} // namespace quelvar
