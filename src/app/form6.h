#pragma once
#include <QDialog>

namespace quelvar {

// The help window: a note, a description of the program and a contact note.
class Form6 : public QDialog
{
    Q_OBJECT
public:
    explicit Form6(QWidget *parent = nullptr);
};

} // namespace quelvar
