/*
 * Tests the two-point line dialog: four boxes for two endpoints, a label echoing them as typed,
 * and OK drawing one segment. Width and colour are read from callbacks when OK is clicked. The
 * Form3Test fixture scales a RecordingSurface to -12..12 across and 10..-10 down, and builds each
 * dialog with providers over its mutable width and colour fields plus a FakeMessages sink. The
 * dialog is kept in a QPointer so tests can check self-deletion after processDeferredDeletes.
 * Value cases cover text with trailing letters, blanks, hex, full-width characters, expressions,
 * single-precision rounding and values too large to draw. A final test repeats the drawing on a
 * real CanvasWidget and reads its pixels.
 */
#include "tools/twopointdialog.h"

#include "support/fakemessages.h"
#include "surface/recordingsurface.h"
#include "tools/toolstest.h"
#include "widgets/textlengthlimit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace quelvar {
namespace {

    using Kind = RecordingSurface::Kind;

    // Finds a descendant by object name. A missing widget records a nonfatal failure naming it and
    // returns null.
    template <typename W> W *child(QWidget &dialog, const char *name)
    {
        W *widget = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    class Form3Test : public ::testing::Test
    {
    protected:
        Form3Test() { canvas.scale(-12, 10, 12, -10); }

        // Each call builds a fresh dialog owned by owner and repoints the QPointer, so leftovers
        // are destroyed with the fixture.
        TwoPointDialog *open()
        {
            // The providers capture this, so changes to width or colour made after opening are
            // what OK sees.
            dialog = new TwoPointDialog(
                canvas, [this] { return width; }, [this] { return colour; }, messages, &owner);
            dialog->show();
            return dialog;
        }
        // Index 0 to 3 maps to Text1 to Text4. The label format "(a,b)-(c,d)" shows that boxes 0
        // and 1 hold the first point and boxes 2 and 3 the second.
        QLineEdit *box(int i) const { return child<QLineEdit>(*dialog, ("Text" + std::to_string(i + 1)).c_str()); }
        QString label() const { return child<QLabel>(*dialog, "Label3")->text(); }
        void setBoxes(const std::array<const char *, 4> &texts)
        {
            for (int i = 0; i < 4; ++i)
                box(i)->setText(QString::fromUtf8(texts[i]));
        }
        void ok() { child<QPushButton>(*dialog, "Command1")->click(); }

        RecordingSurface canvas;
        test::FakeMessages messages;
        int width = 2;
        Rgb colour = RGB(10, 20, 30);
        QWidget owner;
        QPointer<TwoPointDialog> dialog;
    };

    TEST_F(Form3Test, LoadsWithItsCaptionsAndLayout)
    {
        open();
        EXPECT_EQ(dialog->objectName(), QStringLiteral("Form3"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("定点画线"));
        EXPECT_EQ(dialog->size(), QSize(194, 126));
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(dialog->isModal());

        EXPECT_EQ(child<QLabel>(*dialog, "Label1")->text(), QStringLiteral("第一个点:"));
        EXPECT_EQ(child<QLabel>(*dialog, "Label2")->text(), QStringLiteral("第二个点:"));
        EXPECT_EQ(child<QPushButton>(*dialog, "Command1")->text(), QStringLiteral("确 定 &Y"));
        EXPECT_EQ(child<QPushButton>(*dialog, "Command2")->text(), QStringLiteral("取 消 &N"));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(box(i)->text(), QStringLiteral("0"));
            EXPECT_EQ(box(i)->font().pointSizeF(), 12.0);
        }
        EXPECT_EQ(box(3)->geometry(), QRect(136, 40, 49, 25));
        // The label starts as the four default "0" texts in that format.
        EXPECT_EQ(label(), QStringLiteral("(0,0)-(0,0)"));
        EXPECT_TRUE(child<QLabel>(*dialog, "Label3")->alignment() & Qt::AlignHCenter);
    }

    TEST_F(Form3Test, TypingInAnyBoxUpdatesTheLabelVerbatim)
    {
        struct Case
        {
            int box;
            const char *typed;
            const char *expected;
        };
        // The label repeats the raw text, including spaces, "&H10" and markup, without
        // interpreting it.
        const Case cases[] = {
            { 0, "-1.5", "(-1.5,0)-(0,0)" },
            { 1, "2abc", "(0,2abc)-(0,0)" },
            { 2, " 3 ", "(0,0)-( 3 ,0)" },
            { 3, "&H10", "(0,0)-(0,&H10)" },
            { 3, "<b>x", "(0,0)-(0,<b>x)" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.expected);
            open();
            box(c.box)->clear();
            QTest::keyClicks(box(c.box), QString::fromUtf8(c.typed));
            EXPECT_EQ(label(), QString::fromUtf8(c.expected));
            dialog->close();
        }
        open();
        QTest::keyClicks(box(0), QStringLiteral("7"));
        // The typed 7 is appended to the default "0", giving "07", and Backspace restores "0".
        EXPECT_EQ(label(), QStringLiteral("(07,0)-(0,0)")) << "each key updates it at once";
        QTest::keyClick(box(0), Qt::Key_Backspace);
        EXPECT_EQ(label(), QStringLiteral("(0,0)-(0,0)"));
        // Plain text format keeps "<b>x" from being rendered as rich text.
        EXPECT_EQ(child<QLabel>(*dialog, "Label3")->textFormat(), Qt::PlainText);
    }

    TEST_F(Form3Test, OkDrawsTheSegmentOfTheValuesAndUnloads)
    {
        struct Case
        {
            std::array<const char *, 4> texts;
            std::array<double, 4> expected;
        };
        // Traced expectations: "2abc" gives 2, "abc" and "" give 0, " 1 2" gives 12, "1e1" gives
        // 10 and "&H10" gives 16. The expected value for 0.1 is the float-rounded 0.1, because
        // coordinates pass through single precision. The full-width row reads its ideographic full
        // stop as a decimal point.
        const Case cases[] = {
            { { "0", "0", "0", "0" }, { 0, 0, 0, 0 } },
            { { "2abc", "-3", "4.5", "1e1" }, { 2, -3, 4.5, 10 } },
            { { "abc", "", " 1 2", "&H10" }, { 0, 0, 12, 16 } },
            { { "-30", "0", "30", "100" }, { -30, 0, 30, 100 } }, // beyond the canvas: drawn and clipped
            { { "0.1", "0", "0", "0" }, { static_cast<float>(0.1), 0, 0, 0 } },
            { { "２", "－３", "０。５", "１ｅ１" }, { 2, -3, 0.5, 10 } }, // typed by a Chinese input method
            { { "1/2", "-3/4", "2^3", "√16" }, { 0.5, -0.75, 8, 4 } }, // constant expressions
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.texts[0]);
            canvas.reset();
            open();
            setBoxes(c.texts);
            // Width and colour are changed after typing but before OK, proving they are read at
            // click time.
            width = 4;
            colour = RGB(250, 0, 5); // read when OK is pressed
            ok();
            const auto segments = canvas.ofKind(Kind::Segment);
            ASSERT_EQ(segments.size(), 1u);
            EXPECT_EQ(segments[0].x1, c.expected[0]);
            EXPECT_EQ(segments[0].y1, c.expected[1]);
            EXPECT_EQ(segments[0].x2, c.expected[2]);
            EXPECT_EQ(segments[0].y2, c.expected[3]);
            EXPECT_EQ(segments[0].width, 4);
            EXPECT_EQ(segments[0].colour, RGB(250, 0, 5));
            // The surface's draw width is left at the segment's width.
            EXPECT_EQ(canvas.drawWidth(), 4);
            EXPECT_FALSE(dialog->isVisible());
            test::processDeferredDeletes();
            EXPECT_TRUE(dialog.isNull());
            // Restores the fixture default so the next case is not affected.
            width = 2;
        }
    }

    TEST_F(Form3Test, ValuesBeyondSinglePrecisionDrawNothing)
    {
        // 1e39 and 1e400 exceed the single-precision range, "-1D300" uses a D exponent, and 1/0
        // has no value. None of them draws, yet the dialog still closes and deletes itself.
        const std::array<const char *, 4> cases[] = {
            { "1e39", "0", "1", "1" },
            { "0", "-1e39", "1", "1" },
            { "0", "0", "1e400", "1" },
            { "0", "0", "1", "-1D300" },
            { "0", "0", "1/0", "1" }, // a constant without a value
        };
        for (const auto &texts : cases) {
            SCOPED_TRACE(texts[0] + std::string(" ") + texts[1] + " " + texts[2] + " " + texts[3]);
            canvas.reset();
            open();
            setBoxes(texts);
            ok();
            EXPECT_TRUE(canvas.ofKind(Kind::Segment).empty());
            EXPECT_FALSE(dialog->isVisible());
            test::processDeferredDeletes();
            EXPECT_TRUE(dialog.isNull());
        }
    }

    TEST_F(Form3Test, EachBoxTakesAFewHundredCharactersAndRefusesLongerPastes)
    {
        open();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            box(i)->setFocus();
            box(i)->selectAll();
            // A paste of exactly numberBoxMaxLength characters over a full selection is accepted
            // whole.
            QApplication::clipboard()->setText(QString(numberBoxMaxLength, u'1'));
            QTest::keySequence(box(i), QKeySequence::Paste);
            EXPECT_EQ(box(i)->text().size(), numberBoxMaxLength);
            QTest::keyClicks(box(i), QStringLiteral("2"));
            EXPECT_EQ(box(i)->text().size(), numberBoxMaxLength) << "typing stops at the limit";
            box(i)->setText(QStringLiteral("7"));
            // Moves the cursor to the end without selecting, so the next paste would append to "7"
            // and exceed the limit.
            box(i)->end(false);
            QApplication::clipboard()->setText(QString(numberBoxMaxLength, u'1'));
            QTest::keySequence(box(i), QKeySequence::Paste);
            EXPECT_EQ(box(i)->text(), QStringLiteral("7")) << "a longer paste is refused, not cut";
        }
        // Events are processed first so that messages shown later in the event queue are recorded.
        // Four are expected across the four boxes, the first carrying tooLongMessage(300) under
        // the dialog's title.
        QCoreApplication::processEvents();
        ASSERT_EQ(messages.messages.size(), 4u);
        EXPECT_EQ(messages.messages[0].text, tooLongMessage(300));
        EXPECT_EQ(messages.messages[0].title, QStringLiteral("定点画线"));
    }

    TEST_F(Form3Test, CancelDrawsNothingAndTheNextShowingStartsAfresh)
    {
        open();
        setBoxes({ "1", "2", "3", "4" });
        child<QPushButton>(*dialog, "Command2")->click();
        test::processDeferredDeletes();
        EXPECT_TRUE(dialog.isNull());
        EXPECT_TRUE(canvas.ops().empty());

        // A new dialog shows the defaults again, since each opening builds its own widgets.
        open();
        EXPECT_EQ(label(), QStringLiteral("(0,0)-(0,0)"));
        EXPECT_EQ(box(2)->text(), QStringLiteral("0"));
    }

    // On the real canvas: the segment lands in the persistent picture, and a value beyond the single range
    // leaves the picture untouched.
    TEST(Form3OnCanvasTest, SegmentIsInThePersistentPicture)
    {
        CanvasWidget canvas;
        canvas.surface().scale(-12, 10, 12, -10);
        int width = 3;
        const Rgb colour = RGB(0, 0, 200);
        QWidget owner;

        test::FakeMessages messages;
        QPointer<TwoPointDialog> dialog = new TwoPointDialog(
            canvas.surface(), [&] { return width; }, [&] { return colour; }, messages, &owner);
        // OK works without show(). The value "2abc" reads as 2, so the segment runs horizontally
        // from (-6,2) to (6,2).
        dialog->findChild<QLineEdit *>("Text1")->setText(QStringLiteral("-6"));
        dialog->findChild<QLineEdit *>("Text2")->setText(QStringLiteral("2abc"));
        dialog->findChild<QLineEdit *>("Text3")->setText(QStringLiteral("6"));
        dialog->findChild<QLineEdit *>("Text4")->setText(QStringLiteral("2"));
        dialog->findChild<QPushButton *>("Command1")->click();

        const QImage picture = canvas.image();
        // Each sampled point on the segment has the segment colour. The pixel 6 below it stays
        // white, clear of the width-3 stroke.
        for (double x : { -5.5, -2.0, 0.0, 3.0, 5.5 }) {
            SCOPED_TRACE(x);
            const QPoint pixel = canvas.surface().toPixel(x, 2).toPoint();
            EXPECT_EQ(test::pixelAt(picture, pixel), test::toQRgb(colour));
            EXPECT_EQ(test::pixelAt(picture, pixel + QPoint(0, 6)), 0xffffffu);
        }
        // The point x = -7 lies beyond the -6 endpoint, so it stays white.
        EXPECT_EQ(test::pixelAt(picture, canvas.surface().toPixel(-7, 2).toPoint()), 0xffffffu);

        dialog = new TwoPointDialog(
            canvas.surface(), [&] { return width; }, [&] { return colour; }, messages, &owner);
        // The other boxes keep "0", and only the out-of-range 1e39 in the first box stops the
        // drawing. The picture is compared with the copy taken before.
        dialog->findChild<QLineEdit *>("Text1")->setText(QStringLiteral("1e39"));
        dialog->findChild<QPushButton *>("Command1")->click();
        EXPECT_TRUE(test::changedArea(picture, canvas.image()).isEmpty());
    }

} // namespace
} // namespace quelvar
