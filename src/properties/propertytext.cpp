/*
 * Builds the textbook strings of the properties from exact numbers. numberPiece gives each
 * number's text and whether it is rounded. The point, interval, family and sum builders join such
 * pieces and carry the rounded flag up, so one ≈ stands before the whole text. Before printing,
 * reducedModulo and withSmallestPiPart move family bases by whole periods, and familyIntervalText
 * centres its interval near 0. Signs are tested as the typographic minus −.
 */
#include "properties/propertytext.h"

#include "common/exactterms.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace quelvar::properties {

namespace {

    // startsWithMinus compares the UTF-8 bytes of this character, so an ASCII '-' does not count
    // as a minus.
    const std::string kMinus = "−";
    const std::string kRoughly = "≈ ";

    using GiNaC::numeric;

    // GiNaC's own stream output of the number.
    std::string wholeText(const numeric &n)
    {
        std::ostringstream out;
        out << n;
        return out.str();
    }

    bool startsWithMinus(const std::string &text)
    {
        return text.compare(0, kMinus.size(), kMinus) == 0;
    }

    std::string withoutMinus(const std::string &text)
    {
        return startsWithMinus(text) ? text.substr(kMinus.size()) : text;
    }

    std::string roughly(const std::string &text, bool rounded)
    {
        return rounded ? kRoughly + text : text;
    }

    // A coefficient before a variable needs parentheses when it is more than one number: "(1/2)x", "(√2)x".
    bool needsParentheses(const std::string &text)
    {
        return text.find_first_of("/ ") != std::string::npos || text.find("√") != std::string::npos;
    }

    // The k term of a family: "kπ", "2kπ/3", "k/2", "√2kπ/2", "3.142k".
    Approx kTermOf(const ExactNumber &period)
    {
        const std::vector<ExactTerm> terms = termsOfExpression(period.expression());
        // The exact form applies only to a single term with at most one π. For 2π/3 the
        // coefficient 2/3 gives numerator 2, then kπ, then /3, making 2kπ/3. A numerator of 1 is
        // dropped, so π/2 gives kπ/2.
        if (period.isExact() && terms.size() == 1 && terms.front().piPower <= 1) {
            const ExactTerm &t = terms.front();
            const numeric p = t.coefficient.numer();
            std::string text = p == 1 ? std::string() : wholeText(p);
            if (t.radicand != 1)
                text += "√" + std::to_string(t.radicand);
            text += t.piPower == 1 ? "kπ" : "k";
            if (!t.coefficient.is_integer())
                text.append("/").append(wholeText(t.coefficient.denom()));
            return { text, false };
        }
        const Approx piece = numberPiece(period);
        // Any other period puts its text before k when that text is rounded or simple. Otherwise
        // the text goes after k· in parentheses.
        if (piece.rounded || !needsParentheses(piece.text))
            return { piece.text + "k", piece.rounded };
        return { "k·(" + piece.text + ")", false };
    }

    const char *kSubscripts[] = { "₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉" };
    const char *kSuperscripts[] = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };

    // Each ASCII digit is mapped through the table; every other character, such as a dot, is kept
    // as it is.
    std::string scriptDigits(const std::string &text, const char *const digits[])
    {
        std::string out;
        for (const char c : text)
            out += c >= '0' && c <= '9' ? digits[c - '0'] : std::string(1, c);
        return out;
    }

} // namespace

// An exact value always reports its true sign; only an inexact value can be rounded to 0. With
// scale 2 the bound is 2e-12, so an inexact 1e-13 gives 0 and 1e-11 gives 1. With scale 0 only a
// value that is itself 0 gives 0.
int signWithinRounding(const ExactNumber &value, double scale)
{
    // Some thousands of units in the last place of the terms: what a few operations on rounded
    // inputs can lose, and far below any difference a typed coefficient can make.
    constexpr double relativeRounding = 1e-12;
    if (!value.isExact() && std::fabs(value.value()) <= relativeRounding * std::fabs(scale))
        return 0;
    return value.sign();
}

Approx numberPiece(const ExactNumber &x)
{
    return { exactText(x), isApproximate(x) };
}

std::string pointText(const ExactNumber &x, const ExactNumber &y)
{
    const Approx a = numberPiece(x);
    const Approx b = numberPiece(y);
    // If either coordinate is rounded, one ≈ goes before the whole point.
    return roughly("(" + a.text + ", " + b.text + ")", a.rounded || b.rounded);
}

std::string intervalText(const Bound &lower, const Bound &upper)
{
    // A missing end prints as an infinity and is always open, whatever closed says: {0, closed}
    // with no upper bound gives [0, +∞).
    const Approx a = lower.at ? numberPiece(*lower.at) : Approx { "−∞" };
    const Approx b = upper.at ? numberPiece(*upper.at) : Approx { "+∞" };
    const std::string text
        = (lower.at && lower.closed ? "[" : "(") + a.text + ", " + b.text + (upper.at && upper.closed ? "]" : ")");
    return roughly(text, a.rounded || b.rounded);
}

ExactNumber reducedModulo(const ExactNumber &base, const ExactNumber &period)
{
    // k = ⌈q − 1/2⌉ for q = base / period puts the result in (−period/2, period/2].
    const ExactNumber quotient = base / period;
    numeric k = 0;
    if (const auto q = quotient.rational()) {
        // For a rational quotient, k = −⌊1/2 − q⌋ = ⌈q − 1/2⌉ exactly. Base 7π/4 with period π
        // gives q = 7/4, k = 2 and the result −π/4. q = 1/2 gives k = 0, so base π/2 stays at the
        // included upper end.
        k = -floorOf(numeric(1, 2) - *q);
    } else {
        // Otherwise k comes from the double quotient. An infinite, NaN or very large k (over 1e12)
        // leaves base unmoved, which keeps the cast to long in range.
        const double v = std::ceil(quotient.value() - 0.5);
        if (!std::isfinite(v) || std::fabs(v) > 1e12)
            return base;
        k = numeric(static_cast<long>(v));
    }
    // When k is 0, base is returned itself, with no − 0·period term added.
    if (k.is_zero())
        return base;
    return base - ExactNumber(k) * period;
}

namespace {

    // base moved by whole periods so that what is left of its π part is the smallest: with the period
    // π/2, the family kπ/2 + π/2 − 1 is kπ/2 − 1. Where two are as small, base stays.
    ExactNumber withSmallestPiPart(const ExactNumber &base, const ExactNumber &period)
    {
        // Only an exact base whose period is a nonzero multiple of π can move. A base with no
        // plain π term, or with a single term, is returned as given.
        const auto step = period.piMultiple();
        if (!base.isExact() || !step || step->is_zero())
            return base;
        const std::vector<ExactTerm> terms = termsOfExpression(base.expression());
        const auto pi = std::find_if(
            terms.begin(), terms.end(), [](const ExactTerm &t) { return t.piPower == 1 && t.radicand == 1; });
        if (pi == terms.end() || terms.size() < 2)
            return base;
        // turns measures the π part in periods, and base moves only when that strictly shrinks it.
        // Base π/2 − 1 with period π/2 has turns 1 and k 1, leaving −1. Turns 1/2 gives k 0, so
        // base stays.
        const numeric turns = pi->coefficient / *step;
        // the k of ⌈q − 1/2⌉ leaves q − k in (−1/2, 1/2]
        const numeric k = -floorOf(numeric(1, 2) - turns);
        if (!(GiNaC::abs(turns - k) < GiNaC::abs(turns)))
            return base;
        return base - ExactNumber(k) * period;
    }

    Approx pieceOf(const ExactNumber &base, const ExactNumber &period)
    {
        Approx k = kTermOf(period);
        if (base.isZero())
            return k;
        const Approx b = numberPiece(base);
        // The base's own minus becomes the joining sign, so a base of −π/6 reads kπ − π/6 rather
        // than kπ + −π/6.
        k.text += startsWithMinus(b.text) ? " − " + withoutMinus(b.text) : " + " + b.text;
        k.rounded = k.rounded || b.rounded;
        return k;
    }

} // namespace

Approx familyPiece(const ExactNumber &base, const ExactNumber &period)
{
    return pieceOf(withSmallestPiPart(base, period), period);
}

std::string familyEquation(
    std::string_view name, const std::vector<ExactNumber> &bases, const ExactNumber &period, std::string_view separator)
{
    // Each piece carries its own = or ≈. The ", k ∈ Z" tail is added once at the end, even when
    // bases is empty.
    std::string text;
    for (const ExactNumber &base : bases) {
        const Approx piece = familyPiece(base, period);
        if (!text.empty())
            text += separator;
        text += std::string(name) + (piece.rounded ? " ≈ " : " = ") + piece.text;
    }
    return text + ", k ∈ Z";
}

std::string familyPointText(const ExactNumber &base, const ExactNumber &period, const ExactNumber &y)
{
    const Approx x = familyPiece(base, period);
    const Approx h = numberPiece(y);
    return roughly("(" + x.text + ", " + h.text + ")", x.rounded || h.rounded) + ", k ∈ Z";
}

std::string familyIntervalText(
    const ExactNumber &base, const ExactNumber &length, const ExactNumber &period, bool closed)
{
    // Of the equivalent intervals, the one whose middle lies nearest 0, as the textbook picks them.
    const ExactNumber halfLength = length / 2;
    // The middle of the interval, base + length/2, is reduced into (−period/2, period/2] and the
    // start is taken back from it. Base −5π/12, length π/2 and period π give the middle −π/6,
    // which is unchanged, so the ends are −5π/12 and π/12.
    const ExactNumber start = reducedModulo(base + halfLength, period) - halfLength;
    // The ends go through pieceOf directly, so withSmallestPiPart never moves one end apart from
    // the other.
    const Approx a = pieceOf(start, period);
    const Approx b = pieceOf(start + length, period);
    const std::string text = (closed ? "[" : "(") + a.text + ", " + b.text + (closed ? "]" : ")");
    return roughly(text, a.rounded || b.rounded) + ", k ∈ Z";
}

Approx sumText(const std::vector<Term> &terms)
{
    Approx sum;
    for (const Term &term : terms) {
        // Zero terms are dropped, and a sum with no terms left prints 0.
        if (term.coefficient.isZero())
            continue;
        if (term.variable.empty()) {
            // A constant keeps the signs of its own terms: x + 1 − π, not x − π − 1.
            const Approx constant = numberPiece(term.coefficient);
            if (sum.text.empty())
                sum.text = constant.text;
            else
                sum.text.append(
                    startsWithMinus(constant.text) ? " − " + withoutMinus(constant.text) : " + " + constant.text);
            sum.rounded = sum.rounded || constant.rounded;
            continue;
        }
        // A variable term prints its magnitude, dropped when it is 1 and parenthesised when
        // compound, and takes its sign from the coefficient. Terms 1·x², −2·x and −3 give x² − 2x
        // − 3.
        const Approx magnitude = numberPiece(term.coefficient.abs());
        std::string text = magnitude.text;
        if (term.coefficient.abs() == ExactNumber(1))
            text.clear();
        else if (needsParentheses(text))
            text = std::string("(").append(text).append(")");
        text += term.variable;
        const bool negative = term.coefficient.sign() < 0;
        // Only the first term puts its minus directly against the text; later terms join with
        // spaced signs.
        if (sum.text.empty())
            sum.text = (negative ? kMinus : std::string()) + text;
        else
            sum.text.append(negative ? " − " : " + ").append(text);
        sum.rounded = sum.rounded || magnitude.rounded;
    }
    if (sum.text.empty())
        return { "0", false };
    return sum;
}

std::string formulaText(const Approx &rightSide)
{
    return (rightSide.rounded ? "y ≈ " : "y = ") + rightSide.text;
}

std::string subscriptText(const ExactNumber &x)
{
    const auto r = x.rational();
    // Only positive rationals have a subscript; for any other number the empty result sends
    // logarithmFormula to its log_ form.
    if (!r || !r->is_positive())
        return {};
    if (x.isInDecimalNotation()) {
        // "₀.₉₉₉" as typed; a base written with a power of ten has no subscript form
        const std::string text = exactText(x);
        if (text.find_first_not_of("0123456789.") == std::string::npos)
            return scriptDigits(text, kSubscripts);
    }
    std::string text = scriptDigits(wholeText(r->numer()), kSubscripts);
    // A fraction not in decimal notation joins its script digits with the fraction slash ⁄, so 1/2
    // gives ₁⁄₂.
    if (!r->is_integer())
        text += "⁄" + scriptDigits(wholeText(r->denom()), kSubscripts);
    return text;
}

std::string superscriptText(const ExactNumber &x)
{
    const auto r = x.rational();
    // Only whole numbers get a superscript: −1 gives ⁻¹ and 0 gives ⁰.
    if (!r || !r->is_integer())
        return {};
    const std::string digits = scriptDigits(wholeText(GiNaC::abs(*r)), kSuperscripts);
    return r->is_negative() ? "⁻" + digits : digits;
}

std::string wrappedNumber(const ExactNumber &x)
{
    const std::string text = numberPiece(x).text;
    // Wrapping is decided from the text alone: a leading typographic minus, or a slash, space or
    // root sign anywhere in it.
    if (startsWithMinus(text) || needsParentheses(text))
        return "(" + text + ")";
    return text;
}

} // namespace quelvar::properties
