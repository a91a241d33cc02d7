#pragma once
#include "common/messageservice.h"

#include <QMessageBox>
#include <QPointer>

namespace quelvar {

// The program's real message boxes: modal, a text, a title, one OK button, no icon.
class QMessageBoxService : public MessageService
{
public:
    void setParentWidget(QWidget *parent) { m_parent = parent; }
    void inform(const QString &text, const QString &title) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, m_parent);
        // Messages quote file names, lesson files, typed text and the system's errors: left to guess, the
        // box would lay out "<img src=…>" found in them as rich text and load what it names.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

private:
    QPointer<QWidget> m_parent;
};

} // namespace quelvar
