#include "expression/expressionplot.h"

#include "surface/surface.h"

#include <algorithm>
#include <cmath>
#include <optional>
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

    bool drawnValue(double y)
    {
        return y < yHigh && y >= yLow; // NaN, no value, fails both
    }

    // Neighbouring points further apart than this, in pixels at the render scale, get points between
    // them: no point of the curve then lies more than about half a pixel from one of the 2-pixel dots.
    constexpr double dotSpacingPixels = 1;
    // Halvings between two samples, at most: 63 points added, enough for y = sin(100x) at the largest
    // zoom, while a curve that cannot be followed stays cheap.
    constexpr int maxDotDepth = 6;

} // namespace

// The frame of the surface and its rendered pixels, in canvas units.
ExpressionRun::DotSpacing::DotSpacing(const Surface &canvas)
    : left(std::min(canvas.scaleLeft(), canvas.scaleRight()))
    , right(std::max(canvas.scaleLeft(), canvas.scaleRight()))
    , bottom(std::min(canvas.scaleTop(), canvas.scaleBottom()))
    , top(std::max(canvas.scaleTop(), canvas.scaleBottom()))
    , unitsX((right - left) / std::max(1, canvas.pixelSize().width() - 1) / canvas.renderScale())
    , unitsY((top - bottom) / std::max(1, canvas.pixelSize().height() - 1) / canvas.renderScale())
{
}

// Asked of every pair of neighbouring samples, most of them close: the distance first.
inline bool ExpressionRun::DotSpacing::tooFar(Dot a, Dot b) const
{
    if (!(std::fabs(b.x - a.x) > dotSpacingPixels * unitsX || std::fabs(b.y - a.y) > dotSpacingPixels * unitsY))
        return false;
    // Only where the stretch between them may show, a dot's width around the frame.
    const double marginX = 2 * unitsX;
    const double marginY = 2 * unitsY;
    return std::min(a.x, b.x) <= right + marginX && std::max(a.x, b.x) >= left - marginX
        && std::min(a.y, b.y) <= top + marginY && std::max(a.y, b.y) >= bottom - marginY;
}

// Depth first, so the points come from left to right. The added x are canvas units (single precision),
// so every added point lies on the curve where it is drawn; a point whose value is not drawn ends the
// halving on its sides.
void ExpressionRun::addDotsBetween(Dot a, Dot b, const DotSpacing &spacing, std::vector<QPointF> &out, int depth) const
{
    if (depth >= maxDotDepth || !spacing.tooFar(a, b))
        return;
    const double mx = Surface::toSingle(a.x + (b.x - a.x) / 2);
    if (!(a.x < mx && mx < b.x))
        return;
    const std::optional<double> my = m_expression.evaluate(mx);
    if (!my || !drawnValue(*my))
        return;
    const Dot m { mx, *my };
    addDotsBetween(a, m, spacing, out, depth + 1);
    out.emplace_back(m.x, m.y);
    addDotsBetween(m, b, spacing, out, depth + 1);
}

const int ExpressionRun::sampleCount = countSamples();

ExpressionSamples::ExpressionSamples(expr::Expression expression)
    : m_expression(std::move(expression))
    , m_values(static_cast<std::size_t>(ExpressionRun::sampleCount))
{
    std::vector<double> xs(m_values.size());
    ExpressionRun::Half half = ExpressionRun::Half::Left;
    double sampleX = leftStart;
    ExpressionRun::nextXs(half, sampleX, xs);
    m_expression.evaluate(xs, m_values);
}

ExpressionRun::ExpressionRun(expr::Expression expression, ExpressionHost &host, bool animate)
    : m_expression(std::move(expression))
    , m_host(host)
    , m_animate(animate)
    , m_clearCountAtStart(host.plotSurface().clearCount())
    , m_sampleX(leftStart)
{
    host.plotSurface().setDrawWidth(2);
}

ExpressionRun::ExpressionRun(std::shared_ptr<const ExpressionSamples> samples, ExpressionHost &host, bool animate)
    : m_expression(samples->expression())
    , m_samples(std::move(samples))
    , m_host(host)
    , m_animate(animate)
    , m_clearCountAtStart(host.plotSurface().clearCount())
    , m_sampleX(leftStart)
{
    host.plotSurface().setDrawWidth(2);
}

// x advances by a running sum, so the halves end just short of -0.005 and 8 and x = 0 is never used.
std::size_t ExpressionRun::nextXs(Half &half, double &sampleX, std::span<double> xs)
{
    std::size_t rightFrom = xs.size();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (half == Half::Left && sampleX > leftEnd) {
            half = Half::Right;
            sampleX = rightStart;
            rightFrom = i;
        }
        xs[i] = sampleX;
        sampleX += step;
    }
    return rightFrom;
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
    const std::size_t rightFrom = nextXs(m_half, m_sampleX, xs);
    // Every value of the piece first, then its points (see Expression::evaluate).
    std::vector<double> evaluated;
    std::span<const double> ys;
    if (m_samples) {
        ys = std::span<const double>(m_samples->values()).subspan(static_cast<std::size_t>(m_drawn), xs.size());
    } else {
        evaluated.resize(xs.size());
        m_expression.evaluate(xs, evaluated);
        ys = evaluated;
    }
    // The added points are found before any is drawn too.
    const DotSpacing spacing(canvas);
    std::vector<QPointF> dots;
    dots.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (!drawnValue(ys[i])) {
            m_lastDot.reset();
            continue;
        }
        const Dot dot { xs[i], ys[i] };
        if (m_lastDot && i != rightFrom && spacing.tooFar(*m_lastDot, dot))
            addDotsBetween(*m_lastDot, dot, spacing, dots);
        dots.emplace_back(dot.x, dot.y);
        m_lastDot = dot;
    }
    canvas.psetMany(dots, m_host.curveColour());
    m_drawn = due;
    canvas.setAutoRedraw(true);
}

void plotExpression(const expr::Expression &expression, ExpressionHost &host, bool animate)
{
    ExpressionRun(expression, host, animate).drawUpTo(1);
}

void plotExpression(std::shared_ptr<const ExpressionSamples> samples, ExpressionHost &host)
{
    ExpressionRun(std::move(samples), host, false).drawUpTo(1);
}

} // namespace quelvar
