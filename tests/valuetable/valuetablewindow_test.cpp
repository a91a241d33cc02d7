/*
 * Tests a value table window (object name Form8) that lists x and y rows from a start, an end and
 * a step typed into three boxes, taking y from either the current function family or a typed
 * expression, as picked in a combo box. The fixture gives the window two getters that read its own
 * fields, so a test changes the family or expression and calls refresh() to see the table follow.
 * Helpers find each control by object name and read one column's texts. The tests check the
 * defaults, recomputation on every key, messages in Label4, the copy button's state and the
 * clipboard text.
 */
#include "valuetable/valuetablewindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace quelvar {
namespace {

    // A missing child fails the test and reports its name, but the null pointer is still returned.
    template <typename W> W *child(QWidget &window, const char *name)
    {
        W *widget = window.findChild<W *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QStringList column(QTableWidget &grid, int col)
    {
        QStringList texts;
        for (int row = 0; row < grid.rowCount(); ++row)
            texts << (grid.item(row, col) ? grid.item(row, col)->text() : QStringLiteral("<none>"));
        return texts;
    }

    // The window on a family and an expression that the test changes under it, as the main window would.
    class Form8Test : public ::testing::Test
    {
    protected:
        // A quadratic with coefficients "1", "0", "0" gives the y column 4, 1, 0, 1, 4, 9 for x
        // from -2 to 3.
        TableFamily family { FunctionKind::Quadratic, { "1", "0", "0", "" } };
        QString expression = QStringLiteral("x+1");
        // Members are initialised in declaration order, so family and expression exist before the
        // window's constructor builds the first table through these getters. The lambdas capture
        // this, so each refresh reads the fields' current values.
        ValueTableWindow window { { [this] { return family; }, [this] { return expression; } }, 2, 3 };
        QLineEdit *text1 = child<QLineEdit>(window, "Text1");
        QLineEdit *text2 = child<QLineEdit>(window, "Text2");
        QLineEdit *text3 = child<QLineEdit>(window, "Text3");
        QComboBox *combo1 = child<QComboBox>(window, "Combo1");
        QTableWidget *grid1 = child<QTableWidget>(window, "Grid1");
        QPushButton *command2 = child<QPushButton>(window, "Command2");
        QLabel *message = child<QLabel>(window, "Label4");
    };

    TEST_F(Form8Test, LoadsWithItsNamesDefaultsAndTable)
    {
        EXPECT_EQ(window.objectName(), QStringLiteral("Form8"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("数值表"));
        EXPECT_FALSE(window.isModal());
        EXPECT_EQ(text1->text(), QStringLiteral("-2"));
        EXPECT_EQ(text2->text(), QStringLiteral("3"));
        EXPECT_EQ(text3->text(), QStringLiteral("1"));
        ASSERT_EQ(combo1->count(), 2);
        EXPECT_EQ(combo1->itemText(0), QStringLiteral("当前函数"));
        EXPECT_EQ(combo1->itemText(1), QStringLiteral("任意函数"));
        EXPECT_EQ(combo1->currentIndex(), 0);
        EXPECT_EQ(command2->text(), QStringLiteral("复制"));
        EXPECT_EQ(grid1->columnCount(), 2);
        EXPECT_EQ(grid1->horizontalHeaderItem(0)->text(), QStringLiteral("x"));
        EXPECT_EQ(grid1->horizontalHeaderItem(1)->text(), QStringLiteral("y"));
        EXPECT_EQ(grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        // From -2 to 3 in steps of 1 there are six rows, and the end value is included.
        EXPECT_EQ(column(*grid1, 0), QStringList({ "-2", "-1", "0", "1", "2", "3" }));
        EXPECT_EQ(column(*grid1, 1), QStringList({ "4", "1", "0", "1", "4", "9" }));
        EXPECT_TRUE(message->text().isEmpty());
    }

    TEST_F(Form8Test, TypingInTheStepBoxUpdatesTheTableAtEveryKey)
    {
        text3->selectAll();
        // After selectAll, the single key "0" replaces the text, and the table is rebuilt from
        // that step.
        QTest::keyClicks(text3, "0");
        // A step of 0 on the way to 0.5: a message in the window and no table.
        EXPECT_EQ(grid1->rowCount(), 0);
        EXPECT_EQ(message->text(), QStringLiteral("步长不能为 0。"));
        EXPECT_FALSE(command2->isEnabled());
        QTest::keyClicks(text3, ".5");
        EXPECT_TRUE(message->text().isEmpty());
        EXPECT_TRUE(command2->isEnabled());
        // (3 − (−2)) / 0.5 = 10 steps, which gives 11 rows; row 1 is x = -1.5, and its square is
        // 2.25.
        EXPECT_EQ(grid1->rowCount(), 11);
        EXPECT_EQ(grid1->item(1, 0)->text(), QStringLiteral("-1.5"));
        EXPECT_EQ(grid1->item(1, 1)->text(), QStringLiteral("2.25"));
        text3->selectAll();
        // A negative step from -2 up to 3 also leaves the table empty and shows a message.
        QTest::keyClicks(text3, "-1");
        EXPECT_EQ(grid1->rowCount(), 0);
        EXPECT_FALSE(message->text().isEmpty());
    }

    TEST_F(Form8Test, TheChoiceSwitchesToTheExpressionAndRefreshFollowsBoth)
    {
        combo1->setCurrentIndex(1);
        // With x+1 over -2..3, the y column runs from -1 to 4.
        EXPECT_EQ(column(*grid1, 1), QStringList({ "-1", "0", "1", "2", "3", "4" }));
        expression = QStringLiteral("1/x");
        window.refresh();
        // Row 2 is x = 0, where 1/x has no value.
        EXPECT_EQ(grid1->item(2, 1)->text(), QStringLiteral("无定义"));
        // "x y" cannot be evaluated, so the table empties and the message names the choice.
        expression = QStringLiteral("x y");
        window.refresh();
        EXPECT_EQ(grid1->rowCount(), 0);
        EXPECT_TRUE(message->text().startsWith(QStringLiteral("任意函数：")));

        combo1->setCurrentIndex(0);
        // Going back to the current function recomputes the table and clears the expression's
        // message.
        EXPECT_TRUE(message->text().isEmpty());
        family = { FunctionKind::Logarithm, { "2", "", "", "" } };
        window.refresh();
        // Log base 2 has no value at -2, -1 and 0; it gives 0 at 1, 1 at 2, and log₂3 to twelve
        // decimals at 3.
        EXPECT_EQ(column(*grid1, 1), QStringList({ "无定义", "无定义", "无定义", "0", "1", "1.584962500721" }));
        family = {};
        window.refresh();
        EXPECT_EQ(grid1->rowCount(), 0);
        EXPECT_FALSE(message->text().isEmpty());
    }

    TEST_F(Form8Test, CopyPutsTheTabSeparatedTableOnTheClipboard)
    {
        // setText also updates the table: 0 to 1 in steps of 0.5 gives three rows.
        text1->setText(QStringLiteral("0"));
        text2->setText(QStringLiteral("1"));
        text3->setText(QStringLiteral("0.5"));
        // Cleared first, so text left over from an earlier run cannot satisfy the check.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(command2, Qt::LeftButton);
        // A header line comes first, then one line per row; cells are separated by tabs and every
        // line ends in a newline.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x\ty\n0\t0\n0.5\t0.25\n1\t1\n"));
    }

} // namespace
} // namespace quelvar
