/*
 * A fixed-size window that compiles the typed expression in x and plots it on the host's surface,
 * either whole at once or growing under a timer. run stops any growing run, then either greets
 * (text equal to m_accessText) or tells the host the text and calls plot. plot compiles, reports
 * faults through m_messages, calls the host's hooks, and builds an ExpressionRun. An unanimated
 * run is drawn whole; an animated one is kept in m_animation while timer ticks call
 * advanceAnimation until it finishes, the canvas is cleared, a new run starts or the window
 * closes.
 */
#include "expression/expressiondialog.h"
#include "common/qttexttranslator.h"

#include "expression/evaluator.h"
#include "surface/surface.h"
#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"
#include "widgets/textlengthlimit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <variant>

namespace quelvar {

namespace {

    // About 60 ticks a second; the share drawn comes from the clock, not from counting ticks, so a
    // late tick draws more instead of slowing the run.
    constexpr std::chrono::milliseconds frameInterval { 16 };

    // Only differences between two calls are used (start and each tick), so the steady clock's
    // epoch does not matter.
    std::chrono::milliseconds steadyNow()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }

} // namespace

ExpressionDialog::ExpressionDialog(ExpressionHost &host, MessageService &messages, QString accessText, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
    , m_messages(messages)
    , m_accessText(std::move(accessText))
    , m_clock(steadyNow)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(tr("任意函数绘制"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The window is deleted once closed; closeEvent first stops the timer and drops the run.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsSize(3615, 2055));
    move(twipsRect(60, 345, 0, 0).topLeft());

    placed(new QLabel(tr("请输入解析式:"), this), "Label1", twipsRect(0, 120, 2295, 255));
    placed(new QLabel(tr("说明: 自变量应为x  "), this), "Label2", twipsRect(1440, 120, 1815, 255));
    m_expressionBox = placed(new QLineEdit(QStringLiteral("x"), this), "Text1", twipsRect(120, 480, 3375, 375));
    m_expressionBox->setFont(songFont(10.5));
    limitTextLength(m_expressionBox, maxTextLength, m_messages);
    placed(new QLabel(tr("例: 正弦的绝对值 abs(sin(x))"), this), "Label4", twipsRect(120, 960, 2895, 255));
    placed(new QLabel(tr("正切除以余切  tan(x)/(1/(tan(x))"), this), "Label5", twipsRect(480, 1270, 2895, 255));
    auto *ok = placed(new QPushButton(tr("确 定 &Y"), this), "Command1", twipsRect(2280, 1600, 1215, 375));
    // Enter in the box already runs through returnPressed; without this the button could also be
    // clicked as the dialog's default and run twice.
    ok->setAutoDefault(false);
    m_animateCheck = placed(new QCheckBox(tr("动画显示,但不能保存"), this), "Check1", twipsRect(120, 1680, 2055, 255));
    m_animateCheck->setChecked(true);

    // Each tick draws one piece and returns to the event loop: no handler runs inside another.
    m_animationTimer = new QTimer(this);
    m_animationTimer->setInterval(frameInterval);
    connect(m_animationTimer, &QTimer::timeout, this, &ExpressionDialog::advanceAnimation);

    connect(ok, &QPushButton::clicked, this, &ExpressionDialog::run);
    connect(m_expressionBox, &QLineEdit::returnPressed, this, &ExpressionDialog::run);
    // Both values go out whichever one changed; setExpressionState triggers this too, through
    // textChanged and toggled.
    const auto stateChanged = [this] { emit expressionStateChanged(expressionText(), animates()); };
    connect(m_expressionBox, &QLineEdit::textChanged, this, stateChanged);
    connect(m_animateCheck, &QCheckBox::toggled, this, stateChanged);
}

ExpressionDialog::~ExpressionDialog() = default;

QString ExpressionDialog::expressionText() const
{
    return m_expressionBox->text();
}

bool ExpressionDialog::animates() const
{
    return m_animateCheck->isChecked();
}

void ExpressionDialog::setExpressionState(const QString &text, bool animate)
{
    m_expressionBox->setText(text);
    m_animateCheck->setChecked(animate);
}

void ExpressionDialog::run()
{
    // A growing run ends where it stands before a new run or the greeting begins.
    stopAnimation();
    const QString text = m_expressionBox->text();
    if (text == m_accessText) {
        greet();
        return;
    }
    // The host hears the text even if it then fails to compile.
    m_host.expressionEntered(text);
    plot(text);
}

void ExpressionDialog::plot(const QString &text)
{
    // The whole text is read once, before anything is drawn: a fault is reported, not half a curve.
    auto compiled = expr::Expression::compile(text.toStdString());
    if (const auto *error = std::get_if<expr::CompileError>(&compiled)) {
        // Nothing is drawn and no plotting hook is called; a previous animation is already stopped
        // by run.
        m_messages.inform(QString::fromStdString(expr::errorMessage(*error, qtTextTranslator())), windowTitle());
        return;
    }
    // The hooks come before ExpressionRun's constructor records the clear count, so a host
    // clearing the canvas here does not make the new run count as cleared.
    m_host.expressionAboutToPlot();
    const bool animate = m_animateCheck->isChecked();
    m_host.expressionPlotted(text, animate);
    auto run = std::make_unique<ExpressionRun>(std::move(std::get<expr::Expression>(compiled)), m_host, animate);
    if (!animate) {
        // The step lasts until return, so expressionDrawn's work joins the drawing in one step.
        const DrawingStep step(m_host.plotSurface());
        run->drawUpTo(1);
        m_host.expressionDrawn(text);
        return;
    }
    m_animation = std::move(run);
    // The first tick comes 16 ms later; e.g. 750 ms after this, drawUpTo gets 0.5 and draws the
    // first half of the samples.
    m_animationStart = m_clock();
    m_animationTimer->start();
}

bool ExpressionDialog::animating() const
{
    // False with no run, or once the canvas clear count differs from the one the run recorded.
    return m_animation && !m_animation->canvasCleared();
}

void ExpressionDialog::setPacingClock(PacingClock clock)
{
    m_clock = std::move(clock);
}

void ExpressionDialog::advanceAnimation()
{
    // Cleared or rebuilt meanwhile: the rest of the curve would stand alone on the new picture.
    if (!animating()) {
        stopAnimation();
        return;
    }
    // A plain ratio, e.g. 1.8 s / 1.5 s = 1.2; drawUpTo clamps it to 1, so the run finishes.
    const std::chrono::duration<double> elapsed = m_clock() - m_animationStart;
    m_animation->drawUpTo(elapsed / animationLength);
    if (m_animation->finished())
        stopAnimation();
}

void ExpressionDialog::stopAnimation()
{
    // Stopped first so no tick can reach a run about to be destroyed.
    m_animationTimer->stop();
    m_animation.reset();
}

void ExpressionDialog::closeEvent(QCloseEvent *event)
{
    stopAnimation();
    QDialog::closeEvent(event);
}

void ExpressionDialog::greet()
{
    m_host.switchOffGridAndTicks();
    Surface &canvas = m_host.plotSurface();
    canvas.cls();
    QFont font = canvas.font();
    font.setPointSizeF(18);
    canvas.setFont(font);
    canvas.setForeColor(RGB(255, 0, 0));
    canvas.setBackColor(RGB(255, 0, 255));
    m_host.hidePointerReadout();
    const QString greeting = tr("Tamsel,我爱你!");
    // Seven columns, x from -12 to 12, each with about 26 rows stepping down 0.8 from y = 10.
    for (int x = -12; x <= 12; x += 4) {
        for (double y = 10; y >= -10; y += -0.8) {
            canvas.setCurrentX(x);
            canvas.setCurrentY(y);
            canvas.print(greeting);
        }
    }
    m_host.revealLetter();
    // Hidden, not closed: the window is not deleted.
    hide();
}

} // namespace quelvar

#include "moc_expressiondialog.cpp"
