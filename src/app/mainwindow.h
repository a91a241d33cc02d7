#pragma once
#include "common/messageservice.h"
#include "common/numbers.h"
#include "expression/expressiondialog.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QAction;

namespace quelvar {

class CanvasWidget;
class CanvasTools;
class Surface;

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
    Surface &surface() const;

    // Procedures the handlers share.
    void drawFrame();
    void plotCurrent();
    void showFormula();
    void updateColorSwatch();
    Rgb curveColour() const override;
    void restoreDefaults();

private:
    Surface &plotSurface() override { return surface(); }
    void showNow() override;
    void switchOffGridAndTicks() override;
    void hidePointerReadout() override;
    void revealLetter() override;

    void buildFunctionPanel(QWidget *central);
    void buildCalculator(QWidget *central);
    void buildViewPanel(QWidget *central);
    void buildButtons(QWidget *central);
    void buildCanvas(QWidget *central);
    void buildMenus();
    void wire();
    void setTabOrderOfPanels();

    void setUpPanel();
    void step(int sign);
    void calculate();
    void rebuild();
    void clearCanvas();
    void showTwoPointDialog();
    void showSaveDialog();
    void showExpressionDialog();
    void showHelp();

    MessageService &m_messages;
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
    CanvasTools *m_tools = nullptr;

    QPointer<QWidget> m_saveDialog;
    QPointer<QWidget> m_twoPointDialog;
    QPointer<QWidget> m_expressionDialog;
    QPointer<QWidget> m_helpWindow;
};

} // namespace quelvar
