// The canvas as a user works it through the 编辑 and 视图 menus and printing: undo and redo of each kind
// of drawing, a canvas fitted to the window, full screen, the clipboard and the printer.
#include "app/settings.h"
#include "frame/drawframe.h"
#include "functions/functionkind.h"
#include "functions/plotting.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "tools/toolstest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <numbers>

using namespace quelvar;
using namespace quelvar::test;

namespace {

QWidget *topLevel(const char *name)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(name) && top->isVisible())
            return top;
    return nullptr;
}

class CanvasView : public ::testing::Test
{
protected:
    CanvasView() { QSettings().clear(); }
    ~CanvasView() override { QSettings().clear(); }

    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    QAction *action(const char *name) { return child<QAction>(&w, name); }
    QImage picture() const { return w.canvas()->image(); }
    ImageSurface &canvas() { return w.canvas()->imageSurface(); }
    QPoint pixelOf(double x, double y) const { return w.canvas()->surface().toPixel(x, y).toPoint(); }
    PlotInput shownCurve();
    FrameSettings shownFrame();
    QImage drawnAlone(const FrameSettings &frame, const std::vector<PlotInput> &curves);
    // 视图改变时保留图像 switched on.
    void keepPicture()
    {
        ASSERT_NE(action("baoliu"), nullptr);
        action("baoliu")->setChecked(true);
    }
};

} // namespace

TEST_F(CanvasView, MenusSitInOrderWithTheirShortcuts)
{
    QStringList menus;
    for (QAction *menu : w.menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus.mid(0, 4), QStringList({ "文件", "编辑", "视图", "选项" }));
    struct Entry
    {
        const char *name, *caption, *shortcut;
    };
    const Entry entries[] = {
        { "dayinyulan", "打印预览…", "" },
        { "dayin", "打印…", "Ctrl+P" },
        { "fuzhi", "复制图像", "Ctrl+Shift+C" },
        { "chexiao", "撤销", "Ctrl+Z" },
        { "chongzuo", "重做", "Ctrl+Y" },
        { "shiying", "画布适应窗口", "" },
        { "quanping", "全屏演示", "F11" },
    };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.name);
        ASSERT_NE(action(e.name), nullptr);
        EXPECT_EQ(action(e.name)->text(), QString::fromUtf8(e.caption));
        EXPECT_EQ(action(e.name)->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
    }
    EXPECT_EQ(action("fuzhi")->parent()->objectName(), QStringLiteral("bianji"));
    EXPECT_EQ(action("shiying")->parent()->objectName(), QStringLiteral("shitu"));
    EXPECT_EQ(action("dayin")->parent()->objectName(), QStringLiteral("wenjian"));
    EXPECT_EQ(action("dayinyulan")->parent()->objectName(), QStringLiteral("wenjian"));
    // The preview comes right before printing.
    const QList<QAction *> file = child<QMenu>(&w, "wenjian")->actions();
    const qsizetype print = file.indexOf(action("dayin"));
    ASSERT_GT(print, 0);
    EXPECT_EQ(file[print - 1], action("dayinyulan"));
    EXPECT_TRUE(action("shiying")->isCheckable());
    EXPECT_FALSE(action("shiying")->isChecked());
}

// Each user action is one step: undo shows exactly the picture before it, redo the one after it; the
// controls stay as they are.
TEST_F(CanvasView, UndoAndRedoTakeBackEachKindOfDrawingWhole)
{
    ASSERT_TRUE(activate(&w));
    pickFamily(&w, 0);
    QWidget &pic = *w.canvas();
    struct Case
    {
        const char *name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        { "plot", [&] { button(&w, "ht")->click(); } },
        { "step with trace",
            [&] {
                check(&w, "cha")->setChecked(true);
                button(&w, "jia")->click();
            } },
        { "stroke",
            [&] {
                moveTo(pic, { 100, 100 });
                QTest::mousePress(&pic, Qt::LeftButton, {}, { 100, 100 });
                moveTo(pic, { 200, 150 }, Qt::LeftButton);
                moveTo(pic, { 300, 120 }, Qt::LeftButton);
                QTest::mouseRelease(&pic, Qt::LeftButton, {}, { 300, 120 });
            } },
        { "dot",
            [&] {
                moveTo(pic, { 600, 500 });
                QTest::mouseClick(&pic, Qt::LeftButton, {}, { 600, 500 });
            } },
        { "label",
            [&] {
                rightPressAt(pic, { 500, 100 });
                QWidget *form = topLevel("Form4");
                ASSERT_NE(form, nullptr);
                child<QLineEdit>(form, "Text1")->setText(QStringLiteral("顶点"));
                child<QPushButton>(form, "Command1")->click();
            } },
        { "two-point line",
            [&] {
                button(&w, "dd")->click();
                QWidget *form = w.twoPointDialog();
                for (auto [name, text] :
                    { std::pair { "Text1", "-5" }, { "Text2", "-5" }, { "Text3", "5" }, { "Text4", "3" } })
                    child<QLineEdit>(form, name)->setText(QString::fromLatin1(text));
                child<QPushButton>(form, "Command1")->click();
            } },
        { "expression run",
            [&] {
                action("renyihanshu")->trigger();
                QWidget *form = w.expressionDialog();
                child<QLineEdit>(form, "Text1")->setText(QStringLiteral("sin(x)*3"));
                child<QCheckBox>(form, "Check1")->setChecked(false);
                child<QPushButton>(form, "Command1")->click();
            } },
        { "key marks",
            [&] {
                action("xingzhi")->trigger();
                child<QPushButton>(w.propertiesWindow(), "Command1")->click();
            } },
        { "clear", [&] { button(&w, "qp")->click(); } },
    };
    std::vector<QImage> pictures { picture() };
    EXPECT_FALSE(action("chexiao")->isEnabled());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.draw();
        QCoreApplication::processEvents();
        EXPECT_NE(picture(), pictures.back());
        pictures.push_back(picture());
        EXPECT_TRUE(action("chexiao")->isEnabled());
        EXPECT_FALSE(action("chongzuo")->isEnabled());
    }
    const QString coefficient = edit(&w, "ta")->text();
    for (std::size_t i = pictures.size() - 1; i > 0; --i) {
        SCOPED_TRACE(cases[i - 1].name);
        action("chexiao")->trigger();
        EXPECT_EQ(picture(), pictures[i - 1]);
        EXPECT_TRUE(action("chongzuo")->isEnabled());
    }
    EXPECT_FALSE(action("chexiao")->isEnabled());
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        SCOPED_TRACE(cases[i - 1].name);
        action("chongzuo")->trigger();
        EXPECT_EQ(picture(), pictures[i]);
    }
    EXPECT_FALSE(action("chongzuo")->isEnabled());
    EXPECT_EQ(edit(&w, "ta")->text(), coefficient);
}

// The clicks of a double click leave their dots, each a step; the segment it ends is one more.
TEST_F(CanvasView, TheSegmentOfADoubleClickIsAStepOfItsOwn)
{
    QWidget &pic = *w.canvas();
    moveTo(pic, { 50, 600 });
    doubleClickAt(pic, { 50, 600 });
    moveTo(pic, { 400, 650 });
    QTest::mousePress(&pic, Qt::LeftButton, {}, { 400, 650 });
    QTest::mouseRelease(&pic, Qt::LeftButton, {}, { 400, 650 });
    const QImage withDots = picture();
    QTest::mouseDClick(&pic, Qt::LeftButton, {}, { 400, 650 });
    QTest::mouseRelease(&pic, Qt::LeftButton, {}, { 400, 650 });
    const QImage withSegment = picture();
    EXPECT_NE(pixelAt(withSegment, { 225, 625 }), pixelAt(withDots, { 225, 625 }));
    action("chexiao")->trigger();
    EXPECT_EQ(picture(), withDots);
    action("chongzuo")->trigger();
    EXPECT_EQ(picture(), withSegment);
}

// The curves as the controls would plot them now, each with its own coefficient texts and range.
PlotInput CanvasView::shownCurve()
{
    PlotInput input;
    input.kind = kindFromIndex(child<QComboBox>(&w, "cb")->currentIndex());
    for (int i = 0; i < 4; ++i)
        input.coefficients[i] = edit(&w, std::array { "ta", "tb", "tc", "td" }[i])->text();
    input.rangeLeft = bar(&w, "fw1")->value();
    input.rangeRight = bar(&w, "fw2")->value();
    input.width = bar(&w, "cx")->value();
    input.colour = RGB(bar(&w, "ysr")->value(), bar(&w, "ysg")->value(), bar(&w, "ysb")->value());
    return input;
}

FrameSettings CanvasView::shownFrame()
{
    return { bar(&w, "sf")->value(), check(&w, "chw")->isChecked(), check(&w, "chk")->isChecked() };
}

// A fresh frame with the curves plotted straight onto it, past the window and its history.
QImage CanvasView::drawnAlone(const FrameSettings &frame, const std::vector<PlotInput> &curves)
{
    ImageSurface alone(CanvasWidget::canvasSize);
    const Surface &canvas = w.canvas()->surface();
    alone.setFont(canvas.font());
    alone.setForeColor(canvas.foreColor());
    alone.setBackColor(canvas.backColor());
    alone.cls();
    drawFrame(alone, frame);
    FakeMessages quiet;
    for (const PlotInput &curve : curves)
        plotCurrent(alone, curve, quiet);
    return alone.image();
}

// A rebuild draws the frame and the current curve alone, as ever, but is one step: undone, the curves it
// cleared come back drawn in the new view; redone, the rebuilt picture again.
TEST_F(CanvasView, ARebuildIsOneStepThatUndoTakesBack)
{
    pickFamily(&w, 0);
    struct Case
    {
        const char *name;
        std::function<void()> rebuild;
    };
    const Case cases[] = {
        { "zoom", [&] { bar(&w, "sf")->setValue(bar(&w, "sf")->value() + 1); } },
        { "x range", [&] { bar(&w, "fw2")->setValue(bar(&w, "fw2")->value() - 3); } },
        { "grid", [&] { check(&w, "chw")->toggle(); } },
        { "ticks", [&] { check(&w, "chk")->toggle(); } },
        { "defaults", [&] { action("huifumoren")->trigger(); } },
        { "step without trace",
            [&] {
                check(&w, "gj")->setChecked(false);
                check(&w, "cha")->setChecked(true);
                button(&w, "jia")->click();
                check(&w, "gj")->setChecked(true);
                check(&w, "cha")->setChecked(false);
            } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit(&w, "ta")->setText(QStringLiteral("1"));
        button(&w, "ht")->click();
        const PlotInput first = shownCurve();
        edit(&w, "ta")->setText(QStringLiteral("-2"));
        button(&w, "ht")->click();
        const PlotInput second = shownCurve();
        c.rebuild();
        const QImage rebuilt = picture();
        EXPECT_EQ(rebuilt, drawnAlone(shownFrame(), { shownCurve() }));
        ASSERT_TRUE(action("chexiao")->isEnabled());
        EXPECT_FALSE(action("chongzuo")->isEnabled());
        action("chexiao")->trigger();
        EXPECT_EQ(picture(), drawnAlone(shownFrame(), { first, second }));
        ASSERT_TRUE(action("chongzuo")->isEnabled());
        action("chongzuo")->trigger();
        EXPECT_EQ(picture(), rebuilt);
    }
}

// 视图改变时保留图像 is off until it is switched on, and stays as it was left.
TEST_F(CanvasView, KeepingThePictureIsASwitchRemembered)
{
    QAction *keep = action("baoliu");
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->text(), QStringLiteral("视图改变时保留图像"));
    EXPECT_EQ(keep->parent()->objectName(), QStringLiteral("shitu"));
    EXPECT_TRUE(keep->isCheckable());
    EXPECT_FALSE(keep->isChecked());
    keep->trigger();
    FakeMessages otherMessages;
    MainWindow later(otherMessages, QStringLiteral("quartzmoped"));
    EXPECT_TRUE(child<QAction>(&later, "baoliu")->isChecked());
}

// Kept, every curve is drawn again where it belongs in the new frame: two families at zoom 10 after a zoom
// to 5, after the grid goes, after Ctrl and the wheel; undo goes on across the view changes.
TEST_F(CanvasView, KeptCurvesFollowZoomAndGridAndUndoGoesOn)
{
    keepPicture();
    ASSERT_EQ(bar(&w, "sf")->value(), 10);
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    const PlotInput parabola = shownCurve();
    pickFamily(&w, 4);
    bar(&w, "ysr")->setValue(200);
    bar(&w, "ysb")->setValue(0);
    button(&w, "ht")->click();
    const PlotInput sine = shownCurve();
    ASSERT_NE(parabola.kind, sine.kind);

    bar(&w, "sf")->setValue(5);
    EXPECT_EQ(picture(), drawnAlone({ 5, true, true }, { parabola, sine }));
    // By hand: at zoom 5 the 689 rows span y from 5 to -5, so y = 3 (the parabola x² + x + 1 at x = 1)
    // lies on row 0.2 · 688 = 137.6 and y = 1 (a top of sin x at x = π/2) on row 0.4 · 688 = 275.2; the
    // x axis is halved about the middle column 434 from its zoom-10 spread.
    const auto inkNear = [&](double x, double y, QRgb colour) {
        const QPoint at = pixelOf(x, y);
        int found = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                found += picture().pixel(at + QPoint(dx, dy)) == colour;
        return found > 0;
    };
    EXPECT_EQ(pixelOf(1, 3).y(), 138);
    EXPECT_EQ(pixelOf(std::numbers::pi / 2, 1).y(), 275);
    const auto ink
        = [](const PlotInput &curve) { return qRgb(redOf(curve.colour), greenOf(curve.colour), blueOf(curve.colour)); };
    EXPECT_TRUE(inkNear(1, 3, ink(parabola)));
    EXPECT_TRUE(inkNear(std::numbers::pi / 2, 1, ink(sine)));

    check(&w, "chw")->setChecked(false);
    EXPECT_EQ(picture(), drawnAlone({ 5, false, true }, { parabola, sine }));

    QWheelEvent wheel(QPointF(400, 300), w.canvas()->mapToGlobal(QPointF(400, 300)), {}, { 0, -120 }, Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w.canvas(), &wheel);
    ASSERT_EQ(bar(&w, "sf")->value(), 6);
    EXPECT_EQ(picture(), drawnAlone({ 6, false, true }, { parabola, sine }));

    action("chexiao")->trigger();
    EXPECT_EQ(picture(), drawnAlone({ 6, false, true }, { parabola }));
    action("chongzuo")->trigger();
    EXPECT_EQ(picture(), drawnAlone({ 6, false, true }, { parabola, sine }));
}

// Kept, a change of the x range plots the current curve over the new range in place of its old plot; the
// other curves stay as drawn, and undo brings the old range back.
TEST_F(CanvasView, KeptCurvesStayWhenTheRangeOfTheCurrentOneChanges)
{
    keepPicture();
    pickFamily(&w, 4);
    button(&w, "ht")->click();
    const PlotInput sine = shownCurve();
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    const PlotInput wide = shownCurve();
    bar(&w, "fw2")->setValue(2);
    const PlotInput narrow = shownCurve();
    ASSERT_EQ(narrow.rangeRight, 2);
    EXPECT_EQ(picture(), drawnAlone(shownFrame(), { sine, narrow }));
    action("chexiao")->trigger();
    EXPECT_EQ(picture(), drawnAlone(shownFrame(), { sine, wide }));
}

// Kept, a freehand stroke and a label stay at their maths coordinates: zoomed from 10 to 5, the picture is
// the one of a window at zoom 5 that had them drawn at the pixels those coordinates have there. The zoom
// halves both axes about the middle pixel (434, 344), so pixel p goes to 2p − (434, 344).
TEST_F(CanvasView, KeptStrokeAndLabelFollowTheZoom)
{
    const auto drawOn = [](MainWindow &window, QPoint a, QPoint b, QPoint c, QPoint labelAt) {
        QWidget &pic = *window.canvas();
        moveTo(pic, a);
        QTest::mousePress(&pic, Qt::LeftButton, {}, a);
        moveTo(pic, b, Qt::LeftButton);
        moveTo(pic, c, Qt::LeftButton);
        QTest::mouseRelease(&pic, Qt::LeftButton, {}, c);
        rightPressAt(pic, labelAt);
        QWidget *form = topLevel("Form4");
        ASSERT_NE(form, nullptr);
        child<QLineEdit>(form, "Text1")->setText(QStringLiteral("顶点"));
        child<QPushButton>(form, "Command1")->click();
    };
    keepPicture();
    drawOn(w, { 400, 300 }, { 460, 330 }, { 420, 360 }, { 480, 320 });
    const QImage atTen = picture();
    bar(&w, "sf")->setValue(5);
    EXPECT_NE(picture(), atTen);

    FakeMessages otherMessages;
    MainWindow atFive(otherMessages, QStringLiteral("quartzmoped"));
    bar(&atFive, "sf")->setValue(5);
    drawOn(atFive, { 366, 256 }, { 486, 316 }, { 406, 376 }, { 526, 296 });
    EXPECT_EQ(picture(), atFive.canvas()->image());
}

// Inside a text box the editing keys edit the text; the menu items still act on the canvas.
TEST_F(CanvasView, EditingKeysInATextBoxActOnTheTextBox)
{
    ASSERT_TRUE(activate(&w));
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    const QImage drawn = picture();
    QLineEdit *box = edit(&w, "tj");
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("25"));
    ASSERT_EQ(box->text(), QStringLiteral("25"));

    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(box->text(), QStringLiteral("25"));
    EXPECT_EQ(picture(), drawn);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("25"));

    QGuiApplication::clipboard()->clear();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("25"));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    // Outside a text box the same keys work the canvas.
    button(&w, "ht")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button(&w, "ht"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(picture(), drawn);
    QTest::keyClick(button(&w, "ht"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

    // The same in the dialogs' text boxes.
    action("renyihanshu")->trigger();
    rightPressAt(*w.canvas(), { 300, 300 });
    for (QWidget *dialog : { w.expressionDialog(), topLevel("Form4") }) {
        ASSERT_NE(dialog, nullptr);
        SCOPED_TRACE(dialog->objectName().toStdString());
        ASSERT_TRUE(activate(dialog));
        auto *text = child<QLineEdit>(dialog, "Text1");
        text->setFocus(Qt::TabFocusReason);
        text->setText(QStringLiteral("x^2"));
        text->selectAll();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("x^2"));
    }
}

TEST_F(CanvasView, CopyPutsTheGraphOnTheClipboardAtTwiceTheResolutionAndAsSvg)
{
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    action("fuzhi")->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QImage copied = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(copied.size(), CanvasWidget::canvasSize * 2);
    EXPECT_TRUE(data->data(QStringLiteral("image/svg+xml")).contains("<svg"));
}

TEST_F(CanvasView, PrintingDrawsTheGraphAsVectorsOnOnePage)
{
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    int asked = 0;
    w.setPrinterChooser([&](QPrinter &printer, QWidget *) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    action("dayin")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));

    // A dialog answered with cancel prints nothing.
    QFile::remove(path);
    w.setPrinterChooser([](QPrinter &, QWidget *) { return false; });
    action("dayin")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(CanvasView, TheDefaultPrintDialogIsTheStandardOneAndCancelPrintsNothing)
{
    QString shown;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            QMetaObject::invokeMethod(dialog, "reject");
        }
    });
    answer.start(10);
    action("dayin")->trigger();
    EXPECT_TRUE(shown.isEmpty()); // not while the menu is still handling the click
    QCoreApplication::processEvents();
    answer.stop();
    EXPECT_EQ(shown, QStringLiteral("QPrintDialog"));
    EXPECT_TRUE(messages.messages.empty());
}

namespace {

// The printed PDF without the parts that name the moment or the run it was written in.
QByteArray pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray kept;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.contains("/CreationDate") && !line.contains("/ID ") && !line.contains("/ID[")
            && !line.contains("xmp:") && !line.contains("xmpMM:") && !line.contains("startxref"))
            kept += line + '\n';
    return kept;
}

} // namespace

// The preview is the standard one, and shows exactly the pages printing makes: the dialog's own print
// button and the 打印 entry write the same PDF.
TEST_F(CanvasView, ThePrintPreviewShowsThePagesThatArePrinted)
{
    ASSERT_NE(action("dayinyulan"), nullptr);
    pickFamily(&w, 0);
    button(&w, "ht")->click();
    QTemporaryDir dir;
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    const QString previewed = dir.filePath(QStringLiteral("previewed.pdf"));
    w.setPrinterChooser([&](QPrinter &printer, QWidget *) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    action("dayin")->trigger();
    QCoreApplication::processEvents();

    int shown = 0;
    int pages = 0;
    w.setPreviewShower([&](QPrintPreviewDialog &preview) {
        ++shown;
        EXPECT_EQ(preview.objectName(), QStringLiteral("printPreviewDialog"));
        auto *pageView = preview.findChild<QPrintPreviewWidget *>();
        ASSERT_NE(pageView, nullptr);
        pageView->updatePreview();
        pages = pageView->pageCount();
        // What its print button sends to a printer.
        QPrinter target(QPrinter::HighResolution);
        target.setDocName(QStringLiteral("Quelvar"));
        target.setOutputFormat(QPrinter::PdfFormat);
        target.setOutputFileName(previewed);
        emit preview.paintRequested(&target);
    });
    action("dayinyulan")->trigger();
    EXPECT_EQ(shown, 0); // not while the menu is still handling the click
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pages, 1);
    const QByteArray printedPages = pdfPages(printed);
    EXPECT_TRUE(printedPages.startsWith("%PDF-"));
    EXPECT_FALSE(printedPages.contains("/Subtype /Image"));
    EXPECT_EQ(pdfPages(previewed), printedPages);
    EXPECT_TRUE(messages.messages.empty());
}

// Without a shower of the test's, the standard preview window opens and closes again.
TEST_F(CanvasView, TheDefaultPrintPreviewIsTheStandardOne)
{
    ASSERT_NE(action("dayinyulan"), nullptr);
    QString shown, name;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(dialog->metaObject()->className());
            name = dialog->objectName();
            QMetaObject::invokeMethod(dialog, "reject");
        }
    });
    answer.start(10);
    action("dayinyulan")->trigger();
    QCoreApplication::processEvents();
    answer.stop();
    EXPECT_EQ(shown, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_EQ(name, QStringLiteral("printPreviewDialog"));
    EXPECT_TRUE(messages.messages.empty());
}

// Fitted, the canvas keeps its shape right of the panels, is drawn sharp at its size and reads the pointer
// in canvas units; the choice outlives the window.
TEST_F(CanvasView, AFittedCanvasFollowsTheWindowAndKeepsItsShape)
{
    w.resize(1600, 1000);
    ASSERT_TRUE(activate(&w));
    action("shiying")->setChecked(true);
    QCoreApplication::processEvents();
    CanvasWidget *pic = w.canvas();
    QWidget *panels = child<QWidget>(&w, "Frame1");
    for (QSize window : { QSize(1600, 1000), QSize(1900, 1050), QSize(900, 500) }) {
        SCOPED_TRACE(window.width());
        w.resize(window);
        QCoreApplication::processEvents();
        const QRect area = pic->geometry();
        EXPECT_NEAR(double(area.width()) / area.height(), 869.0 / 689.0, 0.01);
        EXPECT_TRUE(w.centralWidget()->rect().contains(area));
        EXPECT_GT(pic->mapTo(&w, QPoint(0, 0)).x(), panels->mapTo(&w, QPoint(panels->width(), 0)).x());
        // As tall or as wide as the space allows.
        EXPECT_TRUE(
            area.height() >= w.centralWidget()->height() - 18 || area.right() >= w.centralWidget()->width() - 10);
        // Drawn at the size shown, not enlarged.
        EXPECT_NEAR(picture().width(), area.width() * pic->devicePixelRatioF(), 1);
        // The pointer in canvas units, within the width of a pixel shown.
        const double pixel = 24.0 / 868 / pic->displayScale();
        for (QPointF at : { QPointF(0, 0), QPointF(5, -4), QPointF(-11, 9) }) {
            moveTo(*pic, (QPointF(pixelOf(at.x(), at.y())) * pic->displayScale()).toPoint());
            const QStringList read = labelText(&w, "lshowxy").split(u',');
            ASSERT_EQ(read.size(), 2);
            EXPECT_NEAR(read[0].trimmed().toDouble(), at.x(), 1.5 * pixel + 0.005);
            EXPECT_NEAR(read[1].trimmed().toDouble(), at.y(), 1.5 * pixel + 0.005);
        }
    }
    MainWindow again(messages, QStringLiteral("quartzmoped"));
    EXPECT_TRUE(child<QAction>(&again, "shiying")->isChecked());

    action("shiying")->setChecked(false);
    EXPECT_EQ(pic->size(), CanvasWidget::canvasSize);
    EXPECT_EQ(picture().size(), CanvasWidget::canvasSize * pic->devicePixelRatioF());
}

TEST_F(CanvasView, AFittedWindowFitsSmallScreens)
{
    ASSERT_TRUE(activate(&w));
    EXPECT_GT(w.minimumSizeHint().expandedTo(w.minimumSize()).height(), 720 - 60);
    action("shiying")->setChecked(true);
    QCoreApplication::processEvents();
    // A 1280 × 720 screen, or 1920 × 1080 at 150 %, less a title bar and a panel of the desktop.
    const QSize smallest = w.minimumSizeHint().expandedTo(w.minimumSize());
    EXPECT_LE(smallest.width(), 1280);
    EXPECT_LE(smallest.height(), 720 - 60);
    w.resize(smallest);
    // The panels scroll, so the last button can still be reached.
    QPushButton *save = button(&w, "bc");
    save->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.centralWidget()->rect().contains(QRect(save->mapTo(w.centralWidget(), QPoint(0, 0)), save->size())));
}

TEST_F(CanvasView, FullScreenPresentsTheFittedCanvasAndF11OrEscLeaves)
{
    ASSERT_TRUE(activate(&w));
    for (Qt::Key leave : { Qt::Key_F11, Qt::Key_Escape }) {
        SCOPED_TRACE(leave);
        QTest::keyClick(&w, Qt::Key_F11);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isFullScreen());
        EXPECT_NE(w.canvas()->displayScale(), 1.0);
        QTest::keyClick(&w, leave);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isFullScreen());
        EXPECT_EQ(w.canvas()->displayScale(), 1.0);
        EXPECT_FALSE(action("quanping")->isChecked());
    }
}
