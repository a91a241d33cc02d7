#pragma once
#include "common/messageservice.h"
#include "common/numbers.h"
#include "expression/expressiondialog.h"
#include "properties/propertieswindow.h"
#include "scene/legend.h"
#include "scene/scene.h"
#include "surface/picturerecord.h"
#include "widgets/mousesafemessages.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QAction;
class QPrinter;
class QPrintPreviewDialog;
class QScrollArea;
class QMenu;

namespace quelvar {

class CanvasWidget;
class CanvasTools;
struct Intersections;
class SceneHistory;
struct FrameSettings;
struct PlotInput;
class Surface;
struct Lesson;

// The controls' objectNames (kept exactly: scripts and tests find the controls by them) and their members:
//   function panel   cb m_familyBox · shs m_formulaBox · cha…chd m_coefficientChecks · ta…td m_coefficientBoxes
//                    tj m_stepBox · gj m_traceCheck · jian m_stepDownButton · jia m_stepUpButton
//   calculator       tjsjg m_calculatorResult · tjs m_calculatorX · js m_calculateButton
//   view panel       sf m_zoomBar · fw1 m_rangeLeftBar · fw2 m_rangeRightBar · cx m_widthBar
//                    ysr m_redBar · ysg m_greenBar · ysb m_blueBar · ys m_colourSwatch
//                    lsf m_zoomLabel · lfw1 m_rangeLeftLabel · lfw2 m_rangeRightLabel · lcx m_widthLabel
//                    lysr m_redLabel · lysg m_greenLabel · lysb m_blueLabel · chw m_gridCheck · chk m_ticksCheck
//   buttons          ht m_drawButton · qp m_clearButton · dd m_twoPointButton · bc m_saveButton
//   canvas           pic m_canvas · lshowxy m_pointerReadout · Text1 m_letter (the hidden letter)
//   windows          Form2 m_saveDialog · Form3 m_twoPointDialog · Form5 m_expressionDialog · Form6 m_helpWindow
//                    Form7 m_propertiesWindow · Form8 m_valueTableWindow · Form10 m_curveListWindow
//   actions          chexiao m_undoAction · chongzuo m_redoAction · shiying m_fitAction · quanping m_presentAction
//                    baoliu m_keepAction
//                    quanpingEsc m_leavePresentationAction · pikedu m_piTicksAction · peise m_paletteAction
//                    tuli m_legendAction · liebiao (选项 → 图像列表)
//   文件 menu         dakai 打开课件 · baocunkejian 保存课件 · zuijin m_recentMenu (最近的课件)
// Form1: the canvas and the panels that drive it. The controls are the whole state; every handler
// reads them when it runs, calls the logic, and writes the result back.
class MainWindow : public QMainWindow, private ExpressionHost
{
    Q_OBJECT
public:
    // accessText opens the expression window's hidden mode.
    MainWindow(MessageService &messages, QString accessText, QWidget *parent = nullptr);
    ~MainWindow() override;

    CanvasWidget *canvas() const { return m_canvas; }
    // The open windows of the menus and buttons, or null.
    QWidget *saveDialog() const { return m_saveDialog; }
    QWidget *twoPointDialog() const { return m_twoPointDialog; }
    QWidget *expressionDialog() const { return m_expressionDialog; }
    QWidget *helpWindow() const { return m_helpWindow; }
    QWidget *propertiesWindow() const { return m_propertiesWindow; }
    QWidget *valueTableWindow() const { return m_valueTableWindow; }
    QWidget *curveListWindow() const { return m_curveListWindow; }
    Surface &surface() const;

    // Shows the print dialog for `printer`; true to print. Tests answer it instead of a person.
    using PrinterChooser = std::function<bool(QPrinter &printer, QWidget *parent)>;
    void setPrinterChooser(PrinterChooser chooser) { m_choosePrinter = std::move(chooser); }
    // Shows the print preview until it is closed. Tests look at it and close it instead of a person.
    using PreviewShower = std::function<void(QPrintPreviewDialog &preview)>;
    void setPreviewShower(PreviewShower shower) { m_showPreview = std::move(shower); }

    // Procedures the handlers share.
    void drawFrame();
    void plotCurrent();
    void showFormula();
    void updateColorSwatch();
    Rgb curveColour() const override;
    void restoreDefaults();
    void restoreDefaultValues();

    // Lessons (mainwindowlesson.cpp). The whole state as a lesson, the canvas's drawings from its last
    // clear on; and a lesson put into the controls and onto the canvas without the handlers that redraw.
    Lesson currentLesson() const;
    void applyLesson(const Lesson &lesson);
    // 打开课件 and 保存课件 of a chosen file; false, with a message, where it cannot be done, and then
    // nothing has changed. Opening replaces the state only after the whole file has been checked.
    bool openLesson(const QString &path);
    bool saveLesson(const QString &path);
    // Opens the lesson once the events now waiting are handled: a lesson named on the command line, after
    // the window has been shown.
    void openLessonLater(const QString &path);
    // Asks for a lesson's file name (empty: cancelled): the platform's file dialog unless a test sets its own.
    using FileChooser
        = std::function<QString(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>;
    void setLessonFileChoosers(FileChooser open, FileChooser save);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Surface &plotSurface() override { return surface(); }
    void switchOffGridAndTicks() override;
    void hidePointerReadout() override;
    void revealLetter() override;

    void buildFunctionPanel(QWidget *central);
    void buildCalculator(QWidget *central);
    void buildViewPanel(QWidget *central);
    void buildButtons(QWidget *central);
    void buildCanvas(QWidget *central);
    void buildMenus();
    void buildEditAndViewMenus();
    void buildPanelArea(QWidget *central);
    void wire();
    void setTabOrderOfPanels();

    void setUpPanel();
    void step(int sign);
    void calculate();
    void rebuild();
    // fw1 or fw2 moved: the current curve over the new range.
    void rangeChanged();
    FrameSettings frameSettings() const;
    PlotInput plotInput() const;
    // 视图改变时保留图像: a view change draws the whole scene again instead of starting afresh.
    bool keepsPicture() const;
    void clearCanvas();
    void showTwoPointDialog();
    void showSaveDialog();
    void showExpressionDialog();
    void showHelp();
    void showPropertiesWindow();
    void showValueTableWindow();
    void showCurveListWindow();
    // 设为当前 of the list of curves: the curve's family and coefficient texts (or its expression) into the
    // panel (the expression window), as typed, without drawing.
    void makeCurrent(const std::shared_ptr<const SceneItem> &item);
    // Where the two curves meet in the frame shown.
    Intersections intersectionsInView(const SceneItem &a, const SceneItem &b);
    void expressionEntered(const QString &text) override;
    void expressionPlotted(const QString &text, bool animate) override;
    void expressionAboutToPlot() override;
    void expressionDrawn(const QString &text) override;
    CurrentFunction currentFunction() const;
    void refreshPropertiesWindow();
    void chooseLessonToOpen();
    void chooseLessonToSave();
    void refreshRecentMenu();
    void openRecentLesson(const QString &path);
    void followExpressionDialog(ExpressionDialog &dialog);

    // The canvas: fitted to the window or at its own size, full screen, printed, copied, undone.
    void setCanvasFitted(bool fitted);
    bool canvasFitted() const;
    void layoutCanvas();
    void followRenderScale();
    void setPresenting(bool presenting);
    void printPicture();
    void previewPrint();
    // The pages printing makes, painted on `printer`; false when it cannot be painted on.
    bool paintPages(QPrinter &printer) const;
    void copyPicture();

    // The looks of the 视图 menu (mainwindowlooks.cpp): π ticks, automatic colours and the legend.
    enum class CurveStart { Plot, Expression, TraceStep, Redraw };
    void buildLookActions(QMenu *viewMenu);
    bool piTicksShown() const;
    // Before a curve is drawn: with automatic colours, a new curve takes the palette's next colour onto the
    // bars and a step of a trace its shade.
    void startCurve(CurveStart start);
    // With automatic colours, the trace at the end of the scene once it is finished: its steps in shades
    // from light (first) to full (last) in place of the growing ones they were drawn in, a step given
    // another colour since kept as it is. Empty when there is nothing to re-shade.
    struct FinishedTrace
    {
        std::vector<PlotInput> steps;
        std::function<bool(const SceneItem &)> replaced;
    };
    FinishedTrace finishedTrace() const;
    // The finished trace as a step of its own (the trace switched off, an expression run begun).
    void finishTrace();
    // The legend of the scene's curves, drawn over the scene each time it is drawn while 图例 is on.
    void drawLegendOver(Surface &canvas, const SceneItems &items) const;
    void followLegendSwitch();

    // Every message of the window and its dialogs goes out only when no mouse button is down.
    MouseSafeMessages m_messages;
    const QString m_accessText;

    QComboBox *m_familyBox = nullptr;
    QPlainTextEdit *m_formulaBox = nullptr;
    std::array<QCheckBox *, 4> m_coefficientChecks {};
    std::array<QLineEdit *, 4> m_coefficientBoxes {};
    QLineEdit *m_stepBox = nullptr;
    QCheckBox *m_traceCheck = nullptr;
    QPushButton *m_stepDownButton = nullptr;
    QPushButton *m_stepUpButton = nullptr;

    QPlainTextEdit *m_calculatorResult = nullptr;
    QLineEdit *m_calculatorX = nullptr;
    QPushButton *m_calculateButton = nullptr;

    QScrollBar *m_zoomBar = nullptr;
    QScrollBar *m_rangeLeftBar = nullptr;
    QScrollBar *m_rangeRightBar = nullptr;
    QScrollBar *m_widthBar = nullptr;
    QScrollBar *m_redBar = nullptr;
    QScrollBar *m_greenBar = nullptr;
    QScrollBar *m_blueBar = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_rangeLeftLabel = nullptr;
    QLabel *m_rangeRightLabel = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_redLabel = nullptr;
    QLabel *m_greenLabel = nullptr;
    QLabel *m_blueLabel = nullptr;
    QWidget *m_colourSwatch = nullptr;
    QCheckBox *m_gridCheck = nullptr;
    QCheckBox *m_ticksCheck = nullptr;

    QPushButton *m_drawButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_twoPointButton = nullptr;
    QPushButton *m_saveButton = nullptr;

    CanvasWidget *m_canvas = nullptr;
    QLabel *m_pointerReadout = nullptr;
    QPlainTextEdit *m_letter = nullptr;
    QPoint m_readoutHome; // where the read-out and the letter sit on the canvas at its own size
    QPoint m_letterHome;
    QScrollArea *m_panelArea = nullptr; // the panels, scrolled when a fitted window is shorter than they are
    QWidget *m_panels = nullptr;
    QSize m_unfittedMinimum;

    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_fitAction = nullptr;
    QAction *m_presentAction = nullptr;
    QAction *m_leavePresentationAction = nullptr;
    QAction *m_keepAction = nullptr;
    QAction *m_piTicksAction = nullptr;
    QAction *m_paletteAction = nullptr;
    QAction *m_legendAction = nullptr;
    bool m_presenting = false;
    Qt::WindowStates m_stateBeforePresentation;
    PrinterChooser m_choosePrinter;
    PreviewShower m_showPreview;
    CanvasTools *m_tools = nullptr;
    // What the canvas shows and its undo history.
    std::unique_ptr<SceneHistory> m_scene;

    QPointer<QWidget> m_saveDialog;
    QPointer<QWidget> m_twoPointDialog;
    QPointer<QWidget> m_expressionDialog;
    QPointer<QWidget> m_helpWindow;
    QPointer<QWidget> m_propertiesWindow;
    QPointer<QWidget> m_valueTableWindow;
    QPointer<QWidget> m_curveListWindow;
    QString m_lastExpression; // the expression window's last run, for the table of values
    // The expression window's box and 动画显示 switch, kept while the window is closed, for lessons.
    QString m_expressionText = QStringLiteral("x");
    bool m_expressionAnimates = true;
    QMenu *m_recentMenu = nullptr;
    FileChooser m_chooseLessonToOpen;
    FileChooser m_chooseLessonToSave;
    int m_wheelTurn = 0; // eighths of a degree not yet a whole notch (smooth wheels send parts)

    std::size_t m_paletteTurn = 0; // the palette's place for the next new curve
    Rgb m_traceColour = 0; // the full colour of the trace under way
    bool m_plottingTraceStep = false;
};

} // namespace quelvar
