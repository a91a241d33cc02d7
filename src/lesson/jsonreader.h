#pragma once
// A pull reader of JSON (RFC 8259) over text already known to be UTF-8: the caller asks for the value it
// expects next, so a file is read straight into its values without a tree of the whole document, and a
// large file costs no more memory than what it holds. Every fault throws a JsonFault at its byte offset.

#include "lesson/lessonerror.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar::json {

struct JsonFault
{
    LessonError::Kind kind = LessonError::Kind::Syntax;
    std::size_t offset = 0; // bytes from the start of the text
    std::string field;
    std::string what;
};

enum class Type { Null, Bool, Number, String, Array, Object };

// The name of a type for messages: 「数」, 「文字」, 「数组 […]」.
std::string typeName(Type type, const TextTranslator &translator = {});

class Reader
{
public:
    // A byte-order mark at the start is passed over; offsets still count from the start of `utf8`. Without
    // checkRange, a number too large for a double passes too, for a first look that cannot name its field.
    Reader(std::string_view utf8, std::size_t maxDepth, TextTranslator translator = {}, bool checkRange = true);

    // The type of the next value; a fault where no value can start.
    Type peek();
    // Where the next value starts, once peek() has passed the blanks before it.
    std::size_t offset() const { return m_pos; }

    void beginObject();
    // The next key of the object begun last, leaving the reader at its value; false at the object's end.
    bool nextKey(std::string &key);
    void beginArray();
    // Whether the array begun last has another element, leaving the reader at it.
    bool nextElement();

    std::string readString();
    // The number as written, its syntax checked and its value known not to be too large for a double (one
    // too close to 0 for it is read as its nearest double, 0 or a subnormal).
    std::string_view readNumber();
    bool readBool();
    void readNull();
    // Passes over the next value whatever it is, checking it all the same.
    void skipValue();
    // Only blanks may follow the value read.
    void finish();

private:
    [[noreturn]] void fail(std::size_t at, std::string what) const;
    [[noreturn]] void failExpected(const char *expected) const;
    void skipBlanks();
    bool atEnd() const { return m_pos >= m_text.size(); }
    void open(char bracket);
    bool nextInContainer(char closing);
    void readEscape(std::string *out);
    unsigned readHex4();
    void readLiteral(std::string_view word);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_maxDepth;
    TextTranslator m_translator;
    bool m_checkRange;
    // One flag per open array or object: whether its first member is still to come.
    std::vector<bool> m_firstPending;
    std::string m_scratch;
};

// The nearest double to a number that readNumber() gave (infinite where it is too large).
double toDouble(std::string_view number);
// Whether a checked number is not too large for single precision; writes its nearest single value to `out`
// if so (0 for one too close to 0).
bool toSingle(std::string_view number, float &out);
// Whether a checked number, as written, is a whole number: 10, 10.0 and 1e1 are, 10.0000000000000000001 is not.
bool isWhole(std::string_view number);

// The first byte that does not belong to a well-formed UTF-8 sequence, or text.size().
std::size_t firstInvalidUtf8(std::string_view text);
// Whether the text from `at` to its end is the beginning of a well-formed UTF-8 sequence cut short.
bool endsInsideCharacter(std::string_view text, std::size_t at);
// Characters (code points) of well-formed UTF-8.
std::size_t characterCount(std::string_view utf8);
// The length of well-formed UTF-8 in UTF-16 units, as the window's text boxes count it: a character beyond
// U+FFFF, such as an emoji, counts twice.
std::size_t utf16Length(std::string_view utf8);
// At most `characters` characters of well-formed UTF-8, with "…" where more were left out.
std::string snippet(std::string_view utf8, std::size_t characters);
// A byte count for a message: 「70.5 MB」.
std::string megabytes(std::size_t bytes);
// Line and column (1-based, column in characters) of a byte offset.
struct Place
{
    std::size_t line = 1, column = 1;
};
Place placeOf(std::string_view text, std::size_t offset);

} // namespace quelvar::json
