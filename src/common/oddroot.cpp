/*
 * Turns a typed fraction exponent into lowest terms with an odd denominator, then raises a
 * possibly negative x to it as a real number. oddRootExponent reads the text through asciiForm and
 * parseExact; oddRootPower takes its result and applies the root before the whole power.
 */
#include "common/oddroot.h"

#include "common/exactnumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quelvar {

std::optional<OddRootExponent> oddRootExponent(std::string_view text)
{
    const auto ascii = asciiForm(text);
    // Exactly one slash is required, so "3" and "1/2/3" give no value.
    if (!ascii || std::count(ascii->begin(), ascii->end(), '/') != 1)
        return std::nullopt;
    const bool wholeNumbersOnly = std::all_of(ascii->begin(), ascii->end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '/' || c == '+' || c == '-' || c == '(' || c == ')' || c == ' '
            || c == '\t';
    });
    // After the ASCII form, a decimal point or a letter rejects the text, so "0.333" stays a
    // number and not a root.
    if (!wholeNumbersOnly)
        return std::nullopt;
    const auto value = parseExact(*ascii);
    const auto r = value ? value->rational() : std::nullopt;
    const GiNaC::numeric limit(std::numeric_limits<long>::max());
    // GiNaC keeps rationals reduced, so "2/6" is checked as 1/3 and accepted, while "1/2" is
    // rejected. Both parts must fit in long before to_long.
    if (!r || !r->denom().is_odd() || GiNaC::abs(r->numer()) > limit || r->denom() > limit)
        return std::nullopt;
    return OddRootExponent { r->numer().to_long(), r->denom().to_long() };
}

double oddRootPower(double x, const OddRootExponent &exponent)
{
    if (std::isnan(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) {
        if (exponent.numerator > 0)
            return 0.0;
        return exponent.numerator == 0 ? 1.0 : std::numeric_limits<double>::quiet_NaN();
    }
    // The root first, then the whole power: cube roots of cubes come out exact ((−8)^(2/3) = 4).
    const double magnitude = std::fabs(x);
    double root = exponent.denominator == 1 ? magnitude
        : exponent.denominator == 3         ? std::cbrt(magnitude)
                                            : std::pow(magnitude, 1.0 / static_cast<double>(exponent.denominator));
    // cbrt and pow may miss a whole root by an ulp (cbrt(27) is not 3 everywhere).
    if (const double whole = std::nearbyint(root);
        whole != root && std::pow(whole, static_cast<double>(exponent.denominator)) == magnitude)
        root = whole;
    const double result = std::pow(root, static_cast<double>(exponent.numerator));
    // The root works on |x|, so the sign comes only from an odd numerator. For x = −8 and 2/3, the
    // root is 2 and 2² = 4, which stays positive.
    const bool negative = x < 0 && exponent.numerator % 2 != 0;
    return negative ? -result : result;
}

} // namespace quelvar
