#include "common/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace quelvar {

namespace {

// Character tests of our own: <cctype> is undefined for the negative chars of UTF-8 text
// and depends on the locale.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base)
{
    int d = base;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    return d < base ? d : -1;
}

// Reads characters one by one, optionally passing over blanks wherever they stand.
class Cursor
{
public:
    Cursor(std::string_view text, bool skipBlanks) : m_text(text), m_skipBlanks(skipBlanks) {}

    // The next character, or '\0' at the end (a NUL in the text cannot continue a number either).
    char peek()
    {
        if (m_skipBlanks) {
            while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
                ++m_pos;
        }
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }
    void advance() { ++m_pos; }
    std::size_t pos() const { return m_pos; }
    void setPos(std::size_t pos) { m_pos = pos; }

private:
    std::string_view m_text;
    bool m_skipBlanks = false;
    std::size_t m_pos = 0;
};

struct Scan
{
    double value = 0.0;
    std::size_t end = 0; // where the number stops; 0 when there is none
    bool found = false;
};

// &H / &O whole numbers read as the classic Basic literals: a value that fits in 16 bits is a
// two's-complement Integer (&HFFFF = -1), one that fits in 32 bits a Long (&HFFFFFFFF = -1).
// Wider values have no such type; they are taken as the plain positive number (infinity at most).
Scan scanRadix(Cursor &cur)
{
    Scan result;
    const char kind = cur.peek();
    int base = 0;
    if (kind == 'h' || kind == 'H')
        base = 16;
    else if (kind == 'o' || kind == 'O')
        base = 8;
    if (base == 0)
        return result;
    cur.advance();

    std::uint64_t whole = 0;
    bool wide = false; // more than 64 bits: continue in double only
    double approx = 0.0;
    bool any = false;
    for (int d = digitValue(cur.peek(), base); d >= 0; d = digitValue(cur.peek(), base)) {
        cur.advance();
        any = true;
        approx = approx * base + d;
        if (whole > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(d)) / base)
            wide = true;
        else
            whole = whole * base + static_cast<unsigned>(d);
    }
    if (!any)
        return result;

    result.found = true;
    result.end = cur.pos();
    if (wide)
        result.value = approx;
    else if (whole <= 0xFFFFu)
        result.value = whole >= 0x8000u ? static_cast<double>(whole) - 65536.0 : static_cast<double>(whole);
    else if (whole <= 0xFFFFFFFFu)
        result.value = whole >= 0x80000000u ? static_cast<double>(whole) - 4294967296.0 : static_cast<double>(whole);
    else
        result.value = static_cast<double>(whole);
    return result;
}

// sign? digits* ("." digits*)? (("E"|"e"|"D"|"d") sign? digits+)?, with at least one mantissa digit.
// The accepted characters are copied without blanks and handed to std::from_chars, which is exact
// for any length and independent of the locale.
Scan scanNumber(std::string_view text, bool skipBlanks)
{
    Cursor cur(text, skipBlanks);
    if (cur.peek() == '&') {
        cur.advance();
        return scanRadix(cur);
    }

    Scan result;
    std::string buf;
    bool negative = false;
    if (cur.peek() == '+' || cur.peek() == '-') {
        negative = cur.peek() == '-';
        cur.advance();
    }

    // What is needed to tell overflow from underflow when from_chars reports a range error.
    std::int64_t intDigits = 0;     // integer digits from the first non-zero one on
    std::int64_t leadingZeros = 0;  // zeros after the point before the first non-zero digit
    bool nonZeroSeen = false;
    bool anyDigit = false;
    for (char c = cur.peek(); isDigit(c); c = cur.peek()) {
        nonZeroSeen = nonZeroSeen || c != '0';
        if (nonZeroSeen)
            ++intDigits;
        buf += c;
        anyDigit = true;
        cur.advance();
    }
    if (cur.peek() == '.') {
        buf += '.';
        cur.advance();
        for (char c = cur.peek(); isDigit(c); c = cur.peek()) {
            if (!nonZeroSeen && c == '0')
                ++leadingZeros;
            nonZeroSeen = nonZeroSeen || c != '0';
            buf += c;
            anyDigit = true;
            cur.advance();
        }
    }
    if (!anyDigit)
        return result;
    result.found = true;
    result.end = cur.pos();

    std::int64_t exponent = 0;
    const char e = cur.peek();
    if (e == 'e' || e == 'E' || e == 'd' || e == 'D') {
        const std::size_t beforeExponent = cur.pos();
        std::string expText = "e";
        cur.advance();
        bool expNegative = false;
        if (cur.peek() == '+' || cur.peek() == '-') {
            expNegative = cur.peek() == '-';
            expText += cur.peek();
            cur.advance();
        }
        if (isDigit(cur.peek())) {
            for (char c = cur.peek(); isDigit(c); c = cur.peek()) {
                if (exponent < 1'000'000'000'000)
                    exponent = exponent * 10 + (c - '0');
                expText += c;
                cur.advance();
            }
            if (expNegative)
                exponent = -exponent;
            buf += expText;
            result.end = cur.pos();
        } else {
            cur.setPos(beforeExponent); // "1e" and "1e+" are the number 1
        }
    }

    double magnitude = 0.0;
    const auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), magnitude);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone; the decimal position of the leading digit decides.
        const std::int64_t position = intDigits > 0 ? intDigits + exponent : exponent - leadingZeros;
        magnitude = position > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        magnitude = 0.0; // cannot happen for the syntax built above
    }
    result.value = negative ? -magnitude : magnitude;
    return result;
}

// Every double of this magnitude or more is a whole number.
constexpr double wholeFrom = 4503599627370496.0; // 2^52
constexpr double log10Of2 = 0.30102999566398120;

// 10^0 to 10^308, each the double nearest to it; up to 10^22 they are exact.
const std::array<double, 309> &powersOfTen()
{
    static const std::array<double, 309> table = [] {
        std::array<double, 309> powers {};
        for (std::size_t i = 0; i < powers.size(); ++i) {
            const std::string text = "1e" + std::to_string(i);
            std::from_chars(text.data(), text.data() + text.size(), powers[i]);
        }
        return powers;
    }();
    return table;
}

// The whole number nearest to value · 10^places (a tie to the even one), when a product of doubles can
// tell it; none near a tie or beyond 2^52. Rounding the product never carries it across a half-way
// point, which is a double itself, so up to 10^22, where the factor is exact, only a product landing on
// one is in doubt. Beyond, the inexact factors leave the product within |product| · 2^-51 of the exact
// one, and a margin four times that keeps the doubtful ones out.
std::optional<double> nearestWholeOfScaled(double value, int places)
{
    const std::array<double, 309> &ten = powersOfTen();
    const bool exactFactor = places <= 22;
    double scaled = 0;
    if (places < static_cast<int>(ten.size()))
        scaled = value * ten[static_cast<std::size_t>(places)];
    else if (places < 2 * static_cast<int>(ten.size()) - 1) // a small value times 10^308 is a normal number
        scaled = value * ten[308] * ten[static_cast<std::size_t>(places - 308)];
    else
        return std::nullopt;
    if (!(std::fabs(scaled) < wholeFrom))
        return std::nullopt;
    const double whole = NearestWhole(scaled);
    const double fromTie = 0.5 - std::fabs(scaled - whole);
    if (exactFactor ? fromTie == 0 : fromTie <= std::fabs(scaled) * 0x1p-49 + 0x1p-1000)
        return std::nullopt;
    return whole;
}

// The double nearest to whole · 10^-places, for a whole number below 2^52 other than 0.
double scaledDown(double whole, int places)
{
    if (places <= 22) // both operands exact, so the quotient is correctly rounded
        return whole / powersOfTen()[static_cast<std::size_t>(places)];
    char text[40];
    char *end = std::to_chars(text, text + 20, static_cast<std::int64_t>(whole)).ptr;
    *end++ = 'e';
    *end++ = '-';
    end = std::to_chars(end, text + sizeof text, places).ptr;
    double result = whole;
    std::from_chars(text, end, result);
    return result;
}

// Round by the text: to_chars rounds the exact binary value, a true tie going to the even digit, and
// reading the text back gives the double nearest to the rounded decimal. A small value's leading zeros
// would only slow the reading: its digits are read with their exponent instead ("0.00012" as "12e-5").
double roundedByText(double value, int places)
{
    char text[1220]; // sign, at most 16 integer digits, point, at most 1073 decimals, an exponent
    char *const textEnd = std::to_chars(text, text + 1200, value, std::chars_format::fixed, places).ptr;
    const bool negative = text[0] == '-';
    const char *begin = text + (negative ? 1 : 0);
    char *end = textEnd;
    if (places > 0 && begin[0] == '0') { // "0.ddd"
        // |value| < 2^(ilogb + 1), so (rounded up, and allowing for the inexact logarithm) at least this
        // many of its decimals are zeros; only the few after them need looking at.
        const int surelyZeros = static_cast<int>(-(std::ilogb(value) + 1) * log10Of2) - 2;
        begin += 2 + std::clamp(surelyZeros, 0, places);
        while (begin != textEnd && *begin == '0')
            ++begin;
        if (begin == textEnd)
            return std::copysign(0.0, value);
        *end++ = 'e';
        *end++ = '-';
        end = std::to_chars(end, text + sizeof text, places).ptr;
    }
    double rounded = value;
    std::from_chars(begin, end, rounded);
    return negative ? -rounded : rounded;
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string nonFiniteText(double value)
{
    if (std::isnan(value))
        return "nan";
    return value < 0 ? "-inf" : "inf";
}

// A finite, non-zero magnitude as 15 significant digits d1 d2 ... d15 and the decimal exponent of
// d1 after the rounding (9.999999999999999e14 gives "100000000000000" and 15).
struct Decimal15
{
    std::string digits;
    int exponent = 0;
};

Decimal15 toDecimal15(double magnitude)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    // Shape: d.dddddddddddddde±XX[X]
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = text.find('e');
    Decimal15 d;
    d.digits.reserve(15);
    d.digits += text[0];
    d.digits.append(text.substr(2, ePos - 2));
    std::string_view expText = text.substr(ePos + 1);
    if (!expText.empty() && expText.front() == '+')
        expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), d.exponent);
    // The few largest doubles round up to 1.79769313486232E+308, which lies beyond them all and would
    // read back as infinity; they keep the largest 15 digits that are still a double.
    constexpr std::string_view largest = "179769313486231";
    if (d.exponent == 308 && d.digits > largest)
        d.digits = largest;
    return d;
}

} // namespace

double Val(std::string_view text)
{
    return scanNumber(text, true).value;
}

std::optional<double> StrictNumber(std::string_view text)
{
    const std::string_view body = trimBlanks(text);
    const Scan scan = scanNumber(body, false);
    if (!scan.found || scan.end != body.size())
        return std::nullopt;
    return scan.value;
}

std::string NumberText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    if (value == 0)
        return "0"; // also for -0

    Decimal15 d = toDecimal15(std::fabs(value));
    const std::size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);

    std::string out;
    if (value < 0)
        out += '-';
    if (d.exponent >= 15 || d.exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += 'E';
        out += d.exponent < 0 ? '-' : '+';
        const int e = std::abs(d.exponent);
        if (e < 10)
            out += '0';
        out += std::to_string(e);
    } else if (d.exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(d.exponent) + 1;
        if (d.digits.size() <= intLen) {
            out += d.digits;
            out.append(intLen - d.digits.size(), '0');
        } else {
            out.append(d.digits, 0, intLen);
            out += '.';
            out.append(d.digits, intLen);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out += d.digits;
    }
    return out;
}

double Round(double value, int places)
{
    // Every double of magnitude 2^52 or more is whole, and none has more than 1074 binary (hence
    // decimal) fractional digits, so these are already exact at the requested scale.
    if (!std::isfinite(value) || std::fabs(value) >= wholeFrom || places >= 1074)
        return value;
    if (places < 0)
        places = 0; // rounding to tens and beyond is not offered

    // When 10^-places is below the spacing of the doubles next to the value (2^spacing at least), the
    // rounded decimal lies within half a spacing of the value, and the value is its nearest double.
    // Beyond 10^22 this leaves only values whose scaled product is below about 10^18.
    if (places > 22) {
        if (value == 0)
            return value;
        const int spacing = std::max(std::ilogb(value) - 53, -1074);
        if (places > -spacing * log10Of2 + 1)
            return value;
    }
    if (const std::optional<double> whole = nearestWholeOfScaled(value, places)) {
        if (*whole == 0)
            return std::copysign(0.0, value);
        return scaledDown(*whole, places);
    }
    return roundedByText(value, places);
}

double Fix(double value)
{
    return std::trunc(value);
}

// The value is first taken as its 15 significant digits (what NumberText shows) and that decimal
// is rounded half away from zero, so 2.675 gives "2.68" although the double lies just below it.
// The pattern counts its 0s before the point (the least number of integer digits) and after it
// (the decimals); other characters are ignored. An empty pattern gives NumberText.
std::string Format(double value, std::string_view pattern)
{
    if (pattern.empty())
        return NumberText(value);
    if (!std::isfinite(value))
        return nonFiniteText(value);

    std::int64_t minInt = 0;
    std::int64_t decimals = 0;
    bool afterPoint = false;
    for (const char c : pattern) {
        if (c == '.')
            afterPoint = true;
        else if (c == '0')
            ++(afterPoint ? decimals : minInt);
    }

    // scaled: the digits of round(|value| * 10^decimals), without leading zeros ("" for 0).
    std::string scaled;
    if (value != 0) {
        Decimal15 d = toDecimal15(std::fabs(value));
        const std::int64_t keep = d.exponent + 1 + decimals; // digits left of the rounding place
        if (keep >= 15) {
            scaled = d.digits;
            scaled.append(static_cast<std::size_t>(keep - 15), '0');
        } else if (keep == 0) {
            if (d.digits[0] >= '5')
                scaled.push_back('1');
        } else if (keep > 0) {
            scaled = d.digits.substr(0, static_cast<std::size_t>(keep));
            if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
                std::size_t i = scaled.size();
                while (i > 0 && scaled[i - 1] == '9')
                    scaled[--i] = '0';
                if (i == 0)
                    scaled.insert(scaled.begin(), '1');
                else
                    ++scaled[i - 1];
            }
        }
        const std::size_t first = scaled.find_first_not_of('0');
        scaled.erase(0, first == std::string::npos ? scaled.size() : first);
    }

    std::string out;
    if (value < 0 && !scaled.empty())
        out += '-'; // a value that rounds to zero shows no sign
    const std::size_t width = static_cast<std::size_t>(minInt + decimals);
    if (scaled.size() < width)
        scaled.insert(0, width - scaled.size(), '0');
    const std::size_t intLen = scaled.size() - static_cast<std::size_t>(decimals);
    out.append(scaled, 0, intLen);
    if (decimals > 0) {
        out += '.';
        out.append(scaled, intLen);
    }
    return out;
}

double realPower(double base, double exponent)
{
    constexpr double noValue = std::numeric_limits<double>::quiet_NaN();
    if (std::isnan(base) || std::isnan(exponent))
        return noValue;
    if (base == 0) {
        if (exponent > 0)
            return 0.0;
        return exponent == 0 ? 1.0 : noValue;
    }
    if (base < 0 && !(std::isfinite(exponent) && std::trunc(exponent) == exponent))
        return noValue;
    // For a whole exponent std::pow already gives the sign of (-1)^p.
    return std::pow(base, exponent);
}

} // namespace quelvar
