#pragma once
// A curve of the scene as the search for intersections sees it: the function it draws, where it is
// drawn, and its exact form where the equation with another curve can be solved exactly.

#include "common/exactnumber.h"
#include "expression/evaluator.h"
#include "functions/formulas.h"
#include "functions/functionkind.h"
#include "scene/scene.h"

#include <optional>
#include <vector>

namespace quelvar::intersections {

// y = a·x² + b·x + c, exactly as typed (a line has a = 0, a constant a = b = 0).
struct PolynomialForm
{
    ExactNumber a;
    ExactNumber b;
    ExactNumber c;
};

// y = A·t(ψx + φ) + C of the sine, cosine and tangent families, exactly as typed.
struct TrigonometricForm
{
    FunctionKind kind = FunctionKind::Sine;
    ExactNumber amplitude;
    ExactNumber factor;
    ExactNumber phase;
    ExactNumber offset;
};

class Curve
{
public:
    // No curve for the items that are not curves, an unselected family, a base the plotter refuses
    // or an expression that does not compile: none of them draws anything.
    static std::optional<Curve> of(const SceneItem &item);

    // The value the curve has at x, NaN where the function has none.
    double value(double x) const;
    // Whether (x, y) is a point the curve draws: x within its range and not a hole, y where it draws.
    bool draws(double x, double y) const;

    // The x interval the curve is drawn over (the log from 0 on).
    double from() const { return m_from; }
    double to() const { return m_to; }
    // The largest sample step that follows the curve: its own step, finer for a fast wave.
    double step() const { return m_step; }
    // The x within [low, high] where the curve runs off to infinity between branches (the tangent's
    // asymptotes, 0 of a negative power), ascending.
    std::vector<double> poles(double low, double high) const;
    // Points of the line that the curve leaves out (x⁰ at 0).
    const std::vector<double> &holes() const { return m_holes; }

    const std::optional<PolynomialForm> &polynomial() const { return m_polynomial; }
    const std::optional<TrigonometricForm> &trigonometric() const { return m_trigonometric; }
    // The family and its coefficient texts as typed; no family for an expression.
    FunctionKind kind() const { return m_kind; }
    const std::array<ExactNumber, 4> &exactCoefficients() const { return m_exact; }

private:
    FunctionKind m_kind = FunctionKind::Unselected;
    Coefficients m_coefficients;
    std::array<ExactNumber, 4> m_exact;
    std::optional<expr::Expression> m_expression;
    double m_from = 0;
    double m_to = 0;
    double m_step = 0.1;
    double m_lowestY = -std::numeric_limits<double>::infinity();
    double m_highestY = std::numeric_limits<double>::infinity(); // not drawn at this height or above
    std::vector<double> m_holes;
    std::optional<PolynomialForm> m_polynomial;
    std::optional<TrigonometricForm> m_trigonometric;
};

} // namespace quelvar::intersections
