#pragma once
#include "common/messageservice.h"
#include "expression/expressionplot.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace quelvar {

// ExpressionDialog: plots a typed expression in x point by point, from -8 to 8.
class ExpressionDialog : public QDialog
{
    Q_OBJECT
public:
    ExpressionDialog(ExpressionHost &host, MessageService &messages, QString accessText, QWidget *parent = nullptr);

    // The longest expression the window takes: a whole run of any expression this long stays well
    // under 200 ms (bench_expressionplot), so the window never freezes.
    static constexpr int maxTextLength = 2000;

    // The Click of Command1.
    void run();

private:
    void plot(const QString &text);
    void greet();

    ExpressionHost &m_host;
    MessageService &m_messages;
    const QString m_accessText;
    QLineEdit *m_expressionBox = nullptr;
    QCheckBox *m_animateCheck = nullptr;
};

} // namespace quelvar
