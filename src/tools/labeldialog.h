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
class LabelDialog : public QDialog
{
    Q_OBJECT
public:
    // formula gives the text of the formula box at the moment OK is pressed.
    LabelDialog(Surface &canvas, std::function<QString()> formula, QWidget *parent = nullptr);
    ~LabelDialog() override;

private:
    void printLabel();

    Surface &m_canvas;
    std::function<QString()> m_formula;

    QLineEdit *m_labelBox = nullptr;
    QCheckBox *m_withFormulaCheck = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace quelvar
