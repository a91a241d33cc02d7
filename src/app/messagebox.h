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
        box.exec();
    }

private:
    QPointer<QWidget> m_parent;
};

} // namespace quelvar
