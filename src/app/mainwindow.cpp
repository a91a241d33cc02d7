#include "app/mainwindow.h"

#include "app/form6.h"
#include "app/menushortcuts.h"
#include "app/texts.h"
#include "frame/drawframe.h"
#include "functions/calculator.h"
#include "functions/functionkind.h"
#include "functions/panel.h"
#include "functions/plotting.h"
#include "functions/stepping.h"
#include "surface/canvaswidget.h"
#include "surface/songfont.h"
#include "save/form2.h"
#include "tools/canvastools.h"
#include "tools/form3.h"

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
#include <QScrollBar>

namespace quelvar {

namespace {

// Layout figures are twips: 15 to a pixel at 96 dots per inch.
int px(int twips)
{
    return (twips + 7) / 15;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return { px(left), px(top), px(width), px(height) };
}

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
    return text.replace(u'&', QStringLiteral("&&"));
}

QString percentText(int value)
{
    return QString::fromStdString(NumberText(Fix(value / 255.0 * 100))) + u'%';
}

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

    buildMenus();
    buildFunctionPanel(central);
    buildCalculator(central);
    buildViewPanel(central);
    buildButtons(central);
    buildCanvas(central);
    wire();
    setTabOrderOfPanels();
    keepMenuShortcuts(this);

    // The controls keep their places; the window, when not maximized, is large enough to show them all.
    const QRect used = central->childrenRect();
    central->setMinimumSize(used.right() + px(120), used.bottom() + px(120));
    adjustSize();

    // The Load event.
    DrawFrame();
}

MainWindow::~MainWindow()
{
    // The dialogs have no owner window, so that each can stay open on its own; they go with us.
    for (const QPointer<QWidget> &dialog : { m_form2, m_form3, m_form5, m_form6 })
        delete dialog.data();
}

Surface &MainWindow::surface() const
{
    return m_pic->surface();
}

void MainWindow::buildFunctionPanel(QWidget *central)
{
    auto *frame = place(new QGroupBox(QStringLiteral("函数解析式"), central), "Frame1", twipsRect(0, 0, 2160, 3615));
    m_cb = place(new QComboBox(frame), "cb", twipsRect(120, 360, 1935, 300));
    m_cb->setEditable(true);
    m_cb->setInsertPolicy(QComboBox::NoInsert);
    m_cb->addItems(functionListTexts());
    m_cb->setCurrentIndex(-1);
    m_cb->setEditText(QStringLiteral("请选择"));

    m_shs = readOnlyBox(frame, "shs", twipsRect(120, 720, 1815, 615), activeBorder);

    const char *checkNames[] = { "cha", "chb", "chc", "chd" };
    const char *boxNames[] = { "ta", "tb", "tc", "td" };
    for (int i = 0; i < 4; ++i) {
        const int top = 1440 + 360 * i;
        m_checks[i] = place(new QCheckBox(frame), checkNames[i], twipsRect(120, top, 960, 255));
        m_checks[i]->setEnabled(false);
        m_boxes[i] = place(new QLineEdit(frame), boxNames[i], twipsRect(1080, top, 855, 270));
        m_boxes[i]->setEnabled(false);
    }
    label(frame, "Label8", QStringLiteral("变化步长:"), twipsRect(120, 2925, 1095, 255));
    m_tj = place(new QLineEdit(QStringLiteral("1"), frame), "tj", twipsRect(1080, 2880, 855, 285));
    m_tj->setToolTip(QStringLiteral("设置系数每次的变化幅度"));
    m_gj = place(new QCheckBox(QStringLiteral("轨迹"), frame), "gj", twipsRect(120, 3240, 660, 255));
    m_gj->setChecked(true);
    m_gj->setToolTip(QStringLiteral("图像变化时是否刷新"));
    m_jian = place(new QPushButton(QStringLiteral("-1"), frame), "jian", twipsRect(840, 3200, 615, 330));
    m_jia = place(new QPushButton(QStringLiteral("+1"), frame), "jia", twipsRect(1440, 3200, 615, 330));
    m_jian->setFont(songFont(10.5));
    m_jia->setFont(songFont(10.5));
}

void MainWindow::buildCalculator(QWidget *central)
{
    auto *frame = place(new QGroupBox(QStringLiteral("计算器"), central), "Frame2", twipsRect(0, 3720, 2175, 1095));
    m_tjsjg = readOnlyBox(frame, "tjsjg", twipsRect(120, 240, 1935, 300), menuColour);
    m_tjsjg->setPlainText(QStringLiteral("Y="));
    m_tjs = place(new QLineEdit(QStringLiteral("1"), frame), "tjs", twipsRect(120, 600, 855, 330));
    m_js = place(new QPushButton(QStringLiteral("计 算 &J"), frame), "js", twipsRect(1200, 600, 855, 330));
}

void MainWindow::buildViewPanel(QWidget *central)
{
    auto *frame = place(new QGroupBox(QStringLiteral("控制"), central), "Frame3", twipsRect(0, 4920, 2160, 4455));
    constexpr int barLeft = 8, barWidth = 98, valueLeft = 110, valueWidth = 32, rowHeight = 16;
    auto row = [&](int top, const char *bar, const char *value, int min, int max, int small, int large, int initial,
                   const QString &text, QScrollBar *&barOut, QLabel *&labelOut, int left, int width) {
        barOut = scrollBar(frame, bar, { left, top, width, rowHeight }, min, max, small, large, initial);
        labelOut = label(frame, value, text, { valueLeft, top, valueWidth, rowHeight });
    };
    label(frame, "Label1", QStringLiteral("图像缩放"), { barLeft, 18, 120, rowHeight });
    row(34, "sf", "lsf", 1, 200, 1, 15, 10, QStringLiteral("10%"), m_sf, m_lsf, barLeft, barWidth);
    label(frame, "Label2", QStringLiteral("X取值范围"), { barLeft, 56, 120, rowHeight });
    row(72, "fw1", "lfw1", 0, 200, 1, 15, 10, QStringLiteral("-10"), m_fw1, m_lfw1, barLeft, barWidth);
    row(92, "fw2", "lfw2", 0, 200, 1, 15, 10, QStringLiteral("10"), m_fw2, m_lfw2, barLeft, barWidth);
    label(frame, "Label3", QStringLiteral("线条粗细"), { barLeft, 114, 120, rowHeight });
    row(130, "cx", "lcx", 1, 5, 1, 1, 1, QStringLiteral("1"), m_cx, m_lcx, barLeft, barWidth);
    label(frame, "Label4", QStringLiteral("图像颜色"), { barLeft, 154, 60, rowHeight });
    m_ys = place(new QWidget(frame), "ys", { 70, 154, 72, rowHeight });
    m_ys->setAutoFillBackground(true);
    QPalette swatch = m_ys->palette();
    swatch.setColor(QPalette::Window, QColor(0, 0, 255));
    m_ys->setPalette(swatch);
    label(frame, "Label5", QStringLiteral("红"), { barLeft, 174, 14, rowHeight });
    row(174, "ysr", "lysr", 1, 255, 5, 15, 17, QStringLiteral("6%"), m_ysr, m_lysr, 24, 82);
    label(frame, "Label6", QStringLiteral("绿"), { barLeft, 194, 14, rowHeight });
    row(194, "ysg", "lysg", 1, 255, 5, 15, 33, QStringLiteral("12%"), m_ysg, m_lysg, 24, 82);
    label(frame, "Label7", QStringLiteral("蓝"), { barLeft, 214, 14, rowHeight });
    row(214, "ysb", "lysb", 1, 255, 5, 15, 241, QStringLiteral("94%"), m_ysb, m_lysb, 24, 82);
    m_chw = place(new QCheckBox(QStringLiteral("网格"), frame), "chw", { barLeft, 244, 60, 18 });
    m_chw->setChecked(true);
    m_chw->setToolTip(QStringLiteral("是否显示网格"));
    m_chk = place(new QCheckBox(QStringLiteral("刻度"), frame), "chk", { 76, 244, 60, 18 });
    m_chk->setChecked(true);
    m_chk->setToolTip(QStringLiteral("是否显示刻度"));
}

void MainWindow::buildButtons(QWidget *central)
{
    auto button = [&](const char *name, const QString &caption, const QString &tip, int left, int top) {
        auto *b = place(new QPushButton(caption, central), name, twipsRect(left, top, 855, 375));
        b->setToolTip(tip);
        return b;
    };
    m_ht = button("ht", QStringLiteral("画 图 &D"), QStringLiteral("画图"), 120, 9600);
    m_qp = button("qp", QStringLiteral("清 屏 &C"), QStringLiteral("清除屏幕上的所有内容"), 1200, 9600);
    m_dd = button("dd", QStringLiteral("定 点 &D"), QStringLiteral("定点画线"), 120, 10080);
    m_bc = button("bc", QStringLiteral("保 存 &S"), QStringLiteral("保存图像"), 1200, 10080);
}

void MainWindow::buildCanvas(QWidget *central)
{
    m_pic = new CanvasWidget(central);
    m_pic->move(px(2280), px(120));
    Surface &pic = m_pic->surface();
    pic.setFont(songFont(10.5));
    pic.setForeColor(RGB(64, 0, 0));

    m_lshowxy = label(m_pic, "lshowxy", QStringLiteral("(0,0)"), twipsRect(11280, 10080, 1695, 240));
    m_lshowxy->setFont(songFont(9));
    m_lshowxy->setAutoFillBackground(true);
    QPalette palette = m_lshowxy->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_lshowxy->setPalette(palette);

    m_letter = place(new QPlainTextEdit(hiddenLetter(), m_pic), "Text1", twipsRect(3720, 3720, 5895, 3135));
    m_letter->setReadOnly(true);
    m_letter->setEnabled(false);
    m_letter->setFont(songFont(10.5));
    m_letter->hide();

    m_tools = new CanvasTools(
        m_pic, m_lshowxy, [this] { return m_cx->value(); }, [this] { return curveColour(); },
        [this] { return m_shs->toPlainText(); }, this);
}

void MainWindow::buildMenus()
{
    auto action = [this](QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut) {
        auto *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::ApplicationShortcut);
        return a;
    };
    QMenu *wenjian = menuBar()->addMenu(QStringLiteral("文件"));
    wenjian->setObjectName(QStringLiteral("wenjian"));
    wenjian->menuAction()->setObjectName(QStringLiteral("wenjian"));
    QAction *baocun = action(wenjian, "baocun", QStringLiteral("保存"), QKeySequence(QStringLiteral("Ctrl+S")));
    wenjian->addSeparator()->setObjectName(QStringLiteral("kongbai"));
    QAction *tuichu = action(wenjian, "tuichu", QStringLiteral("退出"), QKeySequence(QStringLiteral("Ctrl+E")));

    QMenu *xuanxiang = menuBar()->addMenu(QStringLiteral("选项"));
    xuanxiang->setObjectName(QStringLiteral("xuanxiang"));
    xuanxiang->menuAction()->setObjectName(QStringLiteral("xuanxiang"));
    QAction *renyihanshu
        = action(xuanxiang, "renyihanshu", QStringLiteral("任意函数"), QKeySequence(QStringLiteral("Ctrl+R")));
    xuanxiang->addSeparator()->setObjectName(QStringLiteral("kongbai1"));
    QAction *huifumoren
        = action(xuanxiang, "huifumoren", QStringLiteral("恢复默认"), QKeySequence(QStringLiteral("Ctrl+H")));

    QAction *help = menuBar()->addAction(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("help"));

    connect(baocun, &QAction::triggered, this, &MainWindow::showSaveDialog);
    connect(tuichu, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
    connect(renyihanshu, &QAction::triggered, this, &MainWindow::showExpressionDialog);
    connect(huifumoren, &QAction::triggered, this, &MainWindow::restoreDefaults);
    connect(help, &QAction::triggered, this, &MainWindow::showHelp);
}

void MainWindow::wire()
{
    connect(m_cb, &QComboBox::activated, this, &MainWindow::setUpPanel);
    for (QLineEdit *box : m_boxes)
        connect(box, &QLineEdit::textChanged, this, &MainWindow::ShowFormula);
    connect(m_tj, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_jian->setText(literalCaption(stepDownCaption(text)));
        m_jia->setText(literalCaption(stepUpCaption(text)));
    });
    connect(m_jian, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_jia, &QPushButton::clicked, this, [this] { step(+1); });
    connect(m_js, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(m_ht, &QPushButton::clicked, this, &MainWindow::PlotCurrent);
    connect(m_qp, &QPushButton::clicked, this, &MainWindow::clearCanvas);

    // Zoom and range: clear, frame, the bar's label, then the curve, so the label is right while it plots.
    const auto rebuildWithLabel = [this](QLabel *label, const QString &text) {
        surface().cls();
        DrawFrame();
        label->setText(text);
        PlotCurrent();
    };
    connect(m_sf, &QScrollBar::valueChanged, this, [=, this](int value) {
        rebuildWithLabel(m_lsf, QString::fromStdString(NumberText(Round(value / 2.0))) + u'%');
    });
    connect(m_fw1, &QScrollBar::valueChanged, this,
            [=, this](int value) { rebuildWithLabel(m_lfw1, QString::fromStdString(NumberText(-value))); });
    connect(m_fw2, &QScrollBar::valueChanged, this,
            [=, this](int value) { rebuildWithLabel(m_lfw2, QString::fromStdString(NumberText(value))); });
    connect(m_cx, &QScrollBar::valueChanged, this,
            [this](int value) { m_lcx->setText(QString::fromStdString(NumberText(value))); });
    const std::pair<QScrollBar *, QLabel *> colours[]
        = { { m_ysr, m_lysr }, { m_ysg, m_lysg }, { m_ysb, m_lysb } };
    for (auto [bar, caption] : colours) {
        connect(bar, &QScrollBar::valueChanged, this, [this, caption](int value) {
            caption->setText(percentText(value));
            UpdateColorSwatch();
        });
    }
    connect(m_chw, &QCheckBox::toggled, this, &MainWindow::rebuild);
    connect(m_chk, &QCheckBox::toggled, this, &MainWindow::rebuild);
    connect(m_dd, &QPushButton::clicked, this, &MainWindow::showTwoPointDialog);
    connect(m_bc, &QPushButton::clicked, this, &MainWindow::showSaveDialog);
}

// Tab walks the panels top to bottom, each row left to right. The read-only boxes are skipped (a click
// still selects their text). The scroll bars take the focus so that the keys can work them; a scroll
// bar's controls are inverted for a vertical one's sake, which makes Right lower a horizontal one:
// uninverted, Right, Up, Page Up and the wheel turned up all raise the value.
void MainWindow::setTabOrderOfPanels()
{
    m_shs->setFocusPolicy(Qt::ClickFocus);
    m_tjsjg->setFocusPolicy(Qt::ClickFocus);
    for (QScrollBar *bar : { m_sf, m_fw1, m_fw2, m_cx, m_ysr, m_ysg, m_ysb }) {
        bar->setFocusPolicy(Qt::StrongFocus);
        bar->setInvertedControls(false);
    }
    const QList<QWidget *> order = { m_cb, m_checks[0], m_boxes[0], m_checks[1], m_boxes[1], m_checks[2], m_boxes[2],
        m_checks[3], m_boxes[3], m_tj, m_gj, m_jian, m_jia, m_tjs, m_js, m_sf, m_fw1, m_fw2, m_cx, m_ysr, m_ysg, m_ysb,
        m_chw, m_chk, m_ht, m_qp, m_dd, m_bc };
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainWindow::DrawFrame()
{
    quelvar::DrawFrame(surface(), { m_sf->value(), m_chw->isChecked(), m_chk->isChecked() });
}

Rgb MainWindow::curveColour() const
{
    return RGB(m_ysr->value(), m_ysg->value(), m_ysb->value());
}

void MainWindow::PlotCurrent()
{
    PlotInput input;
    input.kind = kindFromIndex(m_cb->currentIndex());
    for (int i = 0; i < 4; ++i)
        input.coefficients[i] = m_boxes[i]->text();
    input.fw1 = m_fw1->value();
    input.fw2 = m_fw2->value();
    input.width = m_cx->value();
    input.colour = curveColour();
    quelvar::PlotCurrent(surface(), input, m_messages);
}

void MainWindow::ShowFormula()
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = m_boxes[i]->text();
    if (const auto formula = formulaText(kindFromIndex(m_cb->currentIndex()), texts))
        m_shs->setPlainText(*formula);
}

void MainWindow::UpdateColorSwatch()
{
    const Rgb colour = curveColour();
    QPalette palette = m_ys->palette();
    palette.setColor(QPalette::Window, QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    m_ys->setPalette(palette);
}

void MainWindow::setUpPanel()
{
    const FunctionKind kind = kindFromIndex(m_cb->currentIndex());
    if (kind == FunctionKind::Unselected)
        return;
    const PanelSetup setup = panelSetup(kind);
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setEnabled(setup.enabled[i]);
    for (int i = 0; i < 4; ++i)
        m_checks[i]->setEnabled(setup.enabled[i]);
    for (int i = 0; i < 4; ++i)
        if (setup.texts[i])
            m_boxes[i]->setText(*setup.texts[i]);
    for (int i = 0; i < 4; ++i)
        if (setup.captions[i])
            m_checks[i]->setText(*setup.captions[i]);
    ShowFormula();
}

void MainWindow::step(int sign)
{
    if (!stepAccepted(m_tj->text())) {
        m_messages.inform(stepMessage(), applicationTitle());
        m_tj->setText(QStringLiteral("1"));
    }
    if (!m_gj->isChecked()) {
        surface().cls();
        DrawFrame();
    }
    for (int i = 0; i < 4; ++i) {
        if (!m_checks[i]->isChecked())
            continue;
        if (const auto text = steppedCoefficient(m_boxes[i]->text(), m_tj->text(), sign))
            m_boxes[i]->setText(*text);
    }
    PlotCurrent();
}

void MainWindow::calculate()
{
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i)
        texts[i] = m_boxes[i]->text();
    if (const auto result = calculatorText(kindFromIndex(m_cb->currentIndex()), texts, m_tjs->text()))
        m_tjsjg->setPlainText(*result);
}

void MainWindow::rebuild()
{
    surface().cls();
    DrawFrame();
    PlotCurrent();
}

void MainWindow::clearCanvas()
{
    surface().cls();
    DrawFrame();
}

void MainWindow::restoreDefaults()
{
    // Each assignment that changes a value runs that control's handler before the next one.
    m_sf->setValue(10);
    m_fw1->setValue(10);
    m_fw2->setValue(10);
    m_tj->setText(QString::fromStdString(NumberText(1)));
    m_gj->setChecked(true);
    m_cx->setValue(1);
    m_ysr->setValue(17);
    m_ysg->setValue(33);
    m_ysb->setValue(241);
    m_chw->setChecked(true);
    m_chk->setChecked(true);
}

namespace {

// A dialog shown modeless and without an owner window; an open one only comes to the front.
template<typename Make>
void showOnce(QPointer<QWidget> &dialog, Make make)
{
    if (!dialog)
        dialog = make();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

void MainWindow::showTwoPointDialog()
{
    showOnce(m_form3, [this] {
        return new Form3(
            surface(), [this] { return m_cx->value(); }, [this] { return curveColour(); }, m_messages);
    });
}

void MainWindow::showSaveDialog()
{
    showOnce(m_form2, [this] { return new Form2([this] { return m_pic->image(); }, m_messages); });
}
void MainWindow::showHelp()
{
    showOnce(m_form6, [] {
        auto *help = new Form6;
        help->setAttribute(Qt::WA_DeleteOnClose);
        return help;
    });
}
void MainWindow::showExpressionDialog()
{
    // A hidden but loaded window reappears as it was.
    showOnce(m_form5, [this] { return new Form5(*this, m_messages, m_accessText); });
}

void MainWindow::showNow()
{
    m_pic->showNow();
}

void MainWindow::switchOffGridAndTicks()
{
    m_chw->setChecked(false);
    m_chk->setChecked(false);
}

void MainWindow::hidePointerReadout()
{
    m_lshowxy->hide();
}

void MainWindow::revealLetter()
{
    m_letter->show();
}

} // namespace quelvar
