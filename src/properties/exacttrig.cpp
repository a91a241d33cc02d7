#include "properties/exacttrig.h"

#include <array>
#include <cmath>
#include <utility>

namespace quelvar::properties {

namespace {

    Rational fraction(std::int64_t p, std::int64_t q)
    {
        return *Rational::make(p, q);
    }

    // The first quadrant of the table: angle / π and its sine.
    std::array<std::pair<Rational, ExactNumber>, 5> firstQuadrant()
    {
        const ExactNumber half = fraction(1, 2);
        return { {
            { Rational(0), ExactNumber(0) },
            { fraction(1, 6), half },
            { fraction(1, 4), ExactNumber::squareRoot(2) * half },
            { fraction(1, 3), ExactNumber::squareRoot(3) * half },
            { fraction(1, 2), ExactNumber(1) },
        } };
    }

    // sin(s·π) for s in the table, reduced to the first quadrant.
    std::optional<ExactNumber> tableSine(Rational s)
    {
        // s mod 2 in [0, 2)
        const auto turns = s / Rational(2);
        if (!turns)
            return std::nullopt;
        const auto whole = Rational::make(2 * floorOf(*turns), 1);
        const auto reduced = whole ? s - *whole : std::nullopt;
        if (!reduced)
            return std::nullopt;
        Rational r = *reduced;
        int sign = 1;
        if (r.value() >= 1) {
            r = *(r - Rational(1));
            sign = -1;
        }
        if (r.value() > 0.5)
            r = *(Rational(1) - r);
        for (const auto &[angle, sine] : firstQuadrant()) {
            if (angle == r)
                return sign < 0 ? -sine : sine;
        }
        return std::nullopt;
    }

} // namespace

ExactNumber sinOf(const ExactNumber &angle)
{
    if (const auto s = angle.piMultiple()) {
        if (const auto exact = tableSine(*s))
            return *exact;
    }
    return ExactNumber::decimal(std::sin(angle.value()));
}

ExactNumber cosOf(const ExactNumber &angle)
{
    if (const auto s = angle.piMultiple()) {
        if (const auto shifted = *s + fraction(1, 2)) {
            if (const auto exact = tableSine(*shifted))
                return *exact;
        }
    }
    return ExactNumber::decimal(std::cos(angle.value()));
}

std::optional<ExactNumber> tanOf(const ExactNumber &angle)
{
    const ExactNumber cosine = cosOf(angle);
    if (cosine.isExact() && cosine.isZero())
        return std::nullopt;
    if (!cosine.isExact())
        return ExactNumber::decimal(std::tan(angle.value()));
    return sinOf(angle) / cosine;
}

ExactNumber arcsinOf(const ExactNumber &v)
{
    for (const auto &[angle, sine] : firstQuadrant()) {
        if (v == sine)
            return ExactNumber::piTimes(angle);
        if (v == -sine)
            return ExactNumber::piTimes(-angle);
    }
    return ExactNumber::decimal(std::asin(v.value()));
}

ExactNumber arctanOf(const ExactNumber &v)
{
    const ExactNumber root3 = ExactNumber::squareRoot(3);
    const std::pair<Rational, ExactNumber> table[] = {
        { Rational(0), ExactNumber(0) },
        { fraction(1, 6), root3 / 3 },
        { fraction(1, 4), ExactNumber(1) },
        { fraction(1, 3), root3 },
    };
    for (const auto &[angle, tangent] : table) {
        if (v == tangent)
            return ExactNumber::piTimes(angle);
        if (v == -tangent)
            return ExactNumber::piTimes(-angle);
    }
    return ExactNumber::decimal(std::atan(v.value()));
}

bool isMultipleOfPi(const ExactNumber &angle, Rational step)
{
    const auto s = angle.piMultiple();
    const auto q = s ? *s / step : std::nullopt;
    return q && q->isInteger();
}

} // namespace quelvar::properties
