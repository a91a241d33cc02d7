// The main window and its dialogs worked from the keyboard: the tab order, the access keys of the
// captions and the menu shortcuts, on a shown, active window.
#include "widgets/menushortcuts.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace quelvar;
using namespace quelvar::test;

namespace {

// The named control that holds the focus: the combo box's own line edit counts as cb.
QString focusName()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return {};
}

// An access key clicks its button through animateClick(), which ends on a timer: wait for the click.
bool clickedBy(QAbstractButton *button, const std::function<void()> &keys)
{
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    keys();
    return clicked.size() == 1 || (clicked.wait(2000) && clicked.size() == 1);
}

// A dialog that deletes itself on close goes once the event loop would next run, before a user could
// open it again.
void closeAndForget(QWidget *dialog)
{
    if (!dialog)
        return;
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Keyboard : public ::testing::Test
{
protected:
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };

    void SetUp() override { ASSERT_TRUE(activate(&w)); }

    void key(QWidget *target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, k, modifiers);
    }
    // A right press on the canvas opens the graph-label dialog.
    QWidget *labelDialog()
    {
        QTest::mousePress(w.canvas(), Qt::RightButton, Qt::NoModifier, QPoint(434, 344));
        QTest::mouseRelease(w.canvas(), Qt::RightButton, Qt::NoModifier, QPoint(434, 344));
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Form4") && top->isVisible())
                return top;
        return nullptr;
    }
    // Keys go where a user's would: to the focus widget of the active window.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        key(target ? target : QApplication::activeWindow(), k, modifiers);
    }
};

} // namespace

TEST_F(Keyboard, TabWalksThePanelsTopToBottomAndWrapsAround)
{
    const QStringList always = { "tj", "gj", "jian", "jia", "tjs", "js", "sf", "fw1", "fw2", "cx", "ysr", "ysg", "ysb",
        "chw", "chk", "ht", "qp", "dd", "bc" };
    struct Case
    {
        int family;
        QStringList coefficients; // the enabled check boxes and boxes, row by row
    };
    const Case cases[] = {
        { -1, {} },
        { 0, { "cha", "ta", "chb", "tb", "chc", "tc" } },
        { 4, { "cha", "ta", "chb", "tb", "chc", "tc", "chd", "td" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.family);
        if (c.family >= 0)
            pickFamily(&w, c.family);
        const QStringList expected = QStringList { "cb" } + c.coefficients + always;
        child<QComboBox>(&w, "cb")->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(focusName(), QStringLiteral("cb"));

        QStringList forward;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            key(Qt::Key_Tab);
            forward << focusName();
        }
        EXPECT_EQ(forward, expected.mid(1) + QStringList { "cb" });

        QStringList backward;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            backward << focusName();
        }
        QStringList reversed(expected.rbegin(), expected.rend());
        EXPECT_EQ(backward, reversed);
    }
}

TEST_F(Keyboard, AFocusedScrollBarFollowsTheArrowKeys)
{
    struct Case
    {
        const char *bar;
        const char *label;
        Qt::Key key;
        int value;
        QString text;
    };
    const Case cases[] = {
        { "sf", "lsf", Qt::Key_Right, 11, QStringLiteral("6%") },
        { "fw1", "lfw1", Qt::Key_PageUp, 25, QStringLiteral("-25") },
        { "cx", "lcx", Qt::Key_End, 5, QStringLiteral("5") },
        { "ysb", "lysb", Qt::Key_Left, 236, QStringLiteral("92%") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bar);
        QScrollBar *scrollBar = bar(&w, c.bar);
        scrollBar->setFocus(Qt::TabFocusReason);
        key(c.key);
        EXPECT_EQ(scrollBar->value(), c.value);
        EXPECT_EQ(labelText(&w, c.label), c.text);
    }
    // The wheel agrees with the keys: turned up, the value rises.
    QScrollBar *zoom = bar(&w, "sf");
    const int before = zoom->value();
    QWheelEvent up(QPointF(10, 8), zoom->mapToGlobal(QPointF(10, 8)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(zoom, &up);
    EXPECT_GT(zoom->value(), before);
}

TEST_F(Keyboard, TheArrowKeysPickAFamily)
{
    child<QComboBox>(&w, "cb")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Down);
    EXPECT_EQ(child<QComboBox>(&w, "cb")->currentText(), QStringLiteral("二次函数"));
    EXPECT_TRUE(edit(&w, "ta")->isEnabled());
    EXPECT_EQ(child<QPlainTextEdit>(&w, "shs")->toPlainText(), QStringLiteral("Y= 1X^2 + 1X + 1"));
    key(Qt::Key_Down);
    EXPECT_EQ(child<QPlainTextEdit>(&w, "shs")->toPlainText(), QStringLiteral("Y= X^1"));
}

TEST_F(Keyboard, AccessKeysClickTheirButtons)
{
    pickFamily(&w, 0);
    edit(&w, "tjs")->setText(QStringLiteral("2"));
    button(&w, "ht")->click(); // a curve for the clear button to take away
    const QRgb curve = qRgb(17, 33, 241);
    ASSERT_GT(countPixels(w.canvas()->image(), curve), 100);
    struct Case
    {
        Qt::Key key;
        const char *button;
        std::function<bool()> done;
    };
    const Case cases[] = {
        { Qt::Key_J, "js",
            [this] { return child<QPlainTextEdit>(&w, "tjsjg")->toPlainText() == QStringLiteral("Y= 7"); } },
        { Qt::Key_C, "qp", [&] { return countPixels(w.canvas()->image(), curve) == 0; } },
        { Qt::Key_S, "bc", [this] { return w.saveDialog() && w.saveDialog()->isVisible(); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(activate(&w));
        edit(&w, "tj")->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(clickedBy(button(&w, c.button), [&] { key(c.key, Qt::AltModifier); }));
        EXPECT_TRUE(c.done());
    }
}

// "画 图 &D" and "定 点 &D" share their access key: Alt+D clicks neither but moves the focus to one, the
// next Alt+D to the other, and so on; Space then clicks the focused one.
TEST_F(Keyboard, TheSharedAccessKeyDCyclesTheFocusBetweenHtAndDd)
{
    QSignalSpy ht(button(&w, "ht"), &QPushButton::clicked);
    QSignalSpy dd(button(&w, "dd"), &QPushButton::clicked);
    edit(&w, "tj")->setFocus(Qt::TabFocusReason);
    QStringList focused;
    for (int i = 0; i < 3; ++i) {
        key(Qt::Key_D, Qt::AltModifier);
        focused << focusName();
    }
    EXPECT_EQ(focused, QStringList({ "ht", "dd", "ht" }));
    EXPECT_TRUE(ht.isEmpty());
    EXPECT_TRUE(dd.isEmpty());
    EXPECT_EQ(w.twoPointDialog(), nullptr);

    key(Qt::Key_D, Qt::AltModifier);
    key(Qt::Key_Space);
    EXPECT_EQ(dd.size(), 1);
    ASSERT_NE(w.twoPointDialog(), nullptr);
    EXPECT_TRUE(w.twoPointDialog()->isVisible());
}

// The menu shortcuts win over the keys a focused control would take for itself: Ctrl+H restores the
// defaults rather than deleting a character, Ctrl+E quits rather than moving to the end of the line.
TEST_F(Keyboard, MenuShortcutsWorkWhateverControlHasTheFocus)
{
    pickFamily(&w, 0);
    const char *focusTargets[] = { "cb", "ta", "tj", "tjs", "gj", "jian", "sf", "chw", "ht", "bc" };
    struct Shortcut
    {
        Qt::Key key;
        const char *action;
    };
    const Shortcut shortcuts[] = {
        { Qt::Key_H, "huifumoren" },
        { Qt::Key_S, "baocun" },
        { Qt::Key_R, "renyihanshu" },
        { Qt::Key_E, "tuichu" },
    };
    for (const char *target : focusTargets) {
        for (const Shortcut &s : shortcuts) {
            SCOPED_TRACE(testing::Message() << target << " " << s.action);
            ASSERT_TRUE(activate(&w));
            bar(&w, "sf")->setValue(50);
            auto *focus = child<QWidget>(&w, target);
            focus->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(focusName(), QString::fromLatin1(target));
            auto *lineEdit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (lineEdit)
                lineEdit->setCursorPosition(1);
            const QString textBefore = lineEdit ? lineEdit->text() : QString();

            QSignalSpy triggered(child<QAction>(&w, s.action), &QAction::triggered);
            key(s.key, Qt::ControlModifier);
            EXPECT_EQ(triggered.size(), 1);
            if (lineEdit) {
                EXPECT_EQ(lineEdit->text(), textBefore);
                EXPECT_EQ(lineEdit->cursorPosition(), 1);
            }
            if (s.key == Qt::Key_H) {
                EXPECT_EQ(bar(&w, "sf")->value(), 10);
            }
            closeAndForget(w.saveDialog());
            closeAndForget(w.expressionDialog());
        }
    }
    // The quit asked for by Ctrl+E is queued; with no event loop running it ends nothing.
    QCoreApplication::processEvents();
}

TEST_F(Keyboard, DialogButtonsAnswerAltYAndAltN)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
        Qt::Key key;
        const char *button;
        bool closes;
    };
    const Case cases[] = {
        { "Form3 cancel",
            [this] {
                button(&w, "dd")->click();
                return w.twoPointDialog();
            },
            Qt::Key_N, "Command2", true },
        { "Form3 draw",
            [this] {
                button(&w, "dd")->click();
                return w.twoPointDialog();
            },
            Qt::Key_Y, "Command1", true },
        { "Form4 cancel", [this] { return labelDialog(); }, Qt::Key_N, "Command2", true },
        { "Form4 print", [this] { return labelDialog(); }, Qt::Key_Y, "Command1", true },
        { "Form2 cancel",
            [this] {
                button(&w, "bc")->click();
                return w.saveDialog();
            },
            Qt::Key_N, "Command2", true },
        { "Form5 run",
            [this] {
                child<QAction>(&w, "renyihanshu")->trigger();
                return w.expressionDialog();
            },
            Qt::Key_Y, "Command1", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(activate(dialog));
        EXPECT_TRUE(clickedBy(child<QPushButton>(dialog, c.button), [&] { key(c.key, Qt::AltModifier); }));
        EXPECT_EQ(dialog->isVisible(), !c.closes);
        closeAndForget(dialog);
    }
}

// The offscreen platform uses the Windows key bindings, where no text box claims Ctrl+S, E, R or H; under
// X11 a line edit takes Ctrl+E for the end of the line. Ctrl+A, select-all everywhere, shows the same
// contest on any platform.
TEST(MenuShortcutKeeper, AShortcutWinsOverTheKeyATextBoxWouldTake)
{
    for (const bool kept : { false, true }) {
        SCOPED_TRACE(kept);
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("abc"));
        auto *action = window.addAction(QStringLiteral("全选"));
        action->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
        if (kept)
            keepMenuShortcuts(&window);
        ASSERT_TRUE(activate(&window));
        combo->setFocus(Qt::TabFocusReason);
        QLineEdit *box = combo->lineEdit();
        box->setCursorPosition(1);

        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(triggered.size(), kept ? 1 : 0);
        EXPECT_EQ(box->hasSelectedText(), !kept);
    }
}
