/*
 * Builds the main window, a scrollable column of panels at fixed places (given mostly in twips)
 * beside a canvas, and connects the controls to plotting. Every change to the picture runs through
 * SceneHistory::act as one undoable step, either Adds or Replaces, and plotCurrent both draws the
 * current curve and records it in the scene, so the history can draw it again. The constructor's
 * order matters: buildCanvas creates m_scene, which wire connects to, and the tab order and text
 * limits are set only once every control exists. The controls' values are read at drawing time,
 * through plotInput and frameSettings.
 */
#include "app/mainwindow.h"
#include "curvelist/curvelistwindow.h"

#include "app/helpwindow.h"
#include "widgets/menushortcuts.h"
#include "app/settings.h"
#include "app/texts.h"
#include "app/viewcaptions.h"
#include "frame/drawframe.h"
#include "functions/calculator.h"
#include "functions/functionkind.h"
#include "functions/panel.h"
#include "functions/plotting.h"
#include "functions/stepping.h"
#include "surface/canvaswidget.h"
#include "widgets/dialoglayout.h"
#include "widgets/listpickcombobox.h"
#include "widgets/songfont.h"
#include "widgets/textfit.h"
#include "widgets/textlengthlimit.h"
#include "save/savedialog.h"
#include "scene/scenehistory.h"
#include "tools/canvastools.h"
#include "tools/twopointdialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTextDocument>
#include <QWheelEvent>

namespace quelvar {

namespace {

// Names and places a newly made widget and returns it with its own type, so the caller can go on
// setting it up.
template<typename W>
W *place(W *widget, const char *name, QRect geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

QScrollBar *scrollBar(QWidget *parent, const char *name, QRect geometry, int min, int max, int small, int large,
                      int value)
{
    auto *bar = place(new QScrollBar(Qt::Horizontal, parent), name, geometry);
    // The value is set after the range, so a starting value such as 241 is not clamped to the
    // default maximum of 99.
    bar->setRange(min, max);
    bar->setSingleStep(small);
    bar->setPageStep(large);
    bar->setValue(value);
    // Change is raised once, when a dragged thumb is released, never while it moves.
    bar->setTracking(false);
    return bar;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, QRect geometry)
{
    auto *l = place(new QLabel(text, parent), name, geometry);
    return l;
}

// A frameless, read-only text box with no scroll bars; its Base palette colour, the background of
// the text area, is set to the given colour.
QPlainTextEdit *readOnlyBox(QWidget *parent, const char *name, QRect geometry, const QColor &background)
{
    auto *box = place(new QPlainTextEdit(parent), name, geometry);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, background);
    box->setPalette(palette);
    return box;
}

// A caption shows the step text verbatim; "&" would otherwise become an access key.
QString literalCaption(QString text)
{
    // "a&b" becomes "a&&b", which the button shows as "a&b".
    return text.replace(u'&', QStringLiteral("&&"));
}

// Long formulas and results get a smaller font rather than being cut; below this they get hard to read.
constexpr double smallestFitPointSize = 6;

// System colours of the classic desktop the panels were laid out for.
const QColor inactiveCaptionText(212, 208, 200);
const QColor activeBorder(212, 208, 200);
const QColor menuColour(212, 208, 200);

} // namespace

MainWindow::MainWindow(MessageService &messages, QString accessText, QWidget *parent)
    : QMainWindow(parent)
    , m_messages(messages)
    , m_accessText(std::move(accessText))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(mainWindowCaption());
    setFont(songFont(9));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    QPalette palette = central->palette();
    palette.setColor(QPalette::Window, inactiveCaptionText);
    central->setPalette(palette);
    central->setAutoFillBackground(true);
    setCentralWidget(central);

    // The panel builders need m_panels from buildPanelArea, and wire needs every control as well
    // as m_scene, which buildCanvas creates.
    buildMenus();
    buildPanelArea(central);
    buildFunctionPanel(m_panels);
    buildCalculator(m_panels);
    buildViewPanel(m_panels);
    buildButtons(m_panels);
    buildCanvas(central);
    wire();
    setTabOrderOfPanels();
    keepMenuShortcuts(this);

    // The controls keep their places; the window, when not maximized, is large enough to show them all.
    const QRect panels = m_panels->childrenRect();
    // The right and bottom of childrenRect are inclusive, hence the + 1: controls reaching pixel
    // 199 need a width of 200.
    m_panels->resize(panels.right() + 1, panels.bottom() + 1);
    m_panelArea->resize(m_panels->size());
    const QRect used = central->childrenRect();
    // The minimum size leaves a margin of 120 twips to the right of and below the controls and the
    // canvas.
    m_unfittedMinimum = QSize(used.right() + twipsToPixels(120), used.bottom() + twipsToPixels(120));
    central->setMinimumSize(m_unfittedMinimum);
    // The filter lets eventFilter see the central widget's resizes, which lay the canvas out
    // again.
    central->installEventFilter(this);
    adjustSize();

    // The Load event.
    drawFrame();
    // The fitted-canvas choice comes from the settings and stays unchecked when none is stored.
    m_fitAction->setChecked(QSettings().value(fittedCanvasKey, false).toBool());
}

MainWindow::~MainWindow()
{
    // The dialogs have no owner window, so that each can stay open on its own; they go with us.
    for (const QPointer<QWidget> &dialog : { m_saveDialog, m_twoPointDialog, m_expressionDialog, m_helpWindow,
             m_propertiesWindow, m_valueTableWindow, m_curveListWindow })
        delete dialog.data();
}

Surface &MainWindow::surface() const
{
    return m_canvas->surface();
}

void MainWindow::buildPanelArea(QWidget *central)
{
    m_panelArea = new QScrollArea(central);
    m_panelArea->setObjectName(QStringLiteral("panelArea"));
    m_panelArea->setFrameShape(QFrame::NoFrame);
    m_panelArea->setFocusPolicy(Qt::NoFocus);
    m_panelArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panelArea->setPalette(central->palette());
    m_panels = new QWidget;
    m_panels->setObjectName(QStringLiteral("panels"));
    m_panels->setPalette(central->palette());
    m_panels->setAutoFillBackground(true);
    m_panelArea->setWidget(m_panels);
    // A control reached by Tab or an access key scrolls into view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // Only widgets inside the panels are scrolled to; focus moving to the canvas or to a
        // dialog leaves the scroll position alone.
        if (now && m_panels->isAncestorOf(now))
            m_panelArea->ensureWidgetVisible(now, 0, 0);
    });
}

void MainWindow::buildFunctionPanel(QWidget *central)
{
    auto *frame = place(new QGroupBox(tr("函数解析式"), central), "Frame1", twipsRect(0, 0, 2160, 3615));
    m_familyBox = place(new ListPickComboBox(frame), "cb", twipsRect(120, 360, 1935, 300));
    m_familyBox->addItems(functionListTexts());
    // Index -1 leaves no family selected at first.
    m_familyBox->setCurrentIndex(-1);
    m_familyBox->setEditText(tr("请选择"));

    // A little taller than laid out, and with a narrow margin, so that a long formula's three lines fit.
    m_formulaBox = readOnlyBox(frame, "shs", twipsRect(120, 720, 1815, 705), activeBorder);
    m_formulaBox->document()->setDocumentMargin(2);

    const char *checkNames[] = { "cha", "chb", "chc", "chd" };
    const char *boxNames[] = { "ta", "tb", "tc", "td" };
    for (int i = 0; i < 4; ++i) {
        // Rows are 360 twips apart, starting at 1440: their tops are 1440, 1800, 2160 and 2520.
        const int top = 1440 + 360 * i;
        m_coefficientChecks[i] = place(new QCheckBox(frame), checkNames[i], twipsRect(120, top, 960, 255));
        // The checks and boxes stay disabled until setUpPanel enables the ones the chosen family
        // uses.
        m_coefficientChecks[i]->setEnabled(false);
        m_coefficientBoxes[i] = place(new QLineEdit(frame), boxNames[i], twipsRect(1080, top, 855, 270));
        m_coefficientBoxes[i]->setEnabled(false);
    }
    label(frame, "Label8", tr("变化步长:"), twipsRect(120, 2925, 1095, 255));
    m_stepBox = place(new QLineEdit(QStringLiteral("1"), frame), "tj", twipsRect(1080, 2880, 855, 285));
    m_stepBox->setToolTip(tr("设置系数每次的变化幅度"));
    m_traceCheck = place(new QCheckBox(tr("轨迹"), frame), "gj", twipsRect(120, 3240, 660, 255));
    m_traceCheck->setChecked(true);
    m_traceCheck->setToolTip(tr("图像变化时是否刷新"));
    m_stepDownButton = place(new QPushButton(QStringLiteral("-1"), frame), "jian", twipsRect(840, 3200, 615, 330));
    m_stepUpButton = place(new QPushButton(QStringLiteral("+1"), frame), "jia", twipsRect(1440, 3200, 615, 330));
    m_stepDownButton->setFont(songFont(10.5));
    m_stepUpButton->setFont(songFont(10.5));
    // A caption longer than the switch's box (English "Trace") takes the room it needs from the two step
    // buttons, which share what is left; where it fits, everything keeps its laid-out place.
    const int needed = m_traceCheck->sizeHint().width();
    if (needed > m_traceCheck->width()) {
        const QRect down = m_stepDownButton->geometry();
        const int right = m_stepUpButton->geometry().right();
        m_traceCheck->resize(needed, m_traceCheck->height());
        const int left = m_traceCheck->geometry().right() + 2;
        // The width from left to the up button's inclusive right edge is split in two, and integer
        // halving gives any odd pixel to the up button: 81 pixels become 40 and 41.
        const int half = (right + 1 - left) / 2;
        m_stepDownButton->setGeometry(left, down.top(), half, down.height());
        m_stepUpButton->setGeometry(left + half, down.top(), right + 1 - left - half, down.height());
    }
}

void MainWindow::buildCalculator(QWidget *central)
{
    auto *frame = place(new QGroupBox(tr("计算器"), central), "Frame2", twipsRect(0, 3720, 2175, 1095));
    m_calculatorResult = readOnlyBox(frame, "tjsjg", twipsRect(120, 240, 1935, 300), menuColour);
    m_calculatorResult->setPlainText(QStringLiteral("Y="));
    // A wrapped result reads as another number ("1.52415789040177E+" for ...E+16).
    m_calculatorResult->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The box is one line high: with the usual margins even a short result at the window's font would not
    // fit it and would be made smaller.
    m_calculatorResult->document()->setDocumentMargin(1);
    m_calculatorX = place(new QLineEdit(QStringLiteral("1"), frame), "tjs", twipsRect(120, 600, 855, 330));
    m_calculateButton = place(new QPushButton(tr("计 算 &J"), frame), "js", twipsRect(1200, 600, 855, 330));
}

void MainWindow::buildViewPanel(QWidget *central)
{
    // Unlike the other panels, this one is laid out in pixels.
    auto *frame = place(new QGroupBox(tr("控制"), central), "Frame3", twipsRect(0, 4920, 2160, 4455));
    constexpr int barLeft = 8, barWidth = 98, valueLeft = 110, valueWidth = 32, rowHeight = 16;
    // Each row is a scroll bar at the given left edge and width, with a value label in the fixed
    // column at 110.
    auto row = [&](int top, const char *bar, const char *value, int min, int max, int small, int large, int initial,
                   const QString &text, QScrollBar *&barOut, QLabel *&labelOut, int left, int width) {
        barOut = scrollBar(frame, bar, { left, top, width, rowHeight }, min, max, small, large, initial);
        labelOut = label(frame, value, text, { valueLeft, top, valueWidth, rowHeight });
    };
    label(frame, "Label1", tr("图像缩放"), { barLeft, 18, 120, rowHeight });
    // Zoom runs from 1 to 200 and starts at 10; both range bars run from 0 to 200 and start at 10,
    // the left one captioned with a minus sign; the width runs from 1 to 5.
    row(34, "sf", "lsf", 1, 200, 1, 15, 10, QStringLiteral("10%"), m_zoomBar, m_zoomLabel, barLeft, barWidth);
    label(frame, "Label2", tr("X取值范围"), { barLeft, 56, 120, rowHeight });
    row(72, "fw1", "lfw1", 0, 200, 1, 15, 10, QStringLiteral("-10"), m_rangeLeftBar, m_rangeLeftLabel, barLeft, barWidth);
    row(92, "fw2", "lfw2", 0, 200, 1, 15, 10, QStringLiteral("10"), m_rangeRightBar, m_rangeRightLabel, barLeft, barWidth);
    label(frame, "Label3", tr("线条粗细"), { barLeft, 114, 120, rowHeight });
    row(130, "cx", "lcx", 1, 5, 1, 1, 1, QStringLiteral("1"), m_widthBar, m_widthLabel, barLeft, barWidth);
    label(frame, "Label4", tr("图像颜色"), { barLeft, 154, 60, rowHeight });
    m_colourSwatch = place(new QWidget(frame), "ys", { 70, 154, 72, rowHeight });
    m_colourSwatch->setAutoFillBackground(true);
    QPalette swatch = m_colourSwatch->palette();
    swatch.setColor(QPalette::Window, QColor(0, 0, 255));
    m_colourSwatch->setPalette(swatch);
    label(frame, "Label5", tr("红"), { barLeft, 174, 14, rowHeight });
    // The starting captions match the starting values: 17, 33 and 241 of 255 read 6%, 12% and 94%.
    row(174, "ysr", "lysr", 1, 255, 5, 15, 17, QStringLiteral("6%"), m_redBar, m_redLabel, 24, 82);
    label(frame, "Label6", tr("绿"), { barLeft, 194, 14, rowHeight });
    row(194, "ysg", "lysg", 1, 255, 5, 15, 33, QStringLiteral("12%"), m_greenBar, m_greenLabel, 24, 82);
    label(frame, "Label7", tr("蓝"), { barLeft, 214, 14, rowHeight });
    row(214, "ysb", "lysb", 1, 255, 5, 15, 241, QStringLiteral("94%"), m_blueBar, m_blueLabel, 24, 82);
    m_gridCheck = place(new QCheckBox(tr("网格"), frame), "chw", { barLeft, 244, 60, 18 });
    m_gridCheck->setChecked(true);
    m_gridCheck->setToolTip(tr("是否显示网格"));
    m_ticksCheck = place(new QCheckBox(tr("刻度"), frame), "chk", { 76, 244, 60, 18 });
    m_ticksCheck->setChecked(true);
    m_ticksCheck->setToolTip(tr("是否显示刻度"));
}

void MainWindow::buildButtons(QWidget *central)
{
    auto button = [&](const char *name, const QString &caption, const QString &tip, int left, int top) {
        // Every button is 855 by 375 twips, placed in a two-column grid.
        auto *b = place(new QPushButton(caption, central), name, twipsRect(left, top, 855, 375));
        b->setToolTip(tip);
        return b;
    };
    m_drawButton = button("ht", tr("画 图 &D"), tr("画图"), 120, 9600);
    m_clearButton = button("qp", tr("清 屏 &C"), tr("清除屏幕上的所有内容"), 1200, 9600);
    m_twoPointButton = button("dd", tr("定 点 &D"), tr("定点画线"), 120, 10080);
    m_saveButton = button("bc", tr("保 存 &S"), tr("保存图像"), 1200, 10080);
}

void MainWindow::buildCanvas(QWidget *central)
{
    m_canvas = new CanvasWidget(central);
    // The history draws on the canvas's image surface and asks frameSettings for the frame at each
    // redraw, so a redraw follows the current bars and switches.
    m_scene = std::make_unique<SceneHistory>(m_canvas->imageSurface(), [this] { return frameSettings(); });
    // The open list of curves follows every change of the scene.
    m_scene->setChangeListener([this] {
        // Only a list window that is still open is refreshed; the QPointer is null once the window
        // is gone.
        if (auto *list = qobject_cast<CurveListWindow *>(m_curveListWindow.data()))
            list->refresh();
    });
    followLegendSwitch();
    // Wheel events on the canvas go through eventFilter, which turns Ctrl and the wheel into zoom.
    m_canvas->installEventFilter(this);
    m_canvas->move(twipsToPixels(2280), twipsToPixels(120));
    Surface &canvas = m_canvas->surface();
    canvas.setFont(songFont(10.5));
    canvas.setForeColor(RGB(64, 0, 0));

    m_pointerReadout = label(m_canvas, "lshowxy", QStringLiteral("(0,0)"), twipsRect(11280, 10080, 1695, 240));
    m_pointerReadout->setFont(songFont(9));
    m_pointerReadout->setAutoFillBackground(true);
    QPalette palette = m_pointerReadout->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_pointerReadout->setPalette(palette);

    m_letter = place(new QPlainTextEdit(hiddenLetter(), m_canvas), "Text1", twipsRect(3720, 3720, 5895, 3135));
    m_letter->setReadOnly(true);
    m_letter->setEnabled(false);
    m_letter->setFont(songFont(10.5));
    m_letter->hide();
    // The readout's and the letter's starting places are kept before anything moves them.
    m_readoutHome = m_pointerReadout->pos();
    m_letterHome = m_letter->pos();

    // The tools read width, colour and formula through these functions at each use, so they see
    // the controls as they are at that moment.
    m_tools = new CanvasTools(
        m_canvas, m_pointerReadout, [this] { return m_widthBar->value(); }, [this] { return curveColour(); },
        [this] { return m_formulaBox->toPlainText(); }, this);
}

void MainWindow::wire()
{
    // activated fires only on a user's choice, unlike currentIndexChanged, so setting the index
    // from code does not set the panel up.
    connect(m_familyBox, &QComboBox::activated, this, &MainWindow::setUpPanel);
    for (QLineEdit *box : m_coefficientBoxes)
        connect(box, &QLineEdit::textChanged, this, &MainWindow::showFormula);
    connect(m_stepBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The step buttons' captions follow the step text as it is typed.
        m_stepDownButton->setText(literalCaption(stepDownCaption(text)));
        m_stepUpButton->setText(literalCaption(stepUpCaption(text)));
    });
    connect(m_stepDownButton, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_stepUpButton, &QPushButton::clicked, this, [this] { step(+1); });
    connect(m_calculateButton, &QPushButton::clicked, this, &MainWindow::calculate);
    // Switched off by the user, the trace is finished.
    connect(m_traceCheck, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            finishTrace();
    });
    connect(m_drawButton, &QPushButton::clicked, this, [this] {
        // A new curve finishes the trace before it, within the same step.
        FinishedTrace finished = finishedTrace();
        // The finished trace's curves are recorded inside the same act as the new curve, so
        // together they make one undo step; finished.replaced is handed to act along with the
        // work.
        m_scene->act(
            SceneHistory::Kind::Adds,
            [&] {
                for (const PlotInput &traceStep : finished.steps)
                    m_scene->noteCurve(traceStep);
                // The DrawingStep stays alive until the new curve has been plotted.
                const DrawingStep step(surface());
                startCurve(CurveStart::Plot);
                plotCurrent();
            },
            std::move(finished.replaced));
    });
    connect(m_clearButton, &QPushButton::clicked, this, &MainWindow::clearCanvas);

    // Zoom and range: the bar's label first, so that it is right while the curve plots.
    connect(m_zoomBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_zoomLabel->setText(zoomCaption(value));
        rebuild();
    });
    connect(m_rangeLeftBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_rangeLeftLabel->setText(rangeLeftCaption(value));
        rangeChanged();
    });
    connect(m_rangeRightBar, &QScrollBar::valueChanged, this, [this](int value) {
        m_rangeRightLabel->setText(wholeCaption(value));
        rangeChanged();
    });
    connect(
        m_widthBar, &QScrollBar::valueChanged, this, [this](int value) { m_widthLabel->setText(wholeCaption(value)); });
    const std::pair<QScrollBar *, QLabel *> colours[]
        = { { m_redBar, m_redLabel }, { m_greenBar, m_greenLabel }, { m_blueBar, m_blueLabel } };
    for (auto [bar, caption] : colours) {
        // Each connection captures its own label, so one handler serves all three colour bars.
        connect(bar, &QScrollBar::valueChanged, this, [this, caption](int value) {
            caption->setText(percentCaption(value));
            updateColorSwatch();
        });
    }
    // Each toggle of grid or ticks rebuilds the frame.
    connect(m_gridCheck, &QCheckBox::toggled, this, &MainWindow::rebuild);
    connect(m_ticksCheck, &QCheckBox::toggled, this, &MainWindow::rebuild);
    connect(m_twoPointButton, &QPushButton::clicked, this, &MainWindow::showTwoPointDialog);
    connect(m_saveButton, &QPushButton::clicked, this, &MainWindow::showSaveDialog);
    QUndoStack &history = m_scene->undoStack();
    // Undo and redo are enabled only while the stack has a step to undo or redo.
    connect(&history, &QUndoStack::canUndoChanged, m_undoAction, &QAction::setEnabled);
    connect(&history, &QUndoStack::canRedoChanged, m_redoAction, &QAction::setEnabled);
    connect(m_undoAction, &QAction::triggered, &history, &QUndoStack::undo);
    connect(m_redoAction, &QAction::triggered, &history, &QUndoStack::redo);
}

// Tab walks the panels top to bottom, each row left to right. The read-only boxes are skipped (a click
// still selects their text). The scroll bars take the focus so that the keys can work them; a scroll
// bar's controls are inverted for a vertical one's sake, which makes Right lower a horizontal one:
// uninverted, Right, Up, Page Up and the wheel turned up all raise the value.
void MainWindow::setTabOrderOfPanels()
{
    // Every number box refuses a pasted text longer than it takes, rather than cutting it.
    for (QLineEdit *box : m_coefficientBoxes)
        limitTextLength(box, numberBoxMaxLength, m_messages);
    limitTextLength(m_stepBox, numberBoxMaxLength, m_messages);
    limitTextLength(m_calculatorX, numberBoxMaxLength, m_messages);

    m_formulaBox->setFocusPolicy(Qt::ClickFocus);
    m_calculatorResult->setFocusPolicy(Qt::ClickFocus);
    for (QScrollBar *bar : { m_zoomBar, m_rangeLeftBar, m_rangeRightBar, m_widthBar, m_redBar, m_greenBar, m_blueBar }) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setInvertedControls(false);
    }
    const QList<QWidget *> order = { m_familyBox, m_coefficientChecks[0], m_coefficientBoxes[0], m_coefficientChecks[1], m_coefficientBoxes[1], m_coefficientChecks[2], m_coefficientBoxes[2],
        m_coefficientChecks[3], m_coefficientBoxes[3], m_stepBox, m_traceCheck, m_stepDownButton, m_stepUpButton, m_calculatorX, m_calculateButton, m_zoomBar, m_rangeLeftBar, m_rangeRightBar, m_widthBar, m_redBar, m_greenBar, m_blueBar,
        m_gridCheck, m_ticksCheck, m_drawButton, m_clearButton, m_twoPointButton, m_saveButton };
    // Each pair of neighbours in the list is chained, so Tab goes from every widget to the next
    // one.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Ctrl and the wheel over the canvas zoom, a step of sf per notch: away from the user shows more detail.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layoutCanvas();
    if (watched == m_canvas && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Wheel angles add up across events, so small touchpad steps count: three turns of 40
            // make one notch of 120, and any remainder is kept for later.
            m_wheelTurn += wheel->angleDelta().y();
            const int notches = m_wheelTurn / QWheelEvent::DefaultDeltasPerStep;
            // Integer division truncates toward zero, so -130 gives -1 notch and keeps -10.
            m_wheelTurn -= notches * QWheelEvent::DefaultDeltasPerStep;
            if (notches != 0)
                m_zoomBar->setValue(m_zoomBar->value() - notches);
        }
        // Every wheel event over the canvas is consumed, with Ctrl or without, so the canvas
        // itself never scrolls with the wheel.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

FrameSettings MainWindow::frameSettings() const
{
    return { m_zoomBar->value(), m_gridCheck->isChecked(), m_ticksCheck->isChecked(), piTicksShown() };
}

void MainWindow::drawFrame()
{
    quelvar::drawFrame(surface(), frameSettings());
}

Rgb MainWindow::curveColour() const
{
    // Red, green and blue come straight from the three bars, each between 1 and 255.
    return RGB(m_redBar->value(), m_greenBar->value(), m_blueBar->value());
}

PlotInput MainWindow::plotInput() const
{
    PlotInput input;
    input.kind = kindFromIndex(m_familyBox->currentIndex());
    for (int i = 0; i < 4; ++i)
        input.coefficients[i] = m_coefficientBoxes[i]->text();
    input.rangeLeft = m_rangeLeftBar->value();
    input.rangeRight = m_rangeRightBar->value();
    input.width = m_widthBar->value();
    input.colour = curveColour();
    // This flag is true only while step plots a traced curve.
    input.traceStep = m_plottingTraceStep;
    return input;
}

void MainWindow::plotCurrent()
{
    const PlotInput input = plotInput();
    quelvar::plotCurrent(surface(), input, m_messages);
    // The curve is recorded after drawing, so later redraws and undo know of it.
    m_scene->noteCurve(input);
}

void MainWindow::showFormula()
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = m_coefficientBoxes[i]->text();
    // The formula box changes only when a formula comes back and otherwise keeps its text; the
    // properties window is refreshed in both cases.
    if (const auto formula = formulaText(kindFromIndex(m_familyBox->currentIndex()), texts)) {
        m_formulaBox->setPlainText(*formula);
        fitFont(*m_formulaBox, font(), smallestFitPointSize);
    }
    refreshPropertiesWindow();
}

void MainWindow::updateColorSwatch()
{
    const Rgb colour = curveColour();
    QPalette palette = m_colourSwatch->palette();
    palette.setColor(QPalette::Window, QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    m_colourSwatch->setPalette(palette);
}

void MainWindow::setUpPanel()
{
    const FunctionKind kind = kindFromIndex(m_familyBox->currentIndex());
    // With no family chosen, the panel stays as it is.
    if (kind == FunctionKind::Unselected)
        return;
    const PanelSetup setup = panelSetup(kind);
    for (int i = 0; i < 4; ++i)
        m_coefficientBoxes[i]->setEnabled(setup.enabled[i]);
    for (int i = 0; i < 4; ++i)
        m_coefficientChecks[i]->setEnabled(setup.enabled[i]);
    // Only the texts and captions the setup supplies replace the current ones; each new text also
    // fires showFormula through its textChanged connection.
    for (int i = 0; i < 4; ++i)
        if (setup.texts[i])
            m_coefficientBoxes[i]->setText(*setup.texts[i]);
    for (int i = 0; i < 4; ++i)
        if (setup.captions[i])
            m_coefficientChecks[i]->setText(*setup.captions[i]);
    showFormula();
}

void MainWindow::step(int sign)
{
    // A refused step is reported and reset to 1 first, so the step still happens, with a size of
    // 1.
    if (!stepAccepted(m_stepBox->text())) {
        m_messages.inform(stepMessage(), applicationTitle());
        m_stepBox->setText(QStringLiteral("1"));
    }
    // Without a trace the curve stands alone on a fresh frame.
    const bool trace = m_traceCheck->isChecked();
    m_scene->act(trace ? SceneHistory::Kind::Adds : SceneHistory::Kind::Replaces, [&] {
        if (!trace) {
            // Without a trace, the canvas is cleared and the frame drawn again inside the Replaces
            // step.
            surface().cls();
            drawFrame();
        }
        for (int i = 0; i < 4; ++i) {
            if (!m_coefficientChecks[i]->isChecked())
                continue;
            // Only checked coefficients move; when steppedCoefficient gives nothing back, the box
            // keeps its text.
            if (const auto text = steppedCoefficient(m_coefficientBoxes[i]->text(), m_stepBox->text(), sign))
                m_coefficientBoxes[i]->setText(*text);
        }
        const DrawingStep drawing(surface());
        startCurve(trace ? CurveStart::TraceStep : CurveStart::Redraw);
        // The flag is raised only around plotCurrent, so plotInput marks this one curve as a trace
        // step.
        m_plottingTraceStep = trace;
        plotCurrent();
        m_plottingTraceStep = false;
    });
}

void MainWindow::calculate()
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = m_coefficientBoxes[i]->text();
    // Nothing changes when no result comes back.
    if (const auto result = calculatorText(kindFromIndex(m_familyBox->currentIndex()), texts, m_calculatorX->text())) {
        m_calculatorResult->setPlainText(*result);
        const bool fits = fitFont(*m_calculatorResult, font(), smallestFitPointSize);
        // The tooltip holds the full result only when even the smallest allowed font could not fit
        // it.
        m_calculatorResult->setToolTip(fits ? QString() : *result);
    }
}

bool MainWindow::keepsPicture() const
{
    // False while there is no keep action.
    return m_keepAction && m_keepAction->isChecked();
}

// The frame and the current curve, as one step: undone, what it cleared comes back in the new view.
// Keeping the picture, the whole scene is drawn again in the new frame and the history goes on.
void MainWindow::rebuild()
{
    if (keepsPicture()) {
        // When the picture is kept, the scene redraws everything itself and no new step is
        // recorded.
        m_scene->redraw();
        return;
    }
    m_scene->act(SceneHistory::Kind::Replaces, [this] {
        surface().cls();
        drawFrame();
        plotCurrent();
    });
}

// Keeping the picture, the current curve is plotted over the new range and its drawing over the old
// range goes; the other curves stay as drawn.
void MainWindow::rangeChanged()
{
    if (!keepsPicture()) {
        rebuild();
        return;
    }
    const PlotInput now = plotInput();
    // Matches scene curves identical to the current one except for their range, meaning the same
    // curve drawn over a different range. The current curve with rangeLeft 10 matches its own
    // earlier drawing with rangeLeft 5, but not a drawing in another colour.
    const auto overOtherRange = [now](const SceneItem &item) {
        const auto *curve = std::get_if<PlotInput>(&item);
        return curve && curve->kind == now.kind && curve->coefficients == now.coefficients && curve->width == now.width
            && curve->colour == now.colour
            && (curve->rangeLeft != now.rangeLeft || curve->rangeRight != now.rangeRight);
    };
    // The matcher goes to act as a third argument, next to the work.
    m_scene->act(
        SceneHistory::Kind::Adds,
        [this] {
            const DrawingStep step(surface());
            plotCurrent();
        },
        overOtherRange);
}

void MainWindow::clearCanvas()
{
    // Clearing leaves only the frame, as one Replaces step.
    m_scene->act(SceneHistory::Kind::Replaces, [this] {
        surface().cls();
        drawFrame();
    });
    // A clean canvas starts the palette again.
    m_paletteTurn = 0;
}

void MainWindow::restoreDefaults()
{
    // Each assignment that changes a value runs that control's handler before the next one; together
    // they are one step.
    m_scene->act(SceneHistory::Kind::Adds, [this] { restoreDefaultValues(); });
}

void MainWindow::restoreDefaultValues()
{
    // These are the same values the controls start with in the build functions.
    m_zoomBar->setValue(10);
    m_rangeLeftBar->setValue(10);
    m_rangeRightBar->setValue(10);
    m_stepBox->setText(QString::fromStdString(NumberText(1)));
    m_traceCheck->setChecked(true);
    m_widthBar->setValue(1);
    m_redBar->setValue(17);
    m_greenBar->setValue(33);
    m_blueBar->setValue(241);
    m_gridCheck->setChecked(true);
    m_ticksCheck->setChecked(true);
}

void MainWindow::switchOffGridAndTicks()
{
    // Each switch that was on fires its own rebuild, so with both on there are two.
    m_gridCheck->setChecked(false);
    m_ticksCheck->setChecked(false);
}

void MainWindow::hidePointerReadout()
{
    m_pointerReadout->hide();
}

void MainWindow::revealLetter()
{
    m_letter->show();
}

} // namespace quelvar

#include "moc_mainwindow.cpp"
