#pragma once
#include "common/messageservice.h"
#include "common/numbers.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace quelvar {

class Surface;

// What the expression window needs of the main window.
class ExpressionHost
{
public:
    virtual ~ExpressionHost() = default;
    virtual Surface &plotSurface() = 0;
    // Paints what was drawn so far at once, without returning to the event loop.
    virtual void showNow() = 0;
    // RGB(ysr, ysg, ysb) as the bars stand now.
    virtual Rgb curveColour() const = 0;
    // The hidden mode's changes to the main window's own controls.
    virtual void switchOffGridAndTicks() = 0;
    virtual void hidePointerReadout() = 0;
    virtual void revealLetter() = 0;
};

// Form5: plots a typed expression in x point by point, from -8 to 8.
class Form5 : public QDialog
{
    Q_OBJECT
public:
    Form5(ExpressionHost &host, MessageService &messages, QString accessText, QWidget *parent = nullptr);

    // The Click of Command1.
    void run();

private:
    void plot(const QString &text);
    void greet();

    ExpressionHost &m_host;
    MessageService &m_messages;
    const QString m_accessText;
    QLineEdit *m_text1 = nullptr;
    QCheckBox *m_check1 = nullptr;
};

} // namespace quelvar
