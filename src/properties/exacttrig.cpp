/*
 * Works out sine, cosine and tangent exactly when the angle is a rational multiple of π that folds
 * onto the five-entry first-quadrant table, and inverts sine and tangent exactly at the table's
 * values; any other input falls back to a decimal from <cmath>. tableSine reduces the multiple
 * modulo 2 and then folds it into [0, 1/2] by the symmetries of sine. cosOf reuses tableSine
 * through cos(sπ) = sin((s + 1/2)π). tanOf is built on cosOf and sinOf.
 */
#include "properties/exacttrig.h"

#include <array>
#include <cmath>
#include <utility>

namespace quelvar::properties {

namespace {

    using GiNaC::numeric;

    // The first quadrant of the table: angle / π and its sine.
    std::array<std::pair<numeric, ExactNumber>, 5> firstQuadrant()
    {
        // Used for sin(π/6) and as the factor that halves both roots.
        const ExactNumber half = ExactNumber::fraction(1, 2);
        return { {
            { numeric(0), ExactNumber(0) },
            { numeric(1, 6), half },
            { numeric(1, 4), ExactNumber::squareRoot(2) * half },
            { numeric(1, 3), ExactNumber::squareRoot(3) * half },
            { numeric(1, 2), ExactNumber(1) },
        } };
    }

    // sin(s·π) for s in the table, reduced to the first quadrant.
    std::optional<ExactNumber> tableSine(const numeric &s)
    {
        // s mod 2 in [0, 2)
        numeric r = s - 2 * floorOf(s / 2);
        int sign = 1;
        // On [1, 2) the sine is the negation of the sine one π earlier; for example s = 7/6 gives
        // r = 1/6 with sign −1, so the result is −1/2.
        if (r >= 1) {
            r = r - 1;
            sign = -1;
        }
        // Sine is symmetric about π/2, so sin((1 − r)π) = sin(rπ); for example r = 5/6 becomes
        // 1/6.
        if (r > numeric(1, 2))
            r = 1 - r;
        for (const auto &[angle, sine] : firstQuadrant()) {
            if (angle == r)
                return sign < 0 ? -sine : sine;
        }
        // A multiple that does not fold onto the table, such as 1/5, has no exact value here.
        return std::nullopt;
    }

} // namespace

ExactNumber sinOf(const ExactNumber &angle)
{
    if (const auto s = angle.piMultiple()) {
        if (const auto exact = tableSine(*s))
            return *exact;
    }
    // Reached when the angle is not a known multiple of π, or when its multiple is not in the
    // table.
    return ExactNumber::decimal(std::sin(angle.value()));
}

ExactNumber cosOf(const ExactNumber &angle)
{
    if (const auto s = angle.piMultiple()) {
        // The shift turns the cosine into a sine; for example s = 1/3 becomes 5/6, which folds to
        // 1/6 and gives 1/2.
        if (const auto exact = tableSine(*s + numeric(1, 2)))
            return *exact;
    }
    return ExactNumber::decimal(std::cos(angle.value()));
}

std::optional<ExactNumber> tanOf(const ExactNumber &angle)
{
    const ExactNumber cosine = cosOf(angle);
    // An exact zero cosine, as at π/2, means the tangent is undefined.
    if (cosine.isExact() && cosine.isZero())
        return std::nullopt;
    // When the cosine is only decimal, std::tan is used directly rather than dividing two
    // decimals.
    if (!cosine.isExact())
        return ExactNumber::decimal(std::tan(angle.value()));
    return sinOf(angle) / cosine;
}

ExactNumber arcsinOf(const ExactNumber &v)
{
    // Each entry is tried with both signs, so −√3/2 gives −π/3.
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
    // π/2 is left out because its tangent does not exist.
    const std::pair<numeric, ExactNumber> table[] = {
        { numeric(0), ExactNumber(0) },
        { numeric(1, 6), root3 / 3 },
        { numeric(1, 4), ExactNumber(1) },
        { numeric(1, 3), root3 },
    };
    for (const auto &[angle, tangent] : table) {
        if (v == tangent)
            return ExactNumber::piTimes(angle);
        if (v == -tangent)
            return ExactNumber::piTimes(-angle);
    }
    return ExactNumber::decimal(std::atan(v.value()));
}

bool isMultipleOfPi(const ExactNumber &angle, const GiNaC::numeric &step)
{
    const auto s = angle.piMultiple();
    // For example, 3π/2 with step 1/2 gives 3, so it counts as a multiple.
    return s && (*s / step).is_integer();
}

} // namespace quelvar::properties
