#pragma once
// Exact numbers as a teacher writes them: fractions, rational multiples of π and square roots of
// rationals, with a decimal approximation wherever an exact form cannot be kept. Plain C++, UTF-8.
//
// The arithmetic never fails: a result that has no exact form here (π², a 64-bit overflow, √ of an
// irrational) becomes a decimal carrying its double value, and stays one from then on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// p/q in lowest terms with q > 0; numerator and denominator are 64-bit and never INT64_MIN,
// so negation cannot overflow.
class Rational
{
public:
    constexpr Rational() = default;
    constexpr Rational(std::int32_t whole)
        : m_numerator(whole)
    {
    }

    // No value for a zero denominator or a result beyond the 64-bit range.
    static std::optional<Rational> make(std::int64_t numerator, std::int64_t denominator);
    static std::optional<Rational> make128(__int128 numerator, __int128 denominator);

    std::int64_t numerator() const { return m_numerator; }
    std::int64_t denominator() const { return m_denominator; }
    double value() const { return static_cast<double>(m_numerator) / static_cast<double>(m_denominator); }
    bool isZero() const { return m_numerator == 0; }
    bool isInteger() const { return m_denominator == 1; }
    int sign() const { return (m_numerator > 0) - (m_numerator < 0); }
    Rational operator-() const;
    Rational abs() const { return m_numerator < 0 ? -*this : *this; }

    friend bool operator==(const Rational &, const Rational &) = default;

private:
    std::int64_t m_numerator = 0;
    std::int64_t m_denominator = 1;
};

std::optional<Rational> operator+(const Rational &a, const Rational &b);
std::optional<Rational> operator-(const Rational &a, const Rational &b);
std::optional<Rational> operator*(const Rational &a, const Rational &b);
std::optional<Rational> operator/(const Rational &a, const Rational &b);
// The largest whole number not above r.
std::int64_t floorOf(const Rational &r);

// r + s·u, where u is 1, π or √n (n square-free, above 1); or a decimal approximation.
class ExactNumber
{
public:
    enum class Unit { One, Pi, Root };

    ExactNumber() = default;
    ExactNumber(Rational r)
        : m_rational(r)
    {
    }
    ExactNumber(std::int32_t whole)
        : m_rational(whole)
    {
    }

    static ExactNumber decimal(double value);
    // A value as read from a box: a whole number or a decimal of at most 12 significant digits (as
    // the number text shows it) is that rational, anything else a decimal; one the number text writes
    // as a × 10ⁿ is written so.
    static ExactNumber fromDouble(double value);
    static ExactNumber piTimes(Rational coefficient);
    // √r for r ≥ 0, simplified (√8 = 2√2, √(1/2) = √2/2); a decimal when r is too large to factor.
    static ExactNumber squareRoot(Rational r);
    // The same number, written as a decimal wherever its rational part has a short decimal form.
    ExactNumber inDecimalNotation() const;
    // Whether it came from a number typed as a decimal (0.3, 1e-9), or was computed from one.
    bool isInDecimalNotation() const { return m_decimalNotation; }

    bool isExact() const { return m_exact; }
    bool isRational() const { return m_exact && m_coefficient.isZero(); }
    std::optional<Rational> rational() const;
    // The coefficient s of a pure multiple s·π (0 counts: 0 = 0·π).
    std::optional<Rational> piMultiple() const;
    Unit unit() const { return m_coefficient.isZero() ? Unit::One : m_unit; }
    Rational rationalPart() const { return m_rational; }
    Rational coefficient() const { return m_coefficient; }
    std::int64_t radicand() const { return m_radicand; }

    double value() const;
    bool isZero() const { return m_exact ? m_rational.isZero() && m_coefficient.isZero() : m_decimal == 0; }
    // -1, 0 or 1; exact for exact numbers, since r + s·π and r + s·√n vanish only when r = s = 0.
    int sign() const;
    ExactNumber abs() const { return sign() < 0 ? -*this : *this; }

    ExactNumber operator-() const;
    friend ExactNumber operator+(const ExactNumber &a, const ExactNumber &b);
    friend ExactNumber operator-(const ExactNumber &a, const ExactNumber &b) { return a + -b; }
    friend ExactNumber operator*(const ExactNumber &a, const ExactNumber &b);
    // Division by zero gives a decimal NaN.
    friend ExactNumber operator/(const ExactNumber &a, const ExactNumber &b);
    // Equal as exact forms, or as decimals with the same value.
    friend bool operator==(const ExactNumber &a, const ExactNumber &b);

private:
    static ExactNumber sum(const ExactNumber &a, const ExactNumber &b);
    static ExactNumber product(const ExactNumber &a, const ExactNumber &b);
    static ExactNumber quotient(const ExactNumber &a, const ExactNumber &b);
    // The result of a and b keeps the notation of a decimal operand.
    static ExactNumber carryingNotation(ExactNumber result, const ExactNumber &a, const ExactNumber &b);
    static ExactNumber withUnit(Rational r, Rational s, Unit unit, std::int64_t radicand);

    bool m_exact = true;
    Rational m_rational;
    Rational m_coefficient;
    Unit m_unit = Unit::One;
    std::int64_t m_radicand = 1;
    double m_decimal = 0;
    bool m_decimalNotation = false;
};

ExactNumber sqrt(const ExactNumber &x); // a decimal unless x is a rational ≥ 0 that factors
ExactNumber power(const ExactNumber &base, int exponent); // repeated products; a decimal for 0 to a negative power

// ---- Reading --------------------------------------------------------------------------------------

// A complete constant expression read exactly: numbers (12, .5, 1.5E-3), + − × ÷ * / ^, parentheses,
// π / pi, √ and Sqr, implicit products (2π, 2√3, 2(1/3)), full-width forms and the typographic minus.
// A power takes a whole exponent, or ½ for a square root. No value when the text is anything else,
// or when its value has no exact form (2^(1/3), 1/0, √(−1), an overflow of 64 bits).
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

// The exact form: "−1/2", "2π/3", "√2/2", "(1 + √5)/2", "√3 − 1", "π/2 − 1"; a decimal as
// decimalText. A number in decimal notation shows its rational part as a decimal: "0.3", "1 × 10⁻⁹".
std::string exactText(const ExactNumber &x);
// Whether exactText is only an approximation (a decimal that had to be rounded).
bool isApproximate(const ExactNumber &x);
// exactText, and for a square root also its decimal: "√2 ≈ 1.414"; a rounded decimal as "≈ 0.333".
std::string textWithApproximation(const ExactNumber &x);
// "name = value", or "name ≈ value" when the value is rounded; a root gets its decimal as well.
std::string equationText(std::string_view name, const ExactNumber &x);
// The pair centre ± offset (offset ≥ 0) in one fraction with its decimals in ascending order:
// "(−1 ± √5)/2 ≈ −1.618, 0.618", "±√2 ≈ −1.414, 1.414". lower and upper, where given, are the two
// values as the caller computed them more accurately than centre ∓ offset.
std::string plusMinusText(const ExactNumber &centre, const ExactNumber &offset,
    std::optional<double> lower = std::nullopt, std::optional<double> upper = std::nullopt);

} // namespace quelvar
