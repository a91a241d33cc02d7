#pragma once
#include "common/numbers.h"
#include "expression/evaluator.h"
#include <QPointF>
#include <QString>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace quelvar {

class Surface;

// What the expression window needs of the main window.
class ExpressionHost
{
public:
    virtual ~ExpressionHost() = default;
    virtual Surface &plotSurface() = 0;
    // RGB(ysr, ysg, ysb) as the bars stand now.
    virtual Rgb curveColour() const = 0;
    // The hidden mode's changes to the main window's own controls.
    virtual void switchOffGridAndTicks() = 0;
    virtual void hidePointerReadout() = 0;
    virtual void revealLetter() = 0;
    // The text of each run, for those who show the last one (the table of values).
    virtual void expressionEntered(const QString &) { }
    // A run of the text is about to be drawn (it compiled); an animated one only on screen.
    virtual void expressionPlotted(const QString &, bool animate) { Q_UNUSED(animate); }
    // A run that compiled is about to draw (the colour may still change); a run drawn at once has been
    // drawn, within its step, so that what belongs with it goes into the same step.
    virtual void expressionAboutToPlot() { }
    virtual void expressionDrawn(const QString &) { }
};

// The values of a run at its samples, NaN where none is drawn. They do not depend on the frame: worked
// out once, they serve the run drawn again in any frame, where only the points between them are new.
class ExpressionSamples
{
public:
    explicit ExpressionSamples(expr::Expression expression);
    const expr::Expression &expression() const { return m_expression; }
    // sampleCount values, in the order of the samples.
    const std::vector<double> &values() const { return m_values; }

private:
    expr::Expression m_expression;
    std::vector<double> m_values;
};

// One run of a compiled expression: a point of width 2 for each sample x from -8 to 8 (x = 0 left out)
// whose value lies in -20 <= y < 20, drawn from left to right in as many pieces as the caller likes.
// Between two neighbouring samples drawn more than a pixel apart at the render scale, points of the
// curve are added until the dots join.
// Animated, the points go only to the screen, not into the persistent picture.
class ExpressionRun
{
public:
    ExpressionRun(expr::Expression expression, ExpressionHost &host, bool animate);
    // A run whose values are known already.
    ExpressionRun(std::shared_ptr<const ExpressionSamples> samples, ExpressionHost &host, bool animate);

    // The samples of a whole run.
    static const int sampleCount;

    // Draws every sample not drawn yet that lies within the first `share` (0 to 1) of the run.
    void drawUpTo(double share);
    bool finished() const { return m_drawn == sampleCount; }
    // The canvas was erased since the run began: the rest of the curve would land on a new picture.
    bool canvasCleared() const;

private:
    enum class Half { Left, Right };
    struct Dot
    {
        double x = 0;
        double y = 0;
    };
    struct DotSpacing
    {
        explicit DotSpacing(const Surface &canvas);
        // Far enough apart in the frame for points between them to show.
        bool tooFar(Dot a, Dot b) const;
        double left, right, bottom, top;
        double unitsX, unitsY; // canvas units per rendered pixel
    };
    // The points of the curve between two drawn neighbours a and b that close the gap between their dots.
    void addDotsBetween(Dot a, Dot b, const DotSpacing &spacing, std::vector<QPointF> &out, int depth = 0) const;
    // The x of the next xs.size() samples, from where half and sampleX stand; there are sampleCount of
    // them. Returns the place of the sample that starts the right half, xs.size() when none does.
    static std::size_t nextXs(Half &half, double &sampleX, std::span<double> xs);
    friend class ExpressionSamples;

    expr::Expression m_expression;
    std::shared_ptr<const ExpressionSamples> m_samples;
    ExpressionHost &m_host;
    bool m_animate = false;
    unsigned m_clearCountAtStart = 0;
    Half m_half = Half::Left;
    double m_sampleX = 0;
    int m_drawn = 0;
    // The last sample drawn, while its neighbour to the right is still to come.
    std::optional<Dot> m_lastDot;
};

// A whole run at once.
void plotExpression(const expr::Expression &expression, ExpressionHost &host, bool animate);
void plotExpression(std::shared_ptr<const ExpressionSamples> samples, ExpressionHost &host);

} // namespace quelvar
