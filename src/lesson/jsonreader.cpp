#include "lesson/jsonreader.h"

#include "common/numbers.h"
#include "common/utf8.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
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
    const quelvar::DecodedChar decoded = quelvar::decodeUtf8(text, at);
    if (decoded.malformed()) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%02X", c);
        return quelvar::lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "字节 %1"), { code });
    }
    return quelvar::lessonText(
        translator, QT_TRANSLATE_NOOP("Lesson", "“%1”"), { text.substr(at, static_cast<std::size_t>(decoded.bytes)) });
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

namespace {

    bool isBlank(char c)
    {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    bool startsWith(std::string_view text, std::string_view head)
    {
        return text.substr(0, head.size()) == head;
    }

    // Receives nlohmann-json's SAX events. The library gives no place for an event, only for a fault; the
    // place of each value is found by following the text along: between two events there are only blanks
    // and separators, and the token an event stands for is passed over by its first bytes.
    class SaxHandler
    {
    public:
        SaxHandler(std::string_view text, std::size_t maxDepth, Listener &listener, const TextTranslator &translator)
            : m_text(text)
            , m_maxDepth(maxDepth)
            , m_listener(listener)
            , m_translator(translator)
        {
            if (startsWith(m_text, "\xEF\xBB\xBF"))
                m_pos = 3;
        }

        bool null()
        {
            m_separatorTaken = true;
            std::string none;
            return m_listener.scalar(Type::Null, tokenStart(4), {}, none, false);
        }
        bool boolean(bool value)
        {
            m_separatorTaken = true;
            std::string none;
            return m_listener.scalar(Type::Bool, tokenStart(value ? 4 : 5), {}, none, value);
        }
        bool number_integer(std::int64_t) { return number(); }
        bool number_unsigned(std::uint64_t) { return number(); }
        bool number_float(double, const std::string &) { return number(); }
        bool string(std::string &value)
        {
            m_separatorTaken = true;
            const std::size_t at = tokenStart(0);
            m_pos = stringEnd(at);
            return m_listener.scalar(Type::String, at, {}, value, false);
        }
        bool binary(nlohmann::json::binary_t &) { return false; }
        bool start_object(std::size_t) { return open(Type::Object); }
        bool start_array(std::size_t) { return open(Type::Array); }
        bool end_object() { return close(); }
        bool end_array() { return close(); }
        bool key(std::string &key)
        {
            m_separatorTaken = true;
            const std::size_t at = tokenStart(0);
            m_pos = stringEnd(at);
            return m_listener.key(key, at);
        }
        bool parse_error(std::size_t position, const std::string &token, const nlohmann::json::exception &error)
        {
            if (error.id == 406) {
                // The one number the library could not hold: it stops there.
                const std::size_t at = tokenStart(0);
                const std::string_view number = m_text.substr(at, numberEnd(at) - at);
                m_listener.beyondDouble({ LessonError::Kind::BeyondDouble, at, {},
                    lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "数 %1%2 超出了双精度数的范围"),
                        { number.substr(0, 40), number.size() > 40 ? "…" : "" }) });
                return false;
            }
            throw syntaxFault(position, token, error.what());
        }

    private:
        bool number()
        {
            m_separatorTaken = true;
            const std::size_t at = tokenStart(0);
            m_pos = numberEnd(at);
            std::string none;
            return m_listener.scalar(Type::Number, at, m_text.substr(at, m_pos - at), none, false);
        }

        bool open(Type type)
        {
            m_separatorTaken = false;
            const std::size_t at = tokenStart(1);
            if (++m_depth > m_maxDepth) {
                throw JsonFault { LessonError::Kind::TooDeep, at, {},
                    lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "数组和对象套得太深（最多 %1 层）"),
                        { std::to_string(m_maxDepth) }) };
            }
            return m_listener.begin(type, at);
        }

        bool close()
        {
            m_separatorTaken = true;
            tokenStart(1);
            --m_depth;
            return m_listener.end();
        }

        // Where the token of the event being received starts, passing the blanks and separators before
        // it; moves on by `length` bytes.
        std::size_t tokenStart(std::size_t length)
        {
            while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || m_text[m_pos] == ',' || m_text[m_pos] == ':'))
                ++m_pos;
            const std::size_t at = m_pos;
            m_pos += length;
            return at;
        }

        // Past the closing quote of a well-formed string starting at `at`.
        std::size_t stringEnd(std::size_t at) const
        {
            std::size_t i = at + 1;
            while (i < m_text.size() && m_text[i] != '"')
                i += m_text[i] == '\\' ? 2 : 1;
            return i + 1;
        }

        // Past a well-formed number starting at `at`: its form decides where it ends, as "1e5e" shows.
        std::size_t numberEnd(std::size_t at) const
        {
            std::size_t i = at;
            const auto digits = [&] {
                while (i < m_text.size() && isDigit(m_text[i]))
                    ++i;
            };
            if (i < m_text.size() && m_text[i] == '-')
                ++i;
            // A leading 0 stands alone: "010" is 0 and then 1.
            if (i < m_text.size() && m_text[i] == '0')
                ++i;
            else
                digits();
            if (i < m_text.size() && m_text[i] == '.') {
                ++i;
                digits();
            }
            if (i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
                ++i;
                if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-'))
                    ++i;
                digits();
            }
            return i;
        }

        std::size_t blanksFrom(std::size_t at) const
        {
            while (at < m_text.size() && isBlank(m_text[at]))
                ++at;
            return at;
        }

        [[noreturn]] void fail(std::size_t at, std::string what) const
        {
            throw JsonFault { LessonError::Kind::Syntax, at, {},
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "JSON 格式错误，%1"), { what }) };
        }

        [[noreturn]] void failExpected(std::size_t at, const char *expected) const
        {
            // A space between Chinese and a word or code in Latin letters.
            const bool latin = expected[0] == '\\' || std::isalpha(static_cast<unsigned char>(expected[0]));
            const std::string what = lessonText(m_translator,
                latin ? QT_TRANSLATE_NOOP("Lesson", "应为 %1") : QT_TRANSLATE_NOOP("Lesson", "应为%1"),
                { lessonText(m_translator, expected) });
            if (at >= m_text.size())
                fail(m_text.size(),
                    lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "文件在这里意外结束，%1"), { what }));
            fail(at,
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "这里%1，却是%2"),
                    { what, shown(m_text, at, m_translator) }));
        }

        // The library's fault in the words of a lesson message. Its message names what it was reading,
        // what went wrong and what it expected; `position` counts the bytes it read, the faulty one last.
        JsonFault syntaxFault(std::size_t position, std::string_view token, std::string_view message) const
        {
            // The library's message ends "- DETAIL; last read: 'TOKEN'; expected X" for a fault of the lexer
            // (the token is the file's own text and may hold anything) or "- unexpected T; expected X".
            static constexpr std::string_view expectations[] { "; expected '[', '{', or a literal",
                "; expected string literal", "; expected ':'", "; expected ']'", "; expected '}'",
                "; expected end of input", "" };
            const std::size_t dash = message.find(" - ");
            std::string_view rest = dash == std::string_view::npos ? message : message.substr(dash + 3);
            const std::string read = "; last read: '" + std::string(token) + "'";
            std::string_view expected, detail = rest;
            bool lexical = false;
            for (const std::string_view candidate : expectations) {
                if (rest.ends_with(read + std::string(candidate))) {
                    lexical = true;
                    expected = candidate;
                    detail = rest.substr(0, rest.size() - read.size() - candidate.size());
                    break;
                }
                if (!candidate.empty() && rest.ends_with(candidate)) {
                    expected = candidate;
                    detail = rest.substr(0, rest.size() - candidate.size());
                    break;
                }
            }
            const bool inValue = message.substr(0, dash).ends_with("while parsing value");
            const std::size_t last = position > 0 ? std::min(position - 1, m_text.size()) : 0;
            const auto has = [&](std::string_view part) { return detail.find(part) != std::string_view::npos; };
            if (lexical && has("control character")) {
                fail(last,
                    lessonText(m_translator,
                        QT_TRANSLATE_NOOP("Lesson", "文字中的控制字符 %1 须写成转义形式（如 \\n、\\t）"),
                        { shown(m_text, last, m_translator) }));
            }
            if (lexical && has("missing closing quote"))
                failExpected(m_text.size(), QT_TRANSLATE_NOOP("Lesson", "文字结尾的引号"));
            if (lexical && has("forbidden character after backslash"))
                failExpected(last, QT_TRANSLATE_NOOP("Lesson", "转义字符（\" \\ / b f n r t u 之一）"));
            if (lexical && has("must be followed by 4 hex digits"))
                failExpected(last, QT_TRANSLATE_NOOP("Lesson", "\\u 后的十六进制数字"));
            if (lexical && has("surrogate U+")) {
                // Named at the escape that starts the pair.
                const bool lowAlone = has("must follow");
                const std::size_t escape = surrogateStart(last, lowAlone);
                if (lowAlone)
                    fail(escape,
                        lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "\\u 转义是单独的低位代理项，不是字符")));
                fail(escape,
                    lessonText(
                        m_translator, QT_TRANSLATE_NOOP("Lesson", "\\u 转义是单独的高位代理项，后面缺少低位代理项")));
            }
            if (lexical && has("invalid number"))
                failExpected(last, QT_TRANSLATE_NOOP("Lesson", "数字"));

            // A token where another was expected, or bytes that start none: named at the token's start.
            std::size_t at = blanksFrom(m_pos);
            const bool valueOrKey
                = expected == expectations[0] || expected == expectations[1] || (inValue && expected.empty());
            if (valueOrKey && at < m_text.size() && (m_text[at] == ',' || m_text[at] == ':') && m_separatorTaken)
                at = blanksFrom(at + 1);
            const bool valueExpected = expected == expectations[0] || (inValue && expected.empty());
            if (lexical && valueExpected && has("invalid literal") && at < m_text.size()
                && std::strchr("tfn", m_text[at]) && m_text[at] != 0)
                failExpected(at, QT_TRANSLATE_NOOP("Lesson", "true、false 或 null"));
            if (expected == expectations[5] && at < m_text.size()) {
                fail(at,
                    lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "值结束之后还有多余的内容：%1"),
                        { shown(m_text, at, m_translator) }));
            }
            if (expected == expectations[1])
                failExpected(at, QT_TRANSLATE_NOOP("Lesson", "带引号的字段名"));
            if (expected == expectations[2])
                failExpected(at, QT_TRANSLATE_NOOP("Lesson", "“:”"));
            if (expected == expectations[3])
                failExpected(at, QT_TRANSLATE_NOOP("Lesson", "“,” 或 “]”"));
            if (expected == expectations[4])
                failExpected(at, QT_TRANSLATE_NOOP("Lesson", "“,” 或 “}”"));
            failExpected(at, QT_TRANSLATE_NOOP("Lesson", "一个值"));
        }

        // The backslash of the \u escape of a surrogate ending at or before `last`: of the low one read last,
        // or of the high one before what was read after it, which may be a second high one.
        std::size_t surrogateStart(std::size_t last, bool lowAlone) const
        {
            for (std::size_t at = std::min(last, m_text.size()); at-- > 0;) {
                if (m_text.substr(at, 2) != "\\u" || at + 6 > m_text.size() || (!lowAlone && at + 6 > last))
                    continue;
                const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[at + 2])));
                const char second = static_cast<char>(std::tolower(static_cast<unsigned char>(m_text[at + 3])));
                if (first == 'd' && std::strchr("89abcdef", second) && second != 0)
                    return at;
            }
            return last;
        }

    public:
        // The library ends its input at a NUL byte: whatever follows the value must still be blanks only.
        void checkEnd() const
        {
            const std::size_t at = blanksFrom(m_pos);
            if (at < m_text.size())
                fail(at,
                    lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "值结束之后还有多余的内容：%1"),
                        { shown(m_text, at, m_translator) }));
        }

        // Whether the parser took a separator after the last event: after a key or a value, not after
        // the start of an object or an array.
        bool m_separatorTaken = false;

    private:
        std::string_view m_text;
        std::size_t m_pos = 0;
        std::size_t m_depth = 0;
        std::size_t m_maxDepth;
        Listener &m_listener;
        const TextTranslator &m_translator;
    };

} // namespace

void readEvents(std::string_view utf8, std::size_t maxDepth, Listener &listener, const TextTranslator &translator)
{
    SaxHandler handler(utf8, maxDepth, listener, translator);
    if (nlohmann::json::sax_parse(utf8.begin(), utf8.end(), &handler))
        handler.checkEnd();
}

Reader::Reader(std::string_view utf8, Kept kept)
    : m_text(utf8)
    , m_kept(std::move(kept))
{
}

const Token &Reader::next()
{
    if (m_pos >= m_kept.tokens.size() || m_kept.tokens[m_pos].kind == Token::Kind::Stop)
        throw std::logic_error("lesson reader: read past the tokens kept");
    return m_kept.tokens[m_pos];
}

const Token &Reader::take()
{
    const Token &token = next();
    ++m_pos;
    return token;
}

Type Reader::peek()
{
    const Token &token = next();
    if (token.kind == Token::Kind::Fault)
        return Type::Number;
    if (token.kind == Token::Kind::Points)
        return Type::Array; // its first point
    if (token.kind != Token::Kind::Begin && token.kind != Token::Kind::Value && token.kind != Token::Kind::Skipped)
        throw std::logic_error("lesson reader: no value where one was asked for");
    return token.type;
}

std::size_t Reader::offset() const
{
    return m_pos < m_kept.tokens.size() ? m_kept.tokens[m_pos].offset : 0;
}

void Reader::beginObject()
{
    if (take().kind != Token::Kind::Begin)
        throw std::logic_error("lesson reader: no object where one was asked for");
}

void Reader::beginArray()
{
    beginObject();
}

bool Reader::nextKey(std::string &key)
{
    const Token &token = take();
    if (token.kind == Token::Kind::End)
        return false;
    if (token.kind != Token::Kind::Key)
        throw std::logic_error("lesson reader: no key where one was asked for");
    key = m_kept.texts.at(token.size);
    m_keyRepeated = token.repeated;
    return true;
}

bool Reader::nextElement()
{
    if (next().kind != Token::Kind::End)
        return true;
    ++m_pos;
    return false;
}

bool Reader::atPoints() const
{
    return m_pos < m_kept.tokens.size() && m_kept.tokens[m_pos].kind == Token::Kind::Points;
}

std::vector<LessonDrawing::Point> Reader::takePoints()
{
    const Token &token = take();
    if (token.kind != Token::Kind::Points)
        throw std::logic_error("lesson reader: no points where they were asked for");
    return std::move(m_kept.points.at(token.size));
}

std::string Reader::readString()
{
    const Token &token = take();
    if (token.kind != Token::Kind::Value || token.type != Type::String)
        throw std::logic_error("lesson reader: no text where one was asked for");
    return std::move(m_kept.texts.at(token.size));
}

std::string_view Reader::readNumber()
{
    if (next().kind == Token::Kind::Fault)
        throw m_kept.fault;
    const Token &token = take();
    if (token.kind != Token::Kind::Value || token.type != Type::Number)
        throw std::logic_error("lesson reader: no number where one was asked for");
    return m_text.substr(token.offset, token.size);
}

bool Reader::readBool()
{
    return take().truth;
}

void Reader::skipValue()
{
    const Token &token = next();
    if (token.kind == Token::Kind::Fault)
        throw m_kept.fault;
    ++m_pos;
    if (token.kind == Token::Kind::Points)
        return; // the points in a row, with the elements after them still to come
    if (token.kind == Token::Kind::Skipped) {
        // A number too large inside it stopped the reading.
        if (!token.closed)
            throw m_kept.fault;
        return;
    }
    if (token.kind != Token::Kind::Begin)
        return;
    if (token.type == Type::Object) {
        std::string key;
        while (nextKey(key))
            skipValue();
    } else {
        while (nextElement())
            skipValue();
    }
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
