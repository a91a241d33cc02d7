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
