// The looks a teacher sets once in the 视图 menu: π ticks, automatic colours and the legend, worked through
// the real menu actions and buttons.
#include "app/settings.h"
#include "lesson/lesson.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "surface/imagesurface.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <cmath>
#include <functional>

using namespace quelvar;
using namespace quelvar::test;

namespace {

class ViewLooks : public ::testing::Test
{
protected:
    ViewLooks() { QSettings().clear(); }
    ~ViewLooks() override { QSettings().clear(); }

    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    QAction *action(const char *name) { return child<QAction>(&w, name); }
    QImage picture() const { return w.canvas()->image(); }
    const ImageSurface &canvas() { return w.canvas()->imageSurface(); }
    Rgb barColour() { return RGB(bar(&w, "ysr")->value(), bar(&w, "ysg")->value(), bar(&w, "ysb")->value()); }

    // The texts of the picture shown now, from its last clear on.
    QStringList shownTexts() { return shownTextsOf(w); }
    static QStringList shownTextsOf(MainWindow &window)
    {
        const PictureRecord &record = window.canvas()->imageSurface().record();
        const PictureRecord::Position end = record.end();
        QStringList texts;
        for (std::size_t i = record.firstShown(end); i < end.entries; ++i)
            if (record.entry(i).kind == PictureRecord::Kind::Text)
                texts << record.textOf(record.entry(i)).text;
        return texts;
    }

    void plotQuadratic(const char *a)
    {
        setText(edit(&w, "ta"), QString::fromLatin1(a));
        button(&w, "ht")->click();
    }

    void runExpression(const QString &text)
    {
        action("renyihanshu")->trigger();
        QWidget *form = w.expressionDialog();
        child<QLineEdit>(form, "Text1")->setText(text);
        child<QCheckBox>(form, "Check1")->setChecked(false);
        child<QPushButton>(form, "Command1")->click();
    }
};

// A block of w × h pixels all of the colour: a legend's mark (4 pixels thick) rather than a curve of width 1.
bool hasBlock(const QImage &image, Rgb colour, int w, int h)
{
    const QRgb wanted = qRgb(redOf(colour), greenOf(colour), blueOf(colour));
    for (int y = 0; y + h <= image.height(); ++y)
        for (int x = 0; x + w <= image.width(); ++x) {
            bool all = true;
            for (int dy = 0; dy < h && all; ++dy)
                for (int dx = 0; dx < w && all; ++dx)
                    all = image.pixel(x + dx, y + dy) == wanted;
            if (all)
                return true;
        }
    return false;
}

} // namespace

TEST_F(ViewLooks, TheSwitchesSitInTheViewMenuOffAndAreRemembered)
{
    struct Entry
    {
        const char *name, *caption;
    };
    const Entry entries[] = { { "peise", "自动配色" }, { "tuli", "图例" }, { "pikedu", "π 刻度" } };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(action(e.name), nullptr);
        EXPECT_EQ(action(e.name)->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(action(e.name)->parent()->objectName(), QStringLiteral("shitu"));
        EXPECT_TRUE(action(e.name)->isCheckable());
        EXPECT_FALSE(action(e.name)->isChecked());
        action(e.name)->setChecked(true);
        MainWindow again(messages, QStringLiteral("quartzmoped"));
        EXPECT_TRUE(child<QAction>(&again, e.name)->isChecked());
        action(e.name)->setChecked(false);
        MainWindow third(messages, QStringLiteral("quartzmoped"));
        EXPECT_FALSE(child<QAction>(&third, e.name)->isChecked());
    }
}

TEST_F(ViewLooks, PiTicksRedrawTheFrameWithTheCurveAndOffGiveTheSamePixels)
{
    pickFamily(&w, 4); // sine
    button(&w, "ht")->click();
    const QImage before = picture();
    // Whole numbers on both axes: " 1 " once on each.
    EXPECT_EQ(shownTexts().count(QStringLiteral(" 1 ")), 2);

    action("pikedu")->setChecked(true);
    QStringList texts = shownTexts();
    for (const char *label : { "π/2", "π", "3π/2", "7π/2", "−π/2", "−7π/2" })
        EXPECT_EQ(texts.count(QString::fromUtf8(label)), 1) << label;
    EXPECT_EQ(texts.count(QStringLiteral(" 1 ")), 1);
    // A grid line at x = π/2 and none at x = 1, on a row the curve does not reach.
    const QImage shown = picture();
    const auto gridNear = [&](double x) {
        const QPoint at = w.canvas()->surface().toPixel(x, 5.5).toPoint();
        for (int dx = -1; dx <= 1; ++dx)
            if (shown.pixel(at.x() + dx, at.y()) == qRgb(230, 230, 230))
                return true;
        return false;
    };
    EXPECT_TRUE(gridNear(M_PI / 2));
    EXPECT_FALSE(gridNear(1));
    EXPECT_GT(countPixels(shown, qRgb(17, 33, 241)), 200) << "the curve is drawn again";

    // A window opened later starts with them.
    MainWindow again(messages, QStringLiteral("quartzmoped"));
    EXPECT_EQ(shownTextsOf(again).count(QString::fromUtf8("3π/2")), 1);

    action("pikedu")->setChecked(false);
    EXPECT_TRUE(picture() == before);
}

TEST_F(ViewLooks, AutomaticColoursGiveNewCurvesTheNextPaletteColourAndATraceItsShades)
{
    action("peise")->setChecked(true);
    pickFamily(&w, 0); // quadratic
    setText(edit(&w, "tb"), QStringLiteral("0"));
    setText(edit(&w, "tc"), QStringLiteral("0"));
    // Blue, vermilion, bluish green: each curve in its own, shown by the bars.
    const Rgb expected[] = { RGB(1, 114, 178), RGB(213, 94, 1), RGB(1, 158, 115) };
    const char *a[] = { "1", "-1", "0.25" };
    const char *redCaptions[] = { "0%", "83%", "0%" }; // the bar's label: 1 and 213 of 255
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        plotQuadratic(a[i]);
        EXPECT_EQ(barColour(), expected[i]);
        EXPECT_EQ(labelText(&w, "lysr"), QString::fromLatin1(redCaptions[i]));
    }
    for (const Rgb colour : expected)
        EXPECT_GT(countPixels(picture(), qRgb(redOf(colour), greenOf(colour), blueOf(colour))), 100);

    // A trace takes the next colour, reddish purple (204, 121, 167), light first: 35 %, 51.25 % and 63.4375 %
    // of it over white, rounded by hand.
    check(&w, "gj")->setChecked(true);
    check(&w, "cha")->setChecked(true);
    setText(edit(&w, "ta"), QStringLiteral("2"));
    const Rgb shades[] = { RGB(237, 208, 224), RGB(229, 186, 210), RGB(223, 170, 199) };
    for (const Rgb shade : shades) {
        button(&w, "jia")->click();
        EXPECT_EQ(barColour(), shade);
        EXPECT_GT(countPixels(picture(), qRgb(redOf(shade), greenOf(shade), blueOf(shade))), 100);
    }

    // 画图 after the trace: orange, the next not on the canvas.
    button(&w, "ht")->click();
    EXPECT_EQ(barColour(), RGB(230, 159, 1));

    // A clean canvas starts the palette again; switched off, the bars stay as they are.
    button(&w, "qp")->click();
    plotQuadratic("1");
    EXPECT_EQ(barColour(), RGB(1, 114, 178));
    action("peise")->setChecked(false);
    plotQuadratic("2");
    EXPECT_EQ(barColour(), RGB(1, 114, 178));
}

// A trace of three steps in blue (1, 114, 178) is drawn in growing shades, 35 %, 51.25 % and 63.4375 % of the
// colour over white; finished, it runs 35 %, 67.5 % and 100 %. Each shade worked out by hand.
TEST_F(ViewLooks, AFinishedTraceRunsFromLightToFullColourAndUndoBringsBackItsShadesAsDrawn)
{
    const Rgb first = RGB(166, 206, 228);
    const Rgb growing[] = { RGB(125, 183, 216), RGB(94, 166, 206) };
    const Rgb finished[] = { RGB(84, 160, 203), RGB(1, 114, 178) };
    const auto count
        = [this](Rgb colour) { return countPixels(picture(), qRgb(redOf(colour), greenOf(colour), blueOf(colour))); };
    struct Ending
    {
        const char *name;
        std::function<void()> finish;
    };
    const Ending endings[] = {
        { "the trace switched off", [this] { QTest::mouseClick(check(&w, "gj"), Qt::LeftButton); } },
        { "a new curve drawn",
            [this] {
                setText(edit(&w, "ta"), QStringLiteral("-1"));
                button(&w, "ht")->click();
            } },
    };
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        button(&w, "qp")->click();
        action("peise")->setChecked(true);
        pickFamily(&w, 0); // quadratic
        setText(edit(&w, "tb"), QStringLiteral("0"));
        setText(edit(&w, "tc"), QStringLiteral("0"));
        setText(edit(&w, "ta"), QStringLiteral("2"));
        check(&w, "gj")->setChecked(true);
        check(&w, "cha")->setChecked(true);
        for (int i = 0; i < 3; ++i)
            button(&w, "jia")->click();
        EXPECT_GT(count(first), 100);
        for (const Rgb shade : growing)
            EXPECT_GT(count(shade), 100);
        EXPECT_EQ(count(finished[1]), 0);

        ending.finish();
        EXPECT_GT(count(first), 100);
        for (const Rgb shade : finished)
            EXPECT_GT(count(shade), 100);
        for (const Rgb shade : growing)
            EXPECT_EQ(count(shade), 0);

        // One undo takes back the ending and the new shades with it.
        action("chexiao")->trigger();
        for (const Rgb shade : growing)
            EXPECT_GT(count(shade), 100);
        EXPECT_EQ(count(finished[1]), 0);
        EXPECT_EQ(count(finished[0]), 0);
        action("chongzuo")->trigger();
        EXPECT_GT(count(finished[1]), 100);
        EXPECT_EQ(count(growing[1]), 0);
    }
}

TEST_F(ViewLooks, WithoutAutomaticColoursAFinishedTraceKeepsItsColours)
{
    pickFamily(&w, 0); // quadratic
    setText(edit(&w, "ta"), QStringLiteral("2"));
    check(&w, "gj")->setChecked(true);
    check(&w, "cha")->setChecked(true);
    button(&w, "jia")->click();
    button(&w, "jia")->click();
    const QImage twoSteps = picture();
    button(&w, "jia")->click();
    const QImage threeSteps = picture();
    QTest::mouseClick(check(&w, "gj"), Qt::LeftButton);
    EXPECT_FALSE(check(&w, "gj")->isChecked());
    EXPECT_TRUE(picture() == threeSteps);
    // No step of its own: one undo takes back the third step of the trace.
    action("chexiao")->trigger();
    EXPECT_TRUE(picture() == twoSteps);
}

TEST_F(ViewLooks, TheLegendListsEachCurveInTextbookNotationWithinItsUndoStep)
{
    action("peise")->setChecked(true);
    action("tuli")->setChecked(true);
    pickFamily(&w, 2); // logarithm
    setText(edit(&w, "ta"), QStringLiteral("2"));
    button(&w, "ht")->click();
    pickFamily(&w, 3); // exponential
    setText(edit(&w, "ta"), QStringLiteral("2"));
    button(&w, "ht")->click();

    const QString log2 = QString::fromUtf8("y = log₂x"), exp2 = QString::fromUtf8("y = 2ˣ");
    QStringList texts = shownTexts();
    // One legend, drawn afresh with the scene: the first curve's row is not left under it.
    EXPECT_EQ(texts.count(log2), 1);
    EXPECT_EQ(texts.count(exp2), 1);
    EXPECT_TRUE(hasBlock(picture(), RGB(1, 114, 178), 12, 4));
    EXPECT_TRUE(hasBlock(picture(), RGB(213, 94, 1), 12, 4));

    // An expression as typed, in the next colour.
    runExpression(QStringLiteral("x/2+1"));
    EXPECT_EQ(shownTexts().count(QStringLiteral("y = x/2+1")), 1);
    EXPECT_TRUE(hasBlock(picture(), RGB(1, 158, 115), 12, 4));

    // Undo takes each curve back with its row of the legend.
    action("chexiao")->trigger();
    texts = shownTexts();
    EXPECT_EQ(texts.count(QStringLiteral("y = x/2+1")), 0);
    EXPECT_EQ(texts.count(exp2), 1);
    action("chexiao")->trigger();
    texts = shownTexts();
    EXPECT_EQ(texts.count(exp2), 0);
    EXPECT_EQ(texts.count(log2), 1);
    EXPECT_FALSE(hasBlock(picture(), RGB(213, 94, 1), 12, 4));

    // The curve undone is not listed again by the next legend.
    pickFamily(&w, 0);
    setText(edit(&w, "ta"), QStringLiteral("1"));
    setText(edit(&w, "tb"), QStringLiteral("0"));
    setText(edit(&w, "tc"), QStringLiteral("0"));
    button(&w, "ht")->click();
    texts = shownTexts();
    EXPECT_EQ(texts.count(QString::fromUtf8("y = x²")), 1);
    EXPECT_EQ(texts.count(exp2), 0);
}

TEST_F(ViewLooks, ATraceIsOneRowFromItsFirstToItsLastFormula)
{
    action("tuli")->setChecked(true);
    pickFamily(&w, 0);
    setText(edit(&w, "ta"), QStringLiteral("1"));
    setText(edit(&w, "tb"), QStringLiteral("0"));
    setText(edit(&w, "tc"), QStringLiteral("0"));
    check(&w, "gj")->setChecked(true);
    check(&w, "cha")->setChecked(true);
    for (int i = 0; i < 3; ++i)
        button(&w, "jia")->click();
    const QStringList texts = shownTexts();
    EXPECT_EQ(texts.count(QString::fromUtf8("y = 2x² … y = 4x²")), 1);
    // Drawn afresh with the scene, not over the legends of the earlier steps.
    EXPECT_EQ(texts.count(QString::fromUtf8("y = 2x² … y = 3x²")), 0);
    EXPECT_EQ(texts.count(QString::fromUtf8("y = 2x²")), 0);

    // Switched on later, the legend lists what is on the canvas at once.
    action("tuli")->setChecked(false);
    button(&w, "qp")->click();
    button(&w, "ht")->click();
    EXPECT_EQ(shownTexts().count(QString::fromUtf8("y = 4x²")), 0);
    action("tuli")->setChecked(true);
    EXPECT_EQ(shownTexts().count(QString::fromUtf8("y = 4x²")), 1);
}

TEST_F(ViewLooks, ALessonOpenedBringsItsOwnPictureAndTheLegendForgetsTheCurvesBefore)
{
    action("tuli")->setChecked(true);
    pickFamily(&w, 2);
    setText(edit(&w, "ta"), QStringLiteral("2"));
    button(&w, "ht")->click();
    ASSERT_EQ(shownTexts().count(QString::fromUtf8("y = log₂x")), 1);

    MainWindow other(messages, QStringLiteral("quartzmoped"));
    w.applyLesson(other.currentLesson());
    pickFamily(&w, 0);
    setText(edit(&w, "ta"), QStringLiteral("1"));
    setText(edit(&w, "tb"), QStringLiteral("0"));
    setText(edit(&w, "tc"), QStringLiteral("0"));
    button(&w, "ht")->click();
    const QStringList texts = shownTexts();
    EXPECT_EQ(texts.count(QString::fromUtf8("y = x²")), 1);
    EXPECT_EQ(texts.count(QString::fromUtf8("y = log₂x")), 0);
}

TEST_F(ViewLooks, TheLegendIsDrawnAgainWithTheScene)
{
    action("tuli")->setChecked(true);
    action("baoliu")->setChecked(true);
    pickFamily(&w, 2);
    setText(edit(&w, "ta"), QStringLiteral("2"));
    button(&w, "ht")->click();
    pickFamily(&w, 3);
    setText(edit(&w, "ta"), QStringLiteral("2"));
    button(&w, "ht")->click();
    const QString log2 = QString::fromUtf8("y = log₂x"), exp2 = QString::fromUtf8("y = 2ˣ");

    // Kept across a zoom: both curves, one legend listing both.
    bar(&w, "sf")->setValue(5);
    QStringList texts = shownTexts();
    EXPECT_EQ(texts.count(log2), 1);
    EXPECT_EQ(texts.count(exp2), 1);

    // Not kept: the rebuild shows the current curve and its row; undo brings back both rows.
    action("baoliu")->setChecked(false);
    bar(&w, "sf")->setValue(8);
    texts = shownTexts();
    EXPECT_EQ(texts.count(log2), 0);
    EXPECT_EQ(texts.count(exp2), 1);
    action("chexiao")->trigger();
    texts = shownTexts();
    EXPECT_EQ(texts.count(log2), 1);
    EXPECT_EQ(texts.count(exp2), 1);
}
