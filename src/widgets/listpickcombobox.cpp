#include "widgets/listpickcombobox.h"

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
    // So would the box itself when its line edit finishes editing (Enter, or the focus leaving). The box
    // hands its keys and focus events to the line edit directly, past any event filter, so the pick is cut
    // off at the signals.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
}

void ListPickComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

} // namespace quelvar
