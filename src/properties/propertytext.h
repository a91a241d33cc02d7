#pragma once
// Texts of the properties in textbook notation: points, intervals, families of points with k ∈ Z,
// and the formulas with their signs folded in. A rounded decimal anywhere in a text turns its
// relation into "≈" once, in front of it.

#include "common/exactnumber.h"
#include "common/texttranslator.h"

#include <string>
#include <string_view>
#include <vector>

namespace quelvar::properties {

// Labels shared by every family.
inline constexpr std::string_view kDomain = QT_TRANSLATE_NOOP("FunctionProperties", "定义域");
inline constexpr std::string_view kRange = QT_TRANSLATE_NOOP("FunctionProperties", "值域");
inline constexpr std::string_view kZeros = QT_TRANSLATE_NOOP("FunctionProperties", "零点");
inline constexpr std::string_view kYIntercept = QT_TRANSLATE_NOOP("FunctionProperties", "与 y 轴的交点");
inline constexpr std::string_view kMonotonic = QT_TRANSLATE_NOOP("FunctionProperties", "单调区间");
inline constexpr std::string_view kParity = QT_TRANSLATE_NOOP("FunctionProperties", "奇偶性");

inline constexpr std::string_view kWholeLine = "(−∞, +∞)";
inline constexpr std::string_view kNoZeros = QT_TRANSLATE_NOOP("FunctionProperties", "无零点");
inline constexpr std::string_view kNone = QT_TRANSLATE_NOOP("FunctionProperties", "无");
inline constexpr std::string_view kOdd = QT_TRANSLATE_NOOP("FunctionProperties", "奇函数");
inline constexpr std::string_view kEven = QT_TRANSLATE_NOOP("FunctionProperties", "偶函数");
inline constexpr std::string_view kNeither = QT_TRANSLATE_NOOP("FunctionProperties", "非奇非偶函数");
inline constexpr std::string_view kOr = QT_TRANSLATE_NOOP("FunctionProperties", " 或 ");
inline constexpr std::string_view kOddAndEven = QT_TRANSLATE_NOOP("FunctionProperties", "既是奇函数又是偶函数");

// The sign of a value; where it was computed from inexact numbers, 0 when it lies within their
// rounding of 0, relative to scale, the size of the terms it was computed from.
int signWithinRounding(const ExactNumber &value, double scale);

// A piece of text and whether a rounded decimal stands in it.
struct Approx
{
    std::string text;
    bool rounded = false;
};

// The exact form, or the rounded decimal (flagged).
Approx numberPiece(const ExactNumber &x);
// "(a, b)", "≈ (0.618, 0)".
std::string pointText(const ExactNumber &x, const ExactNumber &y);

// An end of an interval; no number means ±∞.
struct Bound
{
    std::optional<ExactNumber> at;
    bool closed = false;
};
// "[3/4, +∞)", "(−∞, 0) ∪ (0, +∞)" from several intervals.
std::string intervalText(const Bound &lower, const Bound &upper);

// base moved by a whole number of periods into (−period/2, period/2]; period > 0.
ExactNumber reducedModulo(const ExactNumber &base, const ExactNumber &period);
// "kπ/2 + π/12", "2kπ", "k/2 − 1/3": the family base + k·period, the k term first.
Approx familyPiece(const ExactNumber &base, const ExactNumber &period);
// "x = kπ/2 + π/12, k ∈ Z" (several families joined by "或"), "x ≈ 3.142k + 0.5, k ∈ Z".
std::string familyEquation(std::string_view name, const std::vector<ExactNumber> &bases, const ExactNumber &period,
    std::string_view separator = kOr);
// "(kπ/2 − π/6, 0), k ∈ Z".
std::string familyPointText(const ExactNumber &base, const ExactNumber &period, const ExactNumber &y);
// "[kπ − 5π/12, kπ + π/12], k ∈ Z" (closed) or "(…, …), k ∈ Z" (open): the intervals from base to
// base + length, moved by whole periods.
std::string familyIntervalText(
    const ExactNumber &base, const ExactNumber &length, const ExactNumber &period, bool closed);

// One term c·variable of a sum; a zero coefficient drops the term.
struct Term
{
    ExactNumber coefficient;
    std::string variable; // "x²", "x", "sin(2x + π/3)"; empty for a constant
};
// "x² − 2x − 3", "−(1/2)x + 1", "0"; rounded if a coefficient is a rounded decimal.
Approx sumText(const std::vector<Term> &terms);
// "y = …" or "y ≈ …".
std::string formulaText(const Approx &rightSide);

// A number as the subscript or superscript of the textbook: "₂", "⁻¹"; empty when it has none
// (only whole numbers, and fractions for subscripts, have one).
std::string subscriptText(const ExactNumber &x);
std::string superscriptText(const ExactNumber &x);
// The number in parentheses unless it is a whole number or a decimal without sign: "(1/2)", "(−2)", "3".
std::string wrappedNumber(const ExactNumber &x);

} // namespace quelvar::properties
