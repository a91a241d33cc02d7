#pragma once
#include "common/messageservice.h"
#include "common/numbers.h"
#include "expression/form5.h"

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

    CanvasWidget *canvas() const { return m_pic; }
    // The open windows of the menus and buttons, or null.
    QWidget *saveDialog() const { return m_form2; }
    QWidget *twoPointDialog() const { return m_form3; }
    QWidget *expressionDialog() const { return m_form5; }
    QWidget *helpWindow() const { return m_form6; }
    Surface &surface() const;

    // Procedures the handlers share.
    void DrawFrame();
    void PlotCurrent();
    void ShowFormula();
    void UpdateColorSwatch();
    Rgb curveColour() const override;
    void restoreDefaults();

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

    QComboBox *m_cb = nullptr;
    QPlainTextEdit *m_shs = nullptr;
    std::array<QCheckBox *, 4> m_checks {};
    std::array<QLineEdit *, 4> m_boxes {};
    QLineEdit *m_tj = nullptr;
    QCheckBox *m_gj = nullptr;
    QPushButton *m_jian = nullptr;
    QPushButton *m_jia = nullptr;

    QPlainTextEdit *m_tjsjg = nullptr;
    QLineEdit *m_tjs = nullptr;
    QPushButton *m_js = nullptr;

    QScrollBar *m_sf = nullptr;
    QScrollBar *m_fw1 = nullptr;
    QScrollBar *m_fw2 = nullptr;
    QScrollBar *m_cx = nullptr;
    QScrollBar *m_ysr = nullptr;
    QScrollBar *m_ysg = nullptr;
    QScrollBar *m_ysb = nullptr;
    QLabel *m_lsf = nullptr;
    QLabel *m_lfw1 = nullptr;
    QLabel *m_lfw2 = nullptr;
    QLabel *m_lcx = nullptr;
    QLabel *m_lysr = nullptr;
    QLabel *m_lysg = nullptr;
    QLabel *m_lysb = nullptr;
    QWidget *m_ys = nullptr;
    QCheckBox *m_chw = nullptr;
    QCheckBox *m_chk = nullptr;

    QPushButton *m_ht = nullptr;
    QPushButton *m_qp = nullptr;
    QPushButton *m_dd = nullptr;
    QPushButton *m_bc = nullptr;

    CanvasWidget *m_pic = nullptr;
    QLabel *m_lshowxy = nullptr;
    QPlainTextEdit *m_letter = nullptr;
    CanvasTools *m_tools = nullptr;

    QPointer<QWidget> m_form2;
    QPointer<QWidget> m_form3;
    QPointer<QWidget> m_form5;
    QPointer<QWidget> m_form6;
};

} // namespace quelvar
