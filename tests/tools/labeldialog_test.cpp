/*
 * Tests the label dialog against a RecordingSurface that logs every drawing call, checking its
 * captions and geometry, what OK prints, where the drawing position ends, and that Cancel draws
 * nothing. Controls are found by object name through child, which also records a failure when one
 * is missing. The OK and Cancel tests parent the dialog to an owner widget and hold it in a
 * QPointer. They then flush deferred deletes to show that the dialog deleted itself after closing.
 */
#include "tools/labeldialog.h"

#include "surface/recordingsurface.h"
#include "tools/toolstest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quelvar {
namespace labeldialog_tests {

    using Kind = RecordingSurface::Kind;

    struct Shown
    {
        const char *name;
        const char *text;
    };

    // Looks the widget up among the dialog's descendants by object name. A missing one records a
    // nonfatal failure carrying the name, and null is still returned.
    template <typename W> W *child(QWidget &dialog, const char *name)
    {
        W *widget = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TEST(Form4Test, LoadsWithItsCaptionsAndLayout)
    {
        RecordingSurface canvas;
        // The formula provider is never called here because OK is not pressed.
        LabelDialog dialog(canvas, [] { return QString(); });
        EXPECT_EQ(dialog.objectName(), QStringLiteral("Form4"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("函数图像标记"));
        EXPECT_EQ(dialog.size(), QSize(200, 119));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(dialog.isModal());
        // Delete-on-close is what lets the OK and Cancel tests see their QPointer go null once
        // deferred deletes run.
        EXPECT_TRUE(dialog.testAttribute(Qt::WA_DeleteOnClose));

        EXPECT_EQ(child<QLabel>(dialog, "Label1")->text(), QStringLiteral("要显示的标记:"));
        EXPECT_TRUE(child<QLineEdit>(dialog, "Text1")->text().isEmpty());
        EXPECT_EQ(child<QCheckBox>(dialog, "Check1")->text(), QStringLiteral("显示当前图像的解析式"));
        EXPECT_FALSE(child<QCheckBox>(dialog, "Check1")->isChecked());
        EXPECT_EQ(child<QPushButton>(dialog, "Command1")->text(), QStringLiteral("确 定 &Y"));
        EXPECT_EQ(child<QPushButton>(dialog, "Command2")->text(), QStringLiteral("取 消 &N "));
        EXPECT_EQ(child<QLineEdit>(dialog, "Text1")->geometry(), QRect(96, 8, 97, 25));
        EXPECT_EQ(child<QPushButton>(dialog, "Command2")->geometry(), QRect(112, 88, 57, 25));
    }

    TEST(Form4Test, OkPrintsTextAndOptionalFormulaOnOneLine)
    {
        struct Case
        {
            const char *name;
            QString text;
            bool checked;
            QString formula;
            QStringList printed;
            bool endsLine;
        };
        // When printed, the formula is preceded by one space, as the expected pieces below show.
        const QString formula = QStringLiteral("Y= 1X^2 + 1X + 1");
        // An empty formula with the box ticked still prints a lone space and ends the line. With
        // no text and the box clear, nothing is printed and the position is left alone.
        const Case cases[] = {
            { "text only", QStringLiteral("顶点"), false, formula, { QStringLiteral("顶点") }, false },
            { "text and formula", QStringLiteral("顶点"), true, formula,
                { QStringLiteral("顶点"), QStringLiteral(" Y= 1X^2 + 1X + 1") }, true },
            { "empty formula box", QStringLiteral("A"), true, QString(), { QStringLiteral("A"), QStringLiteral(" ") },
                true },
            { "formula only", QString(), true, formula, { QStringLiteral(" Y= 1X^2 + 1X + 1") }, true },
            { "nothing", QString(), false, formula, {}, false },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            RecordingSurface canvas;
            // With top 10 and bottom -10, a new line lowers Y below the start of 2.25 and returns
            // X to scaleLeft, which is -12 here.
            canvas.scale(-12, 10, 12, -10);
            canvas.setCurrentX(-3.5);
            canvas.setCurrentY(2.25);
            // The value "stale" would be printed if the dialog read the formula before OK was
            // clicked.
            QString formulaNow = QStringLiteral("stale");
            QWidget owner;
            QPointer<LabelDialog> dialog = new LabelDialog(
                canvas, [&] { return formulaNow; }, &owner);
            dialog->show();
            child<QLineEdit>(*dialog, "Text1")->setText(c.text);
            child<QCheckBox>(*dialog, "Check1")->setChecked(c.checked);
            formulaNow = c.formula; // read when OK is pressed
            child<QPushButton>(*dialog, "Command1")->click();

            const auto texts = canvas.ofKind(Kind::Text);
            ASSERT_EQ(texts.size(), static_cast<size_t>(c.printed.size()));
            double x = -3.5;
            // Every piece shares the start Y, and each later piece must begin at least 1e-3 to the
            // right of the previous one. For example, a second piece after one at -3.5 must start
            // at -3.499 or beyond.
            for (size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(texts[i].text, c.printed[int(i)]);
                EXPECT_EQ(texts[i].y1, 2.25) << "one line";
                EXPECT_GE(texts[i].x1, x);
                x = texts[i].x1 + 1e-3;
                EXPECT_EQ(texts[i].colour, canvas.foreColor());
            }
            if (!texts.empty()) {
                EXPECT_EQ(texts[0].x1, -3.5);
            }
            if (c.endsLine) {
                EXPECT_EQ(canvas.currentX(), canvas.scaleLeft());
                EXPECT_LT(canvas.currentY(), 2.25);
            } else {
                EXPECT_EQ(canvas.currentY(), 2.25);
                // Printed text advances X. When nothing was printed, X must stay at -3.5.
                if (c.text.isEmpty()) {
                    EXPECT_EQ(canvas.currentX(), -3.5);
                } else {
                    EXPECT_GT(canvas.currentX(), -3.5);
                }
            }
            EXPECT_TRUE(canvas.ofKind(Kind::Segment).empty());
            EXPECT_TRUE(canvas.ofKind(Kind::Dot).empty());

            ASSERT_FALSE(dialog.isNull());
            // The dialog is hidden at once but still exists until the deferred delete is
            // processed.
            EXPECT_FALSE(dialog->isVisible());
            test::processDeferredDeletes();
            EXPECT_TRUE(dialog.isNull()) << "unloaded on OK";
        }
    }

    TEST(Form4Test, CancelPrintsNothingAndUnloads)
    {
        RecordingSurface canvas;
        QWidget owner;
        QPointer<LabelDialog> dialog = new LabelDialog(
            canvas, [] { return QStringLiteral("Y= 1X"); }, &owner);
        dialog->show();
        child<QLineEdit>(*dialog, "Text1")->setText(QStringLiteral("AB"));
        child<QCheckBox>(*dialog, "Check1")->setChecked(true);
        child<QPushButton>(*dialog, "Command2")->click();
        EXPECT_TRUE(canvas.ops().empty());
        test::processDeferredDeletes();
        EXPECT_TRUE(dialog.isNull());
    }

} // namespace labeldialog_tests
} // namespace quelvar
