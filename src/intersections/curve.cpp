/*
 * Turns a scene item into the curve the intersection search works on. An expression that compiles
 * gets the expression window's fixed x range and y band. A family gets its coefficients as doubles
 * and as exact numbers, its x range from the range sliders, and a sample step, plus a polynomial
 * or trigonometric form where the exact coefficients give one. value, draws and poles then answer
 * the search from that stored state.
 */
#include "intersections/curve.h"

#include "intersections/numericsearch.h"

#include "functions/plotting.h"
#include "functions/textnumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvar::intersections {

namespace {

    // The expression window draws x from −8 to 8 and the values from −20 up to, not including, 20.
    constexpr double expressionFrom = -8;
    constexpr double expressionTo = 8;
    constexpr double expressionLowestY = -20;
    constexpr double expressionHighestY = 20;
    constexpr double expressionStep = 0.001;

    // A wave is sampled at least this often per period, so that two crossings within one sample step
    // still show as a dip of the difference between three samples.
    constexpr double samplesPerPeriod = 32;

    // Power samples at 0.05 and tangent at 0.01, the others at 0.1; Curve::of may lower this
    // further for a fast wave.
    double familyStep(FunctionKind kind)
    {
        switch (kind) {
        case FunctionKind::Power:
            return 0.05;
        case FunctionKind::Tangent:
            return 0.01;
        default:
            return 0.1;
        }
    }

    // Only a coefficient with a rational form equal to whole counts, so a typed 2.0000001 or √2
    // never matches.
    bool isWhole(const ExactNumber &x, int whole)
    {
        const auto r = x.rational();
        return r && *r == whole;
    }

} // namespace

std::optional<Curve> Curve::of(const SceneItem &item)
{
    Curve curve;
    if (const auto *expression = std::get_if<ExpressionItem>(&item)) {
        const QByteArray utf8 = expression->text.toUtf8();
        auto compiled = expr::Expression::compile(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        // A text that does not compile gives no curve, just as the expression window draws nothing
        // for it.
        if (!std::holds_alternative<expr::Expression>(compiled))
            return std::nullopt;
        curve.m_expression = std::get<expr::Expression>(std::move(compiled));
        curve.m_from = expressionFrom;
        curve.m_to = expressionTo;
        curve.m_lowestY = expressionLowestY;
        curve.m_highestY = expressionHighestY;
        curve.m_step = expressionStep;
        return curve;
    }
    const auto *input = std::get_if<PlotInput>(&item);
    if (!input || input->kind == FunctionKind::Unselected)
        return std::nullopt;
    const FunctionKind kind = input->kind;
    if ((kind == FunctionKind::Logarithm || kind == FunctionKind::Exponential) && !baseAccepted(input->coefficients[0]))
        return std::nullopt;
    curve.m_kind = kind;
    curve.m_coefficients = coefficientsOf(input->coefficients);
    const Coefficients &k = curve.m_coefficients;
    const std::array<double, 4> values { k.a, k.b, k.c, k.d };
    // Each exact coefficient is taken from its text, with the double already read passed
    // alongside.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QByteArray text = input->coefficients[i].toUtf8();
        curve.m_exact[i] = exactCoefficient(std::string_view(text.constData(), std::size_t(text.size())), values[i]);
    }
    // The logarithm starts at 0 whatever the left slider says; with sliders 5 and 5, any other
    // family runs over [−5, 5].
    curve.m_from = kind == FunctionKind::Logarithm ? 0.0 : -static_cast<double>(input->rangeLeft);
    curve.m_to = input->rangeRight;
    curve.m_step = familyStep(kind);
    const auto &e = curve.m_exact;
    switch (kind) {
    case FunctionKind::Quadratic:
        curve.m_polynomial = PolynomialForm { e[0], e[1], e[2] };
        break;
    case FunctionKind::Power:
        // x⁰, x¹ and x² are a constant without its point at 0, a line and a parabola.
        if (isWhole(e[0], 0)) {
            curve.m_polynomial = PolynomialForm { 0, 0, 1 };
            curve.m_holes.push_back(0);
        } else if (isWhole(e[0], 1)) {
            curve.m_polynomial = PolynomialForm { 0, 1, 0 };
        } else if (isWhole(e[0], 2)) {
            curve.m_polynomial = PolynomialForm { 1, 0, 0 };
        }
        break;
    case FunctionKind::Sine:
    case FunctionKind::Cosine:
    case FunctionKind::Tangent:
        // With a zero amplitude the wave is flat, the constant d, so it is solved as a polynomial
        // instead.
        if (e[0].isZero()) {
            curve.m_polynomial = PolynomialForm { 0, 0, e[3] };
        } else {
            curve.m_trigonometric = TrigonometricForm { kind, e[0], e[1], e[2], e[3] };
            // With b = 10 the period is about 0.628, and 0.628 / 32 ≈ 0.0196 replaces a sine's
            // step of 0.1. With b = 0 the period is infinite and the step stays as it was.
            const double period = 2 * std::numbers::pi / std::fabs(k.b);
            if (std::isfinite(period))
                curve.m_step = std::min(curve.m_step, period / samplesPerPeriod);
        }
        break;
    default:
        break;
    }
    return curve;
}

double Curve::value(double x) const
{
    if (m_expression)
        return m_expression->evaluate(x).value_or(std::numeric_limits<double>::quiet_NaN());
    // x·x is x² rounded once, as the power is: without the call, the search samples twice as fast.
    const double y = m_kind == FunctionKind::Quadratic
        ? (m_coefficients.a * (x * x) + m_coefficients.b * x) + m_coefficients.c
        : functionValue(m_kind, m_coefficients, x);
    // Infinities become NaN as well, so callers test only one kind of missing value.
    return std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN();
}

bool Curve::draws(double x, double y) const
{
    // A NaN y fails every comparison here and is refused; a family's y band is unbounded, so for
    // it only x limits the test.
    if (!(x >= m_from && x <= m_to && y >= m_lowestY && y < m_highestY))
        return false;
    // A crossing found numerically lands within rounding of a hole, never on it.
    return std::none_of(m_holes.begin(), m_holes.end(),
        [x](double hole) { return std::fabs(x - hole) <= 1e-9 * (1 + std::fabs(hole)); });
}

std::vector<double> Curve::poles(double low, double high) const
{
    std::vector<double> found;
    const Coefficients &k = m_coefficients;
    if (m_kind == FunctionKind::Power && k.a < 0 && low <= 0 && 0 <= high)
        found.push_back(0);
    if (m_kind == FunctionKind::Tangent && k.a != 0 && k.b != 0) {
        // ψx + φ = π/2 + nπ
        const double period = std::numbers::pi / std::fabs(k.b);
        // first is the pole for n = 0, and n0 and n1 are the first and last n inside [low, high].
        // With b = 1, c = 0 and [−4, 4], first ≈ 1.571, n0 = ceil(−1.77) = −1 and n1 = floor(0.77)
        // = 0, giving ±1.571. n rises, so the list ascends even for a negative b.
        const double first = (std::numbers::pi / 2 - k.c) / k.b;
        const double n0 = std::ceil((low - first) / period);
        const double n1 = std::floor((high - first) / period);
        // A non-finite n, or more poles than maxSamples allows, gives no tangent poles at all.
        if (std::isfinite(n0) && std::isfinite(n1) && n1 - n0 < maxSamples) {
            for (double n = n0; n <= n1; ++n)
                found.push_back(first + n * period);
        }
    }
    return found;
}

} // namespace quelvar::intersections
