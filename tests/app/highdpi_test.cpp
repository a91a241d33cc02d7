// The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set before Qt starts): the
// canvas keeps its picture in device pixels, shows it without resampling, reads the pointer in canvas
// units of logical pixels, and saves the picture as it is.
#include "app/language.h"
#include "save/imagewriter.h"
#include "support/captionfit.h"
#include "support/fakemessages.h"
#include "support/isolatedsettings.h"
#include "support/mainwindowdriver.h"
#include "tools/labeldialog.h"
#include "widgets/songfont.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

using namespace quelvar;
using namespace quelvar::test;

namespace {

constexpr double ratio = 2;
const QSize devicePixels(1738, 1378);

class HighDpi : public ::testing::Test
{
protected:
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    CanvasWidget *canvas = w.canvas();

    void moveTo(QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
    }
};

QImage rgb32(const QImage &image)
{
    QImage copy = image.convertToFormat(QImage::Format_RGB32);
    copy.setDevicePixelRatio(1);
    return copy;
}

} // namespace

TEST_F(HighDpi, ThePictureHasTheScreensDevicePixelsFromTheStart)
{
    ASSERT_EQ(qApp->devicePixelRatio(), ratio);
    // drawFrame has already drawn into it, before the window was shown.
    EXPECT_EQ(canvas->image().devicePixelRatio(), ratio);
    EXPECT_EQ(canvas->image().size(), devicePixels);
    EXPECT_EQ(canvas->surface().pixelSize(), QSize(869, 689));
    EXPECT_EQ(canvas->size(), QSize(869, 689));

    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.devicePixelRatioF(), ratio);
    EXPECT_EQ(canvas->devicePixelRatioF(), canvas->image().devicePixelRatio());

    // Shown one device pixel for one: the screen holds exactly the picture (the read-out label aside).
    const QPixmap shown = canvas->grab();
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    ASSERT_EQ(shown.size(), devicePixels);
    const QRect clear(0, 0, 1600, 1300);
    EXPECT_EQ(rgb32(shown.toImage()).copy(clear), rgb32(canvas->image()).copy(clear));
}

TEST_F(HighDpi, TheCentreIsTheOriginAndTheReadOutIsInCanvasUnits)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QImage picture = canvas->image();
    // The axes cross at logical (434, 344): device pixels (868..869, 688..689), grey, with a one-pixel
    // line two device pixels wide.
    const QRgb axis = picture.pixel(400, 688);
    EXPECT_NE(axis, qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(400, 689), axis);
    EXPECT_EQ(picture.pixel(868, 320), axis);
    EXPECT_EQ(picture.pixel(869, 320), axis);
    EXPECT_EQ(picture.pixel(867, 320), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(870, 320), qRgb(255, 255, 255));

    struct Case
    {
        QPointF logical;
        const char *readout;
    };
    const Case cases[] = {
        { { 434, 344 }, "0.00 , 0.00" },
        { { 0, 0 }, "-12.00 , 10.00" },
        { { 868, 688 }, "12.00 , -10.00" },
        { { 651, 172 }, "6.00 , 5.00" },
        { { 217, 516 }, "-6.00 , -5.00" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.readout);
        moveTo(c.logical);
        EXPECT_EQ(labelText(&w, "lshowxy"), QString::fromUtf8(c.readout));
    }
}

TEST_F(HighDpi, AClickDotsWherePointedInDevicePixels)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint at(651, 172);
    moveTo(at);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
    const QImage picture = canvas->image();
    const QRgb blue = qRgb(17, 33, 241);
    // One pixel of width 1 is a 2 x 2 block of device pixels at twice the logical place.
    for (const QPoint device : { QPoint(1302, 344), QPoint(1303, 344), QPoint(1302, 345), QPoint(1303, 345) })
        EXPECT_EQ(picture.pixel(device), blue) << device.x() << "," << device.y();
    EXPECT_NE(picture.pixel(1301, 344), blue);
    EXPECT_NE(picture.pixel(1304, 344), blue);
}

TEST_F(HighDpi, TheRecordDrawnAtTheScreensRatioIsThePicture)
{
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    const QImage picture = canvas->image();
    ASSERT_EQ(picture.size(), devicePixels);
    EXPECT_TRUE(rgb32(canvas->imageSurface().renderImage(ratio)) == rgb32(picture));
}

TEST_F(HighDpi, SavingKeepsTheDevicePixels)
{
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *name : { "curve.bmp", "curve.jpg" }) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(writeImage(canvas->image(), path).ok);
        const QImage saved(path);
        EXPECT_EQ(saved.size(), devicePixels);
        if (QString::fromLatin1(name).endsWith(QLatin1String(".bmp"))) {
            EXPECT_EQ(rgb32(saved), rgb32(canvas->image()));
        }
    }
}

// Fitted to a window 1.5 times the canvas's size, the picture is drawn at that size in device pixels and
// shown one device pixel for one.
TEST_F(HighDpi, AFittedCanvasIsDrawnAtItsSizeInDevicePixels)
{
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.findChild<QAction *>(QStringLiteral("shiying"))->setChecked(true);
    w.resize(152 + 8 + 1304 + 20, 1200);
    QCoreApplication::processEvents();
    const double scale = canvas->displayScale();
    ASSERT_GT(scale, 1.4);
    const QImage picture = canvas->image();
    EXPECT_NEAR(picture.width(), 869 * scale * ratio, 1);
    // Points of y = x² + x + 1 where the frame at zoom 10 puts them, worked out by hand: logical pixel
    // ((x + 12) · 868 / 24, (10 − y) · 688 / 20), a line centred half a pixel on, times the device ratio.
    const QRgb blue = qRgb(17, 33, 241);
    const std::pair<double, double> onCurve[] = { { -0.5, 0.75 }, { 0, 1 }, { -1, 1 }, { 1, 3 }, { -3, 7 } };
    const auto device = [&](double x, double y) {
        return QPoint(
            int(((x + 12) * 868 / 24 + 0.5) * ratio * scale), int(((10 - y) * 688 / 20 + 0.5) * ratio * scale));
    };
    for (const auto &[x, y] : onCurve) {
        SCOPED_TRACE(testing::Message() << "x = " << x);
        EXPECT_EQ(picture.pixel(device(x, y)) & 0xffffff, blue & 0xffffff);
    }
    // At the vertex the curve runs level and one logical pixel thick: three device pixels off it, no curve.
    const QPoint vertex = device(-0.5, 0.75);
    EXPECT_NE(picture.pixel(vertex + QPoint(0, -3)) & 0xffffff, blue & 0xffffff);
    EXPECT_NE(picture.pixel(vertex + QPoint(0, 3)) & 0xffffff, blue & 0xffffff);
    const QImage shown = rgb32(canvas->grab().toImage());
    const QRect clear(0, 0, int(1600 * scale), int(1300 * scale));
    EXPECT_EQ(shown.copy(clear), rgb32(picture).copy(clear));
    w.findChild<QAction *>(QStringLiteral("shiying"))->setChecked(false);
}

// In English every caption still fits its box when the screen has twice the pixels.
TEST(HighDpiEnglish, EveryCaptionFitsItsBox)
{
    const auto translators = installInterfaceTranslators(englishLanguage());
    ASSERT_EQ(translators.size(), 1u);
    const QFont before = QApplication::font();
    QApplication::setFont(songFont(9)); // as the start-up does
    {
        FakeMessages messages;
        MainWindow w { messages, QStringLiteral("quartzmoped") };
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(w.devicePixelRatioF(), ratio);
        for (int family = 0; family < 7; ++family) {
            SCOPED_TRACE(family);
            pickFamily(&w, family);
            expectCaptionsFit(&w);
        }
        for (const char *action : { "baocun", "renyihanshu", "xingzhi", "shuzhibiao", "liebiao", "help" })
            w.findChild<QAction *>(QLatin1String(action))->trigger();
        QTest::mouseClick(button(&w, "dd"), Qt::LeftButton);
        int windows = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible() && top->objectName().startsWith(QLatin1String("Form"))) {
                ++windows;
                expectCaptionsFit(top);
            }
        EXPECT_EQ(windows, 7); // Form2, Form3, Form5, Form6, Form7, Form8, Form10
        LabelDialog label(w.surface(), [] { return QStringLiteral("Y= 1X^2"); });
        expectCaptionsFit(&label);
    }
    QApplication::setFont(before);
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const quelvar::test::IsolatedSettings settings;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
