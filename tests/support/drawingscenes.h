#pragma once
// What the tests and the benchmarks draw with the real plotters: the panel's default coefficients over
// the widest x range, and the expression window's host on any surface.
#include "expression/expressionplot.h"
#include "functions/panel.h"
#include "functions/plotting.h"

namespace quelvar::test {

// The family with the coefficients the panel starts with, both range sliders at 200, in red.
inline PlotInput fullRangeInput(FunctionKind kind, int width)
{
    PlotInput in;
    in.kind = kind;
    const PanelSetup setup = panelSetup(kind);
    for (std::size_t i = 0; i < in.coefficients.size(); ++i)
        in.coefficients[i] = setup.texts[i].value_or(QString());
    in.rangeLeft = 200;
    in.rangeRight = 200;
    in.width = width;
    in.colour = RGB(255, 0, 0);
    return in;
}

// The expression window drawing on a surface, with nothing else of the main window.
class SurfaceHost : public ExpressionHost
{
public:
    explicit SurfaceHost(Surface &pic)
        : m_canvas(pic)
    {
    }
    Surface &plotSurface() override { return m_canvas; }
    Rgb curveColour() const override { return RGB(17, 33, 241); }
    void switchOffGridAndTicks() override { }
    void hidePointerReadout() override { }
    void revealLetter() override { }

private:
    Surface &m_canvas;
};

} // namespace quelvar::test
