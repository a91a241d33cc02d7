#include "lesson/jsonreader.h"

#include "common/numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string &out, unsigned codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// Length of the UTF-8 sequence starting at `at`, or 0 if it is not well formed (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The character at `at` as a message shows it: itself, or U+XXXX for a control character.
std::string shown(std::string_view text, std::size_t at, const quelvar::TextTranslator &translator)
{
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x20 || c == 0x7F) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", c);
        return code;
    }
    const std::size_t length = sequenceLength(text, at);
    if (length == 0) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%02X", c);
        return quelvar::lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "字节 %1"), { code });
    }
    return quelvar::lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "“%1”"), { text.substr(at, length) });
}

} // namespace

namespace quelvar::json {

std::string typeName(Type type, const TextTranslator &translator)
{
    switch (type) {
    case Type::Null:
        return lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "空值 null"));
    case Type::Bool:
        return lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "真假值 true 或 false"));
    case Type::Number:
        return lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "数"));
    case Type::String:
        return lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "文字（带引号）"));
    case Type::Array:
        return lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "数组 […]"));
    case Type::Object:
        return lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "对象 {…}"));
    }
    return {};
}

Reader::Reader(std::string_view utf8, std::size_t maxDepth, TextTranslator translator, bool checkRange)
    : m_text(utf8)
    , m_maxDepth(maxDepth)
    , m_translator(std::move(translator))
    , m_checkRange(checkRange)
{
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
        m_pos = 3;
}

void Reader::fail(std::size_t at, std::string what) const
{
    throw JsonFault { LessonError::Kind::Syntax, at, {},
        lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "JSON 格式错误，%1"), { what }) };
}

void Reader::failExpected(const char *expected) const
{
    // A space between Chinese and a word or code in Latin letters.
    const bool latin = expected[0] == '\\' || std::isalpha(static_cast<unsigned char>(expected[0]));
    const std::string what = lessonText(m_translator,
        latin ? QT_TRANSLATE_NOOP("Lesson", "应为 %1") : QT_TRANSLATE_NOOP("Lesson", "应为%1"),
        { lessonText(m_translator, expected) });
    if (atEnd())
        fail(m_pos, lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "文件在这里意外结束，%1"), { what }));
    fail(m_pos,
        lessonText(
            m_translator, QT_TRANSLATE_NOOP("Lesson", "这里%1，却是%2"), { what, shown(m_text, m_pos, m_translator) }));
}

void Reader::skipBlanks()
{
    while (!atEnd()) {
        const char c = m_text[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++m_pos;
    }
}

Type Reader::peek()
{
    skipBlanks();
    if (!atEnd()) {
        switch (m_text[m_pos]) {
        case '{':
            return Type::Object;
        case '[':
            return Type::Array;
        case '"':
            return Type::String;
        case 't':
        case 'f':
            return Type::Bool;
        case 'n':
            return Type::Null;
        default:
            if (m_text[m_pos] == '-' || isDigit(m_text[m_pos]))
                return Type::Number;
        }
    }
    failExpected(QT_TRANSLATE_NOOP("Lesson", "一个值"));
}

void Reader::open(char bracket)
{
    if (peek() != (bracket == '{' ? Type::Object : Type::Array))
        failExpected(bracket == '{' ? QT_TRANSLATE_NOOP("Lesson", "“{”") : QT_TRANSLATE_NOOP("Lesson", "“[”"));
    if (m_firstPending.size() >= m_maxDepth) {
        throw JsonFault { LessonError::Kind::TooDeep, m_pos, {},
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "数组和对象套得太深（最多 %1 层）"),
                { std::to_string(m_maxDepth) }) };
    }
    ++m_pos;
    m_firstPending.push_back(true);
}

void Reader::beginObject()
{
    open('{');
}

void Reader::beginArray()
{
    open('[');
}

// Past the separator before the next member, or past the closing bracket (then false).
bool Reader::nextInContainer(char closing)
{
    skipBlanks();
    const bool first = m_firstPending.back();
    if (!atEnd() && m_text[m_pos] == closing) {
        ++m_pos;
        m_firstPending.pop_back();
        return false;
    }
    if (!first) {
        if (atEnd() || m_text[m_pos] != ',')
            failExpected(
                closing == '}' ? QT_TRANSLATE_NOOP("Lesson", "“,” 或 “}”") : QT_TRANSLATE_NOOP("Lesson", "“,” 或 “]”"));
        ++m_pos;
        skipBlanks();
    }
    m_firstPending.back() = false;
    return true;
}

bool Reader::nextKey(std::string &key)
{
    if (!nextInContainer('}'))
        return false;
    if (atEnd() || m_text[m_pos] != '"')
        failExpected(QT_TRANSLATE_NOOP("Lesson", "带引号的字段名"));
    key = readString();
    skipBlanks();
    if (atEnd() || m_text[m_pos] != ':')
        failExpected(QT_TRANSLATE_NOOP("Lesson", "“:”"));
    ++m_pos;
    return true;
}

bool Reader::nextElement()
{
    return nextInContainer(']');
}

unsigned Reader::readHex4()
{
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = atEnd() ? -1 : hexValue(m_text[m_pos]);
        if (digit < 0)
            failExpected(QT_TRANSLATE_NOOP("Lesson", "\\u 后的十六进制数字"));
        value = value * 16 + static_cast<unsigned>(digit);
        ++m_pos;
    }
    return value;
}

// After the backslash; appends the character meant to *out unless out is null.
void Reader::readEscape(std::string *out)
{
    const std::size_t start = m_pos - 1;
    if (atEnd())
        failExpected(QT_TRANSLATE_NOOP("Lesson", "转义字符"));
    const char c = m_text[m_pos++];
    char plain = 0;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        plain = c;
        break;
    case 'b':
        plain = '\b';
        break;
    case 'f':
        plain = '\f';
        break;
    case 'n':
        plain = '\n';
        break;
    case 'r':
        plain = '\r';
        break;
    case 't':
        plain = '\t';
        break;
    case 'u': {
        unsigned codePoint = readHex4();
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            fail(start, lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "\\u 转义是单独的低位代理项，不是字符")));
        if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
            if (m_text.substr(m_pos, 2) != "\\u")
                fail(start,
                    lessonText(
                        m_translator, QT_TRANSLATE_NOOP("Lesson", "\\u 转义是单独的高位代理项，后面缺少低位代理项")));
            m_pos += 2;
            const unsigned low = readHex4();
            if (low < 0xDC00 || low > 0xDFFF)
                fail(start,
                    lessonText(
                        m_translator, QT_TRANSLATE_NOOP("Lesson", "\\u 转义是单独的高位代理项，后面缺少低位代理项")));
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }
        if (out)
            appendUtf8(*out, codePoint);
        return;
    }
    default:
        --m_pos;
        failExpected(QT_TRANSLATE_NOOP("Lesson", "转义字符（\" \\ / b f n r t u 之一）"));
    }
    if (out)
        *out += plain;
}

std::string Reader::readString()
{
    if (peek() != Type::String)
        failExpected(QT_TRANSLATE_NOOP("Lesson", "文字（带引号）"));
    ++m_pos;
    std::string out;
    for (;;) {
        const std::size_t runStart = m_pos;
        while (!atEnd() && m_text[m_pos] != '"' && m_text[m_pos] != '\\'
            && static_cast<unsigned char>(m_text[m_pos]) >= 0x20)
            ++m_pos;
        out.append(m_text, runStart, m_pos - runStart);
        if (atEnd())
            failExpected(QT_TRANSLATE_NOOP("Lesson", "文字结尾的引号"));
        const char c = m_text[m_pos++];
        if (c == '"')
            return out;
        if (c == '\\') {
            readEscape(&out);
            continue;
        }
        --m_pos;
        fail(m_pos,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "文字中的控制字符 %1 须写成转义形式（如 \\n、\\t）"),
                { shown(m_text, m_pos, m_translator) }));
    }
}

std::string_view Reader::readNumber()
{
    if (peek() != Type::Number)
        failExpected(QT_TRANSLATE_NOOP("Lesson", "数"));
    const std::size_t start = m_pos;
    const auto digits = [this] {
        if (atEnd() || !isDigit(m_text[m_pos]))
            failExpected(QT_TRANSLATE_NOOP("Lesson", "数字"));
        while (!atEnd() && isDigit(m_text[m_pos]))
            ++m_pos;
    };
    if (m_text[m_pos] == '-')
        ++m_pos;
    if (!atEnd() && m_text[m_pos] == '0')
        ++m_pos;
    else
        digits();
    if (!atEnd() && m_text[m_pos] == '.') {
        ++m_pos;
        digits();
    }
    const bool exponent = !atEnd() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E');
    if (exponent) {
        ++m_pos;
        if (!atEnd() && (m_text[m_pos] == '+' || m_text[m_pos] == '-'))
            ++m_pos;
        digits();
    }
    const std::string_view number = m_text.substr(start, m_pos - start);
    // Without an exponent a number needs over 300 digits to leave the double range; the costly conversion
    // is left to those that might.
    if (m_checkRange && (exponent || number.size() > 300) && std::isinf(toDouble(number))) {
        const std::string head(number.substr(0, 40));
        throw JsonFault { LessonError::Kind::BeyondDouble, start, {},
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "数 %1%2 超出了双精度数的范围"),
                { head, number.size() > 40 ? "…" : "" }) };
    }
    return number;
}

void Reader::readLiteral(std::string_view word)
{
    if (m_text.substr(m_pos, word.size()) != word)
        failExpected(QT_TRANSLATE_NOOP("Lesson", "true、false 或 null"));
    m_pos += word.size();
}

bool Reader::readBool()
{
    if (peek() != Type::Bool)
        failExpected(QT_TRANSLATE_NOOP("Lesson", "true 或 false"));
    const bool value = m_text[m_pos] == 't';
    readLiteral(value ? "true" : "false");
    return value;
}

void Reader::readNull()
{
    if (peek() != Type::Null)
        failExpected(QT_TRANSLATE_NOOP("Lesson", "null"));
    readLiteral("null");
}

void Reader::skipValue()
{
    switch (peek()) {
    case Type::Object:
        // Nesting is bounded by open(), so this recursion is too.
        beginObject();
        while (nextKey(m_scratch))
            skipValue();
        return;
    case Type::Array:
        beginArray();
        while (nextElement())
            skipValue();
        return;
    case Type::String:
        readString();
        return;
    case Type::Number:
        readNumber();
        return;
    case Type::Bool:
        readBool();
        return;
    case Type::Null:
        readNull();
        return;
    }
}

void Reader::finish()
{
    skipBlanks();
    if (!atEnd())
        fail(m_pos,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "值结束之后还有多余的内容：%1"),
                { shown(m_text, m_pos, m_translator) }));
}

namespace {

    // The parts of a number of JSON syntax.
    struct Decimal
    {
        bool negative = false;
        std::string_view whole, fraction;
        long long exponent = 0; // saturated far beyond any double
    };

    Decimal decimalOf(std::string_view number)
    {
        Decimal d;
        std::size_t i = 0;
        d.negative = i < number.size() && number[i] == '-';
        i += d.negative;
        const std::size_t wholeStart = i;
        while (i < number.size() && isDigit(number[i]))
            ++i;
        d.whole = number.substr(wholeStart, i - wholeStart);
        if (i < number.size() && number[i] == '.') {
            const std::size_t fractionStart = ++i;
            while (i < number.size() && isDigit(number[i]))
                ++i;
            d.fraction = number.substr(fractionStart, i - fractionStart);
        }
        if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
            ++i;
            const bool negativeExponent = i < number.size() && number[i] == '-';
            if (i < number.size() && (number[i] == '-' || number[i] == '+'))
                ++i;
            constexpr long long cap = 1'000'000'000'000LL;
            for (; i < number.size() && isDigit(number[i]); ++i)
                d.exponent = std::min(cap, d.exponent * 10 + (number[i] - '0'));
            if (negativeExponent)
                d.exponent = -d.exponent;
        }
        return d;
    }

    // Whether a number that from_chars found out of range is so for being large rather than close to 0:
    // whether its first significant digit stands left of the units.
    bool largeMagnitude(std::string_view number)
    {
        const Decimal d = decimalOf(number);
        long long place = 0; // of the first significant digit: 0 for units, -1 for tenths
        const std::size_t first = d.whole.find_first_not_of('0');
        if (first != std::string_view::npos) {
            place = static_cast<long long>(d.whole.size() - first) - 1;
        } else {
            const std::size_t firstFraction = d.fraction.find_first_not_of('0');
            if (firstFraction == std::string_view::npos)
                return false; // zero
            place = -static_cast<long long>(firstFraction) - 1;
        }
        return place + d.exponent > 0;
    }

} // namespace

double toDouble(std::string_view number)
{
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = largeMagnitude(number) ? std::numeric_limits<double>::infinity() : 0.0;
        return number.starts_with('-') ? -value : value;
    }
    return value;
}

bool toSingle(std::string_view number, float &out)
{
    float value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // The nearest single value of one too close to 0 for it is 0 (from_chars gives subnormals itself).
        if (largeMagnitude(number))
            return false;
        value = number.starts_with('-') ? -0.0f : 0.0f;
    } else if (error != std::errc() || end != number.data() + number.size()) {
        return false;
    }
    out = value;
    return true;
}

bool isWhole(std::string_view number)
{
    const Decimal d = decimalOf(number);
    // Digits at places below the units must all be 0; the exponent moves the units along the digits.
    const long long units = static_cast<long long>(d.whole.size()) + d.exponent; // digits before the point
    const auto fractional = [&](std::string_view digits, long long offset) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (static_cast<long long>(i) + offset >= units && digits[i] != '0')
                return true;
        }
        return false;
    };
    return !fractional(d.whole, 0) && !fractional(d.fraction, static_cast<long long>(d.whole.size()));
}

std::size_t firstInvalidUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // Plain ASCII dominates a lesson file: pass it eight bytes at a time.
        while (text.size() - at >= 8) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + at, 8);
            if (block & 0x8080808080808080ull)
                break;
            at += 8;
        }
        if (at >= text.size())
            break;
        const std::size_t length = sequenceLength(text, at);
        if (length == 0)
            return at;
        at += length;
    }
    return text.size();
}

bool endsInsideCharacter(std::string_view text, std::size_t at)
{
    const std::string_view rest = text.substr(std::min(at, text.size()));
    if (rest.empty() || rest.size() > 3)
        return false;
    // Cut short, it becomes well formed once the missing bytes are added: each continuation byte may be
    // 0x80, except that a second byte may have to lie at the top of its range (after E0 or F0).
    for (std::size_t missing = 1; rest.size() + missing <= 4; ++missing) {
        for (const char secondByte : { '\x80', '\xBF' }) {
            std::string whole(rest);
            for (std::size_t i = 0; i < missing; ++i)
                whole += whole.size() == 1 ? secondByte : '\x80';
            if (sequenceLength(whole, 0) == whole.size())
                return true;
        }
    }
    return false;
}

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte starts one unit; the lead of a four-byte sequence, beyond U+FFFF, a second one.
        units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    }
    return units;
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string snippet(std::string_view utf8, std::size_t characters)
{
    std::size_t end = 0;
    for (std::size_t kept = 0; end < utf8.size(); ++end) {
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && kept++ == characters)
            return std::string(utf8.substr(0, end)) + "…";
    }
    return std::string(utf8);
}

std::string megabytes(std::size_t bytes)
{
    // Rounded up, so that a size just past a limit does not show as the limit itself.
    return NumberText(std::ceil(static_cast<double>(bytes) / (1024 * 1024) * 10) / 10) + " MB";
}

Place placeOf(std::string_view text, std::size_t offset)
{
    Place place;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            lineStart = i + 1;
        }
    }
    std::string_view line = text.substr(lineStart, offset - lineStart);
    // A byte-order mark is not a character an editor shows.
    if (lineStart == 0 && line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    place.column = characterCount(line) + 1;
    return place;
}

} // namespace quelvar::json
