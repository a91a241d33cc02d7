/*
 * Drives CanvasTools, which is attached to a real CanvasWidget at the zoom-10 scale, through mouse
 * events and direct calls, then checks the pixels, the readout label and the tools' stored state.
 * Moves update the readout and the last position. A left drag draws along the path, and a click
 * sets a dot at the last position. Double clicks alternate, so every second one joins the previous
 * anchor with a segment. A right press sets the print position and opens one label dialog, whose
 * buttons print or cancel. The fixture hands width, colour and formula to the tools through
 * lambdas, so a test can change them between events.
 */
#include "tools/canvastools.h"
#include "tools/labeldialog.h"
#include "tools/toolstest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quelvar {
namespace {

    using test::changedArea;
    using test::doubleClickAt;
    using test::moveTo;
    using test::pixelAt;
    using test::rightPressAt;
    using test::toQRgb;

    // The colour of untouched pixels, as a 24-bit value without alpha.
    constexpr QRgb white = 0xffffff;

    class CanvasToolsTest : public ::testing::Test
    {
    protected:
        // Every pixel-to-unit figure below, including the readout strings and unitsOf, assumes
        // this scale.
        CanvasToolsTest()
        {
            // The frame's scale at zoom 10.
            canvas.surface().scale(-12, 10, 12, -10);
        }

        QImage image() const { return canvas.image(); }
        QRgb at(QPoint pixel) const { return pixelAt(image(), pixel); }
        // Canvas units of the pixels the tests point at, worked out by hand for the scale (-12, 10)-(12, -10)
        // on 869 x 689 pixels: x = -12 + 24 * px / 868, y = 10 - 20 * py / 688.
        static QPointF unitsOf(QPoint pixel)
        {
            // Fixed fractions keep the expected values independent of the code under test. For
            // (750, 400): x = -12 + 24 * 750 / 868 = 1896 / 217 ≈ 8.74 and y = 10 - 20 * 400 / 688
            // = -70 / 43 ≈ -1.63.
            struct Known
            {
                QPoint pixel;
                double x, y;
            };
            static const Known known[] = {
                { { 750, 400 }, 1896.0 / 217, -70.0 / 43 },
                { { 220, 190 }, -1284.0 / 217, 385.0 / 86 },
                { { 350, 190 }, -72.0 / 31, 385.0 / 86 },
                { { 480, 190 }, 276.0 / 217, 385.0 / 86 },
                { { 610, 190 }, 1056.0 / 217, 385.0 / 86 },
                { { 740, 190 }, 1836.0 / 217, 385.0 / 86 },
                { { 200, 300 }, -1404.0 / 217, 55.0 / 43 },
                { { 600, 300 }, 996.0 / 217, 55.0 / 43 },
                { { 600, 550 }, 996.0 / 217, -515.0 / 86 },
                { { 300, 400 }, -804.0 / 217, -70.0 / 43 },
            };
            for (const Known &k : known)
                if (k.pixel == pixel)
                    return { k.x, k.y };
            // A pixel not in the table fails the test and yields (0, 0).
            ADD_FAILURE() << "no units worked out for pixel " << pixel.x() << "," << pixel.y();
            return {};
        }

        // Members are built in declaration order, so canvas and readout exist before tools takes
        // pointers to them. The readout is a child of the canvas.
        CanvasWidget canvas;
        QLabel *readout = new QLabel(QStringLiteral("(0,0)"), &canvas);
        int width = 1;
        Rgb colour = RGB(200, 20, 40);
        QString formula = QStringLiteral("Y= 1X^2 + 1X + 1");
        // The lambdas capture this and are read at each event, so a later change to width, colour
        // or formula applies to the next event.
        CanvasTools tools { &canvas, readout, [this] { return width; }, [this] { return colour; },
            [this] { return formula; }, &canvas };
    };

    TEST_F(CanvasToolsTest, ReadoutOfPixelsShowsCanvasUnitsWithTwoDecimals)
    {
        struct Case
        {
            QPoint pixel;
            const char *expected;
        };
        // The readout shows "x , y" with two decimals. It keeps its starting text until the first
        // move.
        const Case cases[] = {
            { { 434, 344 }, "0.00 , 0.00" },
            { { 0, 0 }, "-12.00 , 10.00" },
            { { 868, 688 }, "12.00 , -10.00" },
            { { 217, 516 }, "-6.00 , -5.00" },
        };
        EXPECT_EQ(readout->text(), QStringLiteral("(0,0)"));
        for (const Case &c : cases) {
            SCOPED_TRACE(c.expected);
            moveTo(canvas, c.pixel);
            EXPECT_EQ(readout->text(), QString::fromUtf8(c.expected));
        }
    }

    TEST_F(CanvasToolsTest, ReadoutRoundsEachCoordinate)
    {
        struct Case
        {
            double x, y;
            const char *expected;
        };
        // -0.004 reads as 0.00, with no minus sign. The stored last position is the coordinate
        // narrowed to float.
        const Case cases[] = {
            { 3.14159, -2.5, "3.14 , -2.50" },
            { -0.004, 0.004, "0.00 , 0.00" },
            { 0.005, -0.005, "0.01 , -0.01" },
            { -11.999, 9.996, "-12.00 , 10.00" },
            { 123.456, -7, "123.46 , -7.00" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.expected);
            tools.canvasMouseMove(0, 0, c.x, c.y);
            EXPECT_EQ(readout->text(), QString::fromUtf8(c.expected));
            EXPECT_EQ(tools.lastX(), static_cast<float>(c.x));
            EXPECT_EQ(tools.lastY(), static_cast<float>(c.y));
        }
    }

    TEST_F(CanvasToolsTest, LeftDragDrawsAlongThePathInCurrentWidthAndColour)
    {
        width = 5;
        // The colour changes between the two moves, so the first leg keeps the old colour and the
        // second uses the new one.
        const QPoint a(150, 500), b(450, 200), c(750, 400);
        moveTo(canvas, a);
        QTest::mousePress(&canvas, Qt::LeftButton, {}, a);
        moveTo(canvas, b, Qt::LeftButton);
        colour = RGB(0, 120, 255); // read afresh at every move
        moveTo(canvas, c, Qt::LeftButton);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, c);

        const QImage picture = image();
        // Points at these fractions along each leg, rounded to whole pixels, must carry that leg's
        // colour.
        for (double t : { 0.1, 0.25, 0.5, 0.75, 0.9 }) {
            SCOPED_TRACE(t);
            const QPoint onFirst = (QPointF(a) + t * QPointF(b - a)).toPoint();
            const QPoint onSecond = (QPointF(b) + t * QPointF(c - b)).toPoint();
            EXPECT_EQ(pixelAt(picture, onFirst), toQRgb(RGB(200, 20, 40)));
            EXPECT_EQ(pixelAt(picture, onSecond), toQRgb(RGB(0, 120, 255)));
            // Width 5 reaches 2 pixels either side of the path and no further.
            EXPECT_EQ(pixelAt(picture, onSecond + QPoint(0, 2)), toQRgb(RGB(0, 120, 255)));
            EXPECT_EQ(pixelAt(picture, onSecond + QPoint(0, -2)), toQRgb(RGB(0, 120, 255)));
            EXPECT_EQ(pixelAt(picture, onSecond + QPoint(0, 8)), white);
            EXPECT_EQ(pixelAt(picture, onSecond + QPoint(0, -8)), white);
        }
        // The surface keeps the width of the last stroke, and the last position is the release
        // point c in units.
        EXPECT_EQ(canvas.surface().drawWidth(), 5);
        EXPECT_FLOAT_EQ(tools.lastX(), unitsOf(c).x());
        EXPECT_FLOAT_EQ(tools.lastY(), unitsOf(c).y());
    }

    TEST_F(CanvasToolsTest, MovesWithoutTheLeftButtonAloneDrawNothing)
    {
        struct Case
        {
            Qt::MouseButtons buttons;
            const char *name;
            const char *readout;
        };
        // Each target is the start point plus (120, 90), and each case starts 130 pixels further
        // right. The first target, (220, 190), reads as -1284/217 ≈ -5.92 and 385/86 ≈ 4.48.
        const Case cases[] = {
            { Qt::NoButton, "none", "-5.92 , 4.48" },
            { Qt::RightButton, "right", "-2.32 , 4.48" },
            { Qt::MiddleButton, "middle", "1.27 , 4.48" },
            { Qt::LeftButton | Qt::RightButton, "left and right", "4.87 , 4.48" },
            { Qt::LeftButton | Qt::MiddleButton, "left and middle", "8.46 , 4.48" },
        };
        width = 3;
        QPoint from(100, 100);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // A move without buttons positions the pointer first, and the snapshot is taken after
            // it. Only the second, button-holding move is judged.
            moveTo(canvas, from);
            const QImage before = image();
            const QPoint to = from + QPoint(120, 90);
            moveTo(canvas, to, c.buttons);
            EXPECT_TRUE(changedArea(before, image()).isEmpty());
            const QPointF units = unitsOf(to);
            EXPECT_FLOAT_EQ(tools.lastX(), units.x());
            EXPECT_FLOAT_EQ(tools.lastY(), units.y());
            EXPECT_EQ(readout->text(), QString::fromLatin1(c.readout));
            from += QPoint(130, 0);
        }
    }

    TEST_F(CanvasToolsTest, ClickBeforeAnyMoveSetsADotAtTheOrigin)
    {
        width = 5;
        const QPoint elsewhere(120, 150);
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, elsewhere);

        // The click lands at (120, 150), but the dot goes to the last position, which is still (0,
        // 0), shown at pixel (434, 344). Width 5 fills 2 pixels to each side, and 6 pixels away
        // stays white.
        EXPECT_EQ(at(QPoint(434, 344)), toQRgb(colour));
        EXPECT_EQ(at(QPoint(436, 344)), toQRgb(colour));
        EXPECT_EQ(at(QPoint(434, 346)), toQRgb(colour));
        EXPECT_EQ(at(QPoint(440, 344)), white);
        EXPECT_EQ(at(elsewhere), white);
        EXPECT_EQ(canvas.surface().currentX(), 0.0);
        EXPECT_EQ(canvas.surface().currentY(), 0.0);
    }

    TEST_F(CanvasToolsTest, ClickSetsADotWhereTheLastMoveLeftThePointer)
    {
        width = 1;
        const QPoint p(300, 250);
        moveTo(canvas, p);
        const QImage before = image();
        tools.canvasClick();
        const QRect changed = changedArea(before, image());
        // A width-1 dot changes exactly one logical pixel. changedArea measures in device pixels,
        // so the expected size is scaled by the ratio.
        EXPECT_EQ(changed.size(), QSize(1, 1) * image().devicePixelRatio());
        EXPECT_EQ(at(p), toQRgb(colour));
    }

    TEST_F(CanvasToolsTest, DoubleClicksPairUpIntoSegments)
    {
        const QPoint p1(200, 300), p2(600, 300), p3(600, 550);

        // dblCount alternates 1, 0, 1 as a float. An odd double click stores the anchor; an even
        // one draws from the anchor to here and makes here the new anchor.
        moveTo(canvas, p1);
        doubleClickAt(canvas, p1);
        EXPECT_EQ(tools.dblCount(), 1.0f);
        EXPECT_FLOAT_EQ(tools.anchorX(), unitsOf(p1).x());
        EXPECT_FLOAT_EQ(tools.anchorY(), unitsOf(p1).y());
        EXPECT_EQ(at(p1), toQRgb(colour)) << "the click of the double click sets a dot";
        EXPECT_EQ(at(QPoint(400, 300)), white) << "the first double click draws no segment";

        moveTo(canvas, p2);
        doubleClickAt(canvas, p2);
        EXPECT_EQ(tools.dblCount(), 0.0f);
        EXPECT_FLOAT_EQ(tools.anchorX(), unitsOf(p2).x());
        for (int x : { 210, 300, 400, 500, 590 })
            EXPECT_EQ(at(QPoint(x, 300)), toQRgb(colour)) << "x " << x;

        moveTo(canvas, p3);
        doubleClickAt(canvas, p3);
        EXPECT_EQ(tools.dblCount(), 1.0f);
        EXPECT_FLOAT_EQ(tools.anchorY(), unitsOf(p3).y());
        // (600, 425) lies halfway between p2 and p3, so it stays white because the third double
        // click only starts a new pair.
        EXPECT_EQ(at(QPoint(600, 425)), white) << "the third double click starts a new pair";
        EXPECT_EQ(at(p3), toQRgb(colour));
    }

    TEST_F(CanvasToolsTest, SegmentOfAPairUsesWidthAndColourOfItsSecondDoubleClick)
    {
        const QPoint p1(200, 300), p2(600, 300);
        width = 1;
        moveTo(canvas, p1);
        doubleClickAt(canvas, p1);

        width = 7;
        colour = RGB(0, 160, 0);
        moveTo(canvas, p2);
        doubleClickAt(canvas, p2);

        // Width 7 fills 3 pixels to each side of y = 300, and 6 pixels away stays white.
        for (int dy : { -3, 0, 3 })
            EXPECT_EQ(at(QPoint(400, 300 + dy)), toQRgb(RGB(0, 160, 0))) << "dy " << dy;
        EXPECT_EQ(at(QPoint(400, 306)), white);
        EXPECT_EQ(canvas.surface().drawWidth(), 7);
    }

    TEST_F(CanvasToolsTest, UnfinishedPairSurvivesClearing)
    {
        const QPoint p1(200, 200), p2(200, 500);
        moveTo(canvas, p1);
        doubleClickAt(canvas, p1);
        canvas.surface().cls();
        moveTo(canvas, p2);
        doubleClickAt(canvas, p2);
        // cls does not reset the stored anchor, so the second double click still joins p1 to p2.
        // Their midpoint is (200, 350).
        EXPECT_EQ(at(QPoint(200, 350)), toQRgb(colour));
    }

    TEST_F(CanvasToolsTest, LeftPressOpensNoLabelDialog)
    {
        // Neither a left nor a middle click opens the dialog.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseClick(&canvas, Qt::MiddleButton, {}, QPoint(50, 50));
        EXPECT_EQ(tools.labelDialog(), nullptr);
        EXPECT_EQ(canvas.surface().currentX(), 0.0); // the click's dot at (0, 0) set it
    }

    class LabelOnCanvasTest : public CanvasToolsTest
    {
    protected:
        // These helpers find dialog widgets by object name and dereference labelDialog(), so a
        // right press must have opened the dialog first.
        void type(const QString &text) { QTest::keyClicks(tools.labelDialog()->findChild<QLineEdit *>("Text1"), text); }
        void setChecked(bool on) { tools.labelDialog()->findChild<QCheckBox *>("Check1")->setChecked(on); }
        void press(const char *button) { tools.labelDialog()->findChild<QPushButton *>(button)->click(); }
    };

    TEST_F(LabelOnCanvasTest, RightPressSetsThePrintPositionAndOpensTheDialog)
    {
        const QPoint q(300, 400);
        const QImage before = image();
        // A right press sets the print position to the press point's units, draws no dot and shows
        // the dialog.
        rightPressAt(canvas, q);
        ASSERT_NE(tools.labelDialog(), nullptr);
        EXPECT_TRUE(tools.labelDialog()->isVisible());
        EXPECT_FLOAT_EQ(canvas.surface().currentX(), unitsOf(q).x());
        EXPECT_FLOAT_EQ(canvas.surface().currentY(), unitsOf(q).y());
        EXPECT_TRUE(changedArea(before, image()).isEmpty()) << "a right press sets no dot";
    }

    TEST_F(LabelOnCanvasTest, LabelIsPrintedAtTheRightClickPointWithAndWithoutFormula)
    {
        const QPoint q(300, 400);
        QRect withoutFormula, withFormula;
        for (bool checked : { false, true }) {
            SCOPED_TRACE(checked ? "with formula" : "text only");
            // Clearing before each case means the changed area comes from this case's label alone.
            canvas.surface().cls();
            const QImage before = image();
            rightPressAt(canvas, q);
            type(QStringLiteral("AB"));
            setChecked(checked);
            press("Command1");
            // Command1 prints the label and closes the dialog. Pending deferred deletes must run
            // before labelDialog() returns null.
            test::processDeferredDeletes();
            EXPECT_EQ(tools.labelDialog(), nullptr);

            const QImage after = image();
            const QRect changed = changedArea(before, after);
            ASSERT_FALSE(changed.isEmpty());
            // changedArea is measured in device pixels, so the logical bounds are scaled by the
            // ratio. The top may lie up to 20 logical pixels below the point.
            const double ratio = after.devicePixelRatio();
            // The text's top-left corner is at the point; glyphs may overhang it by a pixel.
            EXPECT_GE(changed.left(), (q.x() - 1) * ratio);
            EXPECT_GE(changed.top(), (q.y() - 1) * ratio);
            EXPECT_LE(changed.top(), (q.y() + 20) * ratio);
            // Text is in the canvas's own text colour, not the curve colour.
            bool foreColour = false;
            bool curveColour = false;
            for (int y = changed.top(); y <= changed.bottom(); ++y)
                for (int x = changed.left(); x <= changed.right(); ++x) {
                    foreColour = foreColour || (after.pixel(x, y) & 0xffffff) == toQRgb(RGB(64, 0, 0));
                    curveColour = curveColour || (after.pixel(x, y) & 0xffffff) == toQRgb(colour);
                }
            EXPECT_TRUE(foreColour);
            EXPECT_FALSE(curveColour);

            const QPointF qUnits = unitsOf(q);
            // With the formula, printing ends the line, so x returns to the left edge and y drops
            // below the point. Text alone continues on the same line.
            if (checked) {
                withFormula = changed;
                EXPECT_EQ(canvas.surface().currentX(), canvas.surface().scaleLeft()) << "the formula ends the line";
                EXPECT_LT(canvas.surface().currentY(), qUnits.y());
            } else {
                withoutFormula = changed;
                EXPECT_GT(canvas.surface().currentX(), qUnits.x()) << "the text leaves the position after itself";
                EXPECT_FLOAT_EQ(canvas.surface().currentY(), qUnits.y());
            }
        }
        // With the formula added, the label reaches more than 40 device pixels further right than
        // the text alone.
        EXPECT_GT(withFormula.right(), withoutFormula.right() + 40);
    }

    TEST_F(LabelOnCanvasTest, SecondRightPressMovesThePositionAndKeepsTheOneDialog)
    {
        const QPoint q1(150, 150), q2(500, 450);
        rightPressAt(canvas, q1);
        const QPointer<LabelDialog> first = tools.labelDialog();
        ASSERT_NE(first, nullptr);
        type(QStringLiteral("AB"));

        // A second right press moves the position and raises the same dialog with its typed text
        // intact. Exactly one visible top-level window named Form4 must exist.
        rightPressAt(canvas, q2);
        EXPECT_EQ(tools.labelDialog(), first.data());
        EXPECT_EQ(first->findChild<QLineEdit *>("Text1")->text(), QStringLiteral("AB")) << "brought up unchanged";
        int open = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            open += window->objectName() == QLatin1String("Form4") && window->isVisible();
        EXPECT_EQ(open, 1);

        const QImage before = image();
        press("Command1");
        const QRect changed = changedArea(before, image());
        const double ratio = image().devicePixelRatio();
        ASSERT_FALSE(changed.isEmpty());
        // The label follows the second press point, not the first.
        EXPECT_GE(changed.left(), (q2.x() - 1) * ratio);
        EXPECT_GE(changed.top(), (q2.y() - 1) * ratio);
    }

    TEST_F(LabelOnCanvasTest, DrawingAfterTheRightPressMovesThePrintPosition)
    {
        const QPoint q(150, 150), p(600, 500);
        rightPressAt(canvas, q);
        moveTo(canvas, p);
        // A dot drawn after the right press moves the print position, so the label lands near p,
        // not near q.
        tools.canvasClick(); // the dot moves the current position to p
        const QImage before = image();
        type(QStringLiteral("AB"));
        press("Command1");
        const QRect changed = changedArea(before, image());
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_GE(changed.top(), (p.y() - 1) * image().devicePixelRatio());
    }

    TEST_F(LabelOnCanvasTest, EmptyLabelPrintsNothingAndCloses)
    {
        rightPressAt(canvas, QPoint(300, 300));
        const QImage before = image();
        const QPointer<LabelDialog> dialog = tools.labelDialog();
        // With empty text, Command1 hides the dialog and prints nothing. The dialog is deleted
        // once deferred deletes run.
        press("Command1");
        EXPECT_FALSE(dialog->isVisible());
        test::processDeferredDeletes();
        EXPECT_TRUE(dialog.isNull());
        EXPECT_TRUE(changedArea(before, image()).isEmpty());
    }

    TEST_F(LabelOnCanvasTest, DialogStartsAfreshAfterCancel)
    {
        rightPressAt(canvas, QPoint(300, 300));
        type(QStringLiteral("xyz"));
        setChecked(true);
        const QImage before = image();
        // Command2 cancels, so nothing is printed and the dialog goes away. The next right press
        // builds a fresh dialog with empty text and the box unchecked.
        press("Command2");
        test::processDeferredDeletes();
        EXPECT_EQ(tools.labelDialog(), nullptr);
        EXPECT_TRUE(changedArea(before, image()).isEmpty());

        rightPressAt(canvas, QPoint(300, 300));
        ASSERT_NE(tools.labelDialog(), nullptr);
        EXPECT_TRUE(tools.labelDialog()->findChild<QLineEdit *>("Text1")->text().isEmpty());
        EXPECT_FALSE(tools.labelDialog()->findChild<QCheckBox *>("Check1")->isChecked());
    }

} // namespace
} // namespace quelvar
