#include "expression/expressiondialog.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "surface/recordingsurface.h"
#include "widgets/textlengthlimit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTimer>
#include <chrono>
#include <QTest>
#include <cmath>
#include <functional>

using namespace quelvar;
using namespace quelvar::test;
using Kind = RecordingSurface::Kind;

namespace {

// Notes, for each point, whether it went to the screen only.
class PaceRecordingSurface : public RecordingSurface
{
public:
    std::vector<bool> offPicture;

protected:
    void drawDot(double x, double y, Rgb colour, int width) override
    {
        offPicture.push_back(!autoRedraw());
        RecordingSurface::drawDot(x, y, colour, width);
    }
};

class FakeHost : public ExpressionHost
{
public:
    PaceRecordingSurface canvas;
    Rgb colour = RGB(17, 33, 241);
    Surface &plotSurface() override { return canvas; }
    Rgb curveColour() const override { return colour; }
    void switchOffGridAndTicks() override { }
    void hidePointerReadout() override { }
    void revealLetter() override { }
};

using std::chrono::milliseconds;

class ExpressionWindow : public ::testing::Test
{
protected:
    FakeHost host;
    FakeMessages messages;
    ExpressionDialog *form = new ExpressionDialog(host, messages, QStringLiteral("quartzmoped"));
    milliseconds now { 0 };

    ExpressionWindow()
    {
        form->setPacingClock([this] { return now; });
    }
    ~ExpressionWindow() override { delete form; }

    void click(const QString &text, bool animate)
    {
        child<QLineEdit>(form, "Text1")->setText(text);
        child<QCheckBox>(form, "Check1")->setChecked(animate);
        child<QPushButton>(form, "Command1")->click();
    }

    std::vector<RecordingSurface::Op> runWith(const QString &text, bool animate = false)
    {
        host.canvas.reset();
        click(text, animate);
        return host.canvas.ofKind(Kind::Dot);
    }

    // An animated run's points once the clock stands at `at`.
    std::vector<RecordingSurface::Op> dotsAt(milliseconds at)
    {
        now = at;
        form->advanceAnimation();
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
    // Laid out in twips, each to the nearest pixel: 1270 and 1600 twips are 84.7 and 106.7 pixels.
    EXPECT_EQ(child<QLabel>(form, "Label5")->geometry(), QRect(32, 85, 193, 17));
    EXPECT_EQ(child<QPushButton>(form, "Command1")->geometry(), QRect(152, 107, 81, 25));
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

TEST_F(ExpressionWindow, ASteepCurveGetsPointsBetweenItsSamplesUntilTheDotsJoin)
{
    // The canvas shows x and y from 0 to 1 on 869 × 689 pixels. y = 0.5 + 0.4 sin(100x) climbs up to
    // 40 units a unit, so its samples 0.001 apart lie up to 0.04 units, 27.5 pixels, apart; points of
    // the curve added between them leave no two neighbours more than a pixel apart.
    const auto dots = runWith(QStringLiteral("0.5+0.4*sin(100*x)"));
    const auto curve = [](double x) { return 0.5 + 0.4 * std::sin(100 * x); };
    std::size_t shown = 0;
    for (std::size_t i = 0; i + 1 < dots.size(); ++i) {
        const auto &a = dots[i];
        const auto &b = dots[i + 1];
        EXPECT_NEAR(a.y1, curve(a.x1), 1e-5) << a.x1;
        if (a.x1 < 0.01 || b.x1 > 0.99)
            continue;
        ++shown;
        EXPECT_GT(b.x1, a.x1);
        EXPECT_LE((b.x1 - a.x1) * 868, 1.001) << a.x1; // single precision on top
        EXPECT_LE(std::abs(b.y1 - a.y1) * 688, 1.001) << a.x1;
    }
    EXPECT_GT(shown, 980u * 10); // far more than the 980 samples there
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
    EXPECT_EQ(messages.messages[0].text, tooLongMessage(2000));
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

TEST_F(ExpressionWindow, AnAnimatedRunGrowsFromLeftToRightWithTheClockOffThePicture)
{
    const auto whole = runWith(QStringLiteral("x/2"));
    ASSERT_EQ(whole.size(), 15990u);
    host.canvas.offPicture.clear();
    host.canvas.setDrawWidth(5);

    // The click only starts the run: it returns at once, and the windows answer while the curve grows.
    EXPECT_TRUE(runWith(QStringLiteral("x/2"), true).empty());
    EXPECT_TRUE(form->animating());
    EXPECT_TRUE(host.canvas.autoRedraw());
    EXPECT_EQ(host.canvas.drawWidth(), 2);

    struct Step
    {
        milliseconds at;
        std::size_t dots;
    };
    const Step steps[] = { { milliseconds(375), 3997 }, { milliseconds(750), 7995 }, { milliseconds(1499), 15979 },
        { milliseconds(1500), 15990 }, { milliseconds(4000), 15990 } };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.at.count());
        const auto dots = dotsAt(step.at);
        ASSERT_EQ(dots.size(), step.dots);
        // The same points as at once, in order from the left.
        for (std::size_t i = 0; i < dots.size(); ++i)
            ASSERT_TRUE(dots[i].x1 == whole[i].x1 && dots[i].y1 == whole[i].y1) << i;
        EXPECT_TRUE(std::all_of(host.canvas.offPicture.begin(), host.canvas.offPicture.end(), [](bool off) { return off; }));
        // Between two pieces the main window draws into the picture as usual.
        EXPECT_TRUE(host.canvas.autoRedraw());
        EXPECT_EQ(form->animating(), step.dots < whole.size());
    }
    // Half the time is the left half.
    EXPECT_LT(whole[7994].x1, 0);
    EXPECT_GT(whole[7995].x1, 0);
    EXPECT_EQ(host.canvas.drawWidth(), 2);
}

TEST_F(ExpressionWindow, ANewRunOrClosingTheWindowEndsAnAnimation)
{
    runWith(QStringLiteral("x"), true);
    const std::size_t partial = dotsAt(milliseconds(300)).size();
    ASSERT_GT(partial, 0u);
    ASSERT_LT(partial, 15990u);

    // A new run drawn at once: the animated one grows no further.
    click(QStringLiteral("x"), false);
    EXPECT_FALSE(form->animating());
    EXPECT_EQ(dotsAt(milliseconds(1500)).size(), partial + 15990);

    // A new animated run starts again from the left, with its own time; the one before it stops.
    now = milliseconds(2000);
    click(QStringLiteral("x"), true);
    now = milliseconds(2000 + 300);
    form->advanceAnimation();
    click(QStringLiteral("x"), true);
    const auto dots = dotsAt(milliseconds(2000 + 600));
    ASSERT_EQ(dots.size(), 2 * partial + 15990 + partial);
    EXPECT_EQ(dots[2 * partial + 15990].x1, -8);

    // Closing ends it where it stands, with the canvas as a finished run leaves it.
    form->close();
    EXPECT_FALSE(form->animating());
    EXPECT_EQ(dotsAt(milliseconds(9000)).size(), dots.size());
    EXPECT_TRUE(host.canvas.autoRedraw());
    EXPECT_EQ(host.canvas.drawWidth(), 2);
}

TEST_F(ExpressionWindow, ATimerPacesTheRun)
{
    runWith(QStringLiteral("x"), true);
    auto *timer = form->findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_LE(timer->interval(), 40); // smooth to the eye
    now = ExpressionDialog::animationLength;
    QSignalSpy ticks(timer, &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(5000));
    EXPECT_EQ(host.canvas.ofKind(Kind::Dot).size(), 15990u);
    EXPECT_FALSE(timer->isActive());
    EXPECT_FALSE(form->animating());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ExpressionWindow, AnAccessTextDifferingInCaseOrBlanksIsPlotted)
{
    for (const QString &text : { QStringLiteral("Quartzmoped"), QStringLiteral("quartzmoped ") }) {
        messages.messages.clear();
        form->show();
        runWith(text);
        EXPECT_EQ(messages.messages.size(), 1u); // an unknown name, not the greeting
        EXPECT_TRUE(form->isVisible()); // the greeting would hide the window
    }
}

// The real main window with its expression window open, paced by a clock the test sets.
class ExpressionOnCanvas : public ::testing::Test
{
protected:
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    ExpressionDialog *form = nullptr;
    milliseconds now { 0 };

    void SetUp() override
    {
        w.show();
        child<QAction>(&w, "renyihanshu")->trigger();
        form = qobject_cast<ExpressionDialog *>(w.expressionDialog());
        ASSERT_NE(form, nullptr);
        form->setPacingClock([this] { return now; });
    }
};

// On the real window: saving keeps what an unchecked run drew and lacks what an animated run drew.
TEST_F(ExpressionOnCanvas, ThePersistentPictureHasOnlyUncheckedRuns)
{
    const QImage frameOnly = w.canvas()->image();
    child<QLineEdit>(form, "Text1")->setText(QStringLiteral("x/2"));
    child<QPushButton>(form, "Command1")->click();
    now = ExpressionDialog::animationLength;
    form->advanceAnimation();
    EXPECT_FALSE(form->animating());
    EXPECT_EQ(w.canvas()->image(), frameOnly);
    EXPECT_TRUE(w.canvas()->imageSurface().hasTransient());
    child<QCheckBox>(form, "Check1")->setChecked(false);
    child<QPushButton>(form, "Command1")->click();
    EXPECT_GT(countPixels(w.canvas()->image(), qRgb(17, 33, 241)), 100);
    EXPECT_TRUE(form->isVisible() || !w.isVisible()); // a run leaves the window open
}

// Clearing or rebuilding the canvas ends a growing curve: its rest would stand alone on the new picture.
TEST_F(ExpressionOnCanvas, ClearingOrRebuildingEndsAnAnimation)
{
    const ImageSurface &canvas = w.canvas()->imageSurface();

    const std::pair<const char *, std::function<void()>> ways[] = {
        { "clear", [this] { QTest::mouseClick(button(&w, "qp"), Qt::LeftButton); } },
        { "grid switch", [this] { QTest::mouseClick(check(&w, "chw"), Qt::LeftButton); } },
        { "zoom", [this] { bar(&w, "sf")->setValue(bar(&w, "sf")->value() + 1); } },
    };
    for (const auto &[name, act] : ways) {
        SCOPED_TRACE(name);
        now = milliseconds(0);
        child<QPushButton>(form, "Command1")->click();
        now = milliseconds(500);
        form->advanceAnimation();
        ASSERT_TRUE(form->animating());
        ASSERT_TRUE(canvas.hasTransient());

        act();
        EXPECT_FALSE(form->animating());
        EXPECT_FALSE(canvas.hasTransient());
        now = ExpressionDialog::animationLength;
        form->advanceAnimation();
        EXPECT_FALSE(canvas.hasTransient());
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ExpressionOnCanvas, TheAccessTextGreetsAndHidesTheWindow)
{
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
