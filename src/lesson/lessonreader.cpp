// Reading a lesson file in one pass of the JSON parser over the bytes, which keeps the members the lesson
// knows and, to the end of the file, finds whether it is JSON at all, its format and its version; only then
// are the kept members read into the lesson, checked on the way. So a file of another kind or of a later
// version is named as such instead of by its first unexpected field, and a fault of JSON anywhere before
// a fault of a field.

#include "lesson/jsonreader.h"
#include "lesson/lesson.h"
#include "lesson/lessoncost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <unordered_set>
#include <utility>

namespace {

using namespace quelvar;

using json::JsonFault;
using json::Reader;
using json::Token;
using json::Type;
using Kind = LessonError::Kind;

// A field's path from the top of the file, built on the stack and spelled out only for a message.
struct Path
{
    // The enclosing path, which is null only for the top, whose text is empty. Paths live on the
    // stack of the reading calls, each pointing at its caller's.
    const Path *parent = nullptr;
    std::string_view name; // of a member; empty for an element or the top
    std::size_t index = 0; // of an element

    // Child paths point at this one, so a child must not outlive the Path it was made from.
    Path member(std::string_view memberName) const { return { this, memberName, 0 }; }
    Path element(std::size_t elementIndex) const { return { this, {}, elementIndex }; }

    // The text is built from the top down only when a message needs it. For example,
    // top.member("canvas").member("drawings").element(3) gives canvas.drawings[3], and a member
    // directly under the top gets no leading dot.
    std::string text() const
    {
        if (!parent)
            return {};
        std::string head = parent->text();
        if (name.empty())
            return head + "[" + std::to_string(index) + "]";
        return head.empty() ? std::string(name) : head + "." + std::string(name);
    }
};

// What the first pass finds at the top of the file.
struct Header
{
    bool isObject = false;
    // Set by the first top-level "format" of any type, so a later one is not looked at. formatAt
    // is where that value starts, for the place of a WrongType.
    std::optional<Type> formatType; // of the first "format"
    std::size_t formatAt = 0;
    std::optional<std::string> format; // where it is a text
    // Kept as its digits, so that readLesson can compare it with the supported version before
    // reading the lesson. A number reported without digits, because it is too large for a double,
    // is not recorded.
    std::optional<std::string> version; // the number as written
    // Reading stopped at a number too large for a double: what follows it is not known.
    bool stopped = false;
};

// Follows the top of the file for its header, whatever else is kept.
class Survey
{
public:
    Header header;

    // The container's type is reported before the depth rises. So a container that is the value of
    // a top-level key is judged at depth 1, the same as a scalar would be.
    void begin(Type type, std::size_t at)
    {
        topValue(type, at, {}, nullptr);
        ++m_depth;
    }
    void end() { --m_depth; }
    // Only keys of the top object are recorded, so inside a nested object m_key stays the
    // top-level key whose value is open.
    void key(const std::string &key)
    {
        if (m_depth == 1)
            m_key = key;
    }
    void scalar(Type type, std::size_t at, std::string_view number, const std::string &text)
    {
        topValue(type, at, number, &text);
    }
    // A number too large for a double ends the reading, so what comes after it, perhaps the
    // format, stays unknown. stopped tells readLesson so.
    void beyondDouble(std::size_t at)
    {
        topValue(Type::Number, at, {}, nullptr);
        header.stopped = true;
    }

private:
    // At depth 0 the value is the whole file, and at depth 1 it is the value of m_key. Deeper
    // values play no part in the header.
    void topValue(Type type, std::size_t at, std::string_view number, const std::string *text)
    {
        if (m_depth == 0) {
            header.isObject = type == Type::Object;
            return;
        }
        if (m_depth != 1)
            return;
        // Only the first format is recorded; a repeated one is left to the second pass, which
        // refuses duplicate keys.
        if (m_key == "format" && !header.formatType) {
            header.formatType = type;
            header.formatAt = at;
            if (type == Type::String && text)
                header.format = *text;
        } else if (m_key == "version" && !header.version && type == Type::Number && !number.empty()) {
            header.version = std::string(number);
        }
    }

    std::size_t m_depth = 0;
    std::string m_key;
};

// Keeps what the lesson reads: the members it knows, in full, and of the rest only what a fault needs. It
// stops keeping where what it kept already holds a fault, so that a hostile file builds nothing larger than
// the limits allow, but follows the file to its end for the header and for faults of JSON.
class Keeper : public json::Listener
{
public:
    // Dropped is for a member the lesson does not know, and Scalar for one that must be a single
    // value. The object slots stand for each kind of object. Drawings, Items, Points, Point,
    // Colour, Four and Labels are arrays whose elements get their slot from valueSlot.
    enum class Slot {
        Dropped,
        Scalar,
        Top,
        Functions,
        Calculator,
        View,
        Expression,
        Canvas,
        Drawing,
        Font,
        Drawings,
        Items,
        Item,
        Points,
        Point,
        Colour,
        Four,
        Labels
    };

    // Holds what the second pass reads instead of the raw JSON: tokens, texts and rows of points.
    // It ends with a Stop token where keeping ended, and it also holds the fault of a number too
    // large for a double, if there is one.
    json::Kept kept;
    const Header &header() const { return m_survey.header; }

    // Each callback tells the survey first and always returns true, so the parser reads to the end
    // of the file even after keeping has ended. Once a keep step returns false, m_keeping stays
    // false.
    bool begin(Type type, std::size_t at) override
    {
        m_survey.begin(type, at);
        if (m_keeping && !keepBegin(type, at))
            m_keeping = false;
        return true;
    }
    bool end() override
    {
        m_survey.end();
        if (m_keeping && !keepEnd())
            m_keeping = false;
        return true;
    }
    bool key(std::string &key, std::size_t at) override
    {
        m_survey.key(key);
        if (m_keeping && !keepKey(key, at))
            m_keeping = false;
        return true;
    }
    bool scalar(Type type, std::size_t at, std::string_view number, std::string &text, bool truth) override
    {
        m_survey.scalar(type, at, number, text);
        if (m_keeping && !keepScalar(type, at, number, text, truth))
            m_keeping = false;
        return true;
    }
    // Both the header and the kept tokens record where the number too large for a double stood.
    void beyondDouble(JsonFault found) override
    {
        m_survey.beyondDouble(found.offset);
        if (m_keeping)
            keepBeyondDouble(std::move(found));
    }

private:
    bool keepBegin(Type type, std::size_t at)
    {
        // A container inside a held point means the point is not two single values, so the point
        // is first released as ordinary tokens.
        if (m_point.open)
            keepPointAsValues();
        // Inside a value being passed over, only the nesting is counted, so that keepEnd knows
        // where that value ends.
        if (m_skipDepth > 0) {
            ++m_skipDepth;
            return true;
        }
        const Slot slot = valueSlot();
        // For a member the lesson does not know, the value is passed over without a token. Its
        // type and place are still remembered in case a number too large for a double turns up
        // inside it.
        if (slot == Slot::Dropped) {
            m_skipDepth = 1;
            m_skipKept = false;
            m_droppedType = type;
            m_droppedAt = at;
            return true;
        }
        // This is a value after a repeated key, or an element beyond its array's limit. One
        // Skipped token shows the reader where it is, and nothing after it is kept, so a file
        // cannot build more than the limits allow.
        if (m_stopAtValue || isStopping(slot)) {
            keep(Token::Kind::Skipped, type, at);
            return stop();
        }
        // A container where a single value belongs is kept as one Skipped token, left open until
        // the container ends. The reader then refuses it for its type.
        if (slot == Slot::Scalar) {
            keep(Token::Kind::Skipped, type, at).closed = false;
            m_skipDepth = 1;
            m_skipKept = true;
            return true;
        }
        // A container of the wrong shape for its slot, such as an object where an array belongs.
        if (type != (isArraySlot(slot) ? Type::Array : Type::Object)) {
            // The reader refuses it at its start.
            keep(Token::Kind::Skipped, type, at);
            return stop();
        }
        if (slot == Slot::Point) {
            // Held back until it is known to be two single values.
            m_point = {};
            m_point.open = true;
            m_point.at = at;
            return true;
        }
        keep(Token::Kind::Begin, type, at);
        m_frames.emplace_back().slot = slot;
        return true;
    }

    // A held point that ends with exactly two single values joins the row of points. One that ends
    // with fewer is released, and its End then closes the Point frame that keepPointAsValues
    // opened.
    bool keepEnd()
    {
        if (m_point.open) {
            if (m_point.count == 2) {
                keepPoint();
                return true;
            }
            keepPointAsValues();
        }
        if (m_skipDepth > 0) {
            // Nothing is kept while a value is passed over, so the Skipped token kept for it is
            // still the last token when it is marked closed.
            if (--m_skipDepth == 0 && m_skipKept)
                kept.tokens.back().closed = true;
            return true;
        }
        keep(Token::Kind::End, Type::Null, 0);
        m_frames.pop_back();
        return true;
    }

    bool keepKey(std::string &key, std::size_t at)
    {
        if (m_skipDepth > 0)
            return true;
        Frame &frame = m_frames.back();
        const auto [slot, index] = memberSlot(frame.slot, key);
        // An unknown key seen twice in one object: the repeat is kept and marked repeated, and its
        // value is kept as a Scalar so that keeping stops right after it. The first copy got no
        // token, so the mark is the only way the reader learns of the repetition.
        if (slot == Slot::Dropped) {
            if (!frame.others.insert(key).second) {
                keepText(keep(Token::Kind::Key, Type::Null, at), std::move(key)).repeated = true;
                m_stopAtValue = true;
                frame.pending = Slot::Scalar;
                return true;
            }
            // The first copy of an unknown key is not kept, but its text and place are remembered
            // for keepBeyondDouble.
            m_droppedKey = key;
            m_droppedKeyAt = at;
        } else {
            // seen holds a bit for each known member, by its index in memberSlot's table; an item
            // has the most, 15. A known key read twice is kept with its value, and keeping stops
            // after that value.
            if (frame.seen & (1u << index))
                m_stopAtValue = true;
            frame.seen |= 1u << index;
            keepText(keep(Token::Kind::Key, Type::Null, at), std::move(key));
        }
        frame.pending = slot;
        return true;
    }

    bool keepScalar(Type type, std::size_t at, std::string_view number, std::string &text, bool truth)
    {
        if (m_point.open) {
            float value = 0;
            // A held point takes up to two numbers that fit single precision and remembers each
            // one's place and length in case it must be released. Anything else releases it.
            if (type == Type::Number && m_point.count < 2 && json::toSingle(number, value)) {
                m_point.numbers[m_point.count]
                    = { static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(number.size()) };
                (m_point.count == 0 ? m_point.value.x : m_point.value.y) = value;
                ++m_point.count;
                return true;
            }
            keepPointAsValues();
        }
        if (m_skipDepth > 0)
            return true;
        const Slot slot = valueSlot();
        if (slot == Slot::Dropped)
            return true;
        // For a number, the token keeps only the length of its digits, which the reader finds at
        // its offset. A text is moved into kept.texts.
        Token &token = keep(Token::Kind::Value, type, at);
        token.truth = truth;
        if (type == Type::Number)
            token.size = static_cast<std::uint32_t>(number.size());
        else if (type == Type::String)
            keepText(token, std::move(text));
        // A scalar where a container belongs (a slot other than Scalar) is kept so the reader can
        // name its type, and then keeping stops.
        if (m_stopAtValue || isStopping(slot) || slot != Slot::Scalar)
            return stop();
        return true;
    }

    void keepBeyondDouble(JsonFault found)
    {
        if (m_point.open)
            keepPointAsValues();
        // When the number lies inside an unknown member's value, that member's key and an open
        // Skipped token are kept. The reader then reaches the member and meets the fault while
        // passing over it, so the fault carries the member's path.
        if (m_skipDepth > 0 && !m_skipKept) {
            keepText(keep(Token::Kind::Key, Type::Null, m_droppedKeyAt), m_droppedKey);
            keep(Token::Kind::Skipped, m_droppedType, m_droppedAt).closed = false;
        } else if (m_skipDepth == 0 && valueSlot() == Slot::Dropped) {
            keepText(keep(Token::Kind::Key, Type::Null, m_droppedKeyAt), m_droppedKey);
        }
        // The Fault token marks where the reader raises kept.fault. Nothing follows it, because
        // reading stops at that number.
        keep(Token::Kind::Fault, Type::Number, found.offset);
        kept.fault = std::move(found);
    }

    // One open container being kept. It records its slot, the slot of the value after its last
    // key, how many elements have begun (for the limits), which known keys were read, and the
    // unknown keys met so far.
    struct Frame
    {
        Slot slot = Slot::Top;
        Slot pending = Slot::Dropped; // of the value of the key read last
        std::size_t count = 0; // elements begun
        unsigned seen = 0; // known keys read
        std::unordered_set<std::string> others;
    };

    static bool isArraySlot(Slot slot)
    {
        return slot == Slot::Drawings || slot == Slot::Items || slot == Slot::Points || slot == Slot::Point
            || slot == Slot::Colour || slot == Slot::Four || slot == Slot::Labels;
    }

    // Returns the slot of member key in an object of the given slot, with its index in that
    // object's table, which keepKey uses as its bit in Frame::seen. An unknown key, or an object
    // slot with no table, gives Dropped.
    static std::pair<Slot, unsigned> memberSlot(Slot object, std::string_view key)
    {
        using Member = std::pair<std::string_view, Slot>;
        static constexpr Member top[] { { "format", Slot::Scalar }, { "version", Slot::Scalar },
            { "functions", Slot::Functions }, { "calculator", Slot::Calculator }, { "view", Slot::View },
            { "expression", Slot::Expression }, { "canvas", Slot::Canvas } };
        static constexpr Member functions[] { { "family", Slot::Scalar }, { "coefficients", Slot::Four },
            { "stepped", Slot::Four }, { "step", Slot::Scalar }, { "trace", Slot::Scalar } };
        static constexpr Member calculator[] { { "x", Slot::Scalar } };
        static constexpr Member view[] { { "zoom", Slot::Scalar }, { "rangeLeft", Slot::Scalar },
            { "rangeRight", Slot::Scalar }, { "width", Slot::Scalar }, { "colour", Slot::Colour },
            { "grid", Slot::Scalar }, { "ticks", Slot::Scalar } };
        static constexpr Member expression[] { { "text", Slot::Scalar }, { "animate", Slot::Scalar } };
        static constexpr Member canvas[] { { "drawings", Slot::Drawings }, { "items", Slot::Items } };
        static constexpr Member item[] { { "kind", Slot::Scalar }, { "colour", Slot::Colour },
            { "width", Slot::Scalar }, { "family", Slot::Scalar }, { "coefficients", Slot::Four },
            { "rangeLeft", Slot::Scalar }, { "rangeRight", Slot::Scalar }, { "traceStep", Slot::Scalar },
            { "axisNumbers", Slot::Scalar }, { "piTicks", Slot::Scalar }, { "text", Slot::Scalar },
            { "points", Slot::Points }, { "font", Slot::Font }, { "hidden", Slot::Scalar },
            { "labels", Slot::Labels } };
        static constexpr Member drawing[] { { "kind", Slot::Scalar }, { "colour", Slot::Colour },
            { "width", Slot::Scalar }, { "scale", Slot::Four }, { "points", Slot::Points }, { "text", Slot::Scalar },
            { "font", Slot::Font } };
        static constexpr Member font[] { { "family", Slot::Scalar }, { "size", Slot::Scalar }, { "bold", Slot::Scalar },
            { "italic", Slot::Scalar } };
        std::span<const Member> members;
        switch (object) {
        case Slot::Top:
            members = top;
            break;
        case Slot::Functions:
            members = functions;
            break;
        case Slot::Calculator:
            members = calculator;
            break;
        case Slot::View:
            members = view;
            break;
        case Slot::Expression:
            members = expression;
            break;
        case Slot::Canvas:
            members = canvas;
            break;
        case Slot::Drawing:
            members = drawing;
            break;
        case Slot::Item:
            members = item;
            break;
        case Slot::Font:
            members = font;
            break;
        default:
            break;
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].first == key)
                return { members[i].second, static_cast<unsigned>(i) };
        }
        return { Slot::Dropped, 0 };
    }

    // The slot of the value starting now; an element is counted.
    Slot valueSlot()
    {
        // Outside any container, the value is the file's top.
        if (m_frames.empty())
            return Slot::Top;
        Frame &frame = m_frames.back();
        // In an object, the value's slot was set by its key. In an array, the element is counted
        // before its slot is given, so isStopping can compare the new count with the limit.
        if (!isArraySlot(frame.slot))
            return frame.pending;
        ++frame.count;
        switch (frame.slot) {
        case Slot::Drawings:
            return Slot::Drawing;
        case Slot::Items:
            return Slot::Item;
        case Slot::Points:
            // Points are counted over the whole file, since the limit on points covers all
            // drawings together.
            ++m_points;
            return Slot::Point;
        default:
            return Slot::Scalar;
        }
    }

    // Whether the element just begun is one more than its array may hold.
    bool isStopping(Slot) const
    {
        // Compares the count just made by valueSlot: the 5th coefficient gives 5 > 4, and the 4th
        // colour part gives 4 > 3. A Points array compares the file's running total of points
        // instead.
        if (m_frames.empty())
            return false;
        const Frame &frame = m_frames.back();
        switch (frame.slot) {
        case Slot::Drawings:
            return frame.count > lessonlimits::drawings;
        case Slot::Items:
            return frame.count > lessonlimits::items;
        case Slot::Points:
            return m_points > lessonlimits::points;
        case Slot::Point:
            return frame.count > 2;
        case Slot::Colour:
            return frame.count > 3;
        case Slot::Four:
            return frame.count > 4;
        case Slot::Labels:
            return frame.count > lessonlimits::labels;
        default:
            return false;
        }
    }

    Token &keep(Token::Kind kind, Type type, std::size_t at)
    {
        // Offsets fit 32 bits because readLesson refuses files over 64 MiB (67,108,864 bytes)
        // before this runs.
        Token &token = kept.tokens.emplace_back();
        token.kind = kind;
        token.type = type;
        token.offset = static_cast<std::uint32_t>(at);
        return token;
    }

    Token &keepText(Token &token, std::string text)
    {
        // For a key or a text, size holds the index into kept.texts rather than a length.
        token.size = static_cast<std::uint32_t>(kept.texts.size());
        kept.texts.push_back(std::move(text));
        return token;
    }

    bool stop()
    {
        // The Stop token shows the reader where keeping ended, and returning false turns m_keeping
        // off through the callback.
        keep(Token::Kind::Stop, Type::Null, 0);
        return false;
    }

    // A point of two single values joins the row of points kept before it, in the same array.
    void keepPoint()
    {
        m_point.open = false;
        // Consecutive points in one array share one Points token, whose size indexes kept.points.
        // For example, [[1,2],[3,4]] makes one row of two points, and a released point between
        // points starts a new row after it.
        if (kept.tokens.back().kind != Token::Kind::Points) {
            keep(Token::Kind::Points, Type::Array, m_point.at).size = static_cast<std::uint32_t>(kept.points.size());
            kept.points.emplace_back();
        }
        kept.points.back().push_back(m_point.value);
    }

    // A point that is not two single values is kept as its tokens, for the reader to name its fault.
    void keepPointAsValues()
    {
        m_point.open = false;
        // The held point is turned into the tokens it would otherwise have had: its Begin, a Point
        // frame counting the numbers held, and a Value token for each of them.
        keep(Token::Kind::Begin, Type::Array, m_point.at);
        Frame &frame = m_frames.emplace_back();
        frame.slot = Slot::Point;
        frame.count = m_point.count;
        for (std::size_t i = 0; i < m_point.count; ++i)
            keep(Token::Kind::Value, Type::Number, m_point.numbers[i].offset).size = m_point.numbers[i].size;
    }

    // A point begun and held back while it holds no more than two single values.
    struct HeldPoint
    {
        bool open = false;
        std::size_t at = 0;
        std::size_t count = 0;
        // The place and length of each number held, from which its Value token is rebuilt on
        // release.
        struct Number
        {
            std::uint32_t offset = 0, size = 0;
        } numbers[2];
        LessonDrawing::Point value;
    };

    Survey m_survey;
    bool m_keeping = true;
    HeldPoint m_point;
    std::vector<Frame> m_frames;
    // Set by a repeated key: the next value is kept, and then keeping stops.
    bool m_stopAtValue = false;
    // All points begun in the file so far, across every Points array.
    std::size_t m_points = 0;
    // The depth within a value being passed over; 0 when none is.
    std::size_t m_skipDepth = 0;
    bool m_skipKept = false; // whether the value passed over is kept as a Skipped token
    // The type and place of the unknown member's value being passed over, with its key, kept for
    // keepBeyondDouble.
    Type m_droppedType = Type::Null;
    std::size_t m_droppedAt = 0;
    std::string m_droppedKey;
    std::size_t m_droppedKeyAt = 0;
};

// An item as the drawing its cost is counted as: marks in maths coordinates measured on the canvas at its
// usual scale; curves, expression runs and key marks cost nothing here, as the limit on items bounds them.
LessonDrawing asDrawing(const LessonItem &item)
{
    // Items carry no scale, so the drawing keeps the default one, −12 to 12 by 10 to −10. Lines
    // cost as a Polyline and Text as a label. Every other kind becomes Dots, which add nothing in
    // LessonCost.
    LessonDrawing drawing;
    drawing.points = item.points;
    switch (item.kind) {
    case LessonItem::Kind::Lines:
        drawing.kind = LessonDrawing::Kind::Polyline;
        break;
    case LessonItem::Kind::Text:
        drawing.kind = LessonDrawing::Kind::Text;
        drawing.text = item.text;
        drawing.font = item.font;
        break;
    default:
        drawing.kind = LessonDrawing::Kind::Dots;
        break;
    }
    return drawing;
}

std::string shownNumber(std::string_view number)
{
    // A number's digits may be of any length, so only their beginning is shown, as for a key.
    return snippet(number, 40);
}

// The second pass. It reads the kept tokens into m_lesson through a Reader, checks each field
// against its control's range and the limits, and throws a JsonFault carrying the field's path at
// the first thing wrong. readLesson turns that into a LessonError with line and column.
class LessonParser
{
public:
    // Number tokens keep only an offset and the length of their digits, so the Reader is given the
    // file's text along with them.
    LessonParser(std::string_view text, json::Kept kept, const TextTranslator &translator)
        : m_reader(text, std::move(kept))
        , m_translator(translator)
    {
    }

    Lesson read();

private:
    [[noreturn]] void fail(Kind kind, const Path &path, std::size_t at, std::string what) const
    {
        // Every refusal in the second pass goes through here, and this is the only place where a
        // path is spelled out.
        throw JsonFault { kind, at, path.text(), std::move(what) };
    }
    void expect(Type type, const Path &path);
    // The next number as written, a fault naming the field where it is too large for a double.
    std::string_view readNumberText(const Path &path);
    // Passes over the value of a member the lesson does not use, naming it in a fault.
    void skipMember(const Path &path);

    // Which of an object's known members were there, and where the object starts.
    template <std::size_t N> struct Members
    {
        std::array<bool, N> seen {};
        std::size_t at = 0;
    };
    // Reads an object whose known members are `names` (others are passed over), calling
    // readMember(name, path) for each.
    template <std::size_t N, typename ReadMember>
    Members<N> readObject(const Path &path, const std::array<std::string_view, N> &names, ReadMember &&readMember);
    // The same for an object that needs every one of them.
    template <std::size_t N, typename ReadMember>
    void readCompleteObject(const Path &path, const std::array<std::string_view, N> &names, ReadMember &&readMember);
    template <std::size_t N>
    void requireMembers(const Path &path, const Members<N> &members, const std::array<std::string_view, N> &names,
        std::span<const std::string_view> required);
    // An array of exactly `count` elements, each read by readElement(index, path).
    template <typename ReadElement> void readFixedArray(const Path &path, std::size_t count, ReadElement &&readElement);

    int readWhole(const Path &path, int low, int high);
    double readNumberWithin(const Path &path, double low, double high);
    float readSingle(const Path &path);
    bool readBool(const Path &path);
    std::string readText(const Path &path, std::size_t limit);
    Rgb readColour(const Path &path, int low);

    void readVersion(const Path &path);
    void readFunctions(const Path &path);
    void readCalculator(const Path &path);
    void readView(const Path &path);
    void readExpression(const Path &path);
    void readCanvas(const Path &path);
    LessonDrawing readDrawing(const Path &path);
    void readItems(const Path &path);
    LessonItem readItem(const Path &path);
    LessonDrawing::Scale readScale(const Path &path);
    void readPoints(const Path &path, std::vector<LessonDrawing::Point> &points);
    void readLabels(const Path &path, std::vector<std::string> &labels);
    LessonDrawing::Font readFont(const Path &path);
    void countCost(const LessonDrawing &drawing, const Path &path, std::size_t at);

    Reader m_reader;
    const TextTranslator &m_translator;
    Lesson m_lesson;
    // The points read so far in all drawings and items, compared with lessonlimits::points.
    std::size_t m_points = 0;
    // The running cost of everything read so far, checked by countCost after each drawing, item
    // and label.
    LessonCost m_cost;
};

void LessonParser::expect(Type type, const Path &path)
{
    // peek gives the type of the next value without reading it, and the place reported is where
    // that value starts.
    const Type found = m_reader.peek();
    if (found != type)
        fail(Kind::WrongType, path, m_reader.offset(),
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "应为%1，却是%2"),
                { json::typeName(type, m_translator), json::typeName(found, m_translator) }));
}

std::string_view LessonParser::readNumberText(const Path &path)
{
    expect(Type::Number, path);
    try {
        return m_reader.readNumber();
    } catch (JsonFault &fault) {
        // The reader knows no field, so the path is added before the fault is passed on.
        fault.field = path.text();
        throw;
    }
}

void LessonParser::skipMember(const Path &path)
{
    try {
        m_reader.skipValue();
    } catch (JsonFault &fault) {
        // A syntax fault is one of the file, not of a field.
        if (fault.kind == Kind::BeyondDouble)
            fault.field = path.text();
        throw;
    }
}

template <std::size_t N, typename ReadMember>
LessonParser::Members<N> LessonParser::readObject(
    const Path &path, const std::array<std::string_view, N> &names, ReadMember &&readMember)
{
    expect(Type::Object, path);
    Members<N> members;
    members.at = m_reader.offset();
    auto &seen = members.seen;
    // Keys the lesson does not use are passed over, but a key given twice is refused whatever it is.
    std::unordered_set<std::string> others;
    // The place given is the reader's offset after peeking at the value that follows the repeated
    // key.
    const auto twice = [&](const Path &member) {
        m_reader.peek();
        fail(Kind::Duplicate, member, m_reader.offset(),
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "这一项出现了不止一次")));
    };
    m_reader.beginObject();
    std::string key;
    while (m_reader.nextKey(key)) {
        const auto found = std::find(names.begin(), names.end(), key);
        if (found == names.end()) {
            // The first pass kept only the repeat of an unknown key, not its first copy. So the
            // reader's own mark counts as well as the set.
            const bool isNew = others.insert(key).second && !m_reader.keyRepeated();
            // A key of the file's own is named in a message by its beginning only: it may be of any length.
            const std::string shownKey = snippet(key, 40);
            const Path member = path.member(shownKey);
            if (!isNew)
                twice(member);
            // The unknown member's value is passed over. Only a number too large for a double
            // inside it stops the reading, and that fault is then named by this member.
            skipMember(member);
            continue;
        }
        const auto index = static_cast<std::size_t>(found - names.begin());
        const Path member = path.member(names[index]);
        if (seen[index])
            twice(member);
        seen[index] = true;
        // Each known member is handed to readMember once, in file order. Which members were
        // present is returned for requireMembers.
        readMember(names[index], member);
    }
    return members;
}

template <std::size_t N, typename ReadMember>
void LessonParser::readCompleteObject(
    const Path &path, const std::array<std::string_view, N> &names, ReadMember &&readMember)
{
    // Every listed member is required: names is passed both as the members and as those needed.
    requireMembers(path, readObject(path, names, std::forward<ReadMember>(readMember)), names, names);
}

template <std::size_t N>
void LessonParser::requireMembers(const Path &path, const Members<N> &members,
    const std::array<std::string_view, N> &names, std::span<const std::string_view> required)
{
    for (std::size_t i = 0; i < N; ++i) {
        // The first missing member in the table's order is named. It is placed at the object's
        // start, since it has no place of its own.
        if (!members.seen[i] && std::find(required.begin(), required.end(), names[i]) != required.end())
            fail(Kind::Missing, path.member(names[i]), members.at,
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "缺少这一项")));
    }
}

template <typename ReadElement>
void LessonParser::readFixedArray(const Path &path, std::size_t count, ReadElement &&readElement)
{
    expect(Type::Array, path);
    const std::size_t at = m_reader.offset();
    m_reader.beginArray();
    std::size_t read = 0;
    while (m_reader.nextElement()) {
        // The check comes before the element is read, so five coefficients are refused at the
        // fifth without reading it, with the array's start as the place.
        if (read == count)
            fail(Kind::WrongLength, path, at,
                lessonText(
                    m_translator, QT_TRANSLATE_NOOP("Lesson", "应有 %1 项，却多于 %1 项"), { std::to_string(count) }));
        readElement(read, path.element(read));
        ++read;
    }
    if (read != count)
        fail(Kind::WrongLength, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "应有 %1 项，却只有 %2 项"),
                { std::to_string(count), std::to_string(read) }));
}

int LessonParser::readWhole(const Path &path, int low, int high)
{
    expect(Type::Number, path);
    const std::size_t at = m_reader.offset();
    const std::string_view number = readNumberText(path);
    const double value = json::toDouble(number);
    // Judged by the digits: as a double, 10.0000000000000000001 would be 10.
    if (!json::isWhole(number))
        fail(Kind::NotWhole, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "应为整数，却是 %1"), { shownNumber(number) }));
    // Range is checked after wholeness, so for the width 2.5 is NotWhole and 7 is OutOfRange.
    // Within [low, high], the cast to int is exact.
    if (value < low || value > high) {
        fail(Kind::OutOfRange, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "值 %1 不在 %2 到 %3 之间"),
                { shownNumber(number), std::to_string(low), std::to_string(high) }));
    }
    return static_cast<int>(value);
}

double LessonParser::readNumberWithin(const Path &path, double low, double high)
{
    expect(Type::Number, path);
    const std::size_t at = m_reader.offset();
    const std::string_view number = readNumberText(path);
    const double value = json::toDouble(number);
    // Used for a font's size: 1 to 100 points, with fractions allowed.
    if (value < low || value > high) {
        fail(Kind::OutOfRange, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "值 %1 不在 %2 到 %3 之间"),
                { shownNumber(number), NumberText(low), NumberText(high) }));
    }
    return value;
}

float LessonParser::readSingle(const Path &path)
{
    expect(Type::Number, path);
    const std::size_t at = m_reader.offset();
    const std::string_view number = readNumberText(path);
    float value = 0;
    // A number beyond single precision is refused because points and scales are kept as float.
    if (!json::toSingle(number, value))
        fail(Kind::OutOfRange, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "数 %1 超出了画布坐标（单精度数）的范围"),
                { shownNumber(number) }));
    return value;
}

bool LessonParser::readBool(const Path &path)
{
    expect(Type::Bool, path);
    return m_reader.readBool();
}

std::string LessonParser::readText(const Path &path, std::size_t limit)
{
    expect(Type::String, path);
    const std::size_t at = m_reader.offset();
    std::string text = m_reader.readString();
    // Counted as the boxes count, so that every text read fits its box.
    const std::size_t characters = utf16Length(text);
    if (characters > limit) {
        fail(Kind::TextTooLong, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "文字有 %1 个字符，最多可有 %2 个"),
                { std::to_string(characters), std::to_string(limit) }));
    }
    return text;
}

Rgb LessonParser::readColour(const Path &path, int low)
{
    std::array<int, 3> parts {};
    // Three whole parts, each from low to 255. The view's scroll bars start at 1, while a
    // drawing's or an item's colour starts at 0.
    readFixedArray(path, 3, [&](std::size_t i, const Path &element) { parts[i] = readWhole(element, low, 255); });
    return RGB(parts[0], parts[1], parts[2]);
}

Lesson LessonParser::read()
{
    // All seven top members are required, the format and version included.
    static constexpr std::array<std::string_view, 7> names { "format", "version", "functions", "calculator", "view",
        "expression", "canvas" };
    const Path top;
    readCompleteObject(top, names, [&](std::string_view name, const Path &member) {
        if (name == "format")
            m_reader.skipValue(); // the first pass has seen it
        else if (name == "version")
            readVersion(member);
        else if (name == "functions")
            readFunctions(member);
        else if (name == "calculator")
            readCalculator(member);
        else if (name == "view")
            readView(member);
        else if (name == "expression")
            readExpression(member);
        else
            readCanvas(member);
    });
    return std::move(m_lesson);
}

void LessonParser::readVersion(const Path &path)
{
    expect(Type::Number, path);
    const std::size_t at = m_reader.offset();
    const std::string_view number = readNumberText(path);
    // A finite version above lessonFormatVersion was already refused as NewerVersion before this
    // pass. So this catches 0, negatives and fractions such as 1.5. A version too large for a
    // double fails in readNumberText with the field version.
    if (!json::isWhole(number) || json::toDouble(number) < 1 || json::toDouble(number) > lessonFormatVersion) {
        fail(Kind::OutOfRange, path, at,
            lessonText(
                m_translator, QT_TRANSLATE_NOOP("Lesson", "格式版本应为 1 或 2，却是 %1"), { shownNumber(number) }));
    }
}

void LessonParser::readFunctions(const Path &path)
{
    static constexpr std::array<std::string_view, 5> names { "family", "coefficients", "stepped", "step", "trace" };
    readCompleteObject(path, names, [&](std::string_view name, const Path &member) {
        if (name == "family") {
            // -1 is the list with no family chosen.
            m_lesson.family = readWhole(member, -1, 6);
        } else if (name == "coefficients") {
            readFixedArray(member, 4, [&](std::size_t i, const Path &element) {
                m_lesson.coefficients[i] = readText(element, lessonlimits::shortText);
            });
        } else if (name == "stepped") {
            readFixedArray(
                member, 4, [&](std::size_t i, const Path &element) { m_lesson.stepped[i] = readBool(element); });
        } else if (name == "step") {
            m_lesson.step = readText(member, lessonlimits::shortText);
        } else {
            m_lesson.trace = readBool(member);
        }
    });
}

void LessonParser::readCalculator(const Path &path)
{
    static constexpr std::array<std::string_view, 1> names { "x" };
    readCompleteObject(path, names, [&](std::string_view, const Path &member) {
        m_lesson.calculatorX = readText(member, lessonlimits::shortText);
    });
}

void LessonParser::readView(const Path &path)
{
    static constexpr std::array<std::string_view, 7> names { "zoom", "rangeLeft", "rangeRight", "width", "colour",
        "grid", "ticks" };
    readCompleteObject(path, names, [&](std::string_view name, const Path &member) {
        if (name == "zoom") {
            m_lesson.zoom = readWhole(member, 1, 200);
        } else if (name == "rangeLeft") {
            m_lesson.rangeLeft = readWhole(member, 0, 200);
        } else if (name == "rangeRight") {
            m_lesson.rangeRight = readWhole(member, 0, 200);
        } else if (name == "width") {
            m_lesson.width = readWhole(member, 1, 5);
        } else if (name == "colour") {
            // The colour is read as one Rgb and then split back into the three scroll bars, each 1
            // to 255.
            const Rgb colour = readColour(member, 1);
            m_lesson.red = redOf(colour);
            m_lesson.green = greenOf(colour);
            m_lesson.blue = blueOf(colour);
        } else if (name == "grid") {
            m_lesson.grid = readBool(member);
        } else {
            m_lesson.ticks = readBool(member);
        }
    });
}

void LessonParser::readExpression(const Path &path)
{
    static constexpr std::array<std::string_view, 2> names { "text", "animate" };
    readCompleteObject(path, names, [&](std::string_view name, const Path &member) {
        if (name == "text")
            m_lesson.expression = readText(member, lessonlimits::expressionText);
        else
            m_lesson.animate = readBool(member);
    });
}

void LessonParser::readCanvas(const Path &path)
{
    static constexpr std::array<std::string_view, 2> names { "drawings", "items" };
    // items is optional because a version-1 file has none, while drawings is needed in every
    // version.
    static constexpr std::string_view required[] { "drawings" };
    const auto members = readObject(path, names, [&](std::string_view name, const Path &member) {
        if (name == "items") {
            readItems(member);
            return;
        }
        expect(Type::Array, member);
        m_reader.beginArray();
        while (m_reader.nextElement()) {
            const std::size_t index = m_lesson.drawings.size();
            // Checked before the element is read, so the 100,001st drawing is refused at its own
            // start.
            if (index == lessonlimits::drawings) {
                m_reader.peek();
                fail(Kind::TooManyDrawings, member, m_reader.offset(),
                    lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "画布记录多于 %1 项"),
                        { std::to_string(lessonlimits::drawings) }));
            }
            m_reader.peek();
            const std::size_t at = m_reader.offset();
            m_lesson.drawings.push_back(readDrawing(member.element(index)));
            // Cost is counted as soon as a drawing is read, so a file is refused at the first
            // drawing that takes a total past its limit.
            countCost(m_lesson.drawings.back(), member.element(index), at);
        }
    });
    requireMembers(path, members, names, required);
}

void LessonParser::readItems(const Path &path)
{
    expect(Type::Array, path);
    m_reader.beginArray();
    while (m_reader.nextElement()) {
        const std::size_t index = m_lesson.items.size();
        if (index == lessonlimits::items) {
            m_reader.peek();
            fail(Kind::TooManyDrawings, path, m_reader.offset(),
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "画布上多于 %1 项"),
                    { std::to_string(lessonlimits::items) }));
        }
        m_reader.peek();
        const std::size_t at = m_reader.offset();
        m_lesson.items.push_back(readItem(path.element(index)));
        const LessonItem &item = m_lesson.items.back();
        // Items are measured as drawings at the default scale, through asDrawing.
        countCost(asDrawing(item), path.element(index), at);
        // Each label of marked intersections costs what a label of the canvas does.
        for (std::size_t i = 0; i < item.labels.size(); ++i) {
            // Each label counts as a Text drawing at its point, in the default font (10.5 points,
            // 14 pixels). readItem leaves labels empty for every kind but Intersections, and for
            // those it makes labels and points equal in number, so item.points[i] exists.
            LessonDrawing label;
            label.kind = LessonDrawing::Kind::Text;
            label.points = { item.points[i] };
            label.text = item.labels[i];
            countCost(label, path.element(index).member("labels").element(i), at);
        }
    }
}

LessonItem LessonParser::readItem(const Path &path)
{
    static constexpr std::array<std::string_view, 15> names { "kind", "colour", "width", "family", "coefficients",
        "rangeLeft", "rangeRight", "traceStep", "axisNumbers", "piTicks", "text", "points", "font", "hidden",
        "labels" };
    using K = LessonItem::Kind;
    static constexpr std::array<std::pair<std::string_view, K>, 7> kinds { {
        { "curve", K::Curve },
        { "expression", K::Expression },
        { "keymarks", K::KeyMarks },
        { "lines", K::Lines },
        { "dots", K::Dots },
        { "text", K::Text },
        { "intersections", K::Intersections },
    } };
    static constexpr std::string_view needsKind[] { "kind" };
    static constexpr std::string_view curveNeeds[] { "colour", "width", "family", "coefficients", "rangeLeft",
        "rangeRight", "traceStep" };
    static constexpr std::string_view expressionNeeds[] { "colour", "text" };
    static constexpr std::string_view marksNeeds[] { "colour", "width", "family", "coefficients", "rangeLeft",
        "rangeRight", "axisNumbers", "piTicks" };
    static constexpr std::string_view lineNeeds[] { "colour", "width", "points" };
    static constexpr std::string_view textNeeds[] { "colour", "points", "text", "font" };
    static constexpr std::string_view meetsNeeds[] { "colour", "width", "axisNumbers", "piTicks", "points", "labels" };
    // Every member present is read and checked first, whatever the kind. Only then does the kind
    // decide which members are needed and which are kept, so a member of another kind is still
    // checked but then dropped.
    LessonItem read;
    // Where the points array starts, used as the place of a message about how many points there
    // are.
    std::size_t pointsAt = 0;
    const auto members = readObject(path, names, [&](std::string_view name, const Path &member) {
        if (name == "kind") {
            expect(Type::String, member);
            const std::size_t kindAt = m_reader.offset();
            const std::string kind = m_reader.readString();
            // Kinds are matched exactly, case included. An unknown kind is named by its beginning
            // only.
            const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto &k) { return k.first == kind; });
            if (found == kinds.end()) {
                fail(Kind::UnknownKind, member, kindAt,
                    lessonText(m_translator,
                        QT_TRANSLATE_NOOP("Lesson",
                            "不认识的种类 “%1”，应为 curve、expression、keymarks、lines、dots、text 或 intersections"),
                        { snippet(kind, 40) }));
            }
            read.kind = found->second;
        } else if (name == "colour") {
            read.colour = readColour(member, 0);
        } else if (name == "width") {
            read.width = readWhole(member, 1, 5);
        } else if (name == "family") {
            read.family = readWhole(member, 0, 6);
        } else if (name == "coefficients") {
            readFixedArray(member, 4, [&](std::size_t i, const Path &element) {
                read.coefficients[i] = readText(element, lessonlimits::shortText);
            });
        } else if (name == "rangeLeft") {
            read.rangeLeft = readWhole(member, 0, 200);
        } else if (name == "rangeRight") {
            read.rangeRight = readWhole(member, 0, 200);
        } else if (name == "traceStep") {
            read.traceStep = readBool(member);
        } else if (name == "axisNumbers") {
            read.axisNumbers = readBool(member);
        } else if (name == "piTicks") {
            read.piTicks = readBool(member);
        } else if (name == "text") {
            read.text = readText(member, lessonlimits::longText);
        } else if (name == "points") {
            m_reader.peek();
            pointsAt = m_reader.offset();
            // Points read here count toward the file's limit on points even when the kind then
            // drops them.
            readPoints(member, read.points);
        } else if (name == "hidden") {
            read.hidden = readBool(member);
        } else if (name == "labels") {
            readLabels(member, read.labels);
        } else {
            read.font = readFont(member);
        }
    });
    // The kind is needed before any kind's own needs can be checked. Without it, read.kind would
    // still be the default Curve.
    requireMembers(path, members, names, needsKind);

    // Only what the kind uses is kept: the rest reads back as its defaults.
    LessonItem item;
    item.kind = read.kind;
    item.colour = read.colour;
    std::size_t fewest = 0, most = 0;
    switch (read.kind) {
    case K::Curve:
    case K::KeyMarks:
        requireMembers(path, members, names,
            read.kind == K::Curve ? std::span<const std::string_view>(curveNeeds)
                                  : std::span<const std::string_view>(marksNeeds));
        item.width = read.width;
        item.family = read.family;
        item.coefficients = std::move(read.coefficients);
        item.rangeLeft = read.rangeLeft;
        item.rangeRight = read.rangeRight;
        // A curve keeps traceStep, and hidden when present. Key marks keep axisNumbers and piTicks
        // instead.
        if (read.kind == K::Curve) {
            item.traceStep = read.traceStep;
            item.hidden = read.hidden;
        } else {
            item.axisNumbers = read.axisNumbers;
            item.piTicks = read.piTicks;
        }
        return item;
    case K::Expression:
        // The text was read with the longer limit for labels (4000), so an expression of 3000
        // characters passes readText but is refused against the box's 2000.
        requireMembers(path, members, names, expressionNeeds);
        // The expression window's box takes no more than this.
        if (utf16Length(read.text) > lessonlimits::expressionText)
            fail(Kind::TextTooLong, path.member("text"), members.at,
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "文字有 %1 个字符，最多可有 %2 个"),
                    { std::to_string(utf16Length(read.text)), std::to_string(lessonlimits::expressionText) }));
        item.text = std::move(read.text);
        item.hidden = read.hidden;
        return item;
    case K::Intersections:
        requireMembers(path, members, names, meetsNeeds);
        // Intersections need at least one point and exactly one label for each. Three points with
        // two labels are refused, with the item's start as the place.
        if (read.points.empty())
            fail(Kind::PointCount, path.member("points"), pointsAt,
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "这种画布记录需要%1，却有 %2 个"),
                    { lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "至少 1 个点")), "0" }));
        if (read.labels.size() != read.points.size())
            fail(Kind::PointCount, path.member("labels"), members.at,
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "每个交点需要一个标签：有 %1 个点、%2 个标签"),
                    { std::to_string(read.points.size()), std::to_string(read.labels.size()) }));
        item.width = read.width;
        item.axisNumbers = read.axisNumbers;
        item.piTicks = read.piTicks;
        item.points = std::move(read.points);
        item.labels = std::move(read.labels);
        return item;
    case K::Text:
        requireMembers(path, members, names, textNeeds);
        item.text = std::move(read.text);
        item.font = std::move(read.font);
        // Text needs exactly one point: its top-left corner.
        fewest = most = 1;
        break;
    case K::Lines:
    case K::Dots:
        requireMembers(path, members, names, lineNeeds);
        item.width = read.width;
        fewest = read.kind == K::Dots ? 1 : 2;
        most = lessonlimits::points;
        break;
    }
    // needs is indexed by kind − 3: Lines (3) needs at least 2, Dots (4) at least 1, and Text (5)
    // exactly 1. So a Dots item with no points is refused as needing at least 1 point with a count
    // of 0.
    const std::size_t count = read.points.size();
    if (count < fewest || count > most) {
        static constexpr std::array<const char *, 3> needs { QT_TRANSLATE_NOOP("Lesson", "至少 2 个点"),
            QT_TRANSLATE_NOOP("Lesson", "至少 1 个点"), QT_TRANSLATE_NOOP("Lesson", "正好 1 个点（文字的左上角）") };
        fail(Kind::PointCount, path.member("points"), pointsAt,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "这种画布记录需要%1，却有 %2 个"),
                { lessonText(m_translator, needs[static_cast<std::size_t>(read.kind) - 3]), std::to_string(count) }));
    }
    item.points = std::move(read.points);
    return item;
}

void LessonParser::countCost(const LessonDrawing &drawing, const Path &path, std::size_t at)
{
    // Each total is compared after the addition, so the drawing that goes over is the one named.
    // The four limits are checked in order, line length first.
    m_cost.add(drawing);
    if (m_cost.lineLength > double(lessonlimits::lineLength))
        fail(Kind::TooMuchDrawn, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "画布记录的线条在画布上共长超过 %1 像素"),
                { std::to_string(lessonlimits::lineLength) }));
    if (m_cost.labels > lessonlimits::labels)
        fail(Kind::TooMuchDrawn, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "画布记录的文字多于 %1 处"),
                { std::to_string(lessonlimits::labels) }));
    if (m_cost.labelCharacters > lessonlimits::labelCharacters)
        fail(Kind::TooMuchDrawn, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "画布记录的文字共多于 %1 个字符"),
                { std::to_string(lessonlimits::labelCharacters) }));
    if (m_cost.labelArea > double(lessonlimits::labelCanvases))
        fail(Kind::TooMuchDrawn, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "画布记录的文字所占的面积共超过 %1 个画布"),
                { std::to_string(lessonlimits::labelCanvases) }));
}

LessonDrawing LessonParser::readDrawing(const Path &path)
{
    static constexpr std::array<std::string_view, 7> names { "kind", "colour", "width", "scale", "points", "text",
        "font" };
    static constexpr std::array<std::pair<std::string_view, LessonDrawing::Kind>, 5> kinds { {
        { "clear", LessonDrawing::Kind::Clear },
        { "segments", LessonDrawing::Kind::Segments },
        { "polyline", LessonDrawing::Kind::Polyline },
        { "dots", LessonDrawing::Kind::Dots },
        { "text", LessonDrawing::Kind::Text },
    } };
    static constexpr std::string_view needsKind[] { "kind" };
    static constexpr std::string_view clearNeeds[] { "colour" };
    static constexpr std::string_view textNeeds[] { "colour", "scale", "points", "text", "font" };
    static constexpr std::string_view lineNeeds[] { "colour", "width", "scale", "points" };
    LessonDrawing read;
    std::size_t pointsAt = 0;
    const auto members = readObject(path, names, [&](std::string_view name, const Path &member) {
        if (name == "kind") {
            expect(Type::String, member);
            const std::size_t kindAt = m_reader.offset();
            const std::string kind = m_reader.readString();
            const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto &k) { return k.first == kind; });
            if (found == kinds.end()) {
                fail(Kind::UnknownKind, member, kindAt,
                    lessonText(m_translator,
                        QT_TRANSLATE_NOOP("Lesson", "不认识的种类 “%1”，应为 clear、segments、polyline、dots 或 text"),
                        { snippet(kind, 40) }));
            }
            read.kind = found->second;
        } else if (name == "colour") {
            read.colour = readColour(member, 0);
        } else if (name == "width") {
            read.width = readWhole(member, 1, 5);
        } else if (name == "scale") {
            read.scale = readScale(member);
        } else if (name == "points") {
            m_reader.peek();
            pointsAt = m_reader.offset();
            readPoints(member, read.points);
        } else if (name == "text") {
            read.text = readText(member, lessonlimits::longText);
        } else {
            read.font = readFont(member);
        }
    });
    requireMembers(path, members, names, needsKind);

    // Only what the kind uses is kept: the rest reads back as its defaults.
    LessonDrawing drawing;
    drawing.kind = read.kind;
    drawing.colour = read.colour;
    std::size_t fewest = 0, most = 0;
    switch (read.kind) {
    case LessonDrawing::Kind::Clear:
        // A Clear needs only its colour and keeps nothing else, not even a scale.
        requireMembers(path, members, names, clearNeeds);
        return drawing;
    case LessonDrawing::Kind::Text:
        requireMembers(path, members, names, textNeeds);
        drawing.text = std::move(read.text);
        drawing.font = std::move(read.font);
        fewest = most = 1;
        break;
    case LessonDrawing::Kind::Segments:
    case LessonDrawing::Kind::Polyline:
    case LessonDrawing::Kind::Dots:
        requireMembers(path, members, names, lineNeeds);
        drawing.width = read.width;
        fewest = read.kind == LessonDrawing::Kind::Dots ? 1 : 2;
        most = lessonlimits::points;
        break;
    }
    // Every kind that reaches this point required its scale above.
    drawing.scale = read.scale;
    const std::size_t count = read.points.size();
    // Segments need an even count; with three points, one would have no partner.
    const bool paired = read.kind != LessonDrawing::Kind::Segments || count % 2 == 0;
    if (count < fewest || count > most || !paired) {
        // needs is indexed by kind: Segments (1) needs pairs, Polyline (2) at least 2, Dots (3) at
        // least 1 and Text (4) exactly 1. The empty entry for Clear (0) is never used, because
        // Clear returned above.
        static constexpr std::array<const char *, 5> needs { "",
            QT_TRANSLATE_NOOP("Lesson", "成对的点（每两个点一条线段）"), QT_TRANSLATE_NOOP("Lesson", "至少 2 个点"),
            QT_TRANSLATE_NOOP("Lesson", "至少 1 个点"), QT_TRANSLATE_NOOP("Lesson", "正好 1 个点（文字的左上角）") };
        fail(Kind::PointCount, path.member("points"), pointsAt,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "这种画布记录需要%1，却有 %2 个"),
                { lessonText(m_translator, needs[static_cast<std::size_t>(read.kind)]), std::to_string(count) }));
    }
    drawing.points = std::move(read.points);
    return drawing;
}

LessonDrawing::Scale LessonParser::readScale(const Path &path)
{
    m_reader.peek();
    const std::size_t at = m_reader.offset();
    std::array<float, 4> sides {};
    readFixedArray(path, 4, [&](std::size_t i, const Path &element) { sides[i] = readSingle(element); });
    // The sides are left, top, right, bottom. A scale with no width or height would divide by zero
    // when lengthOnCanvas turns units into pixels.
    if (sides[0] == sides[2] || sides[1] == sides[3])
        fail(Kind::EmptyScale, path, at,
            lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "左右两端或上下两端相同，画布上没有这样的比例")));
    return { sides[0], sides[1], sides[2], sides[3] };
}

void LessonParser::readLabels(const Path &path, std::vector<std::string> &labels)
{
    expect(Type::Array, path);
    m_reader.beginArray();
    while (m_reader.nextElement()) {
        // An item's labels are capped at lessonlimits::labels (10,000), and the 10,001st is
        // refused at its own start.
        if (labels.size() == lessonlimits::labels) {
            m_reader.peek();
            fail(Kind::TooManyDrawings, path, m_reader.offset(),
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "标签多于 %1 个"),
                    { std::to_string(lessonlimits::labels) }));
        }
        labels.push_back(readText(path.element(labels.size()), lessonlimits::longText));
    }
}

void LessonParser::readPoints(const Path &path, std::vector<LessonDrawing::Point> &points)
{
    expect(Type::Array, path);
    m_reader.beginArray();
    while (m_reader.nextElement()) {
        // A row the first pass kept whole is taken at once. A point it released, because it was
        // not two single values, is read element by element so that its fault gets named.
        if (m_reader.atPoints()) {
            // Within the limit: the listener counted them.
            std::vector<LessonDrawing::Point> row = m_reader.takePoints();
            m_points += row.size();
            if (points.empty())
                points = std::move(row);
            else
                points.insert(points.end(), row.begin(), row.end());
            continue;
        }
        // The path index counts the points already in this array, rows included, so after a row of
        // three the next point is points[3].
        const Path element = path.element(points.size());
        // Checked before the point is read, so the 2,000,001st point in the file is refused at its
        // own start.
        if (m_points == lessonlimits::points) {
            m_reader.peek();
            fail(Kind::TooManyPoints, element, m_reader.offset(),
                lessonText(m_translator, QT_TRANSLATE_NOOP("Lesson", "画布记录的点共多于 %1 个"),
                    { std::to_string(lessonlimits::points) }));
        }
        LessonDrawing::Point point;
        readFixedArray(element, 2,
            [&](std::size_t i, const Path &coordinate) { (i == 0 ? point.x : point.y) = readSingle(coordinate); });
        points.push_back(point);
        ++m_points;
    }
}

LessonDrawing::Font LessonParser::readFont(const Path &path)
{
    static constexpr std::array<std::string_view, 4> names { "family", "size", "bold", "italic" };
    LessonDrawing::Font font;
    // All four font members are required, and the size may be a fraction, such as the default
    // 10.5.
    readCompleteObject(path, names, [&](std::string_view name, const Path &member) {
        if (name == "family")
            font.family = readText(member, lessonlimits::shortText);
        else if (name == "size")
            font.pointSize = readNumberWithin(member, 1, 100);
        else if (name == "bold")
            font.bold = readBool(member);
        else
            font.italic = readBool(member);
    });
    return font;
}

LessonError errorAt(std::string_view text, JsonFault fault)
{
    // The byte offset becomes a 1-based line and a column in characters, while the kind, field and
    // what are carried over unchanged.
    const json::Place place = json::placeOf(text, fault.offset);
    return { fault.kind, std::move(fault.field), place.line, place.column, std::move(fault.what) };
}

} // namespace

namespace quelvar {

LessonError tooLargeLessonFile(std::size_t bytes, const TextTranslator &translator)
{
    // The size of the file and the limit are both shown through json::megabytes.
    return { Kind::FileTooLarge, {}, 0, 0,
        lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "文件有 %1，超过了课件文件的上限 %2"),
            { json::megabytes(bytes), json::megabytes(lessonlimits::fileBytes) }) };
}

std::variant<Lesson, LessonError> readLesson(std::string_view bytes, const TextTranslator &translator)
{
    // Refused before anything else is done, so an oversized file is never parsed.
    if (bytes.size() > lessonlimits::fileBytes)
        return tooLargeLessonFile(bytes.size(), translator);
    // firstInvalidUtf8 gives the size when every byte is valid, and otherwise the first bad place.
    // A bad sequence that runs to the end of the file is a character cut short, not text in
    // another encoding.
    if (const std::size_t bad = firstInvalidUtf8(bytes); bad < bytes.size()) {
        if (endsInsideCharacter(bytes, bad)) {
            return errorAt(bytes,
                { Kind::CutShort, bad, {},
                    lessonText(translator,
                        QT_TRANSLATE_NOOP(
                            "Lesson", "文件在一个字符的中间结束，后面的内容缺失了：文件可能没有保存或复制完整")) });
        }
        return errorAt(bytes,
            { Kind::NotUtf8, bad, {},
                lessonText(translator,
                    QT_TRANSLATE_NOOP("Lesson", "这里的字节不是 UTF-8 编码的文字，课件文件须以 UTF-8 保存")) });
    }
    try {
        Keeper keeper;
        // The first pass parses the whole file under the depth limit while the Keeper keeps what
        // the second pass needs. Any fault of JSON thrown here reaches the catch below before any
        // field is checked.
        json::readEvents(bytes, lessonlimits::depth, keeper, translator);
        const Header &header = keeper.header();
        // A format of the wrong type is named, with its place, before anything else is judged.
        if (header.formatType && header.formatType != Type::String) {
            throw JsonFault { Kind::WrongType, header.formatAt, "format",
                lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "应为%1，却是%2"),
                    { json::typeName(Type::String, translator), json::typeName(*header.formatType, translator) }) };
        }
        // What follows a number too large may still hold the format: the second pass names that number.
        const bool formatUnknown = header.stopped && header.isObject && !header.formatType;
        // Otherwise a file whose top is not an object, that lacks the format, or that names
        // another format is refused as NotLesson, with no place or field.
        if (!formatUnknown && (!header.isObject || header.format != lessonFormatName)) {
            std::string what = lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "这不是 Quelvar 课件文件："));
            if (!header.isObject)
                what += lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "最外层不是对象 {…}"));
            else if (!header.format)
                what += lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "缺少 \"format\": \"quelvar-lesson\""));
            else
                what += lessonText(translator, QT_TRANSLATE_NOOP("Lesson", "格式名为 “%1”，应为 “quelvar-lesson”"),
                    { snippet(*header.format, 40) });
            return LessonError { Kind::NotLesson, {}, 0, 0, what };
        }
        // A version too large for a double is named with its field by the second pass.
        if (header.version && json::toDouble(*header.version) > lessonFormatVersion
            && std::isfinite(json::toDouble(*header.version))) {
            // Any finite version above lessonFormatVersion, 3 or 2.5 alike, is refused here as
            // coming from a newer program. Version 0 or 1.5 goes on to readVersion.
            return LessonError { Kind::NewerVersion, {}, 0, 0,
                lessonText(translator,
                    QT_TRANSLATE_NOOP("Lesson",
                        "这个课件由较新版本的 Quelvar 保存（格式版本 %1），本程序只能打开格式版本 1 至 %2 的课件，请更新 "
                        "Quelvar"),
                    { shownNumber(*header.version), std::to_string(lessonFormatVersion) }) };
        }
        // The second pass is given the kept tokens rather than a fresh parse, and the bytes still
        // supply places and digits.
        LessonParser parser(bytes, std::move(keeper.kept), translator);
        return parser.read();
    } catch (JsonFault &fault) {
        // A fault from either pass, whether of JSON or of a field, becomes an error with line and
        // column here.
        return errorAt(bytes, std::move(fault));
    }
}

} // namespace quelvar
