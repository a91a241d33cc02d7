// The textbook notation of exact numbers and their decimals.

#include "common/exactnumber.h"
#include "common/exactterms.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace quelvar {

namespace {

    using GiNaC::numeric;

    // The typographic minus is several bytes in UTF-8, so tellApart strips it by its byte length,
    // not by one character.
    const std::string kMinus = "−";

    // The digits of a whole number, without its sign.
    std::string digitsOf(const numeric &whole)
    {
        // GiNaC streams a whole number as its decimal digits; abs drops the sign so that callers
        // place their own minus.
        std::ostringstream out;
        out << GiNaC::abs(whole);
        return out.str();
    }

    // The number text with the typographic minus.
    std::string withTypographicMinus(std::string text)
    {
        // Only a leading hyphen is replaced: callers convert "E-07" to superscripts first, so no
        // hyphen is left inside the text.
        if (!text.empty() && text.front() == '-')
            text.replace(0, 1, kMinus);
        return text;
    }

    // Indexed by digit value, so superscriptDigits needs n ≥ 0; timesPowerOfTen passes the
    // exponent's magnitude and writes "⁻" itself.
    const char *const kSuperscriptDigits[] = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };

    std::string superscriptDigits(int n)
    {
        std::string text;
        for (const char c : std::to_string(n))
            text += kSuperscriptDigits[c - '0'];
        return text;
    }

    // "× 10⁻⁹": the power of ten after a mantissa.
    std::string timesPowerOfTen(int exponent)
    {
        // An exponent of −9 gives " × 10⁻⁹" and one of 15 gives " × 10¹⁵".
        return " × 10" + std::string(exponent < 0 ? "⁻" : "") + superscriptDigits(exponent < 0 ? -exponent : exponent);
    }

    // The number text with its exponent form "1.5E-07" written as "1.5 × 10⁻⁷".
    std::string withPowerOfTen(const std::string &text)
    {
        // "1.5E-07" has its E at 3: the mantissa "1.5" and stoi("-07") = −7 give "1.5 × 10⁻⁷". A
        // text without E passes unchanged.
        const std::size_t e = text.find('E');
        if (e == std::string::npos)
            return text;
        return text.substr(0, e) + timesPowerOfTen(std::stoi(text.substr(e + 1)));
    }

    // As the program's number text writes them, from 10^15 and below 10^-4 a decimal takes the form a × 10ⁿ.
    bool takesPowerOfTen(int exponent)
    {
        // The exponent is the power of ten of the leading digit: 10¹⁵ gives 15 and takes the form,
        // 0.0001 gives −4 and does not, 0.00001 gives −5 and does.
        return exponent >= 15 || exponent < -4;
    }

    // |r| as a decimal, "0.3", "1.25", "1 × 10⁻⁹"; none when its expansion does not end within 40 places.
    std::optional<std::string> decimalNotationText(const numeric &r)
    {
        numeric denominator = r.denom();
        int twos = 0;
        int fives = 0;
        // A reduced fraction ends as a decimal only when its denominator is 2ᵃ·5ᵇ, after max(a, b)
        // places. For 3/40 = 3/(2³·5), twos is 3, fives is 1 and places is 3.
        while (GiNaC::irem(denominator, 2).is_zero()) {
            denominator = GiNaC::iquo(denominator, 2);
            ++twos;
        }
        while (GiNaC::irem(denominator, 5).is_zero()) {
            denominator = GiNaC::iquo(denominator, 5);
            ++fives;
        }
        const int places = std::max(twos, fives);
        if (denominator != 1 || places > 40)
            return std::nullopt;
        // Multiplying by the missing twos and fives turns the denominator into 10^places: for 3/40
        // the result is 3·5² = 75, read as 75/10³.
        const numeric scaled
            = GiNaC::abs(r.numer()) * numeric(2).power(places - twos) * numeric(5).power(places - fives);
        if (scaled.is_zero())
            return std::string("0");
        // scaled / 10^places, with its digits and the power of ten of the leading one
        std::string digits = digitsOf(scaled);
        int scale = places;
        while (digits.size() > 1 && digits.back() == '0' && scale > 0) {
            digits.pop_back();
            --scale;
        }
        // For 75 over 10³ the exponent is 2 − 1 − 3 = −2, the leading 7 of 0.075.
        const int exponent = static_cast<int>(digits.size()) - 1 - scale;
        // For the whole number 10²⁰, digits is a 1 followed by 20 zeros, scale is 0 and the
        // exponent is 20. Stripping zeros leaves the mantissa "1", so the text is "1 × 10²⁰".
        if (takesPowerOfTen(exponent)) {
            std::string mantissa = digits;
            while (mantissa.size() > 1 && mantissa.back() == '0')
                mantissa.pop_back();
            if (mantissa.size() > 1)
                mantissa = mantissa.substr(0, 1) + "." + mantissa.substr(1);
            return mantissa + timesPowerOfTen(exponent);
        }
        // A whole number keeps all its digits and gets no point.
        if (scale == 0)
            return digits;
        const auto decimals = static_cast<std::size_t>(scale);
        // Zeros are padded in front until one digit stands before the point: "75" with 3 decimals
        // becomes "0075" and splits into "0.075".
        if (digits.size() <= decimals)
            digits = std::string(decimals - digits.size() + 1, '0') + digits;
        return digits.substr(0, digits.size() - decimals) + "." + digits.substr(digits.size() - decimals);
    }

    // A number read in the form a × 10ⁿ, as that, with at most four significant digits.
    std::string powerOfTenText(double value)
    {
        char buffer[40];
        // "%.3E" keeps four significant digits. 1.5e-7 prints as "1.500E-07"; trailing zeros and a
        // bare point then go, leaving "1.5 × 10⁻⁷".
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
        // The value counts as rounded when its four-digit text does not read back as the same
        // double; isApproximate then writes ≈.
        return std::strtod(buffer, nullptr) != value;
    }

    int decimalPlaces(double value)
    {
        const double magnitude = std::fabs(value);
        // Below 10^-9 a decimal is the rounding noise of a value that is 0, and shows as ≈ 0.
        if (magnitude >= 0.001 || magnitude < 1e-9)
            return 3;
        // Between 10⁻⁹ and 0.001 the places give three significant digits: 0.00042 has a
        // floor(log10) of −4, so 2 + 4 = 6 places.
        return 2 - static_cast<int>(std::floor(std::log10(magnitude)));
    }

    // ---- Exact forms ----

    bool isRationalTerm(const ExactTerm &t)
    {
        return t.piPower == 0 && t.radicand == 1;
    }

    // The textbook order: the π terms (higher powers first), the rational term, the roots (smaller
    // radicands first).
    std::vector<ExactTerm> orderedTerms(const ExactNumber &x)
    {
        std::vector<ExactTerm> terms = termsOfExpression(x.expression());
        // π terms rank 0, the rational term 1 and roots 2, so 1 + √2 + π² is ordered π², 1, √2. A
        // term with both π and a root ranks with π.
        const auto rank = [](const ExactTerm &t) { return t.piPower > 0 ? 0 : t.radicand == 1 ? 1 : 2; };
        std::sort(terms.begin(), terms.end(), [&rank](const ExactTerm &a, const ExactTerm &b) {
            if (rank(a) != rank(b))
                return rank(a) < rank(b);
            if (a.piPower != b.piPower)
                return a.piPower > b.piPower;
            return a.radicand < b.radicand;
        });
        return terms;
    }

    // c·√m·πᵏ for a whole c > 0: "3", "√5", "3√5", "2π", "√2π²".
    std::string numeratorText(const numeric &c, std::uint64_t radicand, int piPower)
    {
        std::string text;
        // A coefficient of 1 is left out before a root or π, but it stays when alone: 1 gives "1",
        // 3 and √5 give "3√5", 1 with √2 and π² gives "√2π²".
        if (c != 1 || (radicand == 1 && piPower == 0))
            text = digitsOf(c);
        if (radicand != 1)
            text += "√" + std::to_string(radicand);
        if (piPower > 0)
            text += "π";
        if (piPower > 1)
            text += superscriptDigits(piPower);
        return text;
    }

    std::string overDenominator(const std::string &numerator, const numeric &denominator, bool compound)
    {
        if (denominator == 1)
            return numerator;
        // Parentheses keep a sum over one denominator from reading as its last term alone: "(1 +
        // √5)/2" rather than "1 + √5/2".
        return (compound ? "(" + numerator + ")" : numerator) + "/" + digitsOf(denominator);
    }

    // The sign is kept apart from the magnitude, so joined can open with "−" or link with " − " as
    // a part's place requires.
    struct SignedText
    {
        bool negative = false;
        std::string magnitude;
    };

    // "a + b − c", led by a positive term where there is one: "√3 − 1", "1 − π", "−1 − √3".
    std::string joined(std::vector<SignedText> parts)
    {
        if (parts.empty())
            return "0";
        // rotate moves the first positive part to the front and keeps the others in order: −1 and
        // √3 give "√3 − 1". When every part is negative the order stays: "−1 − √3".
        const auto positive = std::find_if(parts.begin(), parts.end(), [](const SignedText &p) { return !p.negative; });
        if (positive != parts.end())
            std::rotate(parts.begin(), positive, positive + 1);
        std::string text = (parts.front().negative ? kMinus : std::string()) + parts.front().magnitude;
        for (std::size_t i = 1; i < parts.size(); ++i)
            text += (parts[i].negative ? " − " : " + ") + parts[i].magnitude;
        return text;
    }

    bool fitsIn64Bits(const numeric &n)
    {
        // The bound is the largest long, compared as a GiNaC number, so a value above it is caught
        // before any conversion.
        return GiNaC::abs(n) <= numeric(std::numeric_limits<long>::max());
    }

    // The terms over their common denominator, as whole numerators; none where a numerator would pass
    // 64 bits (written so, the numbers would not read back as typed).
    std::optional<std::vector<SignedText>> overCommon(const std::vector<ExactTerm> &terms, numeric &denominator)
    {
        // The common denominator is the lcm of the coefficients' denominators: 1/2 and √5/3 share
        // 6, with numerators 3 and 2√5, giving "(3 + 2√5)/6".
        denominator = 1;
        for (const ExactTerm &t : terms)
            denominator = GiNaC::lcm(denominator, t.coefficient.denom());
        if (!fitsIn64Bits(denominator))
            return std::nullopt;
        std::vector<SignedText> parts;
        for (const ExactTerm &t : terms) {
            const numeric whole = t.coefficient * denominator;
            if (!fitsIn64Bits(whole))
                return std::nullopt;
            parts.push_back({ whole.is_negative(), numeratorText(GiNaC::abs(whole), t.radicand, t.piPower) });
        }
        return parts;
    }

    std::string rationalMagnitudeText(const numeric &r, bool decimalNotation)
    {
        // Decimal notation falls back to p/q when the expansion does not end, as for 1/3.
        if (decimalNotation) {
            if (const auto decimal = decimalNotationText(r))
                return *decimal;
        }
        std::string text = digitsOf(r.numer());
        if (!r.is_integer())
            text.append("/").append(digitsOf(r.denom()));
        return text;
    }

    std::string termMagnitudeText(const ExactTerm &t, bool decimalNotation)
    {
        const numeric c = GiNaC::abs(t.coefficient);
        if (isRationalTerm(t))
            return rationalMagnitudeText(c, decimalNotation);
        // Root and π terms keep their own denominator without parentheses, as in "√2/2" or "π/2".
        return overDenominator(numeratorText(c.numer(), t.radicand, t.piPower), c.denom(), false);
    }

} // namespace

std::string decimalText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "+∞" : "−∞";
    const double rounded = Round(value, decimalPlaces(value));
    // Rounding a tiny negative value can give −0, which compares equal to 0 and is caught here.
    if (rounded == 0)
        return "0"; // not "−0"
    return withTypographicMinus(withPowerOfTen(NumberText(rounded)));
}

namespace {

    // Apart by more than the rounding of the arithmetic that made them.
    bool differ(double a, double b)
    {
        // The tolerance is relative to the larger magnitude, so two zeros never differ and neither
        // does a value from itself.
        return std::fabs(a - b) > 1e-12 * std::max(std::fabs(a), std::fabs(b));
    }

    std::string significantText(double value, int digits)
    {
        if (value == 0 || !std::isfinite(value))
            return decimalText(value);
        // The places are chosen so that `digits` significant digits remain: 0.012345 with 4 digits
        // has a floor(log10) of −2, so it is rounded to 4 − 1 + 2 = 5 places.
        const int places = digits - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
        return withTypographicMinus(withPowerOfTen(NumberText(Round(value, places))));
    }

    // The texts fail when a non-zero value shows as 0, when two values that differ share a text,
    // or when values whose magnitudes differ share a text once the minus is removed.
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
    // Each failed check rewrites every text with one more significant digit, from 4 up to 15,
    // after which the texts stand as they are. 1.0001 and 1.0002 both show "1" until five digits
    // part them.
    for (int digits = 4; digits <= 15 && !tellApart(values, texts); ++digits) {
        for (std::size_t i = 0; i < values.size(); ++i)
            texts[i] = significantText(values[i], digits);
    }
    return texts;
}

bool decimalIsRounded(double value)
{
    // A value is rounded when its shown decimal differs from the full NumberText of the same
    // double.
    return std::isfinite(value) && NumberText(Round(value, decimalPlaces(value))) != NumberText(value);
}

std::string exactText(const ExactNumber &x)
{
    // A computed decimal in decimal notation uses the four-digit power form. Other decimals, and
    // 0, use decimalText.
    if (!x.isExact()) {
        const double v = x.value();
        return x.isInDecimalNotation() && std::isfinite(v) && v != 0 ? powerOfTenText(v) : decimalText(v);
    }
    const std::vector<ExactTerm> terms = orderedTerms(x);
    const bool withPi = std::any_of(terms.begin(), terms.end(), [](const ExactTerm &t) { return t.piPower > 0; });
    const bool withRoot = std::any_of(terms.begin(), terms.end(), [](const ExactTerm &t) { return t.radicand != 1; });
    // A rational and roots share one denominator: "(1 + √5)/2"; with π each term keeps its own: "π/2 − 1".
    if (withRoot && !withPi && terms.size() > 1) {
        numeric denominator;
        // Where a numerator or the denominator passes 64 bits, the terms are written one by one
        // instead.
        if (const auto parts = overCommon(terms, denominator))
            return overDenominator(joined(*parts), denominator, true);
    }
    std::vector<SignedText> parts;
    for (const ExactTerm &t : terms)
        parts.push_back({ t.coefficient.is_negative(), termMagnitudeText(t, x.isInDecimalNotation()) });
    return joined(parts);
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
    // A rounded decimal is marked "≈". An exact number with a root also shows its decimal ("√2 ≈
    // 1.414"). Anything else shows its exact text alone.
    if (isApproximate(x))
        return "≈ " + exactText(x);
    if (hasSquareRoot(x))
        return exactText(x) + " ≈ " + decimalText(x.value());
    return exactText(x);
}

std::string equationText(std::string_view name, const ExactNumber &x)
{
    // An approximate value reads "x ≈ …" with nothing after it; an exact one reads "x = …" and may
    // add its decimal, as in "x = √2 ≈ 1.414".
    const std::string relation = isApproximate(x) ? " ≈ " : " = ";
    return std::string(name) + relation + (isApproximate(x) ? exactText(x) : textWithApproximation(x));
}

bool hasPlusMinusForm(const ExactNumber &centre, const ExactNumber &offset)
{
    if (!centre.isExact() || !offset.isExact())
        return false;
    const std::vector<ExactTerm> around = termsOfExpression(centre.expression());
    const std::vector<ExactTerm> apart = termsOfExpression(offset.expression());
    // The offset must be a single root term without π; a rational offset or one with several terms
    // has no ± form here.
    if (apart.size() != 1 || apart.front().piPower != 0 || apart.front().radicand == 1)
        return false;
    // the root of the offset must not stand in the centre: (−√2 ± √2)/2 is −√2 and 0
    return std::none_of(around.begin(), around.end(),
        [&apart](const ExactTerm &t) { return t.piPower != 0 || t.radicand == apart.front().radicand; });
}

std::string plusMinusText(
    const ExactNumber &centre, const ExactNumber &offset, std::optional<double> lower, std::optional<double> upper)
{
    // Bounds the caller gives replace centre ∓ offset. distinctDecimalTexts keeps the two decimals
    // from printing the same.
    const std::vector<std::string> decimals = distinctDecimalTexts(
        { lower.value_or((centre - offset).value()), upper.value_or((centre + offset).value()) });
    const std::string approximations = decimals[0] + ", " + decimals[1];
    if (!hasPlusMinusForm(centre, offset))
        return "≈ " + approximations;
    std::vector<ExactTerm> terms = orderedTerms(centre);
    // The offset's root, made positive, joins the centre's terms so that all share one
    // denominator. It is the last part, the one written after ±.
    ExactTerm root = termsOfExpression(offset.expression()).front();
    root.coefficient = GiNaC::abs(root.coefficient);
    terms.push_back(root);
    numeric denominator;
    const auto parts = overCommon(terms, denominator);
    if (!parts)
        return "≈ " + approximations;
    // With centre 1/2 and offset √5/2 this gives "(1 ± √5)/2". A zero centre leaves no other part,
    // so √2/2 becomes "±√2/2" without parentheses.
    const std::vector<SignedText> around(parts->begin(), parts->end() - 1);
    const std::string numerator
        = around.empty() ? "±" + parts->back().magnitude : joined(around) + " ± " + parts->back().magnitude;
    return overDenominator(numerator, denominator, !around.empty()) + " ≈ " + approximations;
}

} // namespace quelvar
