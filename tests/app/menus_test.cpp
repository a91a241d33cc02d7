/*
 * Tests MainWindow's menu actions and secondary windows: restoring defaults and how many canvas
 * rebuilds that causes, the save dialog's remembered folder, one instance per window, when the
 * program quits, the properties and value-table windows, the Ctrl+wheel zoom and where the
 * expression window opens. The Menus fixture counts rebuilds by plotting a logarithm with base 1,
 * so each rebuild raises a message whose callback records the grid, pen width, colour and grid
 * pixels. programEnds runs the real event loop to see whether the application would quit.
 */
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "widgets/textfit.h"

#include "save/savedialog.h"

#include <QAction>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

using namespace quelvar;
using namespace quelvar::test;

namespace {

// messages is declared before w, so it is constructed before the window that receives it and
// destroyed after it.
class Menus : public ::testing::Test
{
protected:
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    // A copy of the canvas image, taken so pixels can be compared before and after an action.
    QImage picture() const { return w.canvas()->image(); }
    void restore() { child<QAction>(&w, "huifumoren")->trigger(); }

    // Each plot of a logarithm with base 1 shows the base message: a count of the rebuilds.
    struct Rebuild
    {
        // Whether the grid check box was ticked when the rebuild raised its message.
        bool grid;
        // The pen width read from the cx bar at that moment.
        int width;
        Rgb colour;
        // The number of gridGrey pixels on the canvas at that moment, which shows whether the grid
        // was drawn.
        int gridPixels;
    };
    std::vector<Rebuild> rebuilds;
    // Call this after the test's own setup. onInform is installed only after the family pick and
    // the base are set, so messages raised by those steps are not recorded.
    void watchRebuilds()
    {
        pickFamily(&w, 2);
        edit(&w, "ta")->setText(QStringLiteral("1"));
        messages.onInform = [this] {
            rebuilds.push_back({ check(&w, "chw")->isChecked(), bar(&w, "cx")->value(), w.curveColour(),
                                 countPixels(picture(), gridGrey) });
        };
    }
};

} // namespace

// Drawing and then adding a red line changes nothing the defaults govern. Restoring must then
// leave every pixel as it was and cause no rebuild.
TEST_F(Menus, RestoringDefaultsWhenNothingChangedLeavesTheCanvasAlone)
{
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    w.surface().line(-3, 3, 3, -3, RGB(255, 0, 0));
    const QImage before = picture();
    watchRebuilds();
    restore();
    EXPECT_EQ(picture(), before);
    EXPECT_TRUE(rebuilds.empty());
}

// Zoom 50 differs from the default 10, so the restore rebuilds exactly once and puts the bar back
// to 10.
TEST_F(Menus, RestoringDefaultsAfterAZoomRebuildsOnce)
{
    bar(&w, "sf")->setValue(50);
    watchRebuilds();
    restore();
    EXPECT_EQ(rebuilds.size(), 1u);
    EXPECT_EQ(bar(&w, "sf")->value(), 10);
    EXPECT_EQ(labelText(&w, "lsf"), QStringLiteral("5%"));
}

// Pen width, colour, step and trace are changed after the plot, and the restore must not redraw.
// It only resets the labels, the swatch, the step box, the +1 caption and the trace box. The
// swatch then matches the bars' RGB(17, 33, 241).
TEST_F(Menus, RestoringDefaultsAfterColourAndWidthChangesOnlyLabelsAndSwatch)
{
    pickFamily(&w, 0);
    bar(&w, "cx")->setValue(4);
    bar(&w, "ysr")->setValue(200);
    bar(&w, "ysb")->setValue(3);
    edit(&w, "tj")->setText(QStringLiteral("0.5"));
    check(&w, "gj")->setChecked(false);
    button(&w, "ht")->click();
    const QImage before = picture();
    restore();
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(labelText(&w, "lcx"), QStringLiteral("1"));
    EXPECT_EQ(labelText(&w, "lysr"), QStringLiteral("6%"));
    EXPECT_EQ(labelText(&w, "lysb"), QStringLiteral("94%"));
    EXPECT_EQ(child<QWidget>(&w, "ys")->palette().color(QPalette::Window), QColor(17, 33, 241));
    EXPECT_EQ(edit(&w, "tj")->text(), QStringLiteral("1"));
    EXPECT_EQ(button(&w, "jia")->text(), QStringLiteral("+1"));
    EXPECT_TRUE(check(&w, "gj")->isChecked());
}

// With the grid off, zoom, width and green all changed, the restore makes two rebuilds. The first
// still uses width 3 and green 200 with no grid pixels; the second has the grid, width 1 and the
// default colour.
TEST_F(Menus, RestoringDefaultsRebuildsInOrderFirstWithOldPenThenWithGrid)
{
    check(&w, "chw")->setChecked(false);
    bar(&w, "sf")->setValue(30);
    bar(&w, "cx")->setValue(3);
    bar(&w, "ysg")->setValue(200);
    watchRebuilds();
    restore();
    ASSERT_EQ(rebuilds.size(), 2u);
    EXPECT_FALSE(rebuilds[0].grid);
    EXPECT_EQ(rebuilds[0].gridPixels, 0);
    EXPECT_EQ(rebuilds[0].width, 3);
    EXPECT_EQ(rebuilds[0].colour, RGB(17, 200, 241));
    EXPECT_TRUE(rebuilds[1].grid);
    EXPECT_GT(rebuilds[1].gridPixels, 0);
    EXPECT_EQ(rebuilds[1].width, 1);
    EXPECT_EQ(rebuilds[1].colour, RGB(17, 33, 241));
}

// The restore leaves the family, the coefficients, their check boxes and the calculator result
// untouched.
TEST_F(Menus, RestoringDefaultsKeepsFamilyCoefficientsAndCalculator)
{
    pickFamily(&w, 4);
    edit(&w, "tb")->setText(QStringLiteral("3"));
    check(&w, "chb")->setChecked(true);
    button(&w, "js")->click();
    const QString result = child<QPlainTextEdit>(&w, "tjsjg")->toPlainText();
    restore();
    EXPECT_EQ(child<QComboBox>(&w, "cb")->currentIndex(), 4);
    EXPECT_EQ(edit(&w, "tb")->text(), QStringLiteral("3"));
    EXPECT_TRUE(check(&w, "chb")->isChecked());
    EXPECT_EQ(child<QPlainTextEdit>(&w, "tjsjg")->toPlainText(), result);
}

// The save dialog opens where the last picture went while that folder is there; at first as it always did.
TEST_F(Menus, TheSaveDialogRemembersTheLastFolderSavedTo)
{
    // Settings are cleared at the start and the end, so a folder remembered elsewhere can neither
    // leak in nor leak out.
    QSettings().clear();
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    // Clicks the save button and returns the dialog, or null if it is not a SaveDialog.
    auto open = [this] {
        button(&w, "bc")->click();
        return qobject_cast<SaveDialog *>(w.saveDialog());
    };
    SaveDialog *dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->currentDirectory()), QDir::current());
    dialog->setCurrentDirectory(folder);
    child<QLineEdit>(dialog, "Text1")->setText(QStringLiteral("graph"));
    child<QPushButton>(dialog, "Command1")->click();
    // Command1 saves under the typed name, so the file must now exist in the chosen folder.
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/graph.jpg")));
    // Runs pending deleteLater calls, so a dialog scheduled for deletion is gone before the next
    // click opens one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->currentDirectory()), QDir(folder));
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With the remembered folder deleted, the next dialog falls back to the current directory.
    dir.remove();
    dialog = open();
    EXPECT_EQ(QDir(dialog->currentDirectory()), QDir::current());
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSettings().clear();
}

// Each window is opened twice, and the ones with a button are opened once more by that button. The
// getter must keep returning the first window, and exactly one top-level widget may carry its
// object name.
TEST_F(Menus, EachWindowOpensOnce)
{
    struct Entry
    {
        const char *action;
        const char *button;
        std::function<QWidget *()> window;
        const char *name;
    };
    const Entry entries[] = {
        { "help", nullptr, [this] { return w.helpWindow(); }, "Form6" },
        { "baocun", "bc", [this] { return w.saveDialog(); }, "Form2" },
        { "renyihanshu", nullptr, [this] { return w.expressionDialog(); }, "Form5" },
        { nullptr, "dd", [this] { return w.twoPointDialog(); }, "Form3" },
    };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.name);
        auto open = [&] {
            // Windows with a menu action are opened by that action; the two-point window has only
            // its button.
            if (e.action)
                child<QAction>(&w, e.action)->trigger();
            else
                button(&w, e.button)->click();
        };
        open();
        QWidget *first = e.window();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QString::fromLatin1(e.name));
        EXPECT_TRUE(first->isVisible());
        open();
        if (e.button)
            button(&w, e.button)->click();
        EXPECT_EQ(e.window(), first);
        int windows = 0;
        // Counting top-level widgets by name would catch a second instance even if the getter
        // still returned the first.
        for (QWidget *top : QApplication::topLevelWidgets())
            windows += top->objectName() == QString::fromLatin1(e.name);
        EXPECT_EQ(windows, 1);
    }
    auto *help = w.helpWindow();
    EXPECT_EQ(help->windowTitle(), QStringLiteral("帮助"));
    EXPECT_EQ(child<QLabel>(help, "Label1")->text(), QStringLiteral("2004"));
    auto *note = child<QLabel>(help, "Label2");
    EXPECT_EQ(note->text(), QStringLiteral("注意：本程序无需另外安装任何文件。"));
    // If heightForWidth at the current width is no more than the label's height, the wrapped note
    // is not clipped.
    EXPECT_LE(note->heightForWidth(note->width()), note->height());
    for (const char *name : { "Text1", "Text2" }) {
        SCOPED_TRACE(name);
        const auto *box = child<QPlainTextEdit>(help, name);
        EXPECT_TRUE(textFits(*box, box->font()));
        EXPECT_GE(box->font().pointSizeF(), 9);
    }
    EXPECT_GE(child<QPlainTextEdit>(help, "Text1")->toPlainText().count(u'\n'), 10);
    EXPECT_TRUE(child<QPlainTextEdit>(help, "Text1")->isReadOnly());
    EXPECT_FALSE(child<QPlainTextEdit>(help, "Text2")->isReadOnly());
}

namespace {

// Runs the event loop until the program would end, or gives up after a generous bound.
bool programEnds(const std::function<void()> &steps)
{
    bool ended = false;
    QObject guard;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &guard, [&] { ended = true; });
    QTimer::singleShot(0, &guard, steps);
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &guard, [] { QCoreApplication::exit(1); });
    safety.start(5000);
    QApplication::exec();
    return ended;
}

} // namespace

// The quit action must end the program even while the help window is open.
TEST(QuitPolicy, TuichuEndsTheProgramWhateverIsOpen)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    child<QAction>(&w, "help")->trigger();
    EXPECT_TRUE(programEnds([&] { child<QAction>(&w, "tuichu")->trigger(); }));
}

// Ctrl+Q must quit even while a line edit holds the focus. setActiveWindow makes the window active
// so the shortcut can reach it.
TEST(QuitPolicy, CtrlQEndsTheProgramFromATextBoxToo)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    QApplication::setActiveWindow(&w);
    edit(&w, "tj")->setFocus();
    EXPECT_TRUE(programEnds([&] { QTest::keyClick(edit(&w, "tj"), Qt::Key_Q, Qt::ControlModifier); }));
}

// Closing the main window while help is open must not quit. The zero timer only runs if the loop
// is still going; it then closes help, and only that ends the program.
TEST(QuitPolicy, ClosingTheMainWindowEndsOnlyWhenNoOtherWindowIsOpen)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    child<QAction>(&w, "help")->trigger();
    // QPointer becomes null if the help window is deleted, rather than dangling.
    QPointer<QWidget> help = w.helpWindow();
    bool stillRunningAfterMainClosed = false;
    EXPECT_TRUE(programEnds([&] {
        w.close();
        QTimer::singleShot(0, &w, [&] {
            stillRunningAfterMainClosed = true;
            help->close();
        });
    }));
    EXPECT_TRUE(stillRunningAfterMainClosed);
}

// Once Command1 has hidden the expression window, closing the main window alone must end the
// program.
TEST(QuitPolicy, AHiddenExpressionWindowDoesNotKeepTheProgramRunning)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    child<QAction>(&w, "renyihanshu")->trigger();
    QWidget *form = w.expressionDialog();
    child<QLineEdit>(form, "Text1")->setText(QStringLiteral("quartzmoped"));
    child<QPushButton>(form, "Command1")->click();
    ASSERT_FALSE(form->isVisible());
    EXPECT_TRUE(programEnds([&] { w.close(); }));
}

// The properties window, Form7, opens on Ctrl+I. Its text follows the family: with b = -2 and c =
// -3 it shows x² − 2x − 3. With cha ticked, +1 at step 1 raises a from 1 to 2. Triggering again
// must return the same window.
TEST(PropertiesWindow, FollowsTheFamilyAndASteppedCoefficient)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    auto *action = child<QAction>(&w, "xingzhi");
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
    action->trigger();
    QWidget *window = w.propertiesWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("Form7"));
    auto *text = child<QTextEdit>(window, "Text1");
    EXPECT_TRUE(text->isReadOnly());
    const QString none = text->toPlainText();

    pickFamily(&w, 0);
    edit(&w, "tb")->setText(QStringLiteral("-2"));
    edit(&w, "tc")->setText(QStringLiteral("-3"));
    EXPECT_NE(text->toPlainText(), none);
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("x² − 2x − 3"))) << text->toPlainText().toStdString();

    check(&w, "cha")->setChecked(true);
    button(&w, "jia")->click();
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("2x² − 2x − 3"))) << text->toPlainText().toStdString();
    action->trigger();
    EXPECT_EQ(w.propertiesWindow(), window);
}

// tc at π/3 plus a step of π/6 gives π/2 and is shown exactly, with no long decimal. Two steps
// down give π/6, and no message is raised.
TEST(PropertiesWindow, AConstantExpressionSteppedStaysExact)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    pickFamily(&w, 4); // y = a sin(bx + φ) + d
    child<QAction>(&w, "xingzhi")->trigger();
    auto *text = child<QTextEdit>(w.propertiesWindow(), "Text1");
    edit(&w, "tc")->setText(QStringLiteral("π/3"));
    edit(&w, "tj")->setText(QStringLiteral("π/6"));
    check(&w, "chc")->setChecked(true);
    button(&w, "jia")->click();
    EXPECT_EQ(edit(&w, "tc")->text(), QStringLiteral("π/2"));
    EXPECT_TRUE(text->toPlainText().contains(QStringLiteral("sin(x + π/2)"))) << text->toPlainText().toStdString();
    EXPECT_FALSE(text->toPlainText().contains(QStringLiteral("10000000000000")));
    button(&w, "jian")->click();
    button(&w, "jian")->click();
    EXPECT_EQ(edit(&w, "tc")->text(), QStringLiteral("π/6"));
    EXPECT_TRUE(messages.messages.empty());
}

// Each 120 units of wheel delta with Ctrl moves the zoom bar by one. -120 gives 11, then +240
// gives 9, and two halves of 60 add up to one step, giving 8. Without Ctrl the wheel does nothing.
TEST(CanvasWheel, CtrlAndTheWheelZoomOneStepPerNotchAndTheBareWheelDoesNothing)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    QScrollBar *zoom = bar(&w, "sf");
    const auto turn = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(QPointF(100, 100), w.canvas()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.canvas(), &wheel);
    };
    turn(-120, Qt::ControlModifier);
    EXPECT_EQ(zoom->value(), 11);
    EXPECT_EQ(labelText(&w, "lsf"), QStringLiteral("6%")); // the scroll bar's own rebuild and label
    turn(240, Qt::ControlModifier);
    EXPECT_EQ(zoom->value(), 9);
    turn(60, Qt::ControlModifier); // half a notch waits for the other half
    EXPECT_EQ(zoom->value(), 9);
    turn(60, Qt::ControlModifier);
    EXPECT_EQ(zoom->value(), 8);
    turn(-120, Qt::NoModifier);
    EXPECT_EQ(zoom->value(), 8);
}

TEST(ExpressionWindowPlace, BesideThePanels)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    // The window is maximized so that the expression window's placement is tested on a full-screen
    // layout.
    w.showMaximized();
    child<QAction>(&w, "renyihanshu")->trigger();
    QWidget *form = w.expressionDialog();
    ASSERT_NE(form, nullptr);
    auto *panel = child<QWidget>(&w, "Frame1");
    // Frame1's rectangle in screen coordinates, compared with the form's frame so that title bar
    // and border count too.
    const QRect panelOnScreen(panel->mapToGlobal(QPoint(0, 0)), panel->size());
    EXPECT_FALSE(form->frameGeometry().intersects(panelOnScreen));
    EXPECT_EQ(form->size(), QSize(241, 137));
}

// The value table, Form8, opens on Ctrl+T. Row 10 is x = 0, so 1x² + 1x + 1 gives 1, and changing
// c to 5 gives 5. After "x*3" is applied, Combo1 index 1 shows that expression, so row 12, x = 2,
// gives 6.
TEST(ValueTableWindow, FollowsTheCoefficientsAndTheLastExpression)
{
    FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    pickFamily(&w, 0);
    auto *action = child<QAction>(&w, "shuzhibiao");
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    action->trigger();
    QWidget *window = w.valueTableWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("Form8"));
    auto *grid = child<QTableWidget>(window, "Grid1");
    ASSERT_EQ(grid->rowCount(), 21); // -10 to 10 by 1
    EXPECT_EQ(grid->item(10, 1)->text(), QStringLiteral("1")); // x = 0: 1x² + 1x + 1
    edit(&w, "tc")->setText(QStringLiteral("5"));
    EXPECT_EQ(grid->item(10, 1)->text(), QStringLiteral("5"));

    child<QAction>(&w, "renyihanshu")->trigger();
    QWidget *form = w.expressionDialog();
    child<QLineEdit>(form, "Text1")->setText(QStringLiteral("x*3"));
    child<QPushButton>(form, "Command1")->click();
    child<QComboBox>(window, "Combo1")->setCurrentIndex(1);
    ASSERT_EQ(grid->rowCount(), 21);
    EXPECT_EQ(grid->item(12, 1)->text(), QStringLiteral("6")); // x = 2
}
