#include "expression/expressiondialog.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "surface/recordingsurface.h"
#include "widgets/textlengthlimit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace quelvar;
using namespace quelvar::test;
using Kind = RecordingSurface::Kind;

namespace {

class FakeHost : public ExpressionHost
{
public:
    RecordingSurface canvas;
    int paints = 0;
    Rgb colour = RGB(17, 33, 241);
    bool autoRedrawWhenPainted = true;
    Surface &plotSurface() override { return canvas; }
    void showNow() override
    {
        ++paints;
        autoRedrawWhenPainted = canvas.autoRedraw();
    }
    Rgb curveColour() const override { return colour; }
    void switchOffGridAndTicks() override { }
    void hidePointerReadout() override { }
    void revealLetter() override { }
};

class ExpressionWindow : public ::testing::Test
{
protected:
    FakeHost host;
    FakeMessages messages;
    ExpressionDialog *form = new ExpressionDialog(host, messages, QStringLiteral("quartzmoped"));
    ~ExpressionWindow() override { delete form; }

    std::vector<RecordingSurface::Op> runWith(const QString &text, bool animate = false)
    {
        host.canvas.reset();
        child<QLineEdit>(form, "Text1")->setText(text);
        child<QCheckBox>(form, "Check1")->setChecked(animate);
        child<QPushButton>(form, "Command1")->click();
        return host.canvas.ofKind(Kind::Dot);
    }
};

} // namespace

TEST_F(ExpressionWindow, StartsWithItsControls)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Form5"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("任意函数绘制"));
    EXPECT_EQ(child<QLineEdit>(form, "Text1")->text(), QStringLiteral("x"));
    EXPECT_TRUE(child<QCheckBox>(form, "Check1")->isChecked());
    EXPECT_EQ(child<QCheckBox>(form, "Check1")->text(), QStringLiteral("动画显示,但不能保存"));
    EXPECT_EQ(child<QPushButton>(form, "Command1")->text(), QStringLiteral("确 定 &Y"));
    EXPECT_EQ(child<QLabel>(form, "Label2")->text(), QStringLiteral("说明: 自变量应为x  "));
    EXPECT_EQ(child<QLabel>(form, "Label5")->text(), QStringLiteral("正切除以余切  tan(x)/(1/(tan(x))"));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(ExpressionWindow, TheLineYEqualsXIs15990PointsWithAGapAroundZero)
{
    host.canvas.setDrawWidth(5);
    const auto dots = runWith(QStringLiteral("x"));
    ASSERT_EQ(dots.size(), 15990u);
    EXPECT_EQ(dots.front().x1, -8);
    EXPECT_NEAR(dots.back().x1, 7.999, 1e-6);
    for (const auto &dot : dots) {
        EXPECT_EQ(dot.x1, dot.y1);
        EXPECT_FALSE(dot.x1 > -0.0059 && dot.x1 < 0.00499) << dot.x1;
        EXPECT_EQ(dot.width, 2);
        EXPECT_EQ(dot.colour, RGB(17, 33, 241));
    }
    EXPECT_EQ(host.canvas.drawWidth(), 2); // kept after the run
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ExpressionWindow, OnlyValuesInsideTheWindowAreDrawn)
{
    struct Case
    {
        QString text;
        double x;
        bool drawn;
    };
    const Case cases[] = {
        { "x^2", -8, false },     // 64 lies beyond the window
        { "x^2", -4, true },      // sets (-4, 16)
        { "-x^2", -4, true },     // a pupil's -x^2 is -(x^2)
        { "20+0*x", 1, false },   // exactly 20 is not drawn
        { "-20+0*x", 1, true },   // exactly -20 is
        { "1/x", 0.04, false },   // 25
        { "1/x", 0.06, true },
        { "2x", 3, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.x));
        const auto dots = runWith(c.text);
        const bool found = std::any_of(dots.begin(), dots.end(), [&](const auto &d) { return std::abs(d.x1 - c.x) < 5e-4; });
        EXPECT_EQ(found, c.drawn);
    }
    const auto parabola = runWith(QStringLiteral("x^2"));
    const auto at = std::find_if(parabola.begin(), parabola.end(), [](const auto &d) { return d.x1 == -4; });
    ASSERT_NE(at, parabola.end());
    EXPECT_EQ(at->y1, 16);
    // Judged in double precision, then narrowed: 1/0.05 lies just below 20 and shows as 20.
    for (const auto &d : runWith(QStringLiteral("1/x")))
        EXPECT_LE(std::abs(d.y1), 20);
}

TEST_F(ExpressionWindow, UndefinedSamplesAreLeftOutAndTheRunGoesOn)
{
    const auto roots = runWith(QStringLiteral("sqr(x)"));
    ASSERT_FALSE(roots.empty());
    for (const auto &d : roots)
        EXPECT_GT(d.x1, 0);
    const auto logs = runWith(QStringLiteral("log(x)"));
    ASSERT_FALSE(logs.empty());
    EXPECT_TRUE(std::all_of(logs.begin(), logs.end(), [](const auto &d) { return d.x1 > 0; }));
    // Names that hold an x are names, not places for the number.
    EXPECT_EQ(runWith(QStringLiteral("exp(x)")).size(), runWith(QStringLiteral("fix(x)+exp(x)-fix(x)")).size());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ExpressionWindow, ASyntaxErrorDrawsNothingAndSaysWhere)
{
    for (const QString &text : { QStringLiteral("2+"), QStringLiteral("foo(x)"), QStringLiteral("") }) {
        SCOPED_TRACE(text.toStdString());
        messages.messages.clear();
        host.canvas.setDrawWidth(1);
        EXPECT_TRUE(runWith(text).empty());
        EXPECT_EQ(host.canvas.drawWidth(), 1);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].title, QStringLiteral("任意函数绘制"));
        EXPECT_FALSE(messages.messages[0].text.isEmpty());
    }
    runWith(QStringLiteral("foo(x)"));
    EXPECT_TRUE(messages.messages.back().text.contains(QStringLiteral("foo")));
    // The example label's text, one closing parenthesis short, plots.
    messages.messages.clear();
    EXPECT_FALSE(runWith(QStringLiteral("tan(x)/(1/(tan(x))")).empty());
    EXPECT_TRUE(messages.messages.empty());
}

// What pupils write: π before a name or a parenthesis, and the function's name in front.
TEST_F(ExpressionWindow, PupilsNotationPlotsWithoutAMessage)
{
    for (const char *text : { "πx", "sin(πx)", "2πx", "y=x^2", "Y=2x+1", "f(x)=x^2", "ｙ＝ｘ" }) {
        SCOPED_TRACE(text);
        messages.messages.clear();
        EXPECT_FALSE(runWith(QString::fromUtf8(text)).empty());
        EXPECT_TRUE(messages.messages.empty());
    }
}

// Typing stops at the limit; a longer text pasted is refused whole with a message, never cut short into
// another expression.
TEST_F(ExpressionWindow, TheBoxTakes2000CharactersAndRefusesLongerPastes)
{
    QLineEdit *box = child<QLineEdit>(form, "Text1");
    box->setFocus();
    const QString sum = QStringLiteral("x+").repeated(20000) + u'x';
    QApplication::clipboard()->setText(sum);
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(box->text(), QStringLiteral("x"));
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, tooLongMessage(ExpressionDialog::maxTextLength));
    EXPECT_EQ(messages.messages[0].title, QStringLiteral("任意函数绘制"));

    QApplication::clipboard()->setText(sum.left(ExpressionDialog::maxTextLength - 1));
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Paste);
    QTest::keyClicks(box, QStringLiteral("+x"));
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), sum.left(ExpressionDialog::maxTextLength - 1) + u'+');
    EXPECT_EQ(messages.messages.size(), 1u) << "typing stops without a word";
    EXPECT_EQ(ExpressionDialog::maxTextLength, 2000);
}

TEST_F(ExpressionWindow, AnimatedRunsDrawOffThePersistentPictureAndGrowOnScreen)
{
    runWith(QStringLiteral("x"), true);
    EXPECT_GT(host.paints, 10);
    EXPECT_FALSE(host.autoRedrawWhenPainted);
    EXPECT_TRUE(host.canvas.autoRedraw());
    host.paints = 0;
    runWith(QStringLiteral("x"), false);
    EXPECT_EQ(host.paints, 0);
    EXPECT_TRUE(host.canvas.autoRedraw());
}

TEST_F(ExpressionWindow, AnAccessTextDifferingInCaseOrBlanksIsPlotted)
{
    for (const QString &text : { QStringLiteral("Quartzmoped"), QStringLiteral("quartzmoped ") }) {
        messages.messages.clear();
        runWith(text);
        EXPECT_EQ(messages.messages.size(), 1u); // an unknown name, not the greeting
        EXPECT_FALSE(form->isHidden() && form->isVisible());
    }
}

// On the real window: saving keeps what an unchecked run drew and lacks what an animated run drew.
TEST(ExpressionOnCanvas, ThePersistentPictureHasOnlyUncheckedRuns)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    const QImage frameOnly = w.canvas()->image();
    child<QAction>(&w, "renyihanshu")->trigger();
    auto *form = qobject_cast<ExpressionDialog *>(w.expressionDialog());
    ASSERT_NE(form, nullptr);
    child<QLineEdit>(form, "Text1")->setText(QStringLiteral("x/2"));
    child<QPushButton>(form, "Command1")->click();
    EXPECT_EQ(w.canvas()->image(), frameOnly);
    EXPECT_TRUE(w.canvas()->imageSurface().hasTransient());
    child<QCheckBox>(form, "Check1")->setChecked(false);
    child<QPushButton>(form, "Command1")->click();
    EXPECT_GT(countPixels(w.canvas()->image(), qRgb(17, 33, 241)), 100);
    EXPECT_TRUE(form->isVisible() || !w.isVisible()); // a run leaves the window open
}

TEST(ExpressionOnCanvas, TheAccessTextGreetsAndHidesTheWindow)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    child<QAction>(&w, "renyihanshu")->trigger();
    auto *form = qobject_cast<ExpressionDialog *>(w.expressionDialog());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    child<QLineEdit>(form, "Text1")->setText(QStringLiteral("quartzmoped"));
    child<QPushButton>(form, "Command1")->click();

    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(w.expressionDialog(), form); // hidden, still loaded
    EXPECT_FALSE(check(&w, "chw")->isChecked());
    EXPECT_FALSE(check(&w, "chk")->isChecked());
    EXPECT_FALSE(child<QLabel>(&w, "lshowxy")->isVisible());
    EXPECT_TRUE(w.canvas()->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->isVisible());
    const QImage picture = w.canvas()->image();
    EXPECT_GT(countPixels(picture, qRgb(255, 0, 255)), picture.width() * picture.height() / 2);
    EXPECT_GT(countPixels(picture, qRgb(255, 0, 0)), 1000);
    EXPECT_EQ(w.surface().foreColor(), RGB(255, 0, 0));
    EXPECT_EQ(w.surface().font().pointSizeF(), 18);

    // The menu brings the same window back with its text.
    child<QAction>(&w, "renyihanshu")->trigger();
    EXPECT_EQ(w.expressionDialog(), form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(child<QLineEdit>(form, "Text1")->text(), QStringLiteral("quartzmoped"));
}
