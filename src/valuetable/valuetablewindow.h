#pragma once
#include "functions/functionkind.h"
#include "functions/valuetable.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quelvar {

// The family as the main window holds it: the chosen family and the coefficient boxes ta to td as typed.
struct TableFamily
{
    FunctionKind kind = FunctionKind::Unselected;
    std::array<QString, 4> coefficients;
};

// Where the window reads what it tabulates; each is called on every refresh.
struct ValueTableSources
{
    std::function<TableFamily()> family;
    // The expression last entered in the expression window.
    std::function<QString()> expression;
};

// The table of values: x from Text1 to Text2 by Text3 and y for the current family or the last
// expression, following every change of its boxes and its choice at once. Modeless; the main window
// calls refresh() on every change of family, coefficient or expression while it is open. What stops a
// table is said in a line inside the window rather than a message box, so that typing is not
// interrupted at each key of a half-typed step.
class ValueTableWindow : public QDialog
{
    Q_OBJECT
public:
    enum Source { CurrentFunction, Expression }; // the items of Combo1, in order

    // rangeLeft and rangeRight (fw1, fw2) give the default bounds −rangeLeft and rangeRight.
    ValueTableWindow(ValueTableSources sources, double rangeLeft, double rangeRight, QWidget *parent = nullptr);
    ~ValueTableWindow() override;

    // The text the copy button puts on the clipboard; empty while there is no table.
    QString copyText() const;

public slots:
    void refresh();

private:
    void copyTable();
    void showTable();

    ValueTableSources m_sources;
    ValueTable m_table;

    QLineEdit *m_firstBox = nullptr;
    QLineEdit *m_lastBox = nullptr;
    QLineEdit *m_stepBox = nullptr;
    QComboBox *m_sourceBox = nullptr;
    QPushButton *m_copyButton = nullptr;
    QLabel *m_messageLabel = nullptr;
    QTableWidget *m_grid = nullptr;
};

} // namespace quelvar
