#include "common/exactnumber.h"

#include "common/exactterms.h"
#include "common/numbers.h"

#include <ginac/add.h>
#include <ginac/constant.h>
#include <ginac/inifcns.h>
#include <ginac/mul.h>
#include <ginac/operators.h>
#include <ginac/power.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace quelvar {

namespace {

    using GiNaC::ex;
    using GiNaC::numeric;

    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Above this a radicand is not factored: the trial division would cost too much per keystroke.
    constexpr std::uint64_t kLargestFactored = 1'000'000'000'000'000ULL;
    // Numbers longer than this (in bits) are kept as decimals: nothing typed needs them, and their
    // arithmetic would cost more than a keystroke may.
    constexpr int kLongestInteger = 4096;
    // Whole powers of a rational up to this are exact (10⁻⁴⁰⁰, as a decimal typed with its power of ten
    // is written); the size of the result bounds them as well.
    constexpr int kHighestRationalPower = 1000;
    // Products of sums with more terms than this are kept as decimals.
    constexpr std::size_t kMostTermsMultiplied = 64;
    // Powers of π beyond this are kept as decimals, for the same reason.
    constexpr int kHighestPiPower = 64;

    // GiNaC's working precision for the duration of one evaluation.
    class Precision
    {
    public:
        explicit Precision(long digits)
            : m_saved(GiNaC::Digits)
        {
            GiNaC::Digits = digits;
        }
        ~Precision() { GiNaC::Digits = m_saved; }
        Precision(const Precision &) = delete;
        Precision &operator=(const Precision &) = delete;

    private:
        long m_saved;
    };

    bool tooLong(const numeric &r)
    {
        return r.numer().int_length() > kLongestInteger || r.denom().int_length() > kLongestInteger;
    }

    // n = s²·m with m square-free, for 0 < n ≤ kLargestFactored.
    void splitSquare(std::uint64_t n, std::uint64_t &outside, std::uint64_t &inside)
    {
        std::uint64_t rest = n;
        outside = 1;
        std::uint64_t kept = 1;
        // Trial division up to the cube root leaves a rest whose prime factors all lie above it, so
        // the rest is 1, a prime, a product of two distinct primes, or the square of a prime.
        for (std::uint64_t f = 2; f * f * f <= n; ++f) {
            while (rest % (f * f) == 0) {
                rest /= f * f;
                outside *= f;
            }
            if (rest % f == 0) {
                rest /= f;
                kept *= f;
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
        inside = rest * kept;
    }

    // √r as s·√m with s rational and m square-free; none when r is too large to factor.
    std::optional<ExactTerm> rootOf(const numeric &r)
    {
        // √(p/q) = √(p·q)/q
        const numeric product = r.numer() * r.denom();
        if (product > numeric(static_cast<long>(kLargestFactored)))
            return std::nullopt;
        std::uint64_t outside = 1;
        std::uint64_t inside = 1;
        splitSquare(static_cast<std::uint64_t>(product.to_long()), outside, inside);
        return ExactTerm { numeric(static_cast<long>(outside)) / r.denom(), 0, inside };
    }

    // The terms c·πᵏ·√m of an expanded sum; none where a term has another form.
    std::optional<std::vector<ExactTerm>> collectTerms(const ex &expanded)
    {
        std::vector<ExactTerm> terms;
        const auto termOf = [](const ex &term) -> std::optional<ExactTerm> {
            numeric coefficient = 1;
            long piPower = 0;
            numeric radicand = 1;
            const auto take = [&](const ex &factor) {
                if (GiNaC::is_exactly_a<numeric>(factor)) {
                    const numeric &n = GiNaC::ex_to<numeric>(factor);
                    if (!n.is_rational())
                        return false;
                    coefficient *= n;
                    return true;
                }
                if (factor.is_equal(GiNaC::Pi)) {
                    ++piPower;
                    return true;
                }
                if (!GiNaC::is_exactly_a<GiNaC::power>(factor) || !GiNaC::is_exactly_a<numeric>(factor.op(1)))
                    return false;
                const numeric &exponent = GiNaC::ex_to<numeric>(factor.op(1));
                const ex &base = factor.op(0);
                if (base.is_equal(GiNaC::Pi) && exponent.is_integer() && exponent.to_long() >= -kHighestPiPower
                    && exponent.to_long() <= kHighestPiPower) {
                    piPower += exponent.to_long();
                    return true;
                }
                const numeric twice = exponent * 2;
                if (!GiNaC::is_exactly_a<numeric>(base) || !twice.is_integer() || !twice.is_odd())
                    return false;
                const numeric &b = GiNaC::ex_to<numeric>(base);
                // The roots here are all of square-free whole numbers: the carrier makes no others, and
                // GiNaC takes the whole powers out of them.
                if (!b.is_pos_integer() || twice.int_length() > 8)
                    return false;
                // b^(p/2) = b^((p − 1)/2)·√b, and √r·√b = g·√((r/g)·(b/g)) with g = gcd(r, b), square-free
                // again
                const numeric g = GiNaC::gcd(radicand, b);
                coefficient *= b.power((twice - 1) / 2) * g;
                radicand = (radicand / g) * (b / g);
                return true;
            };
            if (GiNaC::is_exactly_a<GiNaC::mul>(term)) {
                for (std::size_t i = 0; i < term.nops(); ++i) {
                    if (!take(term.op(i)))
                        return std::nullopt;
                }
            } else if (!take(term)) {
                return std::nullopt;
            }
            if (piPower < 0 || piPower > kHighestPiPower || tooLong(coefficient)
                || radicand > numeric(static_cast<long>(kLargestFactored)))
                return std::nullopt;
            return ExactTerm { coefficient, static_cast<int>(piPower), static_cast<std::uint64_t>(radicand.to_long()) };
        };
        if (GiNaC::is_exactly_a<GiNaC::add>(expanded)) {
            terms.reserve(expanded.nops());
            for (std::size_t i = 0; i < expanded.nops(); ++i) {
                auto term = termOf(expanded.op(i));
                if (!term)
                    return std::nullopt;
                terms.push_back(*term);
            }
        } else {
            auto term = termOf(expanded);
            if (!term)
                return std::nullopt;
            terms.push_back(*term);
        }
        return terms;
    }

    ex expressionOfTerm(const ExactTerm &term)
    {
        ex e = term.coefficient;
        if (term.radicand != 1)
            e = e * GiNaC::sqrt(ex(numeric(static_cast<long>(term.radicand))));
        if (term.piPower != 0)
            e = e * GiNaC::pow(GiNaC::Pi, term.piPower);
        return e;
    }

    std::size_t termCount(const ex &e)
    {
        return GiNaC::is_exactly_a<GiNaC::add>(e) ? e.nops() : 1;
    }

    // The sum of terms c·πᵏ·√m (m square-free) equal to e; none where e has no such form, or where its
    // coefficients together are longer than the longest number kept: powers of sums of roots grow them
    // term by term, and each step would cost more than the last.
    std::optional<ex> normalForm(const ex &e)
    {
        const auto terms = collectTerms(e.expand());
        if (!terms)
            return std::nullopt;
        if (terms->size() > 1) {
            long length = 0;
            for (const ExactTerm &term : *terms)
                length += term.coefficient.numer().int_length() + term.coefficient.denom().int_length();
            if (length > kLongestInteger)
                return std::nullopt;
        }
        ex sum = 0;
        for (const ExactTerm &term : *terms)
            sum += expressionOfTerm(term);
        return sum;
    }

    // The value of any expression we build, counted in doubles. GiNaC's own evalf leaks what it was building
    // when a step throws (a division by zero met numerically), and a decimal needs no more digits.
    double valueInDoubles(const ex &e)
    {
        if (GiNaC::is_exactly_a<numeric>(e)) {
            const numeric &n = GiNaC::ex_to<numeric>(e);
            return n.is_real() ? n.to_double() : kNaN;
        }
        if (GiNaC::is_exactly_a<GiNaC::constant>(e))
            return e.is_equal(GiNaC::Pi) ? std::numbers::pi : kNaN;
        if (GiNaC::is_exactly_a<GiNaC::add>(e) || GiNaC::is_exactly_a<GiNaC::mul>(e)) {
            const bool sum = GiNaC::is_exactly_a<GiNaC::add>(e);
            double result = sum ? 0 : 1;
            for (std::size_t i = 0; i < e.nops(); ++i)
                result = sum ? result + valueInDoubles(e.op(i)) : result * valueInDoubles(e.op(i));
            return result;
        }
        if (GiNaC::is_exactly_a<GiNaC::power>(e))
            return std::pow(valueInDoubles(e.op(0)), valueInDoubles(e.op(1)));
        return kNaN;
    }

    // The value of an exact form as a double, to full precision also where its terms nearly cancel.
    double approximate(const ex &e)
    {
        if (GiNaC::is_exactly_a<numeric>(e))
            return GiNaC::ex_to<numeric>(e).to_double();
        const std::vector<ExactTerm> terms = termsOfExpression(e);
        if (terms.empty())
            return e.is_zero() ? 0 : valueInDoubles(e);
        // In doubles first: each term to a few units in the last place, which is the sum's precision as
        // long as the terms do not nearly cancel.
        double sum = 0;
        double largest = 0;
        for (const ExactTerm &term : terms) {
            const double v = term.coefficient.to_double() * std::pow(std::numbers::pi, term.piPower)
                * std::sqrt(static_cast<double>(term.radicand));
            sum += v;
            largest = std::max(largest, std::fabs(v));
        }
        if (std::isfinite(sum) && std::fabs(sum) >= 1e-3 * largest)
            return sum;
        for (const long digits : { 20L, 60L, 200L, 1000L }) {
            const Precision precision(digits);
            numeric sum = 0;
            double largest = 0;
            for (const ExactTerm &term : terms) {
                const ex v = GiNaC::evalf(expressionOfTerm(term));
                if (!GiNaC::is_exactly_a<numeric>(v))
                    return kNaN;
                const numeric &n = GiNaC::ex_to<numeric>(v);
                sum += n;
                largest = std::max(largest, std::fabs(n.to_double()));
            }
            const double value = sum.to_double();
            // A sum far below its terms has lost digits to cancellation: count again with more.
            if (!(std::fabs(value) < 1e-12 * largest))
                return value;
            if (digits == 1000L)
                return value != 0 ? value : sum.csgn() * std::numeric_limits<double>::denorm_min();
        }
        return kNaN;
    }

    // The primes that divide a radicand of the terms, as far as they are found below the cube root; a
    // rest without small factors counts as one.
    std::vector<std::uint64_t> radicandFactors(const std::vector<ExactTerm> &terms)
    {
        std::vector<std::uint64_t> factors;
        for (const ExactTerm &term : terms) {
            std::uint64_t rest = term.radicand;
            for (std::uint64_t f = 2; f * f * f <= term.radicand && rest > 1; ++f) {
                if (rest % f == 0) {
                    rest /= f;
                    factors.push_back(f);
                }
            }
            if (rest > 1)
                factors.push_back(rest);
        }
        std::sort(factors.begin(), factors.end());
        factors.erase(std::unique(factors.begin(), factors.end()), factors.end());
        return factors;
    }

    // The sum with √n turned into −√n for every radicand n that p divides: a field automorphism, so
    // that d times it no longer holds √p.
    ex conjugateAt(const std::vector<ExactTerm> &terms, std::uint64_t p)
    {
        ex sum = 0;
        for (ExactTerm term : terms) {
            if (term.radicand % p == 0)
                term.coefficient = -term.coefficient;
            sum += expressionOfTerm(term);
        }
        return sum;
    }

} // namespace

std::vector<ExactTerm> termsOfExpression(const GiNaC::ex &normalForm)
{
    if (normalForm.is_zero())
        return {};
    return collectTerms(normalForm).value_or(std::vector<ExactTerm> {});
}

// ---- ExactNumber ------------------------------------------------------------------------------------

ExactNumber::ExactNumber()
    : m_expression(0)
{
}

ExactNumber::ExactNumber(std::int32_t whole)
    : m_expression(numeric(whole))
    , m_value(whole)
{
}

ExactNumber::ExactNumber(const GiNaC::numeric &rational)
{
    if (!rational.is_rational() || tooLong(rational)) {
        *this = decimal(rational.is_real() ? rational.to_double() : kNaN);
        return;
    }
    m_expression = rational;
    m_value = rational.to_double();
}

ExactNumber ExactNumber::fraction(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return decimal(kNaN);
    return ExactNumber(numeric(static_cast<long>(numerator)) / numeric(static_cast<long>(denominator)));
}

ExactNumber ExactNumber::decimal(double value)
{
    ExactNumber x;
    x.m_isExact = false;
    x.m_value = value;
    return x;
}

ExactNumber ExactNumber::fromDouble(double value)
{
    if (!std::isfinite(value))
        return decimal(value);
    if (std::trunc(value) == value && std::fabs(value) < 9007199254740992.0) // 2^53
        return ExactNumber(numeric(static_cast<long>(value)));
    const std::string text = NumberText(value);
    // Read in the form a × 10ⁿ, and written so.
    if (text.find('E') != std::string::npos)
        return decimal(value).inDecimalNotation();
    std::string digits;
    int places = 0;
    int significant = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            if (significant > 0 || c != '0')
                ++significant;
            if (afterPoint)
                ++places;
        }
    }
    if (significant > 12 || digits.empty())
        return decimal(value);
    const numeric magnitude = numeric(digits.c_str()) / numeric(10).power(places);
    return ExactNumber(value < 0 ? -magnitude : magnitude).inDecimalNotation();
}

ExactNumber ExactNumber::piTimes(const GiNaC::numeric &coefficient)
{
    return fromExpression(coefficient * GiNaC::Pi);
}

ExactNumber ExactNumber::squareRoot(const GiNaC::numeric &r)
{
    if (!r.is_rational() || r.is_negative())
        return decimal(kNaN);
    const auto root = rootOf(r);
    if (!root)
        return decimal(std::sqrt(r.to_double()));
    return fromExpression(expressionOfTerm(*root));
}

ExactNumber ExactNumber::fromExpression(const GiNaC::ex &value)
{
    try {
        return exactOrDecimal(value);
    } catch (const std::exception &) {
        // GiNaC refuses what has no value (0⁰, 1/0): so does the carrier
        return decimal(kNaN);
    }
}

ExactNumber ExactNumber::exactOrDecimal(const GiNaC::ex &value)
{
    const std::optional<ex> sum = normalForm(value);
    if (!sum)
        return decimal(valueInDoubles(value));
    return ofNormalForm(*sum);
}

ExactNumber ExactNumber::ofNormalForm(const GiNaC::ex &sum)
{
    ExactNumber x;
    x.m_expression = sum;
    x.m_value.reset();
    return x;
}

double ExactNumber::value() const
{
    if (!m_value)
        m_value = approximate(m_expression);
    return *m_value;
}

ExactNumber ExactNumber::inDecimalNotation() const
{
    ExactNumber x = *this;
    x.m_decimalNotation = true;
    return x;
}

bool ExactNumber::isRational() const
{
    return m_isExact && GiNaC::is_exactly_a<numeric>(m_expression);
}

std::optional<GiNaC::numeric> ExactNumber::rational() const
{
    if (!isRational())
        return std::nullopt;
    return GiNaC::ex_to<numeric>(m_expression);
}

std::optional<GiNaC::numeric> ExactNumber::piMultiple() const
{
    if (!m_isExact)
        return std::nullopt;
    if (m_expression.is_zero())
        return numeric(0);
    const std::vector<ExactTerm> terms = termsOfExpression(m_expression);
    if (terms.size() != 1 || terms.front().piPower != 1 || terms.front().radicand != 1)
        return std::nullopt;
    return terms.front().coefficient;
}

bool ExactNumber::isZero() const
{
    return m_isExact ? m_expression.is_zero() : value() == 0;
}

int ExactNumber::sign() const
{
    if (m_isExact && m_expression.is_zero())
        return 0;
    if (const auto r = rational())
        return r->csgn();
    // Exact and not 0: approximate() never gives 0 for it, and is accurate to its sign.
    const double v = value();
    return (v > 0) - (v < 0);
}

ExactNumber ExactNumber::operator-() const
{
    ExactNumber x = *this;
    x.m_value = -value();
    if (m_isExact)
        x.m_expression = -m_expression;
    return x;
}

ExactNumber ExactNumber::carryingNotation(ExactNumber result, const ExactNumber &a, const ExactNumber &b)
{
    // A decimal computed from it is rounded and written as any computed decimal.
    result.m_decimalNotation = result.m_isExact && (a.m_decimalNotation || b.m_decimalNotation);
    return result;
}

ExactNumber operator+(const ExactNumber &a, const ExactNumber &b)
{
    if (!a.m_isExact || !b.m_isExact)
        return ExactNumber::carryingNotation(ExactNumber::decimal(a.value() + b.value()), a, b);
    // Two sums of terms c·πᵏ·√m add up to one: GiNaC gathers the like terms. A coefficient may grow too
    // long for the form, which makes the sum a decimal.
    return ExactNumber::carryingNotation(ExactNumber::fromExpression(a.m_expression + b.m_expression), a, b);
}

ExactNumber operator*(const ExactNumber &a, const ExactNumber &b)
{
    if (!a.m_isExact || !b.m_isExact)
        return ExactNumber::carryingNotation(ExactNumber::decimal(a.value() * b.value()), a, b);
    // The terms multiply: past a few dozen the form is no textbook's, and its expansion costs too much.
    if (termCount(a.m_expression) * termCount(b.m_expression) > kMostTermsMultiplied)
        return ExactNumber::carryingNotation(ExactNumber::decimal(a.value() * b.value()), a, b);
    ExactNumber x;
    if (const auto r = a.rational())
        x = ExactNumber::fromExpression(*r * b.m_expression);
    else if (const auto s = b.rational())
        x = ExactNumber::fromExpression(*s * a.m_expression);
    else
        x = ExactNumber::fromExpression(a.m_expression * b.m_expression);
    return ExactNumber::carryingNotation(x, a, b);
}

ExactNumber operator/(const ExactNumber &a, const ExactNumber &b)
{
    if (b.isZero())
        return ExactNumber::carryingNotation(ExactNumber::decimal(kNaN), a, b);
    if (!a.m_isExact || !b.m_isExact)
        return ExactNumber::carryingNotation(ExactNumber::decimal(a.value() / b.value()), a, b);
    // Roots leave the denominator by multiplying with its conjugates, one prime at a time.
    ex numerator = a.m_expression;
    ex denominator = b.m_expression;
    for (int round = 0; round < 8; ++round) {
        const auto terms = collectTerms(denominator);
        if (!terms)
            break;
        const std::vector<std::uint64_t> primes = radicandFactors(*terms);
        // each prime doubles the terms: beyond a few the form is no textbook's, and costs too much
        if (primes.empty() || primes.size() > 3)
            break;
        const ex conjugate = terms->size() == 1
            ? GiNaC::sqrt(ex(numeric(static_cast<long>(terms->front().radicand)))) // c·πᵏ·√m times √m
            : conjugateAt(*terms, primes.front());
        if (termCount(numerator) * termCount(conjugate) > kMostTermsMultiplied)
            break;
        const auto n = normalForm(numerator * conjugate);
        const auto d = normalForm(denominator * conjugate);
        if (!n || !d)
            break;
        numerator = *n;
        denominator = *d;
    }
    return ExactNumber::carryingNotation(ExactNumber::fromExpression(numerator / denominator), a, b);
}

bool operator==(const ExactNumber &a, const ExactNumber &b)
{
    if (a.m_isExact != b.m_isExact)
        return false;
    if (!a.m_isExact)
        return a.value() == b.value();
    return a.m_expression.is_equal(b.m_expression);
}

ExactNumber sqrt(const ExactNumber &x)
{
    if (const auto r = x.rational(); r && !r->is_negative()) {
        const ExactNumber root = ExactNumber::squareRoot(*r);
        return x.isInDecimalNotation() ? root.inDecimalNotation() : root;
    }
    if (x.isExact() && x.sign() > 0) {
        // c·π²ʲ has the root √c·πʲ
        const std::vector<ExactTerm> terms = termsOfExpression(x.expression());
        if (terms.size() == 1 && terms.front().radicand == 1 && terms.front().piPower % 2 == 0)
            return ExactNumber::squareRoot(terms.front().coefficient)
                * ExactNumber::fromExpression(GiNaC::pow(GiNaC::Pi, terms.front().piPower / 2));
    }
    return ExactNumber::decimal(std::sqrt(x.value()));
}

ExactNumber power(const ExactNumber &base, int exponent)
{
    long work = 0;
    return power(base, exponent, work, std::numeric_limits<long>::max());
}

ExactNumber power(const ExactNumber &base, int exponent, long &work, long mostWork)
{
    if (exponent == 0)
        return ExactNumber(1); // 0⁰ = 1 as well, as the curves take it
    if (const auto r = base.rational(); r && std::abs(exponent) <= kHighestRationalPower) {
        if (r->is_zero() && exponent < 0)
            return ExactNumber::decimal(kNaN);
        const long length = std::max(r->numer().int_length(), r->denom().int_length());
        if (length * std::abs(exponent) > 2L * kLongestInteger)
            return ExactNumber::decimal(std::pow(base.value(), exponent));
        const ExactNumber result(r->power(exponent));
        return base.isInDecimalNotation() ? result.inDecimalNotation() : result;
    }
    if (exponent < 0)
        return ExactNumber(1) / power(base, -exponent, work, mostWork);
    if (exponent > kHighestPiPower)
        return ExactNumber::decimal(std::pow(base.value(), exponent));
    // The steps' products need only their form: counting the value of each, as a product of two numbers
    // does, took many digits at every step where large terms nearly cancel, as in (π − 2)³². The forms
    // are built as the products would build them, and from the first step without an exact form the
    // products go on as they always did.
    ExactNumber result(1);
    int done = 0;
    if (base.m_isExact) {
        try {
            ex product = 1;
            for (; done < exponent; ++done) {
                const std::size_t terms = termCount(product) * termCount(base.m_expression);
                if (terms > kMostTermsMultiplied)
                    break;
                // Only a sum multiplies out, where the time goes; a power of a single term is cheap.
                if (termCount(base.m_expression) > 1)
                    work += static_cast<long>(terms);
                if (work > mostWork)
                    return ExactNumber::decimal(std::pow(base.value(), exponent));
                const auto next = normalForm(product * base.m_expression);
                if (!next)
                    break;
                product = *next;
            }
            if (done > 0) {
                result = ExactNumber::ofNormalForm(product);
                result.m_decimalNotation = base.m_decimalNotation;
            }
        } catch (const std::exception &) {
            done = 0;
            result = ExactNumber(1);
        }
    }
    for (int i = done; i < exponent; ++i)
        result = result * base;
    return result;
}

bool hasSquareRoot(const ExactNumber &x)
{
    if (!x.isExact())
        return false;
    const std::vector<ExactTerm> terms = termsOfExpression(x.expression());
    return std::any_of(terms.begin(), terms.end(), [](const ExactTerm &t) { return t.radicand != 1; });
}

GiNaC::numeric floorOf(const GiNaC::numeric &r)
{
    const numeric p = r.numer();
    const numeric q = r.denom();
    // mod takes the sign of q > 0
    return (p - GiNaC::mod(p, q)) / q;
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

} // namespace quelvar
