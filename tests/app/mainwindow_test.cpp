/*
 * Checks that MainWindow, built with a FakeMessages sink, starts with each named control, scroll
 * bar, menu action and font as expected. It then drives the calculator, the formula box, the
 * family combo box and the number boxes. Every test builds its own window and finds widgets by
 * object name. Most tests show the window first so that layout, fonts and viewport sizes are real
 * before anything is measured. textOf reads the text a widget shows and inkOf counts drawn pixels.
 * Coefficient tests call test::pickFamily first to choose a function family.
 */
#include "app/mainwindow.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "surface/canvaswidget.h"
#include "widgets/textfit.h"
#include "widgets/textlengthlimit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace quelvar;

namespace {

// Expected starting state of one named widget. enabled defaults to true and toolTip to empty, so
// most rows give only the name, the class and the text.
struct Control
{
    const char *name;
    // Checked with QObject::inherits, so a widget of a subclass also matches.
    const char *kind; // Qt class name
    QString text; // caption or text ("" where there is none)
    bool enabled = true;
    QString toolTip = {};
};

// Returns the text a user would see for each supported class: the caption of a button, check box
// or label, the title of a group box, the current text of a combo box or the plain text of an
// editor. Any other class gives an empty string, so a table row for such a widget must expect "".
QString textOf(QObject *o)
{
    if (auto *w = qobject_cast<QPushButton *>(o))
        return w->text();
    if (auto *w = qobject_cast<QCheckBox *>(o))
        return w->text();
    if (auto *w = qobject_cast<QLineEdit *>(o))
        return w->text();
    if (auto *w = qobject_cast<QLabel *>(o))
        return w->text();
    if (auto *w = qobject_cast<QPlainTextEdit *>(o))
        return w->toPlainText();
    if (auto *w = qobject_cast<QGroupBox *>(o))
        return w->title();
    if (auto *w = qobject_cast<QComboBox *>(o))
        return w->currentText();
    return {};
}

} // namespace

// Walks the whole control table, then checks the combo box's items, the initial check states,
// every scroll bar's range and steps, the colour swatch and the hidden letter on the canvas.
TEST(MainWindow, EveryControlStartsAsDescribed)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    EXPECT_EQ(w.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quelvar---Dornhaze： mirelkin 制作"));

    const Control controls[] = {
        { "Frame1", "QGroupBox", "函数解析式" },
        { "Frame2", "QGroupBox", "计算器" },
        { "Frame3", "QGroupBox", "控制" },
        { "cb", "QComboBox", "请选择" },
        { "shs", "QPlainTextEdit", "" },
        { "cha", "QCheckBox", "", false },
        { "chb", "QCheckBox", "", false },
        { "chc", "QCheckBox", "", false },
        { "chd", "QCheckBox", "", false },
        { "ta", "QLineEdit", "", false },
        { "tb", "QLineEdit", "", false },
        { "tc", "QLineEdit", "", false },
        { "td", "QLineEdit", "", false },
        { "Label8", "QLabel", "变化步长:" },
        { "tj", "QLineEdit", "1", true, "设置系数每次的变化幅度" },
        { "jian", "QPushButton", "-1" },
        { "jia", "QPushButton", "+1" },
        { "gj", "QCheckBox", "轨迹", true, "图像变化时是否刷新" },
        { "tjsjg", "QPlainTextEdit", "Y=" },
        { "tjs", "QLineEdit", "1" },
        { "js", "QPushButton", "计 算 &J" },
        { "lsf", "QLabel", "10%" },
        { "lfw1", "QLabel", "-10" },
        { "lfw2", "QLabel", "10" },
        { "lcx", "QLabel", "1" },
        { "lysr", "QLabel", "6%" },
        { "lysg", "QLabel", "12%" },
        { "lysb", "QLabel", "94%" },
        { "chw", "QCheckBox", "网格", true, "是否显示网格" },
        { "chk", "QCheckBox", "刻度", true, "是否显示刻度" },
        { "ht", "QPushButton", "画 图 &D", true, "画图" },
        { "qp", "QPushButton", "清 屏 &C", true, "清除屏幕上的所有内容" },
        { "dd", "QPushButton", "定 点 &D", true, "定点画线" },
        { "bc", "QPushButton", "保 存 &S", true, "保存图像" },
        { "lshowxy", "QLabel", "(0,0)" },
    };
    // SCOPED_TRACE puts the control's name on any failure. ASSERT_NE ends the test at the first
    // missing control because the lines after it dereference the pointer.
    for (const Control &c : controls) {
        SCOPED_TRACE(c.name);
        auto *o = w.findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->inherits(c.kind)) << o->metaObject()->className();
        EXPECT_EQ(textOf(o), c.text);
        EXPECT_EQ(o->isEnabled(), c.enabled);
        EXPECT_EQ(o->toolTip(), c.toolTip);
    }

    auto *cb = w.findChild<QComboBox *>(QStringLiteral("cb"));
    // Index -1 means nothing is picked at start. The caption checked in the table comes from the
    // editable line, not from an item.
    EXPECT_EQ(cb->currentIndex(), -1);
    EXPECT_TRUE(cb->isEditable());
    const QStringList families = { "二次函数", "幂函数", "对数函数", "指数函数", "正弦", "余弦", "正切" };
    // ASSERT rather than EXPECT, so the loop below can never index families past its end.
    ASSERT_EQ(cb->count(), families.size());
    for (int i = 0; i < cb->count(); ++i)
        EXPECT_EQ(cb->itemText(i), families[i]);
    for (const char *name : { "cha", "chb", "chc", "chd" })
        EXPECT_FALSE(w.findChild<QCheckBox *>(QString::fromLatin1(name))->isChecked());
    EXPECT_TRUE(w.findChild<QCheckBox *>(QStringLiteral("gj"))->isChecked());
    EXPECT_TRUE(w.findChild<QCheckBox *>(QStringLiteral("chw"))->isChecked());
    EXPECT_TRUE(w.findChild<QCheckBox *>(QStringLiteral("chk"))->isChecked());

    struct Bar
    {
        const char *name;
        int min, max, small, large, value;
    };
    // Each row is name, minimum, maximum, single step, page step and starting value.
    const Bar bars[] = { { "sf", 1, 200, 1, 15, 10 },   { "fw1", 0, 200, 1, 15, 10 },  { "fw2", 0, 200, 1, 15, 10 },
                         { "cx", 1, 5, 1, 1, 1 },        { "ysr", 1, 255, 5, 15, 17 },  { "ysg", 1, 255, 5, 15, 33 },
                         { "ysb", 1, 255, 5, 15, 241 } };
    for (const Bar &b : bars) {
        SCOPED_TRACE(b.name);
        auto *bar = w.findChild<QScrollBar *>(QString::fromLatin1(b.name));
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(bar->minimum(), b.min);
        EXPECT_EQ(bar->maximum(), b.max);
        EXPECT_EQ(bar->singleStep(), b.small);
        EXPECT_EQ(bar->pageStep(), b.large);
        EXPECT_EQ(bar->value(), b.value);
        // With tracking off, a QScrollBar emits valueChanged only when the slider is released, not
        // while it is dragged.
        EXPECT_FALSE(bar->hasTracking());
    }

    // The swatch starts pure blue although the bars give RGB(17, 33, 241).
    auto *ys = w.findChild<QWidget *>(QStringLiteral("ys"));
    ASSERT_NE(ys, nullptr);
    // The swatch's colour is read from the Window role of its palette.
    EXPECT_EQ(ys->palette().color(QPalette::Window), QColor(0, 0, 255));

    // The letter on the canvas is there but hidden, disabled and read-only.
    auto *letter = w.canvas()->findChild<QPlainTextEdit *>(QStringLiteral("Text1"));
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->isHidden());
    EXPECT_FALSE(letter->isEnabled());
    EXPECT_TRUE(letter->isReadOnly());
    // A floor of 350 characters shows that the letter holds real text, not an empty editor.
    EXPECT_GE(letter->toPlainText().size(), 350);
    // lshowxy is looked up on the canvas and must be its direct child, not a child of the side
    // panels.
    EXPECT_EQ(w.canvas()->findChild<QLabel *>(QStringLiteral("lshowxy"))->parentWidget(), w.canvas());
    EXPECT_EQ(w.canvas()->objectName(), QStringLiteral("pic"));
}

TEST(MainWindow, MenusCarryTheirNamesAndShortcuts)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    struct Entry
    {
        const char *name;
        QString caption;
        QString shortcut;
    };
    const Entry entries[] = { { "baocun", "保存", "Ctrl+S" }, { "tuichu", "退出", "Ctrl+E" },
        { "renyihanshu", "任意函数", "Ctrl+R" }, { "huifumoren", "恢复默认", "Ctrl+H" }, { "help", "帮助", "" },
        { "wenjian", "文件", "" }, { "xuanxiang", "选项", "" }, { "liebiao", "图像列表", "Ctrl+L" } };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.name);
        auto *action = w.findChild<QAction *>(QString::fromLatin1(e.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), e.caption);
        EXPECT_EQ(action->shortcut().toString(), e.shortcut);
    }
}

// The face differs by machine, so any family containing "CJK SC" passes, as does the Song face
// under either of its names. Sizes are compared with a tolerance because QFontInfo reports the
// font actually resolved.
TEST(MainWindow, ChineseTextUsesASimplifiedChineseSongFace)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    auto *frame = w.findChild<QGroupBox *>(QStringLiteral("Frame1"));
    const QFontInfo info(frame->font());
    EXPECT_TRUE(info.family().contains(QStringLiteral("CJK SC")) || info.family() == QStringLiteral("宋体")
                || info.family() == QStringLiteral("SimSun"))
        << info.family().toStdString();
    EXPECT_NEAR(info.pointSizeF(), 9, 0.5);
    const QFontInfo canvasFont(w.surface().font());
    EXPECT_TRUE(canvasFont.family().contains(QStringLiteral("CJK SC"))) << canvasFont.family().toStdString();
    EXPECT_NEAR(canvasFont.pointSizeF(), 10.5, 0.3);
}

namespace {

// Pixels of the widget, as drawn, that differ from its background colour.
int inkOf(QWidget *widget)
{
    // grab renders the widget as it is drawn now. The top-left pixel is taken as the background,
    // so a widget drawn over in that corner would count its background as ink. For example, 30
    // dark text pixels on a plain viewport give 30.
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != background;
    return ink;
}

} // namespace

// For inputs of very different length, the result must keep the "Y= " prefix, fit its box on one
// line and actually show glyphs. A shrunken font must also carry the full result in the tooltip.
TEST(MainWindow, CalculatorResultsShowWholeOnOneLineLongOrShort)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    test::pickFamily(&w, 0);
    auto *x = w.findChild<QLineEdit *>(QStringLiteral("tjs"));
    auto *compute = w.findChild<QPushButton *>(QStringLiteral("js"));
    auto *result = w.findChild<QPlainTextEdit *>(QStringLiteral("tjsjg"));
    for (const char *typed : { "123456789", "1", "-98765432.125", "0" }) {
        SCOPED_TRACE(typed);
        x->setText(QString::fromLatin1(typed));
        compute->click();
        EXPECT_TRUE(result->toPlainText().startsWith(QStringLiteral("Y= ")));
        // textFits comes from widgets/textfit and is asked about the font the box uses now.
        EXPECT_TRUE(textFits(*result, result->font()));
        EXPECT_EQ(result->document()->lineCount(), 1);
        EXPECT_GT(inkOf(result->viewport()), 20);
        // The tooltip is only checked once the result is drawn below the window's font.
        if (result->font().pointSizeF() < w.font().pointSizeF()) {
            EXPECT_EQ(result->toolTip(), result->toPlainText());
        }
    }
}

// Pins the rule for the calculator result: the window's 9-point font is kept unless the text is
// wider than the line, and only then is the font shrunk until the text fits.
TEST(MainWindow, CalculatorResultIsAtTheWindowFontUnlessItIsTooLongForTheLine)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    test::pickFamily(&w, 0); // y = x² + x + 1
    auto *x = w.findChild<QLineEdit *>(QStringLiteral("tjs"));
    auto *compute = w.findChild<QPushButton *>(QStringLiteral("js"));
    auto *result = w.findChild<QPlainTextEdit *>(QStringLiteral("tjsjg"));
    const double windowPoints = w.font().pointSizeF();
    ASSERT_EQ(windowPoints, 9);
    // room is the width a line can take: the viewport width minus the document margin on both
    // sides.
    const double room = result->viewport()->width() - 2 * result->document()->documentMargin();

    struct Case
    {
        const char *x;
        const char *shown;
        bool shrunk; // too wide for the line at 9 points
    };
    // 123456789² + 123456789 + 1 = 15241578873647311; 98765432.125² − 98765432.125 + 1 ≈ 9.75461048407255E+15
    const Case cases[] = {
        { "1", "Y= 3", false },
        { "123456789", "Y= 1.52415788736473E+16", true },
        { "2", "Y= 7", false },
        { "-98765432.125", "Y= 9.75461048407255E+15", true },
        { "0", "Y= 1", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        x->setText(QString::fromLatin1(c.x));
        compute->click();
        ASSERT_EQ(result->toPlainText(), QString::fromLatin1(c.shown));
        const double atWindowFont = QFontMetricsF(w.font()).horizontalAdvance(result->toPlainText());
        // This checks the case table itself against the real font metrics. If the window font
        // changed so that a short result no longer fit, the test stops here instead of taking the
        // wrong branch.
        ASSERT_EQ(atWindowFont > room, c.shrunk) << atWindowFont << " of " << room;
        if (c.shrunk) {
            EXPECT_LT(result->font().pointSizeF(), windowPoints);
            EXPECT_LE(QFontMetricsF(result->font()).horizontalAdvance(result->toPlainText()), room);
        } else {
            EXPECT_EQ(result->font().pointSizeF(), windowPoints);
        }
        // The line's glyphs stand wholly inside the box, not cut at its foot.
        EXPECT_LE(QFontMetricsF(result->font()).height(), result->viewport()->height());
    }
}

// Family 4 fills its four boxes into a·sin(bX+c) + d, so the four long coefficients make a long
// formula. That formula must still fit its box at no less than 7 points.
TEST(MainWindow, ALongFormulaFitsItsBox)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    test::pickFamily(&w, 4);
    const char *texts[] = { "-2.5", "0.5", "1.0471975512", "123.456" };
    const char *boxes[] = { "ta", "tb", "tc", "td" };
    for (int i = 0; i < 4; ++i)
        w.findChild<QLineEdit *>(QString::fromLatin1(boxes[i]))->setText(QString::fromLatin1(texts[i]));
    auto *formula = w.findChild<QPlainTextEdit *>(QStringLiteral("shs"));
    EXPECT_EQ(formula->toPlainText(), QStringLiteral("Y= -2.5sin(0.5X+1.0471975512) + 123.456"));
    EXPECT_TRUE(textFits(*formula, formula->font()));
    EXPECT_GE(formula->font().pointSizeF(), 7);
}

// Only a pick made from the list may change the family; a wheel turn over the closed box and typed
// text at Enter or Tab must change nothing.
TEST(MainWindow, OnlyAPickFromTheListPicksAFamily)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    auto *cb = w.findChild<QComboBox *>(QStringLiteral("cb"));
    auto *a = w.findChild<QLineEdit *>(QStringLiteral("ta"));
    cb->setCurrentIndex(0);
    // setCurrentIndex does not emit activated by itself, so activated is emitted by hand to make
    // index 0 the picked family before the checks.
    emit cb->activated(0);
    // Marks ta with a value of the test's own. A later re-pick would refill the coefficients (a
    // pick sets ta to "1", as the last test in this file shows), and this check would catch it.
    a->setText(QStringLiteral("7"));

    // A wheel turn over the closed box, with or without the focus, picks nothing.
    for (bool focused : { false, true }) {
        SCOPED_TRACE(focused);
        if (focused)
            cb->setFocus();
        else
            a->setFocus();
        // The arguments are position, global position, no pixel delta, an angle delta of -120 (one
        // notch down), no buttons, no modifiers, no scroll phase and not inverted.
        QWheelEvent wheel(QPointF(10, 5), cb->mapToGlobal(QPointF(10, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(cb, &wheel);
        EXPECT_EQ(cb->currentIndex(), 0);
        EXPECT_EQ(a->text(), QStringLiteral("7"));
    }

    // A typed name stays a text at Enter and at Tab.
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Tab }) {
        cb->setFocus();
        cb->lineEdit()->setText(QStringLiteral("幂函数"));
        QTest::keyClick(cb->lineEdit(), key);
        EXPECT_EQ(cb->currentIndex(), 0);
        EXPECT_EQ(a->text(), QStringLiteral("7"));
    }

    // An arrow key on the focused box is a pick.
    cb->setFocus();
    // Unlike the wheel, Down on the focused box moves to index 1 and counts as a pick, so the
    // formula changes to the power family's text.
    QTest::keyClick(cb, Qt::Key_Down);
    EXPECT_EQ(cb->currentIndex(), 1);
    EXPECT_EQ(w.findChild<QPlainTextEdit *>(QStringLiteral("shs"))->toPlainText(), QStringLiteral("Y= X^1"));
}

TEST(MainWindow, ATypedFamilyNameIsNoPickAtEnterOrTab)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    // Key events below are sent to QApplication::focusWidget, which needs the window to be active,
    // so the test stops if activation fails.
    ASSERT_TRUE(test::activate(&w));
    auto *cb = w.findChild<QComboBox *>(QStringLiteral("cb"));
    auto *a = w.findChild<QLineEdit *>(QStringLiteral("ta"));
    auto *formula = w.findChild<QPlainTextEdit *>(QStringLiteral("shs"));
    test::pickFamily(&w, 0);
    a->setText(QStringLiteral("5"));
    const QString formulaBefore = formula->toPlainText();

    // Keys go where the window sends them: to the focused widget, which is the box itself.
    auto press = [](Qt::Key key, const QString &text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focused, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(focused, &up);
    };
    for (Qt::Key finish : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab }) {
        SCOPED_TRACE(finish);
        cb->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), cb);
        // Ctrl+A selects the existing text so the typed name replaces it.
        press(Qt::Key_A, QString(), Qt::ControlModifier);
        // Each character is sent as text with Key_unknown, the way composed input arrives, since
        // these characters have no key of their own.
        for (const QChar c : QStringLiteral("幂函数"))
            press(Qt::Key_unknown, QString(c));
        ASSERT_EQ(cb->currentText(), QStringLiteral("幂函数"));
        press(finish);
        EXPECT_EQ(cb->currentIndex(), 0);
        EXPECT_EQ(a->text(), QStringLiteral("5"));
        EXPECT_EQ(formula->toPlainText(), formulaBefore);
        // Tab must still move the focus on even though it picks nothing.
        if (finish == Qt::Key_Tab) {
            EXPECT_NE(QApplication::focusWidget(), cb);
        }
    }

    // Leaving the box with the mouse picks nothing either.
    cb->setFocus();
    press(Qt::Key_A, QString(), Qt::ControlModifier);
    for (const QChar c : QStringLiteral("正切"))
        press(Qt::Key_unknown, QString(c));
    // Clicking another box takes the focus from the combo box while it holds typed text; that must
    // not pick either.
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ(cb->currentIndex(), 0);
    EXPECT_EQ(a->text(), QStringLiteral("5"));

    // A pick from the open list still picks: the keys go to the list as it has the focus then.
    cb->setFocus();
    // With the list open, Down then Return goes to the list view. That is a pick, so index 1 loads
    // and ta is reset to "1".
    cb->showPopup();
    QAbstractItemView *list = cb->view();
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(cb->currentIndex(), 1);
    EXPECT_EQ(a->text(), QStringLiteral("1"));
    EXPECT_EQ(formula->toPlainText(), QStringLiteral("Y= X^1"));
}

// Pastes a string one character longer than numberBoxMaxLength into each number box. Each box must
// keep its old text and raise exactly one message, equal to tooLongMessage(300).
TEST(MainWindow, NumberBoxesRefuseAPasteLongerThanTheyTake)
{
    test::FakeMessages messages;
    MainWindow w(messages, QStringLiteral("quartzmoped"));
    w.show();
    test::pickFamily(&w, 0);
    for (const char *name : { "ta", "tb", "tc", "tj", "tjs" }) {
        SCOPED_TRACE(name);
        // Cleared for each box, so the count of one belongs to this box alone.
        messages.messages.clear();
        auto *box = w.findChild<QLineEdit *>(QString::fromLatin1(name));
        const QString before = box->text();
        QApplication::clipboard()->setText(QString(numberBoxMaxLength + 1, u'7'));
        box->setFocus();
        // Selecting all means an accepted paste would replace the text, so an unchanged text can
        // only mean the paste was refused.
        box->selectAll();
        QTest::keySequence(box, QKeySequence::Paste);
        // Lets any posted events run before the text and the message count are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(box->text(), before);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, tooLongMessage(300));
    }
}
