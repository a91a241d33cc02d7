#pragma once
// Number conversions and formatting as the interface shows them to the user.
// Plain functions on UTF-8 text; none of them throws, and none has a value it cannot take.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quelvar {

// The leading number of a text: blanks, tabs and line feeds are skipped anywhere; an optional
// sign, digits, one ".", an optional exponent (E or D); "&H" / "&O" read hexadecimal / octal whole
// numbers. A text without a leading number gives 0. Overflow gives ±infinity.
double Val(std::string_view text);

// The whole text as a number (the same syntax as Val, "." as decimal point, blanks around it allowed).
// No value when anything but the number stands in the text (empty, "abc", "2a").
std::optional<double> StrictNumber(std::string_view text);

// A number as the user reads it: 15 significant digits, no trailing zeros, exponent form
// ("1E+15", "1.5E-07") when the decimal exponent is 15 or more or below -4.
std::string NumberText(double value);

// Round to `places` decimals, a tie going to the even neighbour (Round(4.5) = 4, Round(5.5) = 6).
double Round(double value, int places = 0);

// Drops the fraction, toward zero.
double Fix(double value);

// v in a digit pattern such as "##0.00": at least as many integer digits as the pattern's 0s before
// the point, exactly as many decimals as it has after it, rounded; "-" for negatives.
std::string Format(double value, std::string_view pattern);

// A colour value r + 256·g + 65536·b, each component 0 to 255.
using Rgb = std::uint32_t;
constexpr Rgb RGB(int r, int g, int b)
{
    return static_cast<Rgb>(r & 0xff) | static_cast<Rgb>(g & 0xff) << 8 | static_cast<Rgb>(b & 0xff) << 16;
}
constexpr int RedOf(Rgb c) { return static_cast<int>(c & 0xff); }
constexpr int GreenOf(Rgb c) { return static_cast<int>(c >> 8 & 0xff); }
constexpr int BlueOf(Rgb c) { return static_cast<int>(c >> 16 & 0xff); }

// The real power x^p: a negative base only with a whole-number exponent, 0^p is 0 for p > 0 and
// 1 for p = 0. Where it has no real value the result is NaN.
double RealPower(double base, double exponent);

} // namespace quelvar
