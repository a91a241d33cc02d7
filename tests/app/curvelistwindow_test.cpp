// 图像列表 (Form10) in the main window: opened with Ctrl+L, following the scene, and its buttons worked
// with real clicks; pictures are compared with a window that drew only what should show.
#include "curvelist/curvelistwindow.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"

#include <QAction>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QUndoStack>

using namespace quelvar;
using namespace quelvar::test;

namespace {

struct Curve
{
    int family; // index in cb
    const char *a;
    Rgb colour;
};

// y = 2^x, y = x² and y = log₂x, each in its own colour.
const Curve exponential { 3, "2", RGB(220, 1, 1) };
const Curve square { 1, "2", RGB(1, 1, 230) };
const Curve logarithm { 2, "2", RGB(1, 140, 1) };

void draw(MainWindow &w, const Curve &curve)
{
    pickFamily(&w, curve.family);
    setText(edit(&w, "ta"), QString::fromUtf8(curve.a));
    // The bars run from 1 to 255.
    bar(&w, "ysr")->setValue(redOf(curve.colour));
    bar(&w, "ysg")->setValue(greenOf(curve.colour));
    bar(&w, "ysb")->setValue(blueOf(curve.colour));
    button(&w, "ht")->click();
}

Curve inColour(Curve curve, Rgb colour)
{
    curve.colour = colour;
    return curve;
}

QStringList texts(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

std::vector<bool> checks(QListWidget *list)
{
    std::vector<bool> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->checkState() == Qt::Checked);
    return out;
}

class CurveList : public ::testing::Test
{
protected:
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };

    CurveList() { w.show(); }

    CurveListWindow *open()
    {
        child<QAction>(&w, "liebiao")->trigger();
        return qobject_cast<CurveListWindow *>(w.curveListWindow());
    }
    QListWidget *list() { return child<QListWidget>(w.curveListWindow(), "List1"); }
    QImage picture() const { return w.canvas()->image(); }

    // A click on the row as a user clicks it, Ctrl held to add it to the selection.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QListWidget *l = list();
        const QRect rect = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, modifiers, rect.center() + QPoint(30, 0));
    }
    // A click on the row's check box.
    void clickCheck(int row)
    {
        QListWidget *l = list();
        const QRect rect = l->visualItemRect(l->item(row));
        const int margin = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
        const int indicator = l->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, l);
        QTest::mouseClick(
            l->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + margin + indicator / 2, rect.center().y()));
    }
    void clickButton(const char *name) { QTest::mouseClick(button(w.curveListWindow(), name), Qt::LeftButton); }
    void undo() { child<QAction>(&w, "chexiao")->trigger(); }
    void redo() { child<QAction>(&w, "chongzuo")->trigger(); }

    // The canvas of a fresh window that drew these.
    QImage drawnAlone(std::initializer_list<Curve> curves)
    {
        FakeMessages quiet;
        MainWindow other(quiet, QStringLiteral("quartzmoped"));
        for (const Curve &curve : curves)
            draw(other, curve);
        return other.canvas()->image();
    }
};

} // namespace

// Ctrl+L, as the window delivers it to the focused control, opens the list: modeless, its controls named,
// the buttons waiting for a selection.
TEST_F(CurveList, CtrlLThroughTheWindowOpensTheList)
{
    ASSERT_TRUE(activate(&w));
    auto *action = child<QAction>(&w, "liebiao");
    EXPECT_EQ(action->text(), QStringLiteral("图像列表"));
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : static_cast<QWidget *>(&w), Qt::Key_L, Qt::ControlModifier);
    QWidget *window = w.curveListWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("Form10"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("图像列表"));
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->isVisible());
    const std::pair<const char *, const char *> buttons[] = { { "Command1", "设为当前" }, { "Command2", "颜色…" },
        { "Command3", "删除" }, { "Command4", "求交点" }, { "Command5", "标在图上" } };
    for (const auto &[name, caption] : buttons) {
        SCOPED_TRACE(name);
        EXPECT_EQ(button(window, name)->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(button(window, name)->isEnabled());
    }
    EXPECT_TRUE(child<QPlainTextEdit>(window, "Text1")->isReadOnly());
    EXPECT_EQ(list()->count(), 0);
}

// The list follows drawing, 清屏, undo and redo, newest last, and keeps the selection on its curve.
TEST_F(CurveList, TheListFollowsDrawingClearingUndoAndRedo)
{
    open();
    draw(w, exponential);
    draw(w, square);
    const QStringList two = { QString::fromUtf8("y = 2ˣ"), QString::fromUtf8("y = x²") };
    EXPECT_EQ(texts(list()), two);
    clickRow(1);
    draw(w, logarithm);
    const QStringList three = two + QStringList { QString::fromUtf8("y = log₂x") };
    EXPECT_EQ(texts(list()), three);
    EXPECT_TRUE(list()->item(1)->isSelected());
    EXPECT_FALSE(list()->item(2)->isSelected());
    EXPECT_EQ(list()->item(2)->icon().pixmap(14, 14).toImage().pixel(7, 7), qRgb(1, 140, 1));

    button(&w, "qp")->click();
    EXPECT_EQ(list()->count(), 0);
    undo();
    EXPECT_EQ(texts(list()), three);
    undo();
    EXPECT_EQ(texts(list()), two);
    redo();
    EXPECT_EQ(texts(list()), three);
    redo();
    EXPECT_EQ(list()->count(), 0);
}

// Hiding, recolouring and deleting through the list change only their curve: the canvas is that of a
// window that drew only the others (the curve in its new colour); undone, the earlier pixels come back.
TEST_F(CurveList, HideRecolourAndDeleteChangeOnlyTheirCurveAndUndoRestoresThem)
{
    CurveListWindow *window = open();
    int asked = 0;
    window->setColourChooser([&](Rgb initial, QWidget *) -> std::optional<Rgb> {
        ++asked;
        EXPECT_EQ(initial, square.colour);
        return RGB(250, 150, 1);
    });
    draw(w, exponential);
    draw(w, square);
    draw(w, logarithm);
    const QImage before = picture();
    const QImage withoutSquare = drawnAlone({ exponential, logarithm });
    ASSERT_NE(before, withoutSquare);

    clickCheck(1);
    EXPECT_EQ(checks(list()), (std::vector<bool> { true, false, true }));
    EXPECT_EQ(picture(), withoutSquare);
    undo();
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(checks(list()), (std::vector<bool> { true, true, true }));
    redo();
    EXPECT_EQ(picture(), withoutSquare);
    clickCheck(1);
    EXPECT_EQ(picture(), before);

    clickRow(1);
    EXPECT_TRUE(button(window, "Command2")->isEnabled());
    clickButton("Command2");
    // The dialog opens once the click is over, not inside its handling.
    EXPECT_EQ(asked, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(picture(), drawnAlone({ exponential, inColour(square, RGB(250, 150, 1)), logarithm }));
    EXPECT_TRUE(list()->item(1)->isSelected());
    EXPECT_EQ(list()->item(1)->icon().pixmap(14, 14).toImage().pixel(7, 7), qRgb(250, 150, 1));
    undo();
    EXPECT_EQ(picture(), before);

    clickRow(1);
    clickButton("Command3");
    EXPECT_EQ(picture(), withoutSquare);
    EXPECT_EQ(list()->count(), 2);
    undo();
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(list()->count(), 3);
}

// Recolouring several rows is one step; a cancelled dialog changes nothing.
TEST_F(CurveList, SeveralRowsRecolourAsOneStepAndACancelChangesNothing)
{
    CurveListWindow *window = open();
    std::optional<Rgb> answer;
    window->setColourChooser([&](Rgb, QWidget *) { return answer; });
    draw(w, exponential);
    draw(w, square);
    draw(w, logarithm);
    const QImage before = picture();
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    clickButton("Command2");
    QCoreApplication::processEvents();
    EXPECT_EQ(picture(), before);
    answer = RGB(90, 1, 90);
    clickButton("Command2");
    QCoreApplication::processEvents();
    EXPECT_EQ(
        picture(), drawnAlone({ inColour(exponential, RGB(90, 1, 90)), square, inColour(logarithm, RGB(90, 1, 90)) }));
    undo();
    EXPECT_EQ(picture(), before);
}

// 设为当前 puts the curve's family and texts into the panel as typed, and an expression into the
// expression window, drawing nothing.
TEST_F(CurveList, MakeCurrentFillsThePanelExactlyAsTyped)
{
    open();
    pickFamily(&w, 4);
    setText(edit(&w, "ta"), QStringLiteral("0.50"));
    setText(edit(&w, "tb"), QStringLiteral("2"));
    setText(edit(&w, "tc"), QStringLiteral("π/3"));
    setText(edit(&w, "td"), QStringLiteral("-1"));
    button(&w, "ht")->click();
    child<QAction>(&w, "renyihanshu")->trigger();
    QWidget *expression = w.expressionDialog();
    child<QCheckBox>(expression, "Check1")->setChecked(false);
    setText(child<QLineEdit>(expression, "Text1"), QStringLiteral("x^2/4-3"));
    button(expression, "Command1")->click();
    expression->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    draw(w, exponential);
    setText(edit(&w, "ta"), QStringLiteral("3"));
    ASSERT_EQ(list()->count(), 3);

    const QImage before = picture();
    clickRow(0);
    EXPECT_TRUE(button(w.curveListWindow(), "Command1")->isEnabled());
    clickButton("Command1");
    EXPECT_EQ(child<QComboBox>(&w, "cb")->currentIndex(), 4);
    const std::pair<const char *, const char *> typed[]
        = { { "ta", "0.50" }, { "tb", "2" }, { "tc", "π/3" }, { "td", "-1" } };
    for (const auto &[name, text] : typed) {
        SCOPED_TRACE(name);
        EXPECT_EQ(edit(&w, name)->text(), QString::fromUtf8(text));
        EXPECT_TRUE(edit(&w, name)->isEnabled());
    }
    EXPECT_EQ(picture(), before);

    clickRow(1);
    clickButton("Command1");
    ASSERT_NE(w.expressionDialog(), nullptr);
    EXPECT_TRUE(w.expressionDialog()->isVisible());
    EXPECT_EQ(child<QLineEdit>(w.expressionDialog(), "Text1")->text(), QStringLiteral("x^2/4-3"));
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(messages.messages.empty());
}

// A trace is a row a step, and each step makes its own coefficients current.
TEST_F(CurveList, EachStepOfATraceIsARowWithItsCoefficients)
{
    open();
    pickFamily(&w, 4);
    check(&w, "cha")->setChecked(true);
    check(&w, "gj")->setChecked(true);
    setText(edit(&w, "tj"), QStringLiteral("0.5"));
    button(&w, "ht")->click();
    button(&w, "jia")->click();
    button(&w, "jia")->click();
    EXPECT_EQ(texts(list()),
        (QStringList {
            QStringLiteral("y = sin x"), QString::fromUtf8("y = 1.5sin x"), QString::fromUtf8("y = 2sin x") }));
    clickRow(1);
    clickButton("Command1");
    EXPECT_EQ(edit(&w, "ta")->text(), QStringLiteral("1.5"));
}

// 求交点 and 标在图上 wait for exactly two rows and hand them on, oldest first; Text1 shows what it is given.
TEST_F(CurveList, IntersectionButtonsAskAboutExactlyTwoCurves)
{
    CurveListWindow *window = open();
    draw(w, exponential);
    draw(w, square);
    draw(w, logarithm);
    QSignalSpy asked(window, &CurveListWindow::intersectionsAsked);
    QSignalSpy marked(window, &CurveListWindow::intersectionsMarkAsked);
    clickRow(2);
    EXPECT_FALSE(button(window, "Command4")->isEnabled());
    clickRow(0, Qt::ControlModifier);
    EXPECT_TRUE(button(window, "Command4")->isEnabled());
    EXPECT_TRUE(button(window, "Command5")->isEnabled());
    EXPECT_FALSE(button(window, "Command1")->isEnabled());
    clickButton("Command4");
    clickButton("Command5");
    ASSERT_EQ(asked.count(), 1);
    ASSERT_EQ(marked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).value<SceneItemPointer>(), window->rows()[0].item);
    EXPECT_EQ(asked.at(0).at(1).value<SceneItemPointer>(), window->rows()[2].item);
    clickRow(1, Qt::ControlModifier);
    EXPECT_FALSE(button(window, "Command4")->isEnabled());
    EXPECT_FALSE(button(window, "Command5")->isEnabled());

    window->showIntersectionsText(QStringLiteral("(2, 4)\n(4, 16)"));
    EXPECT_EQ(child<QPlainTextEdit>(window, "Text1")->toPlainText(), QStringLiteral("(2, 4)\n(4, 16)"));
}

// 求交点 lists where the two selected curves meet in the frame shown; 标在图上 marks them in the bars'
// colour as one step.
TEST_F(CurveList, IntersectionsAreListedAndMarkedAsOneStep)
{
    CurveListWindow *window = open();
    draw(w, exponential);
    draw(w, square);
    clickRow(0);
    clickRow(1, Qt::ControlModifier);
    clickButton("Command4");
    // 2^x = x² at x = −0.766664696…, y = 0.587774756… and at (2, 4); (4, 16) is above the frame.
    EXPECT_EQ(child<QPlainTextEdit>(window, "Text1")->toPlainText(),
        QString::fromUtf8("≈ (−0.767, 0.588), (2, 4)"));

    const QImage before = picture();
    const Rgb markColour = RGB(1, 200, 200);
    bar(&w, "ysr")->setValue(redOf(markColour));
    bar(&w, "ysg")->setValue(greenOf(markColour));
    bar(&w, "ysb")->setValue(blueOf(markColour));
    ASSERT_EQ(picture(), before);
    clickButton("Command5");
    const QImage marked = picture();
    for (const QPointF at : { QPointF(2, 4), QPointF(-0.7666646959621231, 0.5877747560346946) }) {
        const QPoint pixel = w.canvas()->surface().toPixel(at.x(), at.y()).toPoint();
        EXPECT_EQ(marked.pixel(pixel) & 0xFFFFFF, qRgb(1, 200, 200) & 0xFFFFFF) << at.x();
    }
    // The marks are not curves: the list is unchanged.
    EXPECT_EQ(list()->count(), 2);
    undo();
    EXPECT_EQ(picture(), before);
    redo();
    EXPECT_EQ(picture(), marked);
}
