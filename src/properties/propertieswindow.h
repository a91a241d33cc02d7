#pragma once
#include "common/numbers.h"
#include "functions/functionkind.h"
#include "properties/functionproperties.h"

#include <QDialog>

#include <array>
#include <functional>

class QPushButton;
class QTextEdit;

namespace quelvar {

class Surface;

// The current function as the main window holds it when the properties are asked for.
struct CurrentFunction
{
    FunctionKind kind = FunctionKind::Unselected;
    std::array<CoefficientReading, 4> coefficients; // ta to td, text and value as the plotters read them
    double xFrom = -10; // the plotted x range, −fw1 to fw2
    double xTo = 10;
    Rgb colour = 0; // the curve colour
    int lineWidth = 1; // the curve width in pixels
    bool axisNumbers = true; // whether the frame shows its tick labels
    bool piTicks = false; // whether those of the x axis are multiples of π
};

// The properties window: the properties of the current function in a read-only rich text, and a
// button that marks its key points on the canvas. Modeless; the main window calls refresh() on every
// change of family, coefficient or step while it is open.
class PropertiesWindow : public QDialog
{
    Q_OBJECT
public:
    PropertiesWindow(Surface &canvas, std::function<CurrentFunction()> current, QWidget *parent = nullptr);
    ~PropertiesWindow() override;

    void refresh();

private:
    void markKeyPoints();

    Surface &m_canvas;
    std::function<CurrentFunction()> m_current;

    QTextEdit *m_propertiesText = nullptr;
    QPushButton *m_markButton = nullptr;
};

} // namespace quelvar
