#include "common/exactnumber.h"

#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numbers>

namespace quelvar {

namespace {

    using Wide = __int128;

    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    // Above this a radicand is not factored: the trial division would cost too much per keystroke.
    constexpr std::uint64_t kLargestFactored = 1'000'000'000'000'000ULL;

    Wide gcdOf(Wide a, Wide b)
    {
        if (a < 0)
            a = -a;
        if (b < 0)
            b = -b;
        while (b != 0) {
            const Wide t = a % b;
            a = b;
            b = t;
        }
        return a;
    }

    const std::string kMinus = "−";

    std::string wideText(Wide v)
    {
        if (v == 0)
            return "0";
        unsigned __int128 u = v < 0 ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
        char digits[48];
        char *start = digits + sizeof digits;
        while (u != 0) {
            *--start = static_cast<char>('0' + static_cast<int>(u % 10));
            u /= 10;
        }
        std::string text = v < 0 ? kMinus : std::string();
        text.append(start, digits + sizeof digits);
        return text;
    }

    // The number text with the typographic minus.
    std::string withTypographicMinus(std::string text)
    {
        if (!text.empty() && text.front() == '-')
            text.replace(0, 1, kMinus);
        return text;
    }

    std::string rationalText(const Rational &r)
    {
        std::string text = wideText(r.numerator());
        if (!r.isInteger())
            text.append("/").append(wideText(r.denominator()));
        return text;
    }

    // s·π as a teacher writes it: "π", "−π", "2π", "π/3", "−2π/3".
    std::string piTermText(const Rational &s)
    {
        std::string text;
        if (s.numerator() == -1)
            text = kMinus;
        else if (s.numerator() != 1)
            text = wideText(s.numerator());
        text += "π";
        if (!s.isInteger())
            text.append("/").append(wideText(s.denominator()));
        return text;
    }

    // c·√n over a whole c: "√5", "−√5", "3√5".
    std::string rootTermText(Wide c, std::int64_t n)
    {
        std::string text;
        if (c == -1)
            text = kMinus;
        else if (c != 1)
            text = wideText(c);
        return text + "√" + wideText(n);
    }

    // r and s over their common denominator L: r = A/L, s = C/L.
    struct CommonDenominator
    {
        Wide a = 0;
        Wide c = 0;
        Wide denominator = 1;
    };

    CommonDenominator overCommonDenominator(const Rational &r, const Rational &s)
    {
        const Wide g = gcdOf(r.denominator(), s.denominator());
        const Wide l = Wide(r.denominator()) / g * s.denominator();
        return { r.numerator() * (l / r.denominator()), s.numerator() * (l / s.denominator()), l };
    }

    std::string overDenominator(const std::string &numerator, Wide denominator, bool compound)
    {
        if (denominator == 1)
            return numerator;
        return (compound ? "(" + numerator + ")" : numerator) + "/" + wideText(denominator);
    }

    const char *const kSuperscriptDigits[] = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };

    // "× 10⁻⁹": the power of ten after a mantissa.
    std::string timesPowerOfTen(int exponent)
    {
        std::string text = " × 10";
        if (exponent < 0)
            text += "⁻";
        for (const char c : std::to_string(exponent < 0 ? -exponent : exponent))
            text += kSuperscriptDigits[c - '0'];
        return text;
    }

    // The number text with its exponent form "1.5E-07" written as "1.5 × 10⁻⁷".
    std::string withPowerOfTen(const std::string &text)
    {
        const std::size_t e = text.find('E');
        if (e == std::string::npos)
            return text;
        return text.substr(0, e) + timesPowerOfTen(std::stoi(text.substr(e + 1)));
    }

    // As the program's number text writes them, from 10^15 and below 10^-4 a decimal takes the form a × 10ⁿ.
    bool takesPowerOfTen(int exponent)
    {
        return exponent >= 15 || exponent < -4;
    }

    // r as a decimal, "0.3", "−1.25", "1 × 10⁻⁹"; none when its expansion does not end within 18 places.
    std::optional<std::string> decimalNotationText(const Rational &r)
    {
        Wide denominator = r.denominator();
        int twos = 0;
        int fives = 0;
        while (denominator % 2 == 0) {
            denominator /= 2;
            ++twos;
        }
        while (denominator % 5 == 0) {
            denominator /= 5;
            ++fives;
        }
        const int places = std::max(twos, fives);
        if (denominator != 1 || places > 18)
            return std::nullopt;
        Wide scaled = r.numerator() < 0 ? -Wide(r.numerator()) : Wide(r.numerator());
        for (int i = twos; i < places; ++i)
            scaled *= 2;
        for (int i = fives; i < places; ++i)
            scaled *= 5;
        // scaled / 10^places, with its digits and the power of ten of the leading one
        std::string digits = wideText(scaled);
        int scale = places;
        while (digits.size() > 1 && digits.back() == '0' && scale > 0) {
            digits.pop_back();
            --scale;
        }
        const std::string sign = r.sign() < 0 ? kMinus : std::string();
        if (scaled == 0)
            return std::string("0");
        const int exponent = static_cast<int>(digits.size()) - 1 - scale;
        if (takesPowerOfTen(exponent)) {
            std::string mantissa = digits;
            while (mantissa.size() > 1 && mantissa.back() == '0')
                mantissa.pop_back();
            if (mantissa.size() > 1)
                mantissa = mantissa.substr(0, 1) + "." + mantissa.substr(1);
            return sign + mantissa + timesPowerOfTen(exponent);
        }
        if (scale == 0)
            return sign + digits;
        const auto decimals = static_cast<std::size_t>(scale);
        if (digits.size() <= decimals)
            digits = std::string(decimals - digits.size() + 1, '0') + digits;
        return sign + digits.substr(0, digits.size() - decimals) + "." + digits.substr(digits.size() - decimals);
    }

    // A number read in the form a × 10ⁿ, as that, with at most four significant digits.
    std::string powerOfTenText(double value)
    {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.3E", value);
        std::string text = buffer;
        const std::size_t e = text.find('E');
        std::string mantissa = text.substr(0, e);
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
        return withTypographicMinus(mantissa + timesPowerOfTen(std::stoi(text.substr(e + 1))));
    }

    bool powerOfTenIsRounded(double value)
    {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.3E", value);
        return std::strtod(buffer, nullptr) != value;
    }

    int decimalPlaces(double value)
    {
        const double magnitude = std::fabs(value);
        // Below 10^-9 a decimal is the rounding noise of a value that is 0, and shows as ≈ 0.
        if (magnitude >= 0.001 || magnitude < 1e-9)
            return 3;
        return 2 - static_cast<int>(std::floor(std::log10(magnitude)));
    }

} // namespace

// ---- Rational ---------------------------------------------------------------------------------------

std::optional<Rational> Rational::make128(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        return std::nullopt;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide g = gcdOf(numerator, denominator);
    if (g > 1) {
        numerator /= g;
        denominator /= g;
    }
    if (numerator > kInt64Max || numerator < -kInt64Max || denominator > kInt64Max)
        return std::nullopt;
    Rational r;
    r.m_numerator = static_cast<std::int64_t>(numerator);
    r.m_denominator = static_cast<std::int64_t>(denominator);
    return r;
}

std::optional<Rational> Rational::make(std::int64_t numerator, std::int64_t denominator)
{
    return make128(numerator, denominator);
}

Rational Rational::operator-() const
{
    Rational r = *this;
    r.m_numerator = -m_numerator;
    return r;
}

std::optional<Rational> operator+(const Rational &a, const Rational &b)
{
    return Rational::make128(Wide(a.numerator()) * b.denominator() + Wide(b.numerator()) * a.denominator(),
        Wide(a.denominator()) * b.denominator());
}

std::optional<Rational> operator-(const Rational &a, const Rational &b)
{
    return a + -b;
}

std::optional<Rational> operator*(const Rational &a, const Rational &b)
{
    return Rational::make128(Wide(a.numerator()) * b.numerator(), Wide(a.denominator()) * b.denominator());
}

std::optional<Rational> operator/(const Rational &a, const Rational &b)
{
    return Rational::make128(Wide(a.numerator()) * b.denominator(), Wide(a.denominator()) * b.numerator());
}

std::int64_t floorOf(const Rational &r)
{
    const std::int64_t q = r.numerator() / r.denominator();
    return (r.numerator() % r.denominator() != 0 && r.numerator() < 0) ? q - 1 : q;
}

// ---- ExactNumber ------------------------------------------------------------------------------------

ExactNumber ExactNumber::decimal(double value)
{
    ExactNumber x;
    x.m_exact = false;
    x.m_decimal = value;
    return x;
}

ExactNumber ExactNumber::fromDouble(double value)
{
    if (!std::isfinite(value))
        return decimal(value);
    if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0) // 2^53
        return Rational::make(static_cast<std::int64_t>(value), 1).value_or(Rational());
    const std::string text = NumberText(value);
    // Read in the form a × 10ⁿ, and written so.
    if (text.find('E') != std::string::npos)
        return decimal(value).inDecimalNotation();
    Wide numerator = 0;
    Wide denominator = 1;
    int significant = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            numerator = numerator * 10 + (c - '0');
            if (numerator != 0)
                ++significant;
            if (afterPoint)
                denominator *= 10;
        }
    }
    const auto r = Rational::make128(value < 0 ? -numerator : numerator, denominator);
    if (significant > 12 || !r)
        return decimal(value);
    return ExactNumber(*r).inDecimalNotation();
}

ExactNumber ExactNumber::withUnit(Rational r, Rational s, Unit unit, std::int64_t radicand)
{
    ExactNumber x(r);
    if (!s.isZero() && !(unit == Unit::Root && radicand == 1)) {
        x.m_coefficient = s;
        x.m_unit = unit;
        x.m_radicand = unit == Unit::Root ? radicand : 1;
    } else if (!s.isZero()) {
        const auto sum = r + s;
        return sum ? ExactNumber(*sum) : decimal(r.value() + s.value());
    }
    return x;
}

ExactNumber ExactNumber::inDecimalNotation() const
{
    ExactNumber x = *this;
    x.m_decimalNotation = true;
    return x;
}

ExactNumber ExactNumber::piTimes(Rational coefficient)
{
    return withUnit(Rational(), coefficient, Unit::Pi, 1);
}

ExactNumber ExactNumber::squareRoot(Rational r)
{
    if (r.sign() < 0)
        return decimal(std::numeric_limits<double>::quiet_NaN());
    if (r.isZero())
        return ExactNumber();
    // √(p/q) = √(p·q)/q, and p·q = a²·m with m square-free.
    const Wide product = Wide(r.numerator()) * r.denominator();
    if (product > Wide(kLargestFactored))
        return decimal(std::sqrt(r.value()));
    const auto whole = static_cast<std::uint64_t>(product);
    std::uint64_t rest = whole;
    std::uint64_t outside = 1;
    std::uint64_t inside = 1;
    // Trial division up to the cube root leaves a rest whose prime factors all lie above it, so
    // the rest is 1, a prime, a product of two distinct primes, or the square of a prime.
    for (std::uint64_t f = 2; f * f * f <= whole; ++f) {
        while (rest % (f * f) == 0) {
            rest /= f * f;
            outside *= f;
        }
        if (rest % f == 0) {
            rest /= f;
            inside *= f;
        }
    }
    const auto root = static_cast<std::uint64_t>(std::llround(std::sqrt(static_cast<double>(rest))));
    for (std::uint64_t candidate = root > 1 ? root - 1 : 1; candidate <= root + 1; ++candidate) {
        if (candidate > 1 && candidate * candidate == rest) {
            rest = 1;
            outside *= candidate;
            break;
        }
    }
    rest *= inside;
    const auto s = Rational::make128(outside, r.denominator());
    if (!s)
        return decimal(std::sqrt(r.value()));
    return withUnit(Rational(), *s, Unit::Root, static_cast<std::int64_t>(rest));
}

std::optional<Rational> ExactNumber::rational() const
{
    if (!isRational())
        return std::nullopt;
    return m_rational;
}

std::optional<Rational> ExactNumber::piMultiple() const
{
    if (!m_exact || !m_rational.isZero())
        return std::nullopt;
    if (m_coefficient.isZero())
        return Rational();
    if (m_unit != Unit::Pi)
        return std::nullopt;
    return m_coefficient;
}

double ExactNumber::value() const
{
    if (!m_exact)
        return m_decimal;
    if (m_coefficient.isZero())
        return m_rational.value();
    const double u = m_unit == Unit::Pi ? std::numbers::pi : std::sqrt(static_cast<double>(m_radicand));
    if (m_unit == Unit::Root && m_rational.sign() * m_coefficient.sign() < 0) {
        // r + s√n with the terms of opposite signs cancel; (r² − s²n) / (r − s√n) does not.
        const auto r2 = m_rational * m_rational;
        const auto s2 = m_coefficient * m_coefficient;
        const auto s2n = s2 ? *s2 * Rational::make(m_radicand, 1).value() : std::nullopt;
        const auto norm = r2 && s2n ? *r2 - *s2n : std::nullopt;
        if (norm)
            return norm->value() / (m_rational.value() - m_coefficient.value() * u);
    }
    return m_rational.value() + m_coefficient.value() * u;
}

int ExactNumber::sign() const
{
    if (isRational())
        return m_rational.sign();
    const double v = value();
    return (v > 0) - (v < 0);
}

ExactNumber ExactNumber::operator-() const
{
    ExactNumber x = *this;
    if (!m_exact) {
        x.m_decimal = -m_decimal;
        return x;
    }
    x.m_rational = -m_rational;
    x.m_coefficient = -m_coefficient;
    return x;
}

ExactNumber ExactNumber::sum(const ExactNumber &a, const ExactNumber &b)
{
    using Unit = ExactNumber::Unit;
    const double approx = a.value() + b.value();
    if (!a.m_exact || !b.m_exact)
        return ExactNumber::decimal(approx);
    const bool sameUnit
        = a.unit() == Unit::One || b.unit() == Unit::One || (a.m_unit == b.m_unit && a.m_radicand == b.m_radicand);
    if (!sameUnit)
        return ExactNumber::decimal(approx);
    const ExactNumber &withUnit = a.unit() == Unit::One ? b : a;
    const auto r = a.m_rational + b.m_rational;
    const auto s = a.m_coefficient + b.m_coefficient;
    if (!r || !s)
        return ExactNumber::decimal(approx);
    return ExactNumber::withUnit(*r, *s, withUnit.m_unit, withUnit.m_radicand);
}

ExactNumber ExactNumber::product(const ExactNumber &a, const ExactNumber &b)
{
    using Unit = ExactNumber::Unit;
    const double approx = a.value() * b.value();
    if (!a.m_exact || !b.m_exact)
        return ExactNumber::decimal(approx);
    if (b.unit() == Unit::One && a.unit() != Unit::One)
        return b * a;
    if (a.unit() == Unit::One) {
        const auto r = a.m_rational * b.m_rational;
        const auto s = a.m_rational * b.m_coefficient;
        if (!r || !s)
            return ExactNumber::decimal(approx);
        return ExactNumber::withUnit(*r, *s, b.m_unit, b.m_radicand);
    }
    if (a.m_unit != Unit::Root || b.m_unit != Unit::Root)
        return ExactNumber::decimal(approx);
    if (a.m_radicand == b.m_radicand) {
        // (r + s√n)(t + u√n) = rt + su·n + (ru + st)√n
        const auto su = a.m_coefficient * b.m_coefficient;
        const auto sun = su ? *su * Rational::make(a.m_radicand, 1).value() : std::nullopt;
        const auto rt = a.m_rational * b.m_rational;
        const auto ru = a.m_rational * b.m_coefficient;
        const auto st = a.m_coefficient * b.m_rational;
        const auto r = rt && sun ? *rt + *sun : std::nullopt;
        const auto s = ru && st ? *ru + *st : std::nullopt;
        if (!r || !s)
            return ExactNumber::decimal(approx);
        return ExactNumber::withUnit(*r, *s, Unit::Root, a.m_radicand);
    }
    if (!a.m_rational.isZero() || !b.m_rational.isZero())
        return ExactNumber::decimal(approx);
    // s√n · u√m = su·√(nm)
    const auto su = a.m_coefficient * b.m_coefficient;
    const Wide nm = Wide(a.m_radicand) * b.m_radicand;
    if (!su || nm > kInt64Max)
        return ExactNumber::decimal(approx);
    return ExactNumber(*su) * ExactNumber::squareRoot(*Rational::make128(nm, 1));
}

ExactNumber ExactNumber::quotient(const ExactNumber &a, const ExactNumber &b)
{
    using Unit = ExactNumber::Unit;
    if (b.isZero())
        return ExactNumber::decimal(std::numeric_limits<double>::quiet_NaN());
    const double approx = a.value() / b.value();
    if (!a.m_exact || !b.m_exact)
        return ExactNumber::decimal(approx);
    if (b.unit() == Unit::One) {
        const auto inverse = Rational(1) / b.m_rational;
        return inverse ? a * ExactNumber(*inverse) : ExactNumber::decimal(approx);
    }
    if (b.m_unit == Unit::Root) {
        // Multiply by the conjugate: (t + u√n)(t − u√n) = t² − u²n, a rational.
        ExactNumber conjugate = b;
        conjugate.m_coefficient = -b.m_coefficient;
        const ExactNumber norm = b * conjugate;
        if (!norm.isRational())
            return ExactNumber::decimal(approx);
        return a * conjugate / norm;
    }
    // b = u·π: only a pure multiple of π divides into a rational.
    if (a.isZero())
        return ExactNumber();
    const auto s = a.piMultiple();
    const auto u = b.piMultiple();
    if (!s || !u)
        return ExactNumber::decimal(approx);
    const auto q = *s / *u;
    return q ? ExactNumber(*q) : ExactNumber::decimal(approx);
}

ExactNumber ExactNumber::carryingNotation(ExactNumber result, const ExactNumber &a, const ExactNumber &b)
{
    // A decimal computed from it is rounded and written as any computed decimal.
    result.m_decimalNotation = result.m_exact && (a.m_decimalNotation || b.m_decimalNotation);
    return result;
}

ExactNumber operator+(const ExactNumber &a, const ExactNumber &b)
{
    return ExactNumber::carryingNotation(ExactNumber::sum(a, b), a, b);
}

ExactNumber operator*(const ExactNumber &a, const ExactNumber &b)
{
    return ExactNumber::carryingNotation(ExactNumber::product(a, b), a, b);
}

ExactNumber operator/(const ExactNumber &a, const ExactNumber &b)
{
    return ExactNumber::carryingNotation(ExactNumber::quotient(a, b), a, b);
}

bool operator==(const ExactNumber &a, const ExactNumber &b)
{
    if (a.m_exact != b.m_exact)
        return false;
    if (!a.m_exact)
        return a.m_decimal == b.m_decimal;
    return a.m_rational == b.m_rational && a.m_coefficient == b.m_coefficient
        && (a.m_coefficient.isZero() || (a.m_unit == b.m_unit && a.m_radicand == b.m_radicand));
}

ExactNumber sqrt(const ExactNumber &x)
{
    if (const auto r = x.rational(); r && r->sign() >= 0) {
        const ExactNumber root = ExactNumber::squareRoot(*r);
        return x.isInDecimalNotation() ? root.inDecimalNotation() : root;
    }
    return ExactNumber::decimal(std::sqrt(x.value()));
}

ExactNumber power(const ExactNumber &base, int exponent)
{
    if (exponent < 0)
        return ExactNumber(1) / power(base, -exponent);
    ExactNumber result(1);
    for (int i = 0; i < exponent && i < 64; ++i)
        result = result * base;
    if (exponent >= 64)
        return ExactNumber::decimal(std::pow(base.value(), exponent));
    return result;
}

ExactNumber exactCoefficient(std::string_view text, double valueRead)
{
    if (const auto exact = parseExact(text)) {
        const double tolerance = 1e-12 * std::max(1.0, std::fabs(valueRead));
        if (std::fabs(exact->value() - valueRead) <= tolerance)
            return *exact;
    }
    return ExactNumber::fromDouble(valueRead);
}

// ---- Formatting -------------------------------------------------------------------------------------

std::string decimalText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+∞" : "−∞";
    const double rounded = Round(value, decimalPlaces(value));
    if (rounded == 0)
        return "0"; // not "−0"
    return withTypographicMinus(withPowerOfTen(NumberText(rounded)));
}

namespace {

    // Apart by more than the rounding of the arithmetic that made them.
    bool differ(double a, double b)
    {
        return std::fabs(a - b) > 1e-12 * std::max(std::fabs(a), std::fabs(b));
    }

    std::string significantText(double value, int digits)
    {
        if (value == 0 || !std::isfinite(value))
            return decimalText(value);
        const int places = digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
        return withTypographicMinus(withPowerOfTen(NumberText(Round(value, places))));
    }

    bool tellApart(const std::vector<double> &values, const std::vector<std::string> &texts)
    {
        const auto magnitude = [](const std::string &text) {
            return text.compare(0, kMinus.size(), kMinus) == 0 ? text.substr(kMinus.size()) : text;
        };
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] != 0 && magnitude(texts[i]) == "0")
                return false;
            for (std::size_t j = i + 1; j < values.size(); ++j) {
                if (differ(values[i], values[j]) && texts[i] == texts[j])
                    return false;
                if (differ(std::fabs(values[i]), std::fabs(values[j])) && magnitude(texts[i]) == magnitude(texts[j]))
                    return false;
            }
        }
        return true;
    }

} // namespace

std::vector<std::string> distinctDecimalTexts(const std::vector<double> &values)
{
    std::vector<std::string> texts;
    for (const double v : values)
        texts.push_back(decimalText(v));
    for (int digits = 4; digits <= 15 && !tellApart(values, texts); ++digits) {
        for (std::size_t i = 0; i < values.size(); ++i)
            texts[i] = significantText(values[i], digits);
    }
    return texts;
}

bool decimalIsRounded(double value)
{
    return std::isfinite(value) && NumberText(Round(value, decimalPlaces(value))) != NumberText(value);
}

std::string exactText(const ExactNumber &x)
{
    using Unit = ExactNumber::Unit;
    if (!x.isExact()) {
        const double v = x.value();
        return x.isInDecimalNotation() && std::isfinite(v) && v != 0 ? powerOfTenText(v) : decimalText(v);
    }
    const Rational r = x.rationalPart();
    const Rational s = x.coefficient();
    const auto rationalPartText = [&x](const Rational &q) {
        const auto decimal = x.isInDecimalNotation() ? decimalNotationText(q) : std::nullopt;
        return decimal ? *decimal : rationalText(q);
    };
    switch (x.unit()) {
    case Unit::One:
        return rationalPartText(r);
    case Unit::Pi:
        if (r.isZero())
            return piTermText(s);
        // The π term first, unless only the rational term is positive: "π/2 − 1", "1 − π".
        if (s.sign() < 0 && r.sign() > 0)
            return rationalPartText(r) + " − " + piTermText(s.abs());
        return piTermText(s) + (r.sign() > 0 ? " + " : " − ") + rationalPartText(r.abs());
    case Unit::Root:
        break;
    }
    const CommonDenominator d = overCommonDenominator(r, s);
    if (d.a == 0)
        return overDenominator(rootTermText(d.c, x.radicand()), d.denominator, false);
    const auto beyond64Bits = [](Wide v) { return v > kInt64Max || v < -kInt64Max; };
    if (beyond64Bits(d.a) || beyond64Bits(d.c) || beyond64Bits(d.denominator)) {
        // Written over one denominator the numbers would not read back; each part keeps its own.
        const std::string root
            = overDenominator(rootTermText(s.abs().numerator(), x.radicand()), s.denominator(), false);
        if (r.sign() < 0 && s.sign() > 0)
            return root + " − " + rationalText(r.abs());
        return rationalText(r) + (s.sign() > 0 ? " + " : " − ") + root;
    }
    // The rational term first, unless only the root is positive: "1 + √5", "√3 − 1", "−1 − √3".
    const std::string numerator = d.a < 0 && d.c > 0
        ? rootTermText(d.c, x.radicand()) + " − " + wideText(-d.a)
        : wideText(d.a) + (d.c > 0 ? " + " : " − ") + rootTermText(d.c > 0 ? d.c : -d.c, x.radicand());
    return overDenominator(numerator, d.denominator, true);
}

bool isApproximate(const ExactNumber &x)
{
    if (x.isExact())
        return false;
    const double v = x.value();
    return x.isInDecimalNotation() && std::isfinite(v) && v != 0 ? powerOfTenIsRounded(v) : decimalIsRounded(v);
}

std::string textWithApproximation(const ExactNumber &x)
{
    if (isApproximate(x))
        return "≈ " + exactText(x);
    if (x.isExact() && x.unit() == ExactNumber::Unit::Root)
        return exactText(x) + " ≈ " + decimalText(x.value());
    return exactText(x);
}

std::string equationText(std::string_view name, const ExactNumber &x)
{
    const std::string relation = isApproximate(x) ? " ≈ " : " = ";
    return std::string(name) + relation + (isApproximate(x) ? exactText(x) : textWithApproximation(x));
}

std::string plusMinusText(
    const ExactNumber &centre, const ExactNumber &offset, std::optional<double> lower, std::optional<double> upper)
{
    const std::vector<std::string> decimals = distinctDecimalTexts(
        { lower.value_or((centre - offset).value()), upper.value_or((centre + offset).value()) });
    const std::string approximations = decimals[0] + ", " + decimals[1];
    if (!centre.isRational() || !offset.isExact() || offset.unit() != ExactNumber::Unit::Root
        || !offset.rationalPart().isZero())
        return "≈ " + approximations;
    const CommonDenominator d = overCommonDenominator(centre.rationalPart(), offset.coefficient().abs());
    const std::string root = rootTermText(d.c, offset.radicand());
    const std::string numerator = d.a == 0 ? "±" + root : wideText(d.a) + " ± " + root;
    return overDenominator(numerator, d.denominator, d.a != 0) + " ≈ " + approximations;
}

} // namespace quelvar
