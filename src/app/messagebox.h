#pragma once
#include "common/messageservice.h"

#include <QMessageBox>
#include <QPointer>

namespace quelvar {

// The program's real message boxes: modal, a text, a title, one OK button (Yes and No for a question), no icon.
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
    bool ask(const QString &text, const QString &title) override
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Yes | QMessageBox::No, m_parent);
        // Enter must not replace a file by accident.
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

private:
    QPointer<QWidget> m_parent;
};

} // namespace quelvar
