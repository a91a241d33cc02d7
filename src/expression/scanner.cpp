/*
 * Splits UTF-8 text into tokens one at a time. at() decodes the code point at a byte offset and
 * maps it to an ASCII meaning, and take() advances both the byte offset and the code-point count,
 * so token positions count code points while token text slices bytes. next() skips spaces and then
 * branches on the meaning: to scanDecimal, to a run of letters, to scanBased after "&H" or "&O",
 * or to a single or double operator character. scanDecimal copies what it reads into an ASCII
 * string for std::from_chars, while scanBased builds its value digit by digit.
 */
#include "expression/scanner.h"

#include "common/typedchars.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

// Stand-ins for characters that mean more than one ASCII character.
constexpr char kSuperscriptTwo = '\x02';
constexpr char kSuperscriptThree = '\x03';
constexpr char kPi = '\x01';
constexpr char kRoot = '\x04';

// These are plain ASCII ranges, so a character with no meaning (c is 0) is neither a digit nor a
// letter.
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
    // 99 is above any base scanBased uses (8 or 16), so its loop stops at the first character that
    // is not a digit of its base; for example, '9' gives 9 and ends an octal run.
    return 99;
}

// What a character means here: its ASCII form, a stand-in, or 0 for none.
char meaning(char32_t c)
{
    switch (c) {
    case 0x00b2:
        return kSuperscriptTwo;
    case 0x00b3:
        return kSuperscriptThree;
    case 0x03c0: // π
        return kPi;
    case 0x221a: // √
        return kRoot;
    default:
        return quelvar::asciiFormOf(c);
    }
}

} // namespace

namespace quelvar::expr {

Scanner::Char Scanner::at(std::size_t offset) const
{
    const DecodedChar decoded = decodeUtf8(m_text, offset);
    // At the end of the text (bytes 0), c is '\0' and meaning is not consulted.
    return { decoded.bytes > 0 ? meaning(decoded.code) : '\0', decoded.bytes };
}

Token Scanner::next()
{
    Char ch = at(m_offset);
    // Spaces are skipped before the position and begin offset are recorded, so neither the token's
    // position nor its text includes them.
    while (ch.bytes > 0 && ch.c == ' ') {
        take(ch);
        ch = at(m_offset);
    }
    Token token;
    token.position = m_position;
    const std::size_t begin = m_offset;
    // Nothing is taken here, so every later call also returns End.
    if (ch.bytes == 0) {
        token.kind = TokenKind::End;
        return token;
    }

    const auto single = [&](TokenKind kind) {
        token.kind = kind;
        take(ch);
    };
    const char c = ch.c;
    // A leading '.' starts a number only when a digit follows it: ".5" is a number, while a lone
    // "." falls through to the switch and becomes Invalid.
    if (isDigit(c) || (c == '.' && isDigit(at(m_offset + static_cast<std::size_t>(ch.bytes)).c))) {
        scanDecimal(token);
    } else if (isLetter(c)) {
        token.kind = TokenKind::Name;
        // Letters run together into one name, so "xmod" is a single Name and not x followed by
        // Mod; "MOD" and "Mod" both become Mod.
        while (isLetter(ch.c)) {
            token.name += lower(ch.c);
            take(ch);
            ch = at(m_offset);
        }
        if (token.name == "mod")
            token.kind = TokenKind::Mod;
    } else if (c == '&') {
        // The base letter is only peeked at; without h or o, only the '&' is taken, as a
        // one-character Invalid token.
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
            // The peek does not skip spaces, so "**" gives StarStar but "* *" gives two Stars.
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
        case '=':
            single(TokenKind::Equals);
            break;
        case kRoot:
            single(TokenKind::Root);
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
            // π becomes the same Name a typed "pi" gives, while token.text still holds the π as
            // typed.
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
    // Only ASCII meanings are appended, so digits typed in full width still reach from_chars as
    // '0' to '9'.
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
    // This is the number of characters before the point, all of them digits, which later places
    // the first significant digit.
    const std::size_t mantissaEnd = ascii.size();
    if (ch.c == '.') {
        ascii += '.';
        take(ch);
        ch = at(m_offset);
        digits();
    }
    const std::string mantissa = ascii;
    long long exponent = 0;
    // The 'e' is taken only when a digit follows it, after an optional sign: "2e-3" reads 0.002,
    // but in "2e" or "2ex" the letters are left for the next token.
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
            // Past 10^17 the exponent outweighs any mantissa a text can hold; it stops growing there.
            for (std::size_t i = digitsBegin; i < ascii.size() && exponent < 100'000'000'000'000'000; ++i)
                exponent = exponent * 10 + (ascii[i] - '0');
            if (second.c == '-')
                exponent = -exponent;
        }
    }

    token.kind = TokenKind::Number;
    const std::from_chars_result read = std::from_chars(ascii.data(), ascii.data() + ascii.size(), token.value);
    // The magnitude is the decimal exponent of the first significant digit: "12e400" gives 400 + 2
    // = 402 and so NumberTooLarge, and "0.00012e-400" gives -400 - (5 - 1) = -404 and so 0.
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
    // At the end of the text, at() gives '\0', whose digitValue of 99 ends the loop.
    while (digitValue(ch.c) < base) {
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digitValue(ch.c));
        // Past 32 bits the value is reset to 0 so it cannot overflow, and the remaining digits are
        // still taken, so the whole literal stays one token.
        if (value > 0xffffffffu) {
            tooLarge = true;
            value = 0;
        }
        any = true;
        take(ch);
        ch = at(m_offset);
    }
    // "&H" or "&O" followed by no digit of its base is BadNumber, and the token covers just those
    // two characters.
    if (!any) {
        token.kind = TokenKind::Invalid;
        token.error = ErrorKind::BadNumber;
    } else if (tooLarge) {
        token.kind = TokenKind::Invalid;
        token.error = ErrorKind::NumberTooLarge;
    } else {
        token.kind = TokenKind::Number;
        // For example, &H8000 fits 16 bits and reads as -32768, &H10000 reads as 65536 through
        // int32, and &O17 is 15.
        token.value = value <= 0xffff ? static_cast<double>(static_cast<std::int16_t>(value))
                                      : static_cast<double>(static_cast<std::int32_t>(value));
    }
}

} // namespace quelvar::expr
