#include "expression/scanner.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

// Stand-ins for characters that mean more than one ASCII character.
constexpr char kSuperscriptTwo = '\x02';
constexpr char kSuperscriptThree = '\x03';
constexpr char kPi = '\x01';

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int digitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    const char l = lower(c);
    if (l >= 'a' && l <= 'f')
        return l - 'a' + 10;
    return 99;
}

// One code point from UTF-8; a malformed byte counts as one character of its own.
char32_t decode(std::string_view s, std::size_t i, int &bytes)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    bytes = 1;
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t c = 0;
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        extra = 1;
        c = b0 & 0x1f;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        extra = 2;
        c = b0 & 0x0f;
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return 0xfffd;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size())
        return 0xfffd;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xc0) != 0x80)
            return 0xfffd;
        c = c << 6 | (b & 0x3f);
    }
    const char32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
    if (c < smallest[extra] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)
        return 0xfffd;
    bytes = extra + 1;
    return c;
}

// What a character means here: its ASCII form, a stand-in, or 0 for none.
char meaning(char32_t c)
{
    if (c == '\t' || c == '\r' || c == '\n')
        return ' ';
    if (c >= 0x20 && c < 0x7f)
        return static_cast<char>(c);
    if (c >= 0xff01 && c <= 0xff5e) // full-width forms of ! to ~
        return static_cast<char>(c - 0xff01 + 0x21);
    switch (c) {
    case 0x3000: // ideographic space
    case 0x00a0: // no-break space
        return ' ';
    case 0x00d7: // ×
        return '*';
    case 0x00f7: // ÷
        return '/';
    case 0x2212: // minus sign
        return '-';
    case 0x3002: // 。 the period of a Chinese input method
        return '.';
    case 0x00b2:
        return kSuperscriptTwo;
    case 0x00b3:
        return kSuperscriptThree;
    case 0x03c0: // π
        return kPi;
    default:
        return 0;
    }
}

} // namespace

namespace quelvar::expr {

Scanner::Char Scanner::at(std::size_t offset) const
{
    if (offset >= m_text.size())
        return {};
    int bytes = 1;
    const char32_t c = decode(m_text, offset, bytes);
    return { meaning(c), bytes };
}

Token Scanner::next()
{
    Char ch = at(m_offset);
    while (ch.bytes > 0 && ch.c == ' ') {
        take(ch);
        ch = at(m_offset);
    }
    Token token;
    token.position = m_position;
    const std::size_t begin = m_offset;
    if (ch.bytes == 0) {
        token.kind = TokenKind::End;
        return token;
    }

    const auto single = [&](TokenKind kind) {
        token.kind = kind;
        take(ch);
    };
    const char c = ch.c;
    if (isDigit(c) || (c == '.' && isDigit(at(m_offset + static_cast<std::size_t>(ch.bytes)).c))) {
        scanDecimal(token);
    } else if (isLetter(c)) {
        token.kind = TokenKind::Name;
        while (isLetter(ch.c)) {
            token.name += lower(ch.c);
            take(ch);
            ch = at(m_offset);
        }
        if (token.name == "mod")
            token.kind = TokenKind::Mod;
    } else if (c == '&') {
        const Char base = at(m_offset + static_cast<std::size_t>(ch.bytes));
        const char b = lower(base.c);
        if (b == 'h' || b == 'o') {
            take(ch);
            take(base);
            scanBased(token, b == 'h' ? 16 : 8);
        } else {
            token.kind = TokenKind::Invalid;
            take(ch);
        }
    } else {
        switch (c) {
        case '+':
            single(TokenKind::Plus);
            break;
        case '-':
            single(TokenKind::Minus);
            break;
        case '*': {
            const Char second = at(m_offset + static_cast<std::size_t>(ch.bytes));
            single(TokenKind::Star);
            if (second.c == '*') {
                token.kind = TokenKind::StarStar;
                take(second);
            }
            break;
        }
        case '/':
            single(TokenKind::Slash);
            break;
        case '\\':
            single(TokenKind::Backslash);
            break;
        case '^':
            single(TokenKind::Caret);
            break;
        case '(':
            single(TokenKind::LeftParen);
            break;
        case ')':
            single(TokenKind::RightParen);
            break;
        case ',':
            single(TokenKind::Comma);
            break;
        case kSuperscriptTwo:
        case kSuperscriptThree:
            single(TokenKind::Superscript);
            token.value = c == kSuperscriptTwo ? 2 : 3;
            break;
        case kPi:
            single(TokenKind::Name);
            token.name = "pi";
            break;
        default:
            single(TokenKind::Invalid);
            break;
        }
    }
    token.text = m_text.substr(begin, m_offset - begin);
    return token;
}

// number = digits [ "." [digits] ] [ exponent ] | "." digits [ exponent ]
// exponent = ("E" | "e") [ "+" | "-" ] digits      -- taken only when a digit follows, so 2e means 2*e
void Scanner::scanDecimal(Token &token)
{
    std::string ascii;
    Char ch = at(m_offset);
    const auto digits = [&] {
        while (isDigit(ch.c)) {
            ascii += ch.c;
            take(ch);
            ch = at(m_offset);
        }
    };
    digits();
    const std::size_t mantissaEnd = ascii.size();
    if (ch.c == '.') {
        ascii += '.';
        take(ch);
        ch = at(m_offset);
        digits();
    }
    const std::string mantissa = ascii;
    long long exponent = 0;
    if (lower(ch.c) == 'e') {
        const Char second = at(m_offset + static_cast<std::size_t>(ch.bytes));
        const bool signedExponent = second.c == '+' || second.c == '-';
        const Char third = signedExponent ? at(m_offset + static_cast<std::size_t>(ch.bytes + second.bytes)) : second;
        if (isDigit(third.c)) {
            ascii += 'e';
            take(ch);
            if (signedExponent) {
                ascii += second.c;
                take(second);
            }
            ch = at(m_offset);
            const std::size_t digitsBegin = ascii.size();
            digits();
            for (std::size_t i = digitsBegin; i < ascii.size() && exponent < 100000; ++i)
                exponent = exponent * 10 + (ascii[i] - '0');
            if (second.c == '-')
                exponent = -exponent;
        }
    }

    token.kind = TokenKind::Number;
    const std::from_chars_result read = std::from_chars(ascii.data(), ascii.data() + ascii.size(), token.value);
    if (read.ec == std::errc::result_out_of_range) {
        // Too small reads as 0, too large is an error: the first significant digit decides which.
        long long magnitude = exponent;
        const std::size_t first = mantissa.find_first_of("123456789");
        if (first == std::string::npos)
            magnitude = -1;
        else if (first < mantissaEnd)
            magnitude += static_cast<long long>(mantissaEnd - first);
        else
            magnitude -= static_cast<long long>(first - mantissaEnd);
        if (magnitude > 0) {
            token.kind = TokenKind::Invalid;
            token.error = ErrorKind::NumberTooLarge;
        } else {
            token.value = 0;
        }
    }
}

// Hexadecimal and octal whole numbers after "&H" and "&O". Like VBScript they are 16-bit integers up to
// &HFFFF and 32-bit integers beyond, so &HFFFF is -1 and &HFFFFFFFF is -1 too.
void Scanner::scanBased(Token &token, int base)
{
    std::uint64_t value = 0;
    bool any = false;
    bool tooLarge = false;
    Char ch = at(m_offset);
    while (digitValue(ch.c) < base) {
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digitValue(ch.c));
        if (value > 0xffffffffu) {
            tooLarge = true;
            value = 0;
        }
        any = true;
        take(ch);
        ch = at(m_offset);
    }
    if (!any) {
        token.kind = TokenKind::Invalid;
        token.error = ErrorKind::BadNumber;
    } else if (tooLarge) {
        token.kind = TokenKind::Invalid;
        token.error = ErrorKind::NumberTooLarge;
    } else {
        token.kind = TokenKind::Number;
        token.value = value <= 0xffff ? static_cast<double>(static_cast<std::int16_t>(value))
                                      : static_cast<double>(static_cast<std::int32_t>(value));
    }
}

} // namespace quelvar::expr
