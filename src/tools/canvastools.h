#pragma once
#include "common/numbers.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;

namespace quelvar {

class CanvasWidget;
class LabelDialog;

// The mouse handlers of the canvas: the pointer read-out, freehand drawing, a dot per click, a segment
// per pair of double clicks, and the graph-label dialog on a right press. Every handler that draws reads
// the line width and colour afresh.
class CanvasTools : public QObject
{
    Q_OBJECT
public:
    // width is the line width cx, colour RGB(ysr, ysg, ysb), formula the text of the formula box.
    CanvasTools(CanvasWidget *canvas, QLabel *pointerReadout, std::function<int()> width, std::function<Rgb()> colour,
        std::function<QString()> formula, QObject *parent);
    ~CanvasTools() override;

    // The canvas's events; button is the sum of the buttons held (1 left, 2 right, 4 middle) for a
    // move and the button pressed for a press; x and y in canvas units.
    void canvasMouseMove(int button, int shift, double x, double y);
    void canvasClick();
    void canvasMouseDown(int button, int shift, double x, double y);
    void canvasDoubleClick();

    float lastX() const { return m_lastX; }
    float lastY() const { return m_lastY; }
    float anchorX() const { return m_anchorX; }
    float anchorY() const { return m_anchorY; }
    float dblCount() const { return m_dblCount; }
    // The open graph-label dialog, or null.
    LabelDialog *labelDialog() const;

private:
    CanvasWidget *m_canvas;
    QLabel *m_pointerReadout;
    std::function<int()> m_width;
    std::function<Rgb()> m_colour;
    std::function<QString()> m_formula;

    // Canvas units are single precision.
    float m_lastX = 0;
    float m_lastY = 0;
    float m_anchorX = 0;
    float m_anchorY = 0;
    float m_dblCount = 0;

    QPointer<LabelDialog> m_labelDialog;
};

// The read-out text of a pointer position: "x , y" with two decimals each.
QString pointerReadout(double x, double y);

} // namespace quelvar
