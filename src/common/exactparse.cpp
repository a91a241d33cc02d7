// Reading a coefficient text as an exact number: a small recursive-descent parser over the text
// after its full-width and typographic characters have been turned into ASCII.

#include "common/exactnumber.h"

#include <ginac/add.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace quelvar {

namespace {

    // Decodes one UTF-8 code point at pos and advances pos; -1 for a malformed sequence.
    char32_t nextCodePoint(std::string_view text, std::size_t &pos)
    {
        const auto lead = static_cast<unsigned char>(text[pos++]);
        int extra = 0;
        char32_t cp = lead;
        if (lead >= 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0x80) {
            return static_cast<char32_t>(-1);
        }
        for (int i = 0; i < extra; ++i) {
            if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80)
                return static_cast<char32_t>(-1);
            cp = cp << 6 | (static_cast<unsigned char>(text[pos++]) & 0x3F);
        }
        return cp;
    }

} // namespace

namespace {

    // The ASCII twin of a superscript digit or minus, '\0' for any other code point.
    char superscriptChar(char32_t cp)
    {
        switch (cp) {
        case 0x2070:
            return '0';
        case 0x00B9:
            return '1';
        case 0x00B2:
            return '2';
        case 0x00B3:
            return '3';
        case 0x207B:
            return '-';
        default:
            return cp >= 0x2074 && cp <= 0x2079 ? static_cast<char>('4' + (cp - 0x2074)) : '\0';
        }
    }

} // namespace

std::optional<std::string> asciiForm(std::string_view text)
{
    std::string out;
    std::size_t pos = 0;
    bool inSuperscript = false;
    while (pos < text.size()) {
        char32_t cp = nextCodePoint(text, pos);
        // A run of superscripts is one exponent: "10⁻⁹" is 10^(-9), as a number is written with its power of ten.
        if (const char sup = superscriptChar(cp)) {
            out += inSuperscript ? std::string(1, sup) : std::string("^(") + sup;
            inSuperscript = true;
            continue;
        }
        if (inSuperscript)
            out += ')';
        inSuperscript = false;
        if (cp >= 0xFF01 && cp <= 0xFF5E)
            cp -= 0xFEE0;
        switch (cp) {
        case 0x3000:
            out += ' ';
            continue;
        case 0x2212:
            out += '-';
            continue;
        case 0x00D7:
        case 0x00B7:
            out += '*';
            continue;
        case 0x00F7:
            out += '/';
            continue;
        case 0x3002:
            out += '.';
            continue;
        case 0x03C0:
            out += " pi ";
            continue;
        case 0x221A:
            out += " sqr ";
            continue;
        default:
            break;
        }
        if (cp >= 0x80)
            return std::nullopt;
        out += static_cast<char>(cp);
    }
    if (inSuperscript)
        out += ')';
    return out;
}

namespace {

    constexpr bool isDigit(char c)
    {
        return c >= '0' && c <= '9';
    }
    constexpr bool isLetter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    constexpr char lower(char c)
    {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }

    class Parser
    {
    public:
        explicit Parser(std::string text)
            : m_text(std::move(text))
        {
        }

        std::optional<ExactNumber> parseWhole()
        {
            auto value = expression();
            skipBlanks();
            if (!value || m_pos != m_text.size() || !value->isExact() || !std::isfinite(value->value()))
                return std::nullopt;
            return value;
        }

    private:
        static constexpr int kMaxDepth = 64;
        // Digits beyond these are no number anyone types; the exact numbers written stay within them.
        static constexpr std::size_t kLongestNumber = 1300;
        // The work of one reading, in terms multiplied out; past it the text has no exact value. Each
        // operation is bounded on its own, but a box full of powers of sums took tenths of a second a
        // keystroke. Only products and powers of sums count, which is where the time goes, so that any
        // exact value's text, a sum of single terms, reads back: (1 − π)²⁰ takes 420, (√2·0.3π − 2)³⁰ 930.
        static constexpr long kMostWork = 1024;

        static long termsOf(const ExactNumber &x)
        {
            return x.isExact() && GiNaC::is_exactly_a<GiNaC::add>(x.expression())
                ? static_cast<long>(x.expression().nops())
                : 1;
        }
        // The terms a product of a and b multiplies out; none for two single terms.
        static long expansion(const ExactNumber &a, const ExactNumber &b)
        {
            return termsOf(a) > 1 || termsOf(b) > 1 ? termsOf(a) * termsOf(b) : 0;
        }
        // Counts the work of an operation before it is done; false once the reading has done enough.
        bool spend(long work)
        {
            m_work += work;
            return m_work <= kMostWork;
        }

        void skipBlanks()
        {
            while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
                ++m_pos;
        }
        char peek()
        {
            skipBlanks();
            return m_pos < m_text.size() ? m_text[m_pos] : '\0';
        }
        bool accept(char c)
        {
            if (peek() != c)
                return false;
            ++m_pos;
            return true;
        }
        // The name at the cursor in lower case, without moving.
        std::string peekName()
        {
            peek();
            std::size_t end = m_pos;
            std::string name;
            while (end < m_text.size() && isLetter(m_text[end]))
                name += lower(m_text[end++]);
            return name;
        }
        bool startsFactor()
        {
            const char c = peek();
            return c == '(' || isLetter(c);
        }

        // expression = term { ("+" | "-") term }
        std::optional<ExactNumber> expression()
        {
            if (++m_depth > kMaxDepth)
                return std::nullopt;
            auto value = term();
            while (value) {
                if (accept('+')) {
                    const auto rhs = term();
                    value = rhs ? std::optional(*value + *rhs) : std::nullopt;
                } else if (accept('-')) {
                    const auto rhs = term();
                    value = rhs ? std::optional(*value - *rhs) : std::nullopt;
                } else {
                    break;
                }
            }
            --m_depth;
            return value;
        }

        // term = signed { ("*" | "/") signed | factor written right after it }
        std::optional<ExactNumber> term()
        {
            auto value = signedPower();
            while (value) {
                if (accept('*')) {
                    const auto rhs = signedPower();
                    value = rhs && spend(expansion(*value, *rhs)) ? std::optional(*value * *rhs) : std::nullopt;
                } else if (accept('/')) {
                    // A sum below the line is taken off it by multiplying with its conjugates.
                    const auto rhs = signedPower();
                    value = rhs && spend(termsOf(*rhs) > 1 ? (termsOf(*value) + termsOf(*rhs)) * termsOf(*rhs) : 0)
                        ? std::optional(*value / *rhs)
                        : std::nullopt;
                } else if (startsFactor()) {
                    const auto rhs = power();
                    value = rhs && spend(expansion(*value, *rhs)) ? std::optional(*value * *rhs) : std::nullopt;
                } else {
                    break;
                }
            }
            return value;
        }

        // signed = ("+" | "-") signed | power
        std::optional<ExactNumber> signedPower()
        {
            if (++m_depth > kMaxDepth)
                return std::nullopt;
            std::optional<ExactNumber> value;
            if (accept('+')) {
                value = signedPower();
            } else if (accept('-')) {
                value = signedPower();
                if (value)
                    value = -*value;
            } else
                value = power();
            --m_depth;
            return value;
        }

        // power = primary [ "^" signed ]; the exponent is whole, or ±1/2 for a square root.
        std::optional<ExactNumber> power()
        {
            const auto base = primary();
            if (!base || !accept('^'))
                return base;
            const auto exponent = signedPower();
            const auto e = exponent ? exponent->rational() : std::nullopt;
            if (!e)
                return std::nullopt;
            if (e->is_integer() && GiNaC::abs(*e) <= (base->isRational() ? 1000 : 64)) {
                ExactNumber result = quelvar::power(*base, static_cast<int>(e->to_int()), m_work, kMostWork);
                if (m_work > kMostWork)
                    return std::nullopt;
                return result;
            }
            if (e->denom() == 2 && GiNaC::abs(e->numer()) == 1) {
                const ExactNumber root = sqrt(*base);
                return e->is_positive() ? root : ExactNumber(1) / root;
            }
            return std::nullopt;
        }

        // primary = number | "pi" | ("sqr" | "√") primary | "(" expression [")"]
        std::optional<ExactNumber> primary()
        {
            const char c = peek();
            if (isDigit(c) || c == '.')
                return number();
            if (accept('(')) {
                const auto value = expression();
                if (!accept(')') && peek() != '\0') // closing parentheses may be left off at the end
                    return std::nullopt;
                return value;
            }
            const std::string name = peekName();
            if (name == "pi") {
                m_pos += name.size();
                return ExactNumber::piTimes(1);
            }
            if (name == "sqr") {
                m_pos += name.size();
                if (++m_depth > kMaxDepth)
                    return std::nullopt;
                const auto operand = primary();
                --m_depth;
                return operand ? std::optional(sqrt(*operand)) : std::nullopt;
            }
            return std::nullopt;
        }

        // number = digits ["." digits] [("E" | "D") [sign] digits], or "." digits; with a point or an
        // exponent it is written as a decimal
        std::optional<ExactNumber> number()
        {
            std::string mantissa;
            int scale = 0;
            bool point = false;
            while (m_pos < m_text.size() && (isDigit(m_text[m_pos]) || (m_text[m_pos] == '.' && !point))) {
                const char c = m_text[m_pos++];
                if (c == '.') {
                    point = true;
                    continue;
                }
                if (mantissa.size() > kLongestNumber)
                    return std::nullopt;
                mantissa += c;
                if (point)
                    --scale;
            }
            if (mantissa.empty())
                return std::nullopt;
            bool exponentTyped = false;
            if (m_pos < m_text.size() && (lower(m_text[m_pos]) == 'e' || lower(m_text[m_pos]) == 'd')) {
                std::size_t at = m_pos + 1;
                int sign = 1;
                if (at < m_text.size() && (m_text[at] == '+' || m_text[at] == '-'))
                    sign = m_text[at++] == '-' ? -1 : 1;
                if (at < m_text.size() && isDigit(m_text[at])) {
                    int exponent = 0;
                    while (at < m_text.size() && isDigit(m_text[at])) {
                        exponent = exponent * 10 + (m_text[at++] - '0');
                        if (exponent > 400)
                            return std::nullopt;
                    }
                    scale += sign * exponent;
                    m_pos = at;
                    exponentTyped = true;
                }
            }
            const GiNaC::numeric value = GiNaC::numeric(mantissa.c_str()) * GiNaC::numeric(10).power(scale);
            // A number typed as a decimal is shown as one.
            return point || exponentTyped ? ExactNumber(value).inDecimalNotation() : ExactNumber(value);
        }

        std::string m_text;
        std::size_t m_pos = 0;
        int m_depth = 0;
        long m_work = 0;
    };

} // namespace

std::optional<ExactNumber> parseExact(std::string_view text)
{
    auto ascii = asciiForm(text);
    if (!ascii)
        return std::nullopt;
    return Parser(std::move(*ascii)).parseWhole();
}

} // namespace quelvar
