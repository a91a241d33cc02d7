#pragma once
// Exact numbers as a teacher writes them: sums of rational multiples of powers of π and of square roots
// (−1/2, 2π/3, √2/2, (√3 + √6)/6, √2π, π² + 1), with a decimal approximation wherever the textbook has no
// form. The arithmetic is GiNaC's; this carrier only keeps the value in the form the printer reads, and
// whether it was typed as a decimal. Plain C++, UTF-8.
//
// The arithmetic never fails: a result without a textbook form (√π, 1/(π + 1), √ of a radicand too large
// to factor) becomes a decimal carrying its double value, and stays one from then on.

#include <ginac/ex.h>
#include <ginac/numeric.h>
#include <ginac/operators.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

class ExactNumber
{
public:
    ExactNumber();
    ExactNumber(std::int32_t whole);
    // A rational number; anything else GiNaC's numeric holds is taken as a decimal.
    ExactNumber(const GiNaC::numeric &rational);

    static ExactNumber fraction(std::int64_t numerator, std::int64_t denominator);
    static ExactNumber decimal(double value);
    // A value as read from a box: a whole number or a decimal of at most 12 significant digits (as
    // the number text shows it) is that rational, anything else a decimal; one the number text writes
    // as a × 10ⁿ is written so.
    static ExactNumber fromDouble(double value);
    static ExactNumber piTimes(const GiNaC::numeric &coefficient);
    // √r for r ≥ 0, simplified (√8 = 2√2, √(1/2) = √2/2); a decimal when r is too large to factor.
    static ExactNumber squareRoot(const GiNaC::numeric &r);
    // A value GiNaC computed: kept exact where the textbook writes it, else its decimal.
    static ExactNumber fromExpression(const GiNaC::ex &value);
    // The same number, written as a decimal wherever its rational part has a short decimal form.
    ExactNumber inDecimalNotation() const;
    // Whether it came from a number typed as a decimal (0.3, 1e-9), or was computed from one.
    bool isInDecimalNotation() const { return m_decimalNotation; }

    bool isExact() const { return m_isExact; }
    bool isRational() const;
    std::optional<GiNaC::numeric> rational() const;
    // The coefficient s of a pure multiple s·π (0 counts: 0 = 0·π).
    std::optional<GiNaC::numeric> piMultiple() const;
    // The exact value, expanded: a sum of terms c·πᵏ·√n (n square-free); 0 for a decimal.
    const GiNaC::ex &expression() const { return m_expression; }

    double value() const;
    bool isZero() const;
    // -1, 0 or 1; exact for exact numbers: their terms are independent over the rationals, so the
    // value is 0 only when every term is, and otherwise evaluated to as many digits as it takes.
    int sign() const;
    ExactNumber abs() const { return sign() < 0 ? -*this : *this; }

    ExactNumber operator-() const;
    friend ExactNumber operator+(const ExactNumber &a, const ExactNumber &b);
    friend ExactNumber operator-(const ExactNumber &a, const ExactNumber &b) { return a + -b; }
    friend ExactNumber operator*(const ExactNumber &a, const ExactNumber &b);
    // Division by zero gives a decimal NaN.
    friend ExactNumber operator/(const ExactNumber &a, const ExactNumber &b);
    // Equal as exact values, or as decimals with the same value.
    friend bool operator==(const ExactNumber &a, const ExactNumber &b);

    friend ExactNumber power(const ExactNumber &base, int exponent, long &work, long mostWork);

private:
    static ExactNumber exactOrDecimal(const GiNaC::ex &value);
    // An exact number of a sum already in its normal form.
    static ExactNumber ofNormalForm(const GiNaC::ex &sum);
    // The result of a and b keeps the notation of a decimal operand.
    static ExactNumber carryingNotation(ExactNumber result, const ExactNumber &a, const ExactNumber &b);

    GiNaC::ex m_expression;
    // Worked out at its first use: the steps of a reading need only their forms, and the value of a sum
    // whose large terms nearly cancel takes many digits.
    mutable std::optional<double> m_value = 0.0;
    bool m_isExact = true;
    bool m_decimalNotation = false;
};

ExactNumber sqrt(const ExactNumber &x); // a decimal unless x is a rational ≥ 0 that factors
ExactNumber power(const ExactNumber &base, int exponent); // a decimal for 0 to a negative power
// power, adding to work the terms its steps multiplied out (none for a single term), and a decimal once
// work passes mostWork: a reading of many powers bounds its whole cost with it.
ExactNumber power(const ExactNumber &base, int exponent, long &work, long mostWork);

// Whether a square root stands in the exact form (a decimal has none).
bool hasSquareRoot(const ExactNumber &x);
// The largest whole number not above the rational r.
GiNaC::numeric floorOf(const GiNaC::numeric &r);

// ---- Reading --------------------------------------------------------------------------------------

// A complete constant expression read exactly: numbers (12, .5, 1.5E-3), + − × ÷ * / ^, parentheses,
// π / pi, √ and Sqr, implicit products (2π, 2√3, 2(1/3)), full-width forms and the typographic minus.
// A power takes a whole exponent, or ½ for a square root. No value when the text is anything else,
// or when its value has no exact form (2^(1/3), 1/0, √(−1), √π, 1/(π + 1)) or no finite double.
std::optional<ExactNumber> parseExact(std::string_view text);

// The text with its full-width forms as their ASCII twins, − × ÷ · 。 as - * / * ., π as "pi", √ as
// "sqr", a run of superscript digits and minus as a power ("10⁻⁹" as "10^(-9)"); no value when any other
// character outside ASCII stands in it.
std::optional<std::string> asciiForm(std::string_view text);

// A coefficient as its box is read for plotting: the exact value of the text as typed when that has
// one and agrees with the value read (so that a text the program reads another way is not shown
// as something it does not draw), else the value read itself.
ExactNumber exactCoefficient(std::string_view text, double valueRead);

// ---- Formatting -----------------------------------------------------------------------------------
// Negative numbers carry the typographic minus "−" (U+2212).

// A decimal with at most three decimals (three significant digits from 10^-9 to 0.001, so that
// rounding noise below shows as 0); "+∞", "−∞", "NaN". Very large and very small ones as "2 × 10⁻⁹".
std::string decimalText(double value);
// The decimals of values that must be told apart (the zeros of one function): as decimalText, with
// more significant digits where that would show two different values, or two different sizes, alike,
// or a value other than 0 as 0.
std::vector<std::string> distinctDecimalTexts(const std::vector<double> &values);
// Whether decimalText shows the value only approximately.
bool decimalIsRounded(double value);

// The exact form: "−1/2", "2π/3", "√2/2", "(1 + √5)/2", "√3 − 1", "π/2 − 1", "√2 − √3", "√2π", "π²";
// π terms first, then the rational term, then the roots. A decimal as decimalText. A number in decimal
// notation shows its rational part as a decimal: "0.3", "1 × 10⁻⁹".
std::string exactText(const ExactNumber &x);
// Whether exactText is only an approximation (a decimal that had to be rounded).
bool isApproximate(const ExactNumber &x);
// exactText, and where a square root stands in it also its decimal: "√2 ≈ 1.414"; a rounded decimal as
// "≈ 0.333".
std::string textWithApproximation(const ExactNumber &x);
// "name = value", or "name ≈ value" when the value is rounded; a root gets its decimal as well.
std::string equationText(std::string_view name, const ExactNumber &x);
// Whether centre ± offset has a form in one fraction: centre a sum of a rational and roots, offset a
// single root term.
bool hasPlusMinusForm(const ExactNumber &centre, const ExactNumber &offset);
// The pair centre ± offset (offset ≥ 0) in one fraction with its decimals in ascending order:
// "(−1 ± √5)/2 ≈ −1.618, 0.618", "±√2 ≈ −1.414, 1.414", "(√3 ± √6)/6 ≈ −0.119, 0.697"; only the
// decimals where it has no such form. lower and upper, where given, are the two values as the caller
// computed them more accurately than centre ∓ offset.
std::string plusMinusText(const ExactNumber &centre, const ExactNumber &offset,
    std::optional<double> lower = std::nullopt, std::optional<double> upper = std::nullopt);

} // namespace quelvar
