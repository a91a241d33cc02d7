#include "intersections/numericsearch.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace quelvar::intersections {

namespace {

    constexpr double eps = std::numeric_limits<double>::epsilon();
    // A difference this small relative to the values is rounding: the curves touch there. Some
    // thousands of units in the last place, far below any difference a typed coefficient makes.
    constexpr double touchingRounding = 1e-12;
    // The curves agree at every sample within this share of their size: they are one curve.
    constexpr double sameRounding = 1e-9;
    // A stretch of samples where they agree, at least this share of the interval, makes them coincide
    // there (abs(x) and x): no list of points could show that.
    constexpr double coincidingShare = 0.1;

    struct Sample
    {
        double x = 0;
        double f = 0;
        double g = 0;
        double d = 0; // f − g; NaN where either has no value
        bool finite() const { return std::isfinite(d); }
    };

    double scaleOf(const Sample &s)
    {
        return std::max({ 1.0, std::fabs(s.f), std::fabs(s.g) });
    }

    // The doubles in the order of their values, as integers, so that bisecting them halves the count of
    // doubles between and reaches two neighbours in at most 64 steps, even toward 0.
    std::int64_t orderedBits(double x)
    {
        const auto bits = std::bit_cast<std::int64_t>(x);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    }

    double fromOrderedBits(std::int64_t k)
    {
        return std::bit_cast<double>(k < 0 ? std::numeric_limits<std::int64_t>::min() - k : k);
    }

    class Search
    {
    public:
        Search(const Curve &f, const Curve &g, double low, double high)
            : m_f(f)
            , m_g(g)
            , m_low(low)
            , m_high(high)
        {
        }

        NumericCrossings run();

    private:
        Sample sampleAt(double x) const
        {
            const double fy = m_f.value(x);
            const double gy = m_g.value(x);
            return { x, fy, gy, fy - gy };
        }
        double difference(double x) const { return m_f.value(x) - m_g.value(x); }

        void feed(const Sample &s);
        void accept(const Sample &s);
        void feedBreak() { m_previous.reset(), m_beforePrevious.reset(); }
        // The last point with a value between a sample with one and a sample without.
        Sample domainEnd(const Sample &with, const Sample &without) const;
        void bracket(const Sample &a, const Sample &b);
        void dip(const Sample &a, const Sample &m, const Sample &b);
        std::optional<double> brentRoot(double a, double da, double b, double db) const
        {
            return brentRoot(a, da, b, db, [this](double x) { return difference(x); });
        }
        template <typename F>
        std::optional<double> brentRoot(double a, double da, double b, double db, const F &f) const;
        double touchingPoint(double x) const;
        void keepCoincidence(const Sample &s);

        const Curve &m_f;
        const Curve &m_g;
        double m_low;
        double m_high;
        std::optional<Sample> m_previous;
        std::optional<Sample> m_beforePrevious;
        std::optional<Sample> m_lastFed; // whether or not a break came since
        std::optional<double> m_stretchEnd; // the last x with a value before a gap
        std::vector<std::pair<double, double>> m_holes; // the last x before and the first after each
        std::vector<double> m_found;
        bool m_allAgree = true;
        bool m_anyValue = false;
        std::optional<double> m_agreeingFrom;
        int m_agreeingCount = 0;
        bool m_coincide = false;
    };

    Sample Search::domainEnd(const Sample &with, const Sample &without) const
    {
        std::int64_t in = orderedBits(with.x);
        std::int64_t out = orderedBits(without.x);
        Sample last = with;
        while (in - out > 1 || out - in > 1) {
            const std::int64_t mid = in + (out - in) / 2;
            const Sample s = sampleAt(fromOrderedBits(mid));
            if (s.finite()) {
                in = mid;
                last = s;
            } else {
                out = mid;
            }
        }
        return last;
    }

    void Search::keepCoincidence(const Sample &s)
    {
        if (std::isfinite(s.f) != std::isfinite(s.g))
            m_allAgree = false;
        if (!s.finite()) {
            m_agreeingFrom.reset();
            return;
        }
        m_anyValue = true;
        const double size = std::fabs(s.d) / scaleOf(s);
        if (size > sameRounding)
            m_allAgree = false;
        if (size > touchingRounding) {
            m_agreeingFrom.reset();
            return;
        }
        if (!m_agreeingFrom) {
            m_agreeingFrom = s.x;
            m_agreeingCount = 0;
        }
        ++m_agreeingCount;
        if (m_agreeingCount >= 3 && s.x - *m_agreeingFrom >= coincidingShare * (m_high - m_low))
            m_coincide = true;
    }

    void Search::feed(const Sample &s)
    {
        if (m_lastFed && m_lastFed->finite() != s.finite()) {
            // Where the domain ends between two samples, the last point with a value is a sample too:
            // a crossing between it and the sample beside it is bracketed, one at it is found.
            const Sample end = s.finite() ? domainEnd(s, *m_lastFed) : domainEnd(*m_lastFed, s);
            // A gap too narrow to see is a hole (sin(x)/x at 0): the curve has no point there to meet.
            if (s.finite() && m_stretchEnd && end.x - *m_stretchEnd <= 1e-9 * (1 + std::fabs(end.x)))
                m_holes.push_back({ *m_stretchEnd, end.x });
            m_stretchEnd.reset();
            if (!s.finite())
                m_stretchEnd = end.x;
            if (end.x != (s.finite() ? s.x : m_lastFed->x))
                accept(end);
        }
        accept(s);
    }

    void Search::accept(const Sample &s)
    {
        m_lastFed = s;
        keepCoincidence(s);
        if (!s.finite()) {
            feedBreak();
            return;
        }
        if (s.d == 0)
            m_found.push_back(s.x);
        if (m_previous) {
            bracket(*m_previous, s);
            if (m_beforePrevious)
                dip(*m_beforePrevious, *m_previous, s);
        }
        m_beforePrevious = m_previous;
        m_previous = s;
    }

    void Search::bracket(const Sample &a, const Sample &b)
    {
        if (!((a.d < 0 && b.d > 0) || (a.d > 0 && b.d < 0)))
            return;
        const std::optional<double> root = brentRoot(a.x, a.d, b.x, b.d);
        if (!root)
            return;
        // Through a pole or a jump the difference does not shrink as the bracket closes.
        const Sample at = sampleAt(*root);
        if (!at.finite()
            || !(std::fabs(at.d) <= touchingRounding * scaleOf(at)
                || std::fabs(at.d) < 0.5 * std::min(std::fabs(a.d), std::fabs(b.d))))
            return;
        m_found.push_back(*root);
    }

    // Brent's method to the last bit: the bracket ends as two neighbouring doubles, or at a zero.
    template <typename F>
    std::optional<double> Search::brentRoot(double a, double fa, double b, double fb, const F &f) const
    {
        double c = a, fc = fa, d = b - a, e = d;
        for (int i = 0; i < 200; ++i) {
            if ((fb > 0) == (fc > 0)) {
                c = a;
                fc = fa;
                d = e = b - a;
            }
            if (std::fabs(fc) < std::fabs(fb)) {
                a = b;
                b = c;
                c = a;
                fa = fb;
                fb = fc;
                fc = fa;
            }
            const double tol = 2 * eps * std::fabs(b) + std::numeric_limits<double>::min();
            const double m = 0.5 * (c - b);
            if (std::fabs(m) <= tol || fb == 0)
                return std::fabs(fc) < std::fabs(fb) ? c : b;
            if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
                double p, q;
                const double s = fb / fa;
                if (a == c) {
                    p = 2 * m * s;
                    q = 1 - s;
                } else {
                    const double qa = fa / fc;
                    const double r = fb / fc;
                    p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                    q = (qa - 1) * (r - 1) * (s - 1);
                }
                if (p > 0)
                    q = -q;
                else
                    p = -p;
                if (2 * p < std::min(3 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
                    e = d;
                    d = p / q;
                } else {
                    d = m;
                    e = m;
                }
            } else {
                d = m;
                e = m;
            }
            a = b;
            fa = fb;
            b += std::fabs(d) > tol ? d : (m > 0 ? tol : -tol);
            fb = f(b);
            if (!std::isfinite(fb))
                return std::nullopt;
        }
        return b;
    }

    // Three samples where |f − g| is least in the middle, all on one side: where the parabola through
    // them reaches at least halfway to 0, the least difference between the outer two is searched for
    // (golden section to the last bits), and it is either below 0 (two crossings), or 0 within
    // rounding (the curves touch), or above (they pass).
    void Search::dip(const Sample &a, const Sample &m, const Sample &b)
    {
        const double side = m.d > 0 ? 1 : -1;
        const double u = side * a.d, v = side * m.d, w = side * b.d;
        if (!(u > 0 && v > 0 && w > 0 && v <= u && v < w))
            return;
        const double left = (v - u) / (m.x - a.x);
        const double right = (w - v) / (b.x - m.x);
        const double curvature = (right - left) / (b.x - a.x);
        const double slopeAtM = left + curvature * (m.x - a.x);
        if (curvature > 0 && v - slopeAtM * slopeAtM / (4 * curvature) > 0.5 * v)
            return;
        const auto h = [&](double x) { return side * difference(x); };
        constexpr double golden = 0.3819660112501051; // (3 − √5) / 2
        double lo = a.x, hi = b.x;
        double x1 = lo + golden * (hi - lo), x2 = hi - golden * (hi - lo);
        double h1 = h(x1), h2 = h(x2);
        for (int i = 0; i < 200 && hi - lo > 4 * eps * std::max(std::fabs(lo), std::fabs(hi)); ++i) {
            if (!std::isfinite(h1) || !std::isfinite(h2))
                return;
            if (h1 < 0 || h2 < 0)
                break;
            if (h1 <= h2) {
                hi = x2;
                x2 = x1;
                h2 = h1;
                x1 = lo + golden * (hi - lo);
                h1 = h(x1);
            } else {
                lo = x1;
                x1 = x2;
                h1 = h2;
                x2 = hi - golden * (hi - lo);
                h2 = h(x2);
            }
        }
        const double xm = h1 <= h2 ? x1 : x2;
        const Sample least = sampleAt(xm);
        if (!least.finite())
            return;
        if (side * least.d < 0) {
            bracket(a, least);
            bracket(least, b);
        } else if (std::fabs(least.d) <= touchingRounding * scaleOf(least)) {
            m_found.push_back(touchingPoint(xm));
        }
    }

    // The least difference, flat within rounding over some 10⁻⁸ around a touching point, only places it
    // that closely; the slope of the difference, which changes sign there, places it within about 10⁻¹¹:
    // by central differences over a step of ∛ε, where their rounding and their truncation balance.
    double Search::touchingPoint(double x) const
    {
        const double size = std::max(1.0, std::fabs(x));
        const double step = 6e-6 * size;
        const auto slope = [&](double at) { return difference(at + step) - difference(at - step); };
        const double reach = 1e-6 * size;
        const double left = x - reach, right = x + reach;
        const double slopeLeft = slope(left), slopeRight = slope(right);
        if (!(slopeLeft < 0 && slopeRight > 0) && !(slopeLeft > 0 && slopeRight < 0))
            return x;
        const std::optional<double> refined = brentRoot(left, slopeLeft, right, slopeRight, slope);
        if (!refined)
            return x;
        const Sample at = sampleAt(*refined);
        return at.finite() && std::fabs(at.d) <= touchingRounding * scaleOf(at) ? *refined : x;
    }

    NumericCrossings Search::run()
    {
        std::vector<double> poles = m_f.poles(m_low, m_high);
        const std::vector<double> more = m_g.poles(m_low, m_high);
        poles.insert(poles.end(), more.begin(), more.end());
        std::sort(poles.begin(), poles.end());
        const double step = std::min(m_f.step(), m_g.step());
        const double count = std::min(maxSamples, std::max(2.0, std::ceil((m_high - m_low) / step)));
        const auto n = static_cast<std::int64_t>(count);
        std::size_t pole = 0;
        for (std::int64_t i = 0; i <= n; ++i) {
            const double x = i == n ? m_high : m_low + (m_high - m_low) * (static_cast<double>(i) / count);
            // Samples just either side of a pole, with no bracket across it; the branches are followed
            // right up to it, where the tangent is far beyond any frame.
            while (pole < poles.size() && poles[pole] <= x) {
                const double gap = 1e-9 * (1 + std::fabs(poles[pole]));
                if (!m_lastFed || m_lastFed->x < poles[pole] - gap)
                    feed(sampleAt(poles[pole] - gap));
                feedBreak();
                m_lastFed.reset();
                if (x > poles[pole] + gap)
                    feed(sampleAt(poles[pole] + gap));
                ++pole;
            }
            feed(sampleAt(x));
        }
        NumericCrossings result;
        result.coincide = m_anyValue && (m_allAgree || m_coincide);
        std::sort(m_found.begin(), m_found.end());
        std::erase_if(m_found, [this](double x) {
            return std::any_of(m_holes.begin(), m_holes.end(), [x](const std::pair<double, double> &hole) {
                const double reach = 1e-9 * (1 + std::fabs(x));
                return x >= hole.first - reach && x <= hole.second + reach;
            });
        });
        for (const double x : m_found) {
            if (result.xs.empty() || x - result.xs.back() > 4 * eps * std::max(1.0, std::fabs(x)))
                result.xs.push_back(x);
        }
        return result;
    }

} // namespace

NumericCrossings numericCrossings(const Curve &f, const Curve &g, double low, double high)
{
    return Search(f, g, low, high).run();
}

} // namespace quelvar::intersections
