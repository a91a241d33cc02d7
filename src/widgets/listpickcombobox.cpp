#include "widgets/listpickcombobox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace quelvar {

ListPickComboBox::ListPickComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The completer would pick the item a typed text names.
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
}

void ListPickComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

bool ListPickComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace quelvar
