#pragma once
#include <QDialog>

namespace quelvar {

// The help window: a note, a description of the program and a contact note.
class HelpWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
};

} // namespace quelvar
