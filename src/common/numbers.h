#pragma once
// Number conversions and formatting as the interface shows them to the user.
// Plain functions on UTF-8 text; none of them throws, and none has a value it cannot take.
// Val, StrictNumber, NumberText, Round, Fix, Format and RGB keep the names of the run-time helpers
// whose documented behaviour they reproduce exactly; tests and fuzzers check them by those names.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelvar {

// The leading number of a text: blanks, tabs, line feeds and carriage returns are skipped anywhere;
// an optional sign, digits, one ".", an optional exponent (E or D, read only when digits follow);
// it stops at the first character that cannot continue the number. "&H" / "&O" (any case, only at
// the start) read hexadecimal / octal whole numbers: a value up to 16 bits is a two's-complement
// 16-bit integer (&HFFFF = -1), up to 32 bits a 32-bit one (&HFFFFFFFF = -1), wider ones the plain
// positive value. A text without a leading number gives 0. Overflow gives ±infinity, underflow 0.
double Val(std::string_view text);

// The whole text as a number: the syntax of Val with "." as decimal point whatever the locale,
// blanks allowed around the number but not inside it ("1 2" has no value). No value when anything
// but the number stands in the text (empty, "abc", "2a", "1e"). A number too large for a double is
// still wholly a number and gives ±infinity.
std::optional<double> StrictNumber(std::string_view text);

// A number as the user reads it: 15 significant digits, no trailing zeros, exponent form
// ("1E+15", "1.5E-07") when the decimal exponent is 15 or more or below -4; -0 gives "0".
// Infinities and NaN, which callers keep away from it, give "inf", "-inf" and "nan".
// Every finite value's text reads back through Val as a finite number with the same text: the few
// largest doubles, which would round up past the double range, show as "1.79769313486231E+308".
std::string NumberText(double value);

// Round to `places` decimals, a tie going to the even neighbour (Round(4.5) = 4, Round(5.5) = 6).
// Ties are judged on the exact value of the double (Round(1.005, 2) = 1, as 1.005 lies below).
// Negative places count as 0; NaN and infinities pass through.
double Round(double value, int places = 0);

// The nearest whole number, a tie going to the even one, like std::nearbyint in the default rounding
// mode but without a library call: below 2^52, adding 2^52 leaves no fraction, so the sum is rounded.
inline double NearestWhole(double value)
{
    constexpr double noFractionFrom = 4503599627370496.0; // 2^52
    const double magnitude = value < 0 ? -value : value;
    if (!(magnitude < noFractionFrom))
        return value; // whole already, infinite or NaN
    return std::copysign((magnitude + noFractionFrom) - noFractionFrom, value);
}

// Drops the fraction, toward zero.
double Fix(double value);

// v in a digit pattern such as "##0.00": at least as many integer digits as the pattern's 0s before
// the point, exactly as many decimals as it has after it, rounded half away from zero on the value's
// 15-digit decimal form (2.675 gives "2.68"); "-" for negatives, none for a value that rounds to 0.
// No thousands separator; other pattern characters are ignored; an empty pattern gives NumberText.
// Infinities and NaN give "inf", "-inf" and "nan".
std::string Format(double value, std::string_view pattern);

// A colour value r + 256·g + 65536·b, each component 0 to 255.
using Rgb = std::uint32_t;
constexpr Rgb RGB(int r, int g, int b)
{
    return static_cast<Rgb>(r & 0xff) | static_cast<Rgb>(g & 0xff) << 8 | static_cast<Rgb>(b & 0xff) << 16;
}
constexpr int redOf(Rgb c) { return static_cast<int>(c & 0xff); }
constexpr int greenOf(Rgb c) { return static_cast<int>(c >> 8 & 0xff); }
constexpr int blueOf(Rgb c) { return static_cast<int>(c >> 16 & 0xff); }

// The real power x^p: a negative base only with a whole-number exponent, 0^p is 0 for p > 0 and
// 1 for p = 0. Where it has no real value (0^p for p < 0, a negative base with a fractional or
// infinite exponent, a NaN argument) the result is NaN; overflow gives ±infinity.
double realPower(double base, double exponent);

} // namespace quelvar
