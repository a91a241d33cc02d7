#pragma once
// Odd roots of negative numbers: an exponent typed as a fraction whose denominator is odd in lowest
// terms gives x^p a real value for negative x ((−8)^(1/3) = −2). An exponent typed as a decimal
// (0.333…) does not: it stands for a number, not for a root.

#include <cstdint>
#include <optional>
#include <string_view>

namespace quelvar {

// m/n in lowest terms, n odd and positive.
struct OddRootExponent
{
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;

    double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
    friend bool operator==(const OddRootExponent &, const OddRootExponent &) = default;
};

// The exponent when the text as typed is a fraction of whole numbers (one "/", signs, parentheses,
// blanks, full-width forms: 「1/3」「-2/3」「(1/3)」「-(5/3)」「2/6」) whose value in lowest terms has
// an odd denominator. No value for 「1/2」, 「0.333」, 「3」 (no fraction typed), 「1/0」 or anything else.
std::optional<OddRootExponent> oddRootExponent(std::string_view text);

// x^(m/n), real for negative x: (−1)^m · |x|^(m/n); (−8)^(1/3) = −2, (−8)^(2/3) = 4,
// (−8)^(−1/3) = −0.5. 0 to a negative power and a NaN x have no value (NaN); 0^0 is 1.
double oddRootPower(double x, const OddRootExponent &exponent);

} // namespace quelvar
