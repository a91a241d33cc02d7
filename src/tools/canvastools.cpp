/*
 * Turns the canvas widget's mouse signals into drawing on its Surface. A move updates the read-out
 * and, with only the left button held, draws a segment from the previous pointer position. A click
 * sets a dot there, and every second double click joins the previous double-click point to the
 * pointer. A right press places the print position and shows one label dialog, created when
 * needed. Positions are kept as narrowed floats set only by moves, so the other handlers use
 * wherever the last move left the pointer.
 */
#include "tools/canvastools.h"

#include "surface/canvaswidget.h"
#include "surface/surface.h"
#include "tools/labeldialog.h"
#include "widgets/menushortcuts.h"

#include <QLabel>

namespace quelvar {

namespace {

    // A move passes the sum of the buttons held, so left together with another button (3 or 5)
    // does not draw.
    constexpr int leftButton = 1;
    constexpr int rightButton = 2;

    // Narrows through Surface::toSingle(), so values beyond the float range become infinities
    // rather than being cast directly.
    float single(double v)
    {
        return static_cast<float>(Surface::toSingle(v));
    }

} // namespace

QString pointerReadout(double x, double y)
{
    return QString::fromStdString(Format(x, "##0.00")) + QStringLiteral(" , ")
        + QString::fromStdString(Format(y, "##0.00"));
}

CanvasTools::CanvasTools(CanvasWidget *canvas, QLabel *pointerReadout, std::function<int()> width, std::function<Rgb()> colour,
    std::function<QString()> formula, QObject *parent)
    : QObject(parent)
    , m_canvas(canvas)
    , m_pointerReadout(pointerReadout)
    , m_width(std::move(width))
    , m_colour(std::move(colour))
    , m_formula(std::move(formula))
{
    connect(m_canvas, &CanvasWidget::mouseMoved, this, &CanvasTools::canvasMouseMove);
    connect(m_canvas, &CanvasWidget::clicked, this, &CanvasTools::canvasClick);
    connect(m_canvas, &CanvasWidget::mousePressed, this, &CanvasTools::canvasMouseDown);
    connect(m_canvas, &CanvasWidget::doubleClicked, this, &CanvasTools::canvasDoubleClick);
}

LabelDialog *CanvasTools::labelDialog() const
{
    return m_labelDialog.data();
}

CanvasTools::~CanvasTools() = default;

void CanvasTools::canvasMouseMove(int button, int /*shift*/, double x, double y)
{
    m_pointerReadout->setText(pointerReadout(x, y));
    Surface &surface = m_canvas->surface();
    // Read on every move, so a width changed in mid-stroke applies from the next segment on.
    surface.setDrawWidth(m_width());
    if (button == leftButton)
        surface.line(m_lastX, m_lastY, x, y, m_colour());
    // Updated even when no button is held, so a stroke starts from the last position seen before
    // the press.
    m_lastX = single(x);
    m_lastY = single(y);
}

void CanvasTools::canvasClick()
{
    Surface &surface = m_canvas->surface();
    surface.setDrawWidth(m_width());
    // A click carries no position of its own: the dot goes where the last move left the pointer.
    surface.pset(m_lastX, m_lastY, m_colour());
}

void CanvasTools::canvasMouseDown(int button, int /*shift*/, double x, double y)
{
    if (button != rightButton)
        return;
    Surface &surface = m_canvas->surface();
    // The label dialog prints at this position when its OK is pressed.
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    // The dialog deletes itself on close, and the QPointer then reads null, so the next right
    // press builds a new one.
    if (!m_labelDialog) {
        // Owned by the canvas's window, so the dialog never outlives the surface it prints on.
        m_labelDialog = new LabelDialog(surface, m_formula, m_canvas->window());
        keepTextBoxKeys(m_labelDialog);
    }
    m_labelDialog->show();
    m_labelDialog->raise();
    m_labelDialog->activateWindow();
}

void CanvasTools::canvasDoubleClick()
{
    Surface &surface = m_canvas->surface();
    surface.setDrawWidth(m_width());
    // Trace: a double click at A sets count 1 and anchor A. One at B draws A–B, resets the count
    // and sets anchor B. The next at C starts a new pair, so the segments are separate rather than
    // chained.
    m_dblCount += 1;
    if (m_dblCount == 2) {
        surface.line(m_anchorX, m_anchorY, m_lastX, m_lastY, m_colour());
        m_dblCount = 0;
    }
    m_anchorX = m_lastX;
    m_anchorY = m_lastY;
}

} // namespace quelvar

#include "moc_canvastools.cpp"
