#include "expression/expressionplot.h"

#include "surface/surface.h"

#include <algorithm>
#include <vector>

namespace quelvar {

namespace {

    constexpr double yLow = -20; // drawn
    constexpr double yHigh = 20; // not drawn
    constexpr double step = 0.001;
    constexpr double leftStart = -8;
    constexpr double leftEnd = -0.005;
    constexpr double rightStart = 0.005;
    constexpr double rightEnd = 8;

    constexpr int countSamples()
    {
        int samples = 0;
        for (double x = leftStart; x <= leftEnd; x += step)
            ++samples;
        for (double x = rightStart; x <= rightEnd; x += step)
            ++samples;
        return samples;
    }

} // namespace

const int ExpressionRun::sampleCount = countSamples();

ExpressionRun::ExpressionRun(expr::Expression expression, ExpressionHost &host, bool animate)
    : m_expression(std::move(expression))
    , m_host(host)
    , m_animate(animate)
    , m_clearCountAtStart(host.plotSurface().clearCount())
    , m_sampleX(leftStart)
{
    host.plotSurface().setDrawWidth(2);
}

// x advances by a running sum, so the halves end just short of -0.005 and 8 and x = 0 is never used.
double ExpressionRun::nextX()
{
    if (m_half == Half::Left && m_sampleX > leftEnd) {
        m_half = Half::Right;
        m_sampleX = rightStart;
    }
    const double x = m_sampleX;
    m_sampleX += step;
    return x;
}

bool ExpressionRun::canvasCleared() const
{
    return m_host.plotSurface().clearCount() != m_clearCountAtStart;
}

void ExpressionRun::drawUpTo(double share)
{
    const int due = static_cast<int>(std::clamp(share, 0.0, 1.0) * sampleCount);
    if (m_drawn >= due)
        return;
    Surface &canvas = m_host.plotSurface();
    // A run drawn at once is one step; an animated one draws only on screen and is no step.
    const DrawingStep drawingStep(canvas);
    // Set for each piece: between pieces the main window may draw with its own width, and its drawing
    // must go into the persistent picture as usual.
    canvas.setDrawWidth(2);
    canvas.setAutoRedraw(!m_animate);
    std::vector<double> xs(static_cast<std::size_t>(due - m_drawn));
    for (double &x : xs)
        x = nextX();
    // Every value of the piece first, then its points (see Expression::evaluate).
    std::vector<double> ys(xs.size());
    m_expression.evaluate(xs, ys);
    std::vector<QPointF> points;
    points.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (ys[i] < yHigh && ys[i] >= yLow) // NaN, no value, fails both
            points.emplace_back(xs[i], ys[i]);
    }
    canvas.psetMany(points, m_host.curveColour());
    m_drawn = due;
    canvas.setAutoRedraw(true);
}

void plotExpression(const expr::Expression &expression, ExpressionHost &host, bool animate)
{
    ExpressionRun(expression, host, animate).drawUpTo(1);
}

} // namespace quelvar
