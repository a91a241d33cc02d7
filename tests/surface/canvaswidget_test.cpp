// The canvas widget: its properties, the pen cursor, what it shows, and the mouse as canvas events.
#include "surface/canvaspen.h"
#include "surface/canvaswidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace quelvar {
namespace {

    // Test fixture: a canvas with the main window's plot scale and a spy on each of its four mouse
    // signals. Each pixel column is 24/868 units and each row is 20/688 units, so pixel (434,344)
    // is (0,0) and pixel (651,172) is (6,5).
    struct Canvas
    {
        CanvasWidget canvas;
        QSignalSpy moved { &canvas, &CanvasWidget::mouseMoved };
        QSignalSpy pressed { &canvas, &CanvasWidget::mousePressed };
        QSignalSpy clicked { &canvas, &CanvasWidget::clicked };
        QSignalSpy doubleClicked { &canvas, &CanvasWidget::doubleClicked };
        // Shared log of press, click and double-click in the order they arrived. Separate spies
        // cannot show how the three signals interleave.
        QStringList order;

        Canvas()
        {
            // Left edge -12, top 10, right 12, bottom -10: y grows upward, and the last pixel
            // (868,688) lands exactly on (12,-10).
            canvas.surface().scale(-12, 10, 12, -10);
            // These are direct connections, so each entry is appended when the signal is emitted,
            // before the test reads order.
            QObject::connect(&canvas, &CanvasWidget::mousePressed, &canvas, [this] { order << QStringLiteral("down"); });
            QObject::connect(&canvas, &CanvasWidget::clicked, &canvas, [this] { order << QStringLiteral("click"); });
            QObject::connect(&canvas, &CanvasWidget::doubleClicked, &canvas, [this] { order << QStringLiteral("dblclick"); });
        }
    };

    // Checks the four arguments of one emitted signal: button code, shift code, then canvas x and
    // y. The position is compared to within 1e-5 because it comes from scaling pixel coordinates.
    void expectEvent(const QList<QVariant> &args, int button, int shift, double x, double y)
    {
        ASSERT_EQ(args.size(), 4);
        EXPECT_EQ(args[0].toInt(), button);
        EXPECT_EQ(args[1].toInt(), shift);
        EXPECT_NEAR(args[2].toDouble(), x, 1e-5);
        EXPECT_NEAR(args[3].toDouble(), y, 1e-5);
    }

    // The widget fills the main window's picture slot: named pic, fixed at 869 by 689 logical
    // pixels, tracking the mouse with no button held, and starting white.
    TEST(CanvasWidget, IsThePicOfTheMainWindow)
    {
        CanvasWidget canvas;
        EXPECT_EQ(canvas.objectName(), QStringLiteral("pic"));
        EXPECT_EQ(canvas.size(), QSize(869, 689));
        EXPECT_EQ(canvas.minimumSize(), QSize(869, 689));
        EXPECT_EQ(canvas.maximumSize(), QSize(869, 689));
        EXPECT_TRUE(canvas.hasMouseTracking());
        // The backing image may be larger on a high-density screen; divided by its pixel ratio, it
        // must match the logical size.
        EXPECT_EQ(canvas.image().size() / canvas.image().devicePixelRatio(), QSize(869, 689));
        EXPECT_EQ(canvas.surface().pixelSize(), QSize(869, 689));
        EXPECT_EQ(canvas.image().pixel(400, 300), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.surface().backColor(), RGB(255, 255, 255));
        EXPECT_EQ(canvas.surface().foreColor(), RGB(64, 0, 0));
        EXPECT_EQ(canvas.surface().font().families().value(0), QStringLiteral("宋体"));
        EXPECT_EQ(canvas.surface().font().pointSizeF(), 10.5);
        EXPECT_TRUE(canvas.surface().autoRedraw());
        // surface() and imageSurface() are one object, so drawing through either reaches the same
        // picture.
        EXPECT_EQ(&canvas.surface(), &canvas.imageSurface());
    }

    TEST(CanvasWidget, PointerIsAPenWithItsTipAsHotSpot)
    {
        const CanvasWidget canvas;
        EXPECT_EQ(canvas.cursor().shape(), Qt::BitmapCursor);
        // The hot spot (4,5) is the pen's tip, which is checked below to be opaque black.
        EXPECT_EQ(canvas.cursor().hotSpot(), QPoint(4, 5));
        EXPECT_EQ(canvas.cursor().pixmap().size(), QSize(32, 32));

        const QImage pen = canvasPenImage();
        ASSERT_EQ(pen.size(), QSize(32, 32));
        EXPECT_EQ(pen.pixel(4, 5), qRgba(0, 0, 0, 255));
        // Counts opaque pixels by colour, so the pen must be a filled black body with a white
        // outline, not a bare outline.
        int black = 0;
        int white = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb p = pen.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                // Nothing above or left of the tip but its outline.
                EXPECT_FALSE(x < 3 || y < 4) << x << "," << y;
                black += p == qRgba(0, 0, 0, 255);
                white += p == qRgba(255, 255, 255, 255);
            }
        }
        EXPECT_GT(black, 100);
        EXPECT_GT(white, 50);
        // Lying diagonally: the body reaches the lower right.
        EXPECT_EQ(pen.pixel(20, 20), qRgba(0, 0, 0, 255));
        // The opposite corners stay transparent, which only holds if the pen lies along the
        // diagonal from the tip to the lower right.
        EXPECT_EQ(qAlpha(pen.pixel(31, 0)), 0);
        EXPECT_EQ(qAlpha(pen.pixel(0, 31)), 0);
    }

    TEST(CanvasWidget, MovesReportButtonsShiftAndCanvasUnits)
    {
        struct Case
        {
            QPointF at;
            Qt::MouseButtons buttons;
            Qt::KeyboardModifiers modifiers;
            int button, shift;
            double x, y;
        };
        // Button codes add 1 for left, 2 for right and 4 for middle; shift codes add 1 for Shift,
        // 2 for Ctrl and 4 for Alt. In the last case, left and right together give 3 and all three
        // keys give 7. Pixel (217,516) maps to x = -12 + 217·24/868 = -6 and y = 10 - 516·20/688 =
        // -5.
        const Case cases[] = {
            { { 434, 344 }, Qt::NoButton, Qt::NoModifier, 0, 0, 0, 0 },
            { { 651, 172 }, Qt::LeftButton, Qt::ShiftModifier, 1, 1, 6, 5 },
            { { 0, 0 }, Qt::RightButton, Qt::ControlModifier, 2, 2, -12, 10 },
            { { 868, 688 }, Qt::MiddleButton, Qt::AltModifier, 4, 4, 12, -10 },
            { { 217, 516 }, Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                3, 7, -6, -5 },
        };
        Canvas canvas;
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
            // Sent straight to the widget, so the held buttons and keys come only from this event.
            QMouseEvent move(
                QEvent::MouseMove, c.at, canvas.canvas.mapToGlobal(c.at), Qt::NoButton, c.buttons, c.modifiers);
            QCoreApplication::sendEvent(&canvas.canvas, &move);
            ASSERT_EQ(canvas.moved.size(), 1);
            // takeFirst empties the spy, so each case again expects exactly one move.
            expectEvent(canvas.moved.takeFirst(), c.button, c.shift, c.x, c.y);
        }
        // None of these moves reported a press.
        EXPECT_TRUE(canvas.pressed.isEmpty());
    }

    TEST(CanvasWidget, DragWithTheLeftButtonReportsIt)
    {
        Canvas canvas;
        QTest::mousePress(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, QPoint(434, 344));
        QTest::mouseMove(&canvas.canvas, QPoint(651, 172));
        QTest::mouseRelease(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, QPoint(651, 172));
        ASSERT_EQ(canvas.pressed.size(), 1);
        // The press at the centre reports the left button, no keys and the point (0,0).
        expectEvent(canvas.pressed.first(), 1, 0, 0, 0);
        // Press and release add no move of their own; the one move is the drag, reported with the
        // left button held.
        ASSERT_EQ(canvas.moved.size(), 1);
        expectEvent(canvas.moved.first(), 1, 0, 6, 5);
    }

    TEST(CanvasWidget, PressesReportTheButtonPressed)
    {
        const struct
        {
            Qt::MouseButton button;
            Qt::KeyboardModifiers modifiers;
            int code, shift;
        } cases[] = {
            { Qt::LeftButton, Qt::ControlModifier, 1, 2 },
            { Qt::RightButton, Qt::ShiftModifier, 2, 1 },
            { Qt::MiddleButton, Qt::AltModifier, 4, 4 },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.code);
            // A fresh canvas for each case, so every spy starts empty.
            Canvas canvas;
            QTest::mouseClick(&canvas.canvas, c.button, c.modifiers, QPoint(651, 172));
            ASSERT_EQ(canvas.pressed.size(), 1);
            expectEvent(canvas.pressed.first(), c.code, c.shift, 6, 5);
            // Only the left button clicks.
            EXPECT_EQ(canvas.clicked.size(), c.button == Qt::LeftButton ? 1 : 0);
            EXPECT_TRUE(canvas.doubleClicked.isEmpty());
        }
    }

    TEST(CanvasWidget, DoubleClickIsDownClickDoubleClick)
    {
        Canvas canvas;
        const QPoint at(434, 344);
        // What Qt delivers for a double click: press, release, double-click, release.
        QTest::mousePress(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, at);
        // Together with the press and release above, this gives the event order Qt sends for a
        // real double click.
        QTest::mouseDClick(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, at);
        // The double-click event gives dblclick but neither a second down nor a click, and its
        // release adds nothing.
        EXPECT_EQ(canvas.order, QStringList({ "down", "click", "dblclick" }));

        // The next single click is an ordinary click again.
        QTest::mouseClick(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(canvas.order, QStringList({ "down", "click", "dblclick", "down", "click" }));
    }

    TEST(CanvasWidget, QuickSecondRightClickIsAnotherPress)
    {
        Canvas canvas;
        const QPoint at(651, 172);
        QTest::mousePress(&canvas.canvas, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(&canvas.canvas, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseDClick(&canvas.canvas, Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(&canvas.canvas, Qt::RightButton, Qt::NoModifier, at);
        // With the right button, the double-click event counts as a second press, with no click
        // and no dblclick.
        EXPECT_EQ(canvas.order, QStringList({ "down", "down" }));
        ASSERT_EQ(canvas.pressed.size(), 2);
        // The second press carries the right button's code 2 at (6,5).
        expectEvent(canvas.pressed[1], 2, 0, 6, 5);
    }

    TEST(CanvasWidget, ReleaseOutsideTheCanvasIsNoClick)
    {
        Canvas canvas;
        QTest::mousePress(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, QPoint(434, 344));
        // x = 900 lies past the widget's 869-pixel width.
        QTest::mouseRelease(&canvas.canvas, Qt::LeftButton, Qt::NoModifier, QPoint(900, 344));
        EXPECT_EQ(canvas.pressed.size(), 1);
        EXPECT_TRUE(canvas.clicked.isEmpty());
    }

    TEST(CanvasWidget, ShowsThePictureWithTheTransientLayerOverIt)
    {
        CanvasWidget canvas;
        Surface &surface = canvas.surface();
        // With the same scale, the red line from (-6,0) to (6,0) runs along row 344, and the point
        // (0,5) falls on pixel (434,172).
        surface.scale(-12, 10, 12, -10);
        surface.line(-6, 0, 6, 0, RGB(255, 0, 0));
        // With auto-redraw off, the point goes to the transient layer only.
        surface.setAutoRedraw(false);
        surface.pset(0, 5, RGB(0, 0, 255));
        surface.setAutoRedraw(true);

        // grab renders the widget as shown on screen, with both layers.
        const QImage shown = canvas.grab().toImage();
        EXPECT_EQ(shown.pixel(300, 344), qRgb(255, 0, 0));
        EXPECT_EQ(shown.pixel(434, 172), qRgb(0, 0, 255));
        EXPECT_EQ(shown.pixel(100, 100), qRgb(255, 255, 255));
        // The saved picture has the line but not the transient point.
        EXPECT_EQ(canvas.image().pixel(300, 344), qRgb(255, 0, 0));
        EXPECT_EQ(canvas.image().pixel(434, 172), qRgb(255, 255, 255));

        // Dropping the transient layer removes the point from the shown picture as well.
        canvas.imageSurface().dropTransient();
        EXPECT_EQ(canvas.grab().toImage().pixel(434, 172), qRgb(255, 255, 255));
    }

    TEST(CanvasWidget, TakesTheChangedAreaWhenTheEventLoopRuns)
    {
        CanvasWidget canvas;
        canvas.show();
        canvas.surface().scale(-12, 10, 12, -10);
        // A thousand lines leave a large dirty area for the widget to collect.
        for (int i = 0; i < 1000; ++i)
            canvas.surface().line(-6, 0, 6, i * 0.001, RGB(0, 0, 0));
        QCoreApplication::processEvents();
        // The widget has turned the changes into an update of its own.
        EXPECT_TRUE(canvas.imageSurface().takeDirtyRect().isEmpty());
        canvas.surface().pset(1, 1, RGB(0, 0, 0));
        // showNow collects the dirty area at once, without waiting for the event loop.
        canvas.showNow();
        EXPECT_TRUE(canvas.imageSurface().takeDirtyRect().isEmpty());
    }

} // namespace
} // namespace quelvar
