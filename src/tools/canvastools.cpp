#include "tools/canvastools.h"

#include "surface/canvaswidget.h"
#include "surface/surface.h"
#include "tools/form4.h"

#include <QLabel>

namespace quelvar {

namespace {

    constexpr int leftButton = 1;
    constexpr int rightButton = 2;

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

CanvasTools::CanvasTools(CanvasWidget *pic, QLabel *lshowxy, std::function<int()> width, std::function<Rgb()> colour,
    std::function<QString()> formula, QObject *parent)
    : QObject(parent)
    , m_pic(pic)
    , m_lshowxy(lshowxy)
    , m_width(std::move(width))
    , m_colour(std::move(colour))
    , m_formula(std::move(formula))
{
    connect(m_pic, &CanvasWidget::mouseMoved, this, &CanvasTools::picMouseMove);
    connect(m_pic, &CanvasWidget::clicked, this, &CanvasTools::picClick);
    connect(m_pic, &CanvasWidget::mousePressed, this, &CanvasTools::picMouseDown);
    connect(m_pic, &CanvasWidget::doubleClicked, this, &CanvasTools::picDblClick);
}

Form4 *CanvasTools::labelDialog() const
{
    return m_form4.data();
}

CanvasTools::~CanvasTools() = default;

void CanvasTools::picMouseMove(int button, int /*shift*/, double x, double y)
{
    m_lshowxy->setText(pointerReadout(x, y));
    Surface &surface = m_pic->surface();
    surface.setDrawWidth(m_width());
    if (button == leftButton)
        surface.line(m_lastX, m_lastY, x, y, m_colour());
    m_lastX = single(x);
    m_lastY = single(y);
}

void CanvasTools::picClick()
{
    Surface &surface = m_pic->surface();
    surface.setDrawWidth(m_width());
    // A click carries no position of its own: the dot goes where the last move left the pointer.
    surface.pset(m_lastX, m_lastY, m_colour());
}

void CanvasTools::picMouseDown(int button, int /*shift*/, double x, double y)
{
    if (button != rightButton)
        return;
    Surface &surface = m_pic->surface();
    surface.setCurrentX(x);
    surface.setCurrentY(y);
    if (!m_form4) {
        // Owned by the canvas's window, so the dialog never outlives the surface it prints on.
        m_form4 = new Form4(surface, m_formula, m_pic->window());
    }
    m_form4->show();
    m_form4->raise();
    m_form4->activateWindow();
}

void CanvasTools::picDblClick()
{
    Surface &surface = m_pic->surface();
    surface.setDrawWidth(m_width());
    m_dblCount += 1;
    if (m_dblCount == 2) {
        surface.line(m_anchorX, m_anchorY, m_lastX, m_lastY, m_colour());
        m_dblCount = 0;
    }
    m_anchorX = m_lastX;
    m_anchorY = m_lastY;
}

} // namespace quelvar
