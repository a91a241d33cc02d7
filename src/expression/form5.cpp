/*
 * A fixed-size window that compiles the typed expression in x and draws the whole curve through
 * plotExpression in one call, or prints a greeting when the text equals m_accessText. Button and
 * Enter both call run; there is no timer, no pacing clock and no state signal. Its window and
 * labels use fixed strings, and the host hears none of the text, plotting or drawn hooks.
 */
#include "expression/form5.h"

#include "expression/evaluator.h"
#include "surface/dialoglayout.h"
#include "surface/songfont.h"
#include "surface/surface.h"
#include "widgets/textlengthlimit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <variant>

namespace quelvar {

Form5::Form5(ExpressionHost &host, MessageService &messages, QString accessText, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_messages(messages)
    , m_accessText(std::move(accessText))
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("任意函数绘制"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(3615, 2055));
    move(twipsRect(60, 345, 0, 0).topLeft());

    placed(new QLabel(QStringLiteral("请输入解析式:"), this), "Label1", twipsRect(0, 120, 2295, 255));
    placed(new QLabel(QStringLiteral("说明: 自变量应为x  "), this), "Label2", twipsRect(1440, 120, 1815, 255));
    m_text1 = placed(new QLineEdit(QStringLiteral("x"), this), "Text1", twipsRect(120, 480, 3375, 375));
    m_text1->setFont(songFont(10.5));
    limitTextLength(m_text1, maxTextLength, m_messages);
    placed(new QLabel(QStringLiteral("例: 正弦的绝对值 abs(sin(x))"), this), "Label4", twipsRect(120, 960, 2895, 255));
    placed(new QLabel(QStringLiteral("正切除以余切  tan(x)/(1/(tan(x))"), this), "Label5",
        twipsRect(480, 1270, 2895, 255));
    auto *ok = placed(new QPushButton(QStringLiteral("确 定 &Y"), this), "Command1", twipsRect(2280, 1600, 1215, 375));
    // Enter in the box already runs through returnPressed; without this the button could also be
    // clicked as the dialog's default and run twice.
    ok->setAutoDefault(false);
    m_check1
        = placed(new QCheckBox(QStringLiteral("动画显示,但不能保存"), this), "Check1", twipsRect(120, 1680, 2055, 255));
    m_check1->setChecked(true);

    connect(ok, &QPushButton::clicked, this, &Form5::run);
    connect(m_text1, &QLineEdit::returnPressed, this, &Form5::run);
}

void Form5::run()
{
    // No run outlives a call here, so there is nothing to stop first.
    const QString text = m_text1->text();
    if (text == m_accessText) {
        greet();
        return;
    }
    plot(text);
}

void Form5::plot(const QString &text)
{
    // The whole text is read once, before anything is drawn: a fault is reported, not half a curve.
    const auto compiled = expr::Expression::compile(text.toStdString());
    if (const auto *error = std::get_if<expr::CompileError>(&compiled)) {
        // Nothing is drawn; the message is titled with the window's title.
        m_messages.inform(QString::fromStdString(expr::errorMessage(*error)), windowTitle());
        return;
    }
    // Ticked, the whole curve is still drawn in this one call, but only to the screen and not into
    // the persistent picture.
    plotExpression(std::get<expr::Expression>(compiled), m_host, m_check1->isChecked());
}

void Form5::greet()
{
    m_host.switchOffGridAndTicks();
    // Grid and ticks are switched off, the surface is cleared and its font and colours changed
    // before printing; none of them are restored afterwards.
    Surface &pic = m_host.plotSurface();
    pic.cls();
    QFont font = pic.font();
    font.setPointSizeF(18);
    pic.setFont(font);
    pic.setForeColor(RGB(255, 0, 0));
    pic.setBackColor(RGB(255, 0, 255));
    m_host.hidePointerReadout();
    const QString greeting = QStringLiteral("Tamsel,我爱你!");
    // Seven columns, x from -12 to 12, each with about 26 rows stepping down 0.8 from y = 10.
    for (int x = -12; x <= 12; x += 4) {
        for (double y = 10; y >= -10; y += -0.8) {
            pic.setCurrentX(x);
            pic.setCurrentY(y);
            pic.print(greeting);
        }
    }
    m_host.revealLetter();
    // Hidden, not closed: the window is not deleted.
    hide();
}

} // namespace quelvar
