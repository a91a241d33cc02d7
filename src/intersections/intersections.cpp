#include "intersections/intersections.h"

#include "common/exactterms.h"
#include "intersections/curve.h"
#include "intersections/numericsearch.h"
#include "properties/functionproperties.h"
#include "properties/propertytext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <numeric>

namespace quelvar {

using intersections::Curve;
using intersections::PolynomialForm;
using intersections::TrigonometricForm;

namespace {

    // A coordinate as the properties write it, and whether it is a rounded decimal.
    struct Piece
    {
        std::string text;
        bool rounded = false;
    };

    Piece pieceOf(const ExactNumber &x)
    {
        return { exactText(x), isApproximate(x) };
    }

    // A point before the texts of its list: the texts of exact coordinates, none for decimals found.
    struct Found
    {
        double x = 0;
        double y = 0;
        std::optional<Piece> exactX = std::nullopt;
        std::optional<Piece> exactY = std::nullopt;
        static Found exact(const ExactNumber &x, const ExactNumber &y)
        {
            return { x.value(), y.value(), pieceOf(x), pieceOf(y) };
        }
    };

    // s·π for a fraction s = numerator/denominator (denominator > 0, lowest terms) as exactText writes
    // it ("−19π/6", "π", "2π"), without building the exact number: a wave against a constant over a
    // wide frame has thousands of these.
    std::string piMultipleText(long numerator, long denominator)
    {
        const unsigned long magnitude
            = numerator < 0 ? 0UL - static_cast<unsigned long>(numerator) : static_cast<unsigned long>(numerator);
        std::string text = numerator < 0 ? "−" : "";
        if (magnitude != 1)
            text += std::to_string(magnitude);
        text += "π";
        if (denominator != 1) {
            text += '/';
            text += std::to_string(denominator);
        }
        return text;
    }

    // s·π + r as exactText writes it: the π term first unless only the rational one is positive
    // ("π/300 − 1/50", "1/50 − 11π/300"); rest is exactText of r.
    std::string piAndRationalText(long numerator, long denominator, const GiNaC::numeric &r, const std::string &rest)
    {
        if (numerator == 0)
            return rest;
        const std::string pi = piMultipleText(numerator, denominator);
        if (r.is_zero())
            return pi;
        const std::string minus = "−";
        const std::string restMagnitude = r.is_negative() ? rest.substr(minus.size()) : rest;
        if (numerator < 0 && r.is_positive())
            return rest + " − " + pi.substr(minus.size());
        return pi + (r.is_negative() ? " − " : " + ") + restMagnitude;
    }

    // x = s·π + r with s and r rational, where the exact form has only those terms.
    struct PiAndRational
    {
        GiNaC::numeric pi;
        GiNaC::numeric rational;
    };

    std::optional<PiAndRational> piAndRationalOf(const ExactNumber &x)
    {
        if (!x.isExact() || x.isInDecimalNotation())
            return std::nullopt;
        PiAndRational parts { 0, 0 };
        for (const ExactTerm &t : termsOfExpression(x.expression())) {
            if (t.radicand != 1 || t.piPower > 1)
                return std::nullopt;
            (t.piPower == 1 ? parts.pi : parts.rational) += t.coefficient;
        }
        return parts;
    }

    // A fraction whose parts fit in 20 bits, so that base + k·period with k below 2²⁰ fits in 64.
    std::optional<std::pair<long, long>> smallFraction(const GiNaC::numeric &r)
    {
        constexpr long limit = 1L << 20;
        if (!r.is_rational())
            return std::nullopt;
        const GiNaC::numeric n = r.numer(), d = r.denom();
        if (!(GiNaC::abs(n) < limit && d < limit))
            return std::nullopt;
        return std::pair { n.to_long(), d.to_long() };
    }

    // The part of the x axis the window shows of both curves.
    struct Span
    {
        double low = 0;
        double high = 0;
        bool empty() const { return !(low <= high); }
    };

    Span commonSpan(const Curve &f, const Curve &g, const ViewWindow &window)
    {
        return { std::max({ f.from(), g.from(), window.left }), std::min({ f.to(), g.to(), window.right }) };
    }

    bool isConstant(const std::optional<PolynomialForm> &p)
    {
        return p && p->a.isZero() && p->b.isZero();
    }

    ExactNumber valueAt(const PolynomialForm &p, const ExactNumber &x)
    {
        return (p.a * x + p.b) * x + p.c;
    }

    // The curves are the same function where both are drawn, by their definitions.
    bool sameDefinition(const Curve &f, const Curve &g)
    {
        // x⁰ is the constant 1 but for its hole: the two still coincide.
        if (f.polynomial() && g.polynomial())
            return f.polynomial()->a == g.polynomial()->a && f.polynomial()->b == g.polynomial()->b
                && f.polynomial()->c == g.polynomial()->c;
        if (f.kind() == FunctionKind::Unselected || f.kind() != g.kind())
            return false;
        const int used = f.kind() == FunctionKind::Quadratic ? 3 : f.trigonometric() ? 4 : 1;
        for (int i = 0; i < used; ++i) {
            const ExactNumber &a = f.exactCoefficients()[std::size_t(i)];
            const ExactNumber &b = g.exactCoefficients()[std::size_t(i)];
            if (!(a == b))
                return false;
        }
        return true;
    }

    // The zeros of a·x² + b·x + c with a, b not both 0, exactly where the properties find them so.
    std::vector<ExactNumber> polynomialZeros(const ExactNumber &a, const ExactNumber &b, const ExactNumber &c)
    {
        const FunctionProperties p = describeExact(FunctionKind::Quadratic, { a, b, c, 0 });
        std::vector<ExactNumber> zeros;
        for (const PointSeries &s : p.points) {
            if (s.role == PointRole::Zero)
                zeros.push_back(s.x);
        }
        if (zeros.empty() && !a.isZero()) {
            // A discriminant within rounding of 0 is a double zero at the vertex, as the properties say.
            const ExactNumber squareOfB = b * b;
            const ExactNumber fourAC = 4 * a * c;
            const int deltaSign = properties::signWithinRounding(
                squareOfB - fourAC, std::max(squareOfB.abs().value(), fourAC.abs().value()));
            if (deltaSign == 0)
                zeros.push_back(-b / (2 * a));
        }
        return zeros;
    }

    std::vector<Found> polynomialPoints(const PolynomialForm &f, const PolynomialForm &g)
    {
        std::vector<Found> points;
        for (const ExactNumber &x : polynomialZeros(f.a - g.a, f.b - g.b, f.c - g.c))
            points.push_back(Found::exact(x, valueAt(f, x)));
        return points;
    }

    // A·t(ψx + φ) + C = c: the zeros of the wave moved down by c, each family of them x₀ + k·T taken
    // for every k that puts it in the span.
    std::vector<Found> wavePoints(const TrigonometricForm &t, const ExactNumber &c, Span span)
    {
        const FunctionProperties p = describeExact(t.kind, { t.amplitude, t.factor, t.phase, t.offset - c });
        std::vector<Found> points;
        for (const PointSeries &s : p.points) {
            if (s.role != PointRole::Zero)
                continue;
            const double period = s.period ? s.period->value() : 0;
            if (!(period > 0) || !std::isfinite(period)) {
                points.push_back(Found::exact(s.x, c));
                continue;
            }
            const double first = std::ceil((span.low - s.x.value()) / period - 1e-9);
            const double last = std::floor((span.high - s.x.value()) / period + 1e-9);
            if (!std::isfinite(first) || !std::isfinite(last) || last - first > 1e6)
                continue;
            // π terms and a rational one, the usual case, in whole numbers: thousands of them over a wide
            // frame, whose exact sums and texts would cost some milliseconds each thousand.
            const Piece y = pieceOf(c);
            const auto base = piAndRationalOf(s.x);
            const auto periodParts = piAndRationalOf(*s.period);
            const auto basePi = base ? smallFraction(base->pi) : std::nullopt;
            const auto step
                = periodParts && periodParts->rational.is_zero() ? smallFraction(periodParts->pi) : std::nullopt;
            if (basePi && step && std::max(std::fabs(first), std::fabs(last)) < 1e6) {
                const auto [baseNumerator, baseDenominator] = *basePi;
                const auto [stepNumerator, stepDenominator] = *step;
                const std::string rest = exactText(ExactNumber(base->rational));
                const double restValue = base->rational.to_double();
                for (double k = first; k <= last; ++k) {
                    const long numerator
                        = baseNumerator * stepDenominator + static_cast<long>(k) * stepNumerator * baseDenominator;
                    const long denominator = baseDenominator * stepDenominator;
                    const long common = std::gcd(numerator, denominator);
                    const double x
                        = static_cast<double>(numerator) / static_cast<double>(denominator) * std::numbers::pi
                        + restValue;
                    points.push_back({ x, c.value(),
                        Piece { piAndRationalText(numerator / common, denominator / common, base->rational, rest) },
                        y });
                }
                continue;
            }
            // Zeros without an exact form (arcsin 0.3) are decimals: their sums need no exact arithmetic.
            const bool exact = s.x.isExact() && s.period->isExact();
            for (double k = first; k <= last; ++k) {
                if (exact)
                    points.push_back(
                        Found::exact(s.x + ExactNumber(GiNaC::numeric(static_cast<long>(k))) * *s.period, c));
                else
                    points.push_back({ s.x.value() + k * s.period->value(), c.value(), std::nullopt, y });
            }
        }
        return points;
    }

    // The simplest fraction p/q (q up to `denominators`) within `tolerance` of v, by continued fractions.
    std::optional<ExactNumber> simpleFraction(double v, long denominators, double tolerance)
    {
        if (!std::isfinite(v) || std::fabs(v) > 1e9)
            return std::nullopt;
        double rest = v;
        long p0 = 1, q0 = 0, p1 = static_cast<long>(std::floor(rest)), q1 = 1;
        for (int i = 0; i < 20; ++i) {
            if (std::fabs(v - static_cast<double>(p1) / static_cast<double>(q1)) <= tolerance)
                return ExactNumber::fraction(p1, q1);
            const double fractional = rest - std::floor(rest);
            if (fractional == 0)
                break;
            rest = 1 / fractional;
            const long a = static_cast<long>(std::floor(rest));
            const long p2 = a * p1 + p0, q2 = a * q1 + q0;
            if (q2 > denominators)
                break;
            p0 = p1, q0 = q1, p1 = p2, q1 = q2;
        }
        return std::nullopt;
    }

    // A crossing found numerically at a simple fraction where both curves have the same simple value
    // there is that point exactly: 2ˣ and x² meet at (2, 4), not at (2.000, 4.000).
    // None where the crossing closes in, within rounding, on a simple fraction where a curve has no
    // value: a hole (sin(x)/x at 0), which the difference passes through without a point to meet.
    std::optional<Found> numericPoint(const Curve &f, const Curve &g, double x)
    {
        const double y = (f.value(x) + g.value(x)) / 2;
        const double size = std::max(1.0, std::fabs(x));
        if (const auto exactX = simpleFraction(x, 100, 1e-7 * size)) {
            const double fy = f.value(exactX->value());
            const double gy = g.value(exactX->value());
            if (std::isnan(fy - gy) && std::fabs(x - exactX->value()) <= 1e-12 * size)
                return std::nullopt;
            const double height = std::max({ 1.0, std::fabs(fy), std::fabs(gy) });
            if (std::fabs(fy - gy) <= 1e-12 * height) {
                if (const auto exactY = simpleFraction((fy + gy) / 2, 1000, 1e-12 * height))
                    return Found::exact(*exactX, *exactY);
            }
        }
        return Found { x, y };
    }

    bool inside(const ViewWindow &w, double x, double y)
    {
        return x >= w.left && x <= w.right && y >= w.bottom && y <= w.top;
    }

    QString fromUtf8(const std::string &text)
    {
        return QString::fromStdString(text);
    }

    Piece pieceOf(const std::optional<Piece> &exact, double value)
    {
        return exact ? *exact : Piece { decimalText(value), decimalIsRounded(value) };
    }

    // The texts of the points, ascending by x. Rounded decimals that would read alike get more digits.
    std::vector<IntersectionPoint> withTexts(const std::vector<Found> &unsorted)
    {
        // Sorted by index: an exact number is costly to move.
        std::vector<std::size_t> order(unsorted.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(
            order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return unsorted[a].x < unsorted[b].x; });
        std::vector<std::reference_wrapper<const Found>> found;
        found.reserve(order.size());
        for (const std::size_t i : order)
            found.push_back(std::cref(unsorted[i]));
        std::vector<Piece> xs, ys;
        for (const Found &p : found) {
            xs.reserve(found.size());
            ys.reserve(found.size());
            xs.push_back(pieceOf(p.exactX, p.x));
            ys.push_back(pieceOf(p.exactY, p.y));
        }
        // Runs of neighbours whose decimals read alike (close crossings beside a touching point).
        for (std::size_t begin = 0; begin < found.size();) {
            std::size_t end = begin + 1;
            while (end < found.size() && xs[end].text == xs[begin].text)
                ++end;
            for (const bool isX : { true, false }) {
                if (end - begin < 2)
                    break;
                std::vector<double> values;
                for (std::size_t i = begin; i < end; ++i)
                    values.push_back(isX ? found[i].get().x : found[i].get().y);
                const std::vector<std::string> distinct = distinctDecimalTexts(values);
                for (std::size_t i = begin; i < end; ++i) {
                    if (!(isX ? found[i].get().exactX : found[i].get().exactY))
                        (isX ? xs : ys)[i].text = distinct[i - begin];
                }
            }
            begin = end;
        }
        std::vector<IntersectionPoint> points;
        points.reserve(found.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            IntersectionPoint point;
            point.x = found[i].get().x;
            point.y = found[i].get().y;
            point.approximate = xs[i].rounded || ys[i].rounded;
            point.coordinates = fromUtf8("(" + xs[i].text + ", " + ys[i].text + ")");
            point.text = point.approximate ? QStringLiteral("≈ ") + point.coordinates : point.coordinates;
            points.push_back(std::move(point));
        }
        return points;
    }

    Intersections pointsOutcome(std::vector<Found> found, const Curve &f, const Curve &g, const ViewWindow &window)
    {
        std::erase_if(found,
            [&](const Found &p) { return !(inside(window, p.x, p.y) && f.draws(p.x, p.y) && g.draws(p.x, p.y)); });
        if (found.empty())
            return {};
        return { Intersections::Outcome::Points, withTexts(found) };
    }

} // namespace

Intersections findIntersections(const SceneItem &a, const SceneItem &b, const ViewWindow &window)
{
    const std::optional<Curve> f = Curve::of(a);
    const std::optional<Curve> g = Curve::of(b);
    if (!f || !g)
        return {};
    const Span span = commonSpan(*f, *g, window);
    if (span.empty())
        return {};
    if (sameDefinition(*f, *g))
        return { Intersections::Outcome::Same, {} };
    if (f->polynomial() && g->polynomial())
        return pointsOutcome(polynomialPoints(*f->polynomial(), *g->polynomial()), *f, *g, window);
    if (f->trigonometric() && !f->trigonometric()->factor.isZero() && isConstant(g->polynomial()))
        return pointsOutcome(wavePoints(*f->trigonometric(), g->polynomial()->c, span), *f, *g, window);
    if (g->trigonometric() && !g->trigonometric()->factor.isZero() && isConstant(f->polynomial()))
        return pointsOutcome(wavePoints(*g->trigonometric(), f->polynomial()->c, span), *f, *g, window);

    // A little beyond the span, so that a crossing on its edge is bracketed from both sides.
    const double margin = 2 * std::min(f->step(), g->step());
    const intersections::NumericCrossings crossings
        = intersections::numericCrossings(*f, *g, span.low - margin, span.high + margin);
    if (crossings.coincide)
        return { Intersections::Outcome::Same, {} };
    std::vector<Found> found;
    for (const double x : crossings.xs) {
        if (const std::optional<Found> point = numericPoint(*f, *g, x))
            found.push_back(*point);
    }
    return pointsOutcome(std::move(found), *f, *g, window);
}

QString intersectionsText(const Intersections &found, const TextTranslator &translator)
{
    switch (found.outcome) {
    case Intersections::Outcome::None:
        return fromUtf8(translated(translator, "Intersections", QT_TRANSLATE_NOOP("Intersections", "无交点")));
    case Intersections::Outcome::Same:
        return fromUtf8(translated(translator, "Intersections", QT_TRANSLATE_NOOP("Intersections", "两条曲线重合")));
    case Intersections::Outcome::Points:
        break;
    }
    QStringList list;
    bool approximate = false;
    for (const IntersectionPoint &p : found.points) {
        list.push_back(p.coordinates);
        approximate = approximate || p.approximate;
    }
    // One 「≈」 in front of the list, as the properties write a list with a rounded decimal in it.
    return (approximate ? QStringLiteral("≈ ") : QString()) + list.join(QStringLiteral(", "));
}

} // namespace quelvar
