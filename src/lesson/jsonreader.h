#pragma once
// JSON as the lesson reader needs it, read by nlohmann-json's SAX parser: its events with the byte offset
// where each value starts, faults in the words and at the places the lesson messages use, and the events a
// listener kept, read back in order as a pull reader.

#include "common/utf8.h"
#include "lesson/lesson.h"
#include "lesson/lessonerror.h"

#include <cstddef>
#include <cstdint>
#include <memory>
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

enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };

// The name of a type for messages: 「数」, 「文字」, 「数组 […]」.
std::string typeName(Type type, const TextTranslator &translator = {});

// What the SAX parser finds, each value with the offset where it starts. A listener returns false to stop
// reading: it knows that what it kept already holds a fault.
class Listener
{
public:
    virtual ~Listener() = default;
    virtual bool begin(Type type, std::size_t at) = 0; // an object or an array
    virtual bool end() = 0;
    virtual bool key(std::string &key, std::size_t at) = 0;
    // `number` is the number as written; `text` the string read, moved from freely.
    virtual bool scalar(Type type, std::size_t at, std::string_view number, std::string &text, bool truth) = 0;
    // A number too large for a double: reading stops there.
    virtual void beyondDouble(JsonFault fault) = 0;
};

// Reads the whole text through the listener. A byte-order mark at the start is passed over; offsets still
// count from the start of `utf8`. A fault of JSON itself or of nesting deeper than maxDepth throws.
void readEvents(std::string_view utf8, std::size_t maxDepth, Listener &listener, const TextTranslator &translator = {});

// The events a listener kept, for reading in order: small, as a lesson may hold two million points.
struct Token
{
    enum class Kind : std::uint8_t {
        Begin, // of an object or an array
        End,
        Key,
        Value, // a number, text, true, false or null
        Skipped, // a value of any type kept by its start only
        Fault, // a number too large for a double, where reading stopped
        Stop, // reading stopped here: what comes before holds a fault
        // Points of a canvas record in a row, each an array of two numbers that are single values: kept as
        // the values, as every one of them would be read as such. `offset` is where the first starts.
        Points,
    };
    Kind kind = Kind::Value;
    Type type = Type::Null;
    bool truth = false;
    bool closed = true; // of a Skipped container: whether it ends before the next token
    bool repeated = false; // of a Key: given before in its object, where that was not kept
    std::uint32_t offset = 0; // a lesson file is far smaller than 4 GB
    // A number's length as written from `offset`; the index of a key's or a text's string in the texts
    // kept; the index of the points' row in the rows kept.
    std::uint32_t size = 0;
};

// What a listener kept: the tokens, the texts of keys and strings, the rows of points, and the fault where
// reading stopped.
struct Kept
{
    std::vector<Token> tokens;
    std::vector<std::string> texts;
    std::vector<std::vector<LessonDrawing::Point>> points;
    JsonFault fault;
};

// Reads kept tokens as the lesson reader asks for them: the value it expects next, so that every fault is
// found in the order of the file.
class Reader
{
public:
    // `utf8` is the text the tokens were kept from.
    Reader(std::string_view utf8, Kept kept);

    Type peek();
    // Where the next value starts, once peek() has seen it.
    std::size_t offset() const;

    void beginObject();
    // The next key of the object begun last, leaving the reader at its value; false at the object's end.
    bool nextKey(std::string &key);
    // Whether the key read last was given before in its object.
    bool keyRepeated() const { return m_keyRepeated; }
    void beginArray();
    // Whether the array begun last has another element, leaving the reader at it.
    bool nextElement();
    // Whether the reader is at a row of points kept as values.
    bool atPoints() const;
    // The row of points the reader is at, moved out; the reader passes it.
    std::vector<LessonDrawing::Point> takePoints();

    std::string readString();
    // The number as written, known not to be too large for a double.
    std::string_view readNumber();
    bool readBool();
    // Passes over the next value whatever it is.
    void skipValue();

private:
    const Token &next();
    const Token &take();

    std::string_view m_text;
    Kept m_kept;
    std::size_t m_pos = 0;
    bool m_keyRepeated = false;
};

// The nearest double to a number that readNumber() gave (infinite where it is too large).
double toDouble(std::string_view number);
// Whether a checked number is not too large for single precision; writes its nearest single value to `out`
// if so (0 for one too close to 0).
bool toSingle(std::string_view number, float &out);
// Whether a checked number, as written, is a whole number: 10, 10.0 and 1e1 are, 10.0000000000000000001 is not.
bool isWhole(std::string_view number);

// A byte count for a message: 「70.5 MB」.
std::string megabytes(std::size_t bytes);
// Line and column (1-based, column in characters) of a byte offset.
struct Place
{
    std::size_t line = 1, column = 1;
};
Place placeOf(std::string_view text, std::size_t offset);

} // namespace quelvar::json
