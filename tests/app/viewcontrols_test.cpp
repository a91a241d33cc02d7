/*
 * Drives the real MainWindow through its named child widgets to check the scroll bars, their
 * labels, the step buttons and the canvas, while FakeMessages records each message instead of
 * showing a box. The ViewControls fixture builds a fresh window per test, and the driver helpers
 * find bars, edits, checks and buttons by object name. partOf asks the style where a scroll bar's
 * arrow, track or thumb lies, so mouse tests press the real parts. Some tests hook onInform to
 * sample the canvas at the moment a message is raised, which shows the order of the steps inside a
 * rebuild. The MouseSafeMessages test sends synthetic mouse events and checks when held messages
 * finally appear.
 */
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "widgets/mousesafemessages.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>

using namespace quelvar;
using namespace quelvar::test;

namespace {

// The curve colour the tests expect when the colour bars have not been moved; pixels of it are
// counted to see whether a curve is on the canvas.
const QRgb defaultCurve = qRgb(17, 33, 241);
// Where a part of a scroll bar (arrow, track, thumb) lies, as the style draws it.
QRect partOf(QScrollBar *bar, QStyle::SubControl part)
{
    // Every field the style reads is copied from the bar, so the rectangle matches the one painted
    // for the bar's current range and position; left at defaults, the thumb would be placed for a
    // different range.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

class ViewControls : public ::testing::Test
{
protected:
    FakeMessages messages;
    // Declared after messages, so it is constructed after the FakeMessages it is given.
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    QImage picture() const { return w.canvas()->image(); }
};

} // namespace

TEST_F(ViewControls, ZoomAndRangeLabelsFollowTheirBars)
{
    struct Case
    {
        const char *bar;
        int value;
        const char *label;
        QString text;
    };
    // Each case sets one bar and reads its label. The fw1 label shows the value negated (200 gives
    // "-200"), and both 199 and 200 on sf read "100%".
    const Case cases[] = {
        { "sf", 11, "lsf", "6%" },   { "sf", 9, "lsf", "4%" },     { "sf", 1, "lsf", "0%" },
        { "sf", 3, "lsf", "2%" },    { "sf", 5, "lsf", "2%" },     { "sf", 7, "lsf", "4%" },
        { "sf", 199, "lsf", "100%" }, { "sf", 200, "lsf", "100%" }, { "sf", 10, "lsf", "5%" },
        { "fw1", 0, "lfw1", "0" },   { "fw1", 200, "lfw1", "-200" }, { "fw2", 0, "lfw2", "0" },
        { "fw2", 37, "lfw2", "37" }, { "cx", 5, "lcx", "5" },        { "cx", 2, "lcx", "2" },
    };
    for (const Case &c : cases) {
        // Names the failing bar and value, since every case runs in one test.
        SCOPED_TRACE(testing::Message() << c.bar << "=" << c.value);
        bar(&w, c.bar)->setValue(c.value);
        EXPECT_EQ(labelText(&w, c.label), c.text);
    }
}

TEST_F(ViewControls, ColourLabelsTruncateThePercentageAndTheSwatchFollows)
{
    // Each label is the value as a percentage of 255, truncated: 17 is 6.67 %, so "6%"; 241 is
    // 94.5 %, so "94%"; 1 gives "0%".
    const std::pair<int, QString> cases[] = { { 1, "0%" },    { 17, "6%" },  { 33, "12%" }, { 51, "20%" },
                                              { 128, "50%" }, { 241, "94%" }, { 255, "100%" } };
    for (const char *name : { "ysr", "ysg", "ysb" }) {
        for (const auto &[value, text] : cases) {
            SCOPED_TRACE(testing::Message() << name << "=" << value);
            // For every value except 17, the first call makes the change and the second changes
            // nothing. A target of 17 goes through 18 first, so the label is rewritten even when
            // the bar already holds 17.
            bar(&w, name)->setValue(value == 17 ? 18 : value); // make sure each assignment is a change
            bar(&w, name)->setValue(value);
            EXPECT_EQ(labelText(&w, (QByteArray("l") + name).constData()), text);
        }
    }
    // After the loop each bar holds 255, and the swatch must show exactly that colour.
    EXPECT_EQ(child<QWidget>(&w, "ys")->palette().color(QPalette::Window),
              QColor(bar(&w, "ysr")->value(), bar(&w, "ysg")->value(), bar(&w, "ysb")->value()));
}

TEST_F(ViewControls, WidthAndColourChangeNothingOnTheCanvas)
{
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    const QImage before = picture();
    // Moving the width and colour bars must not redraw the curve already plotted.
    bar(&w, "cx")->setValue(5);
    bar(&w, "ysr")->setValue(200);
    bar(&w, "ysg")->setValue(100);
    bar(&w, "ysb")->setValue(50);
    EXPECT_EQ(picture(), before);
    // The next drawing uses them.
    button(&w, "ht")->click();
    // The next plot takes the colour from the three bars set above.
    EXPECT_GT(countPixels(picture(), qRgb(200, 100, 50)), 0);
}

TEST_F(ViewControls, RebuildClearsDrawsTheFrameLabelsThenPlots)
{
    pickFamily(&w, 2); // logarithm: its plot tells us when it runs, through the base message
    button(&w, "ht")->click();
    // Confirms the first plot drew the curve, so a zero count later means the canvas was cleared.
    ASSERT_GT(countPixels(picture(), defaultCurve), 0);
    edit(&w, "ta")->setText(QStringLiteral("1"));

    QString labelWhenPlotting;
    int curvePixelsWhenPlotting = -1;
    int gridPixelsWhenPlotting = -1;
    // Runs while the plot is raising its message, mid-rebuild, and records the label, curve and
    // grid as they stand at that moment.
    messages.onInform = [&] {
        labelWhenPlotting = labelText(&w, "lsf");
        curvePixelsWhenPlotting = countPixels(picture(), defaultCurve);
        gridPixelsWhenPlotting = countPixels(picture(), gridGrey);
    };
    // Changing the zoom rebuilds the view; the plot at the end raises the base message that
    // triggers the sampling.
    bar(&w, "sf")->setValue(11);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, QStringLiteral(" 底数越界"));
    // The zoom label is already updated when the plot runs.
    EXPECT_EQ(labelWhenPlotting, QStringLiteral("6%"));
    EXPECT_EQ(curvePixelsWhenPlotting, 0); // cleared
    // Grid pixels before the plot show that the frame is drawn before the curve.
    EXPECT_GT(gridPixelsWhenPlotting, 0); // frame already redrawn

    // The range bars and both switches rebuild too, each showing the family's message again.
    bar(&w, "fw1")->setValue(3);
    bar(&w, "fw2")->setValue(4);
    check(&w, "chw")->setChecked(false);
    check(&w, "chk")->setChecked(false);
    // Each of the four controls rebuilds once and adds one message: 1 + 4 = 5.
    EXPECT_EQ(messages.messages.size(), 5u);
    // The last sample, taken after chw was unchecked, finds no grid grey, so that frame was drawn
    // without the grid.
    EXPECT_EQ(gridPixelsWhenPlotting, 0);
}

TEST_F(ViewControls, ClearLeavesTheFrameAlone)
{
    // Taken before any plot, so it holds the frame alone.
    QImage frameOnly = picture();
    pickFamily(&w, 4);
    button(&w, "ht")->click();
    EXPECT_NE(picture(), frameOnly);
    button(&w, "qp")->click();
    // qp removes the curve and restores the frame pixel for pixel.
    EXPECT_EQ(picture(), frameOnly);
    EXPECT_TRUE(child<QLabel>(&w, "lshowxy")->isVisibleTo(w.canvas()));
}

TEST_F(ViewControls, AssigningTheSameValueRunsNoHandler)
{
    pickFamily(&w, 0);
    edit(&w, "ta")->setText(QStringLiteral("1"));
    for (const char *name : { "sf", "fw1", "fw2", "cx", "ysr" }) {
        SCOPED_TRACE(name);
        QSignalSpy spy(bar(&w, name), &QScrollBar::valueChanged);
        // A bar set to its own value emits no valueChanged, so no rebuild runs.
        bar(&w, name)->setValue(bar(&w, name)->value());
        EXPECT_EQ(spy.count(), 0);
    }
    QSignalSpy grid(check(&w, "chw"), &QCheckBox::toggled);
    // chw starts checked, so this assignment toggles nothing.
    check(&w, "chw")->setChecked(true);
    EXPECT_EQ(grid.count(), 0);
}

TEST_F(ViewControls, DraggingTheZoomThumbRedrawsOnceOnRelease)
{
    w.show();
    QScrollBar *sf = bar(&w, "sf");
    sf->setValue(1);
    const QRect thumb = partOf(sf, QStyle::SC_ScrollBarSlider);
    ASSERT_TRUE(thumb.isValid());

    const QString labelBefore = labelText(&w, "lsf");
    QSignalSpy changes(sf, &QScrollBar::valueChanged);
    QTest::mousePress(sf, Qt::LeftButton, {}, thumb.center());
    // Moves in 3-pixel steps to the bar's right edge with the left button held. The events go
    // straight to the bar, so only the bar sees the drag.
    for (int x = thumb.center().x(); x <= sf->width(); x += 3) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, thumb.center().y()), sf->mapToGlobal(QPointF(x, thumb.center().y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sf, &move);
    }
    // Dragging the thumb emits no valueChanged and leaves the label unchanged until the button is
    // released.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(labelText(&w, "lsf"), labelBefore); // untouched while the thumb moves
    QTest::mouseRelease(sf, Qt::LeftButton, {}, QPoint(sf->width() - 1, thumb.center().y()));
    EXPECT_EQ(changes.count(), 1);
    // Released past the right edge, the bar lands on its maximum, which shows "100%".
    EXPECT_EQ(sf->value(), 200);
    EXPECT_EQ(labelText(&w, "lsf"), QStringLiteral("100%"));
}

// A message raised while a mouse button is down waits for the last button to come up and for the
// return to the event loop after that release; the button state is what the mouse events carry.
TEST(MouseSafeMessages, HoldMessagesWhileAButtonIsDown)
{
    enum class Do { Press, DoubleClick, Release, Inform, ReturnToLoop };
    struct Step
    {
        Do what;
        // For a release this is the button that went up, and down then no longer includes it.
        Qt::MouseButton button = Qt::NoButton; // pressed or released
        Qt::MouseButtons down = Qt::NoButton; // the buttons down after the event
        const char *text = ""; // informed
        // The texts of all messages shown so far, joined by single spaces; empty means none yet.
        const char *shown = ""; // every message shown so far, in order
    };
    constexpr Qt::MouseButton left = Qt::LeftButton, right = Qt::RightButton, middle = Qt::MiddleButton;
    const Qt::MouseButtons none = Qt::NoButton;
    const auto inform = [](const char *text, const char *shown) {
        return Step { Do::Inform, Qt::NoButton, {}, text, shown };
    };
    const auto loop = [](const char *shown) { return Step { Do::ReturnToLoop, Qt::NoButton, {}, "", shown }; };
    const struct
    {
        const char *name;
        std::vector<Step> steps;
    } cases[] = {
        { "no button: at once", { inform("a", "a"), inform("b", "a b") } },
        { "held until the release has been handled",
            { { Do::Press, left, left }, inform("a", ""), inform("b", ""), { Do::Release, left, none }, loop("a b") } },
        { "held until the last button is up",
            { { Do::Press, left, left }, { Do::Press, right, left | right }, inform("a", ""),
                { Do::Release, left, right }, loop(""), { Do::Release, right, none }, loop("a") } },
        { "a double click holds too",
            { { Do::DoubleClick, left, left }, inform("a", ""), { Do::Release, left, none }, loop("a") } },
        { "a later message waits behind a held one",
            { { Do::Press, middle, middle }, inform("a", ""), { Do::Release, middle, none }, inform("b", ""),
                loop("a b"), inform("c", "a b c") } },
        { "a press before the queued showing holds them again",
            { { Do::Press, left, left }, inform("a", ""), { Do::Release, left, none }, { Do::Press, left, left },
                loop(""), { Do::Release, left, none }, loop("a") } },
    };
    // A fresh recorder, wrapper and target widget per case, so no held message or button state
    // carries over into the next case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeMessages shown;
        MouseSafeMessages messages(shown);
        QWidget target;
        int stepNumber = 0;
        for (const Step &step : c.steps) {
            SCOPED_TRACE(testing::Message() << "step " << ++stepNumber);
            const auto mouse = [&](QEvent::Type type) {
                // The buttons state comes from step.down, which is what MouseSafeMessages reads to
                // decide whether a button is still held.
                QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), step.button, step.down, Qt::NoModifier);
                QCoreApplication::sendEvent(&target, &event);
            };
            switch (step.what) {
            case Do::Press:
                mouse(QEvent::MouseButtonPress);
                break;
            case Do::DoubleClick:
                mouse(QEvent::MouseButtonDblClick);
                break;
            case Do::Release:
                mouse(QEvent::MouseButtonRelease);
                break;
            case Do::Inform:
                messages.inform(QString::fromLatin1(step.text), QStringLiteral("标题"));
                break;
            case Do::ReturnToLoop:
                // Lets queued work run, which is where held messages are shown once no button is
                // down.
                QCoreApplication::processEvents();
                break;
            }
            QStringList texts;
            for (const auto &m : shown.messages)
                texts << m.text;
            EXPECT_EQ(texts.join(u' ').toStdString(), step.shown);
        }
    }
}

// Through the real window: a click on a scroll bar that raises the base message steps once, and the
// message waits until the scroll bar has had its release.
TEST(ScrollBarMessages, AClickThatShowsTheBaseMessageStepsOnceAndShowsItAfterTheRelease)
{
    struct Case
    {
        const char *bar;
        QStyle::SubControl part;
        int change;
    };
    // Each case presses a different part: an arrow steps by 1 (sf up, fw1 down), and the fw2 track
    // steps by a page of 15.
    const Case cases[] = {
        { "sf", QStyle::SC_ScrollBarAddLine, 1 },
        { "fw2", QStyle::SC_ScrollBarAddPage, 15 },
        { "fw1", QStyle::SC_ScrollBarSubLine, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bar);
        FakeMessages messages;
        MainWindow w(messages, QStringLiteral("quartzmoped"));
        w.show();
        pickFamily(&w, 2); // logarithm: base 1 has its message on every rebuild
        edit(&w, "ta")->setText(QStringLiteral("1"));
        // Flushes messages raised while the window was set up, so the clear below leaves only the
        // click's message to count.
        QCoreApplication::processEvents();
        messages.messages.clear();
        QScrollBar *scrollBar = bar(&w, c.bar);
        const int before = scrollBar->value();
        const QRect part = partOf(scrollBar, c.part);
        ASSERT_TRUE(part.isValid());

        QTest::mousePress(scrollBar, Qt::LeftButton, {}, part.center());
        EXPECT_EQ(scrollBar->value(), before + c.change);
        EXPECT_TRUE(messages.messages.empty()) << "a box now would take the release away from the scroll bar";
        QTest::mouseRelease(scrollBar, Qt::LeftButton, {}, part.center());
        EXPECT_TRUE(messages.messages.empty()) << "not inside the release";
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.messages.size(), 1u);
        // The release and the delayed message add no second step.
        EXPECT_EQ(scrollBar->value(), before + c.change);
    }
}

TEST_F(ViewControls, StepCaptionsFollowTheStepTextVerbatim)
{
    // A single & would turn into a mnemonic marker on the button, so it is doubled to show a
    // literal ampersand.
    const std::pair<QString, QString> cases[] = { { "0.5", "0.5" }, { "", "" }, { "a&b", "a&&b" }, { "1", "1" } };
    for (const auto &[text, shown] : cases) {
        edit(&w, "tj")->setText(text);
        EXPECT_EQ(button(&w, "jian")->text(), u'-' + shown);
        EXPECT_EQ(button(&w, "jia")->text(), u'+' + shown);
    }
}

TEST_F(ViewControls, StepBoundsAreCheckedAndABadStepStepsByOne)
{
    struct Case
    {
        QString step;
        bool accepted;
        QString after; // ta after one press of jia from "1"
    };
    // Steps from 0.1 to 100 inclusive are accepted, and surrounding spaces are ignored (" 2 "
    // steps 1 to 3). Any other step raises one message, resets tj to "1" and steps by 1, so ta
    // goes from 1 to 2.
    const Case cases[] = { { "0.1", true, "1.1" }, { "100", true, "101" },  { "0.09", false, "2" },
                           { "100.5", false, "2" }, { "0", false, "2" },     { "-1", false, "2" },
                           { "", false, "2" },      { "abc", false, "2" },   { "2a", false, "2" },
                           { " 2 ", true, "3" } };
    pickFamily(&w, 1);
    // Only checked coefficients are stepped; with cha checked, jia changes ta.
    check(&w, "cha")->setChecked(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        messages.messages.clear();
        edit(&w, "ta")->setText(QStringLiteral("1"));
        edit(&w, "tj")->setText(c.step);
        button(&w, "jia")->click();
        EXPECT_EQ(edit(&w, "ta")->text(), c.after);
        if (c.accepted) {
            EXPECT_TRUE(messages.messages.empty());
        } else {
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, QStringLiteral("步长请不要小于0.1或大于100。"));
            EXPECT_EQ(messages.messages[0].title, QStringLiteral("Quelvar"));
            EXPECT_EQ(edit(&w, "tj")->text(), QStringLiteral("1"));
            EXPECT_EQ(button(&w, "jian")->text(), QStringLiteral("-1"));
            EXPECT_EQ(button(&w, "jia")->text(), QStringLiteral("+1"));
        }
    }
}

TEST_F(ViewControls, SteppingRewritesCheckedCoefficientsAsNumberText)
{
    pickFamily(&w, 0);
    check(&w, "cha")->setChecked(true);
    check(&w, "chc")->setChecked(true);
    button(&w, "jia")->click();
    // With a, b and c all at 1 and a step of 1, only the checked a and c become 2.
    EXPECT_EQ(edit(&w, "ta")->text(), QStringLiteral("2"));
    EXPECT_EQ(edit(&w, "tb")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit(&w, "tc")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QPlainTextEdit>(&w, "shs")->toPlainText(), QStringLiteral("Y= 2X^2 + 1X + 2"));

    struct Case
    {
        QString from;
        QString step;
        int presses;
        const char *button;
        QString to;
    };
    // Per the table, "1abc" steps to 2, an empty box counts as 0, and "1E+15" plus 1 keeps its
    // text.
    const Case cases[] = { { "0", "0.1", 10, "jia", "1" },          { "1", "0.1", 10, "jian", "0" },
                           { "1E+15", "1", 1, "jia", "1E+15" },      { "1abc", "1", 1, "jia", "2" },
                           { "", "1", 1, "jia", "1" },
                           // Beyond the double range the box keeps its text: never "inf" in a box.
                           { "1e309", "1", 1, "jia", "1e309" },       { "1.79769313486232E+308", "100", 1, "jia",
                                                                        "1.79769313486232E+308" } };
    // From here on only ta is stepped.
    check(&w, "chc")->setChecked(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        edit(&w, "ta")->setText(c.from);
        edit(&w, "tj")->setText(c.step);
        for (int i = 0; i < c.presses; ++i)
            button(&w, c.button)->click();
        EXPECT_EQ(edit(&w, "ta")->text(), c.to);
    }
    // Ten steps of 0.1 show every tenth without stray digits.
    edit(&w, "tc")->setText(QStringLiteral("0"));
    check(&w, "cha")->setChecked(false);
    check(&w, "chc")->setChecked(true);
    edit(&w, "tj")->setText(QStringLiteral("0.1"));
    for (int i = 1; i <= 3; ++i) {
        button(&w, "jia")->click();
        // Three presses of 0.1 from 0 read exactly 0.1, 0.2 and 0.3.
        EXPECT_EQ(edit(&w, "tc")->text(), QStringLiteral("0.%1").arg(i));
    }
}

TEST_F(ViewControls, TraceKeepsEveryCurveAndWithoutItOnlyTheNewest)
{
    pickFamily(&w, 5); // cosine: A stepped up moves the whole curve
    check(&w, "cha")->setChecked(true);
    button(&w, "ht")->click();
    const int one = countPixels(picture(), defaultCurve);
    ASSERT_GT(one, 0);
    for (int i = 0; i < 3; ++i)
        button(&w, "jia")->click();
    const int traced = countPixels(picture(), defaultCurve);
    // Four curves stay on the canvas (the first plot and three steps), so there are more than
    // three times the pixels of one curve.
    EXPECT_GT(traced, 3 * one);

    // Without the trace a press leaves the frame and the newest curve alone.
    check(&w, "gj")->setChecked(false);
    // After the first plot and four presses A has gone from 1 to 5; without the trace, only this
    // newest curve is left.
    button(&w, "jia")->click(); // A = 5
    const QImage newest = picture();
    button(&w, "qp")->click();
    button(&w, "ht")->click();
    // Clearing and plotting again gives the same picture, so the press had left only the frame and
    // the newest curve.
    EXPECT_EQ(newest, picture());
}

TEST_F(ViewControls, AStepWithNoFamilyDrawsNothingButStillClears)
{
    check(&w, "gj")->setChecked(false);
    const QImage frameOnly = picture();
    // Draws on the surface directly, so the press below must clear this line even though no family
    // is picked.
    w.surface().line(-5, -5, 5, 5, RGB(255, 0, 0));
    button(&w, "jia")->click();
    EXPECT_EQ(picture(), frameOnly);
}
