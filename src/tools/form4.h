#pragma once
#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quelvar {

class Surface;

// The graph-label dialog: OK prints the typed text at the canvas's current position, optionally
// followed by the formula of the current function. Modeless, and deleted on close, so each showing
// starts from the load state.
class Form4 : public QDialog
{
    Q_OBJECT
public:
    // formula gives the text of the formula box at the moment OK is pressed.
    Form4(Surface &pic, std::function<QString()> formula, QWidget *parent = nullptr);
    ~Form4() override;

private:
    void command1Click();

    Surface &m_pic;
    std::function<QString()> m_formula;

    QLineEdit *m_text1 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};

} // namespace quelvar
