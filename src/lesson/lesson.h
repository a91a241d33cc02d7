#pragma once
// A lesson: what is needed to open the main window again as it was, as plain values, and its file form
// (UTF-8 JSON, documented in the README). Texts are UTF-8, kept exactly as typed.

#include "common/numbers.h"
#include "lesson/lessonerror.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quelvar {

// The most a lesson file may hold. Reading refuses more, and writing refuses what reading would refuse.
namespace lessonlimits {
    inline constexpr std::size_t fileBytes = 64 * 1024 * 1024; // 2,000,000 points take about 40 MB
    inline constexpr std::size_t shortText = 300; // characters of a number box, the step, a font family
    inline constexpr std::size_t expressionText = 2000; // characters the expression window's box takes
    inline constexpr std::size_t longText = 4000; // characters of a label
    inline constexpr std::size_t drawings = 100'000;
    inline constexpr std::size_t points = 2'000'000; // in all drawings together
    inline constexpr std::size_t depth = 32; // arrays and objects inside one another
    inline constexpr std::size_t items = 10'000; // curves, expression runs, key marks and marks of version 2
} // namespace lessonlimits

inline constexpr std::string_view lessonFormatName = "quelvar-lesson";
// Version 2 adds the scene's items; a lesson without them is written as version 1, which older copies open.
inline constexpr int lessonFormatVersion = 2;

// One entry of the canvas record. The canvas's own record converts to and from these one to one, each
// entry with its own scale, pen colour and width:
//   its clear entries   ↔ Clear    (colour: the background the canvas was erased to)
//   its line entries    ↔ Polyline (a line through all points, drawn again as segments between neighbours)
//   its dot entries     ↔ Dots
//   its text entries    ↔ Text     (points: the top-left corner only; the text as UTF-8; the font's family,
//                                   point size, bold and italic)
// Segments (each pair of points one segment) are for files written by script: reading one back into the
// canvas draws its pairs, which the canvas may keep as other entries. A lesson keeps only what is shown:
// the entries from the last clear on, not those an undo could bring back. After opening, the canvas's
// background is the colour of the last Clear.
// Points and scale are canvas units, single precision as the canvas keeps them; width is in pixels of the
// 869 × 689 canvas. Fields a kind does not use are neither written nor kept, and read back as their defaults.
struct LessonDrawing
{
    enum class Kind { Clear, Segments, Polyline, Dots, Text };
    struct Point
    {
        float x = 0, y = 0;
        bool operator==(const Point &) const = default;
    };
    // The canvas's scale when it was drawn: (left, top) is the upper-left corner, (right, bottom) the lower-right.
    struct Scale
    {
        float left = -12, top = 10, right = 12, bottom = -10;
        bool operator==(const Scale &) const = default;
    };
    struct Font
    {
        std::string family = "宋体";
        double pointSize = 10.5;
        bool bold = false, italic = false;
        bool operator==(const Font &) const = default;
    };

    Kind kind = Kind::Clear;
    Rgb colour = RGB(255, 255, 255);
    int width = 1; // Segments, Polyline, Dots: 1 to 5
    Scale scale; // all but Clear
    std::vector<Point> points; // Segments: pairs; Polyline: 2 or more; Dots: 1 or more; Text: exactly 1
    std::string text; // Text
    Font font; // Text
    bool operator==(const LessonDrawing &) const = default;
};

// One item of the scene (version 2): what was plotted, by its definition, or a mark in the maths
// coordinates of the frame it was drawn in, so that it is drawn again in whatever frame is shown.
//   Curve:      family, the coefficient texts as typed, rangeLeft/rangeRight, width, colour, traceStep
//   Expression: text, colour
//   KeyMarks:   family, coefficients, rangeLeft/rangeRight, width, colour, axisNumbers, piTicks
//   Lines:      a polyline through points (2 or more), width, colour
//   Dots:       points (1 or more), width, colour
//   Text:       points (exactly 1, the top-left corner), text, font, colour
//   Intersections: points (1 or more) where two curves meet, labels (one a point), width, colour,
//               axisNumbers, piTicks
// A curve or an expression run kept but not drawn has hidden, written only then.
// Fields a kind does not use are neither written nor kept.
struct LessonItem
{
    enum class Kind { Curve, Expression, KeyMarks, Lines, Dots, Text, Intersections };
    Kind kind = Kind::Curve;
    Rgb colour = 0;
    int width = 1; // 1 to 5
    int family = 0; // 0 quadratic … 6 tangent
    std::array<std::string, 4> coefficients;
    int rangeLeft = 10, rangeRight = 10; // 0 to 200
    bool traceStep = false;
    bool axisNumbers = true, piTicks = false;
    std::string text;
    std::vector<LessonDrawing::Point> points;
    LessonDrawing::Font font;
    bool hidden = false; // Curve, Expression
    std::vector<std::string> labels; // Intersections
    bool operator==(const LessonItem &) const = default;
};

// The window's state. Defaults are the controls' values at start.
struct Lesson
{
    int family = -1; // index of the chosen family in the list: -1 none, 0 quadratic … 6 tangent
    std::array<std::string, 4> coefficients; // the four coefficient boxes, as typed
    std::array<bool, 4> stepped {}; // the check box before each coefficient box
    std::string step = "1";
    bool trace = true;
    std::string calculatorX = "1";
    int zoom = 10; // 1 to 200
    int rangeLeft = 10, rangeRight = 10; // 0 to 200: x runs from -rangeLeft to rangeRight
    int width = 1; // 1 to 5
    int red = 17, green = 33, blue = 241; // 1 to 255 each, the colour scroll bars
    bool grid = true, ticks = true;
    std::string expression = "x"; // the expression window's last text
    bool animate = true;
    std::vector<LessonDrawing> drawings; // the canvas record, oldest first (a version-1 picture)
    std::vector<LessonItem> items; // the scene drawn over it, oldest first
    bool operator==(const Lesson &) const = default;
};

// The refusal of a file of `bytes` bytes, more than lessonlimits::fileBytes, for a caller that knows the size
// before reading.
LessonError tooLargeLessonFile(std::size_t bytes, const TextTranslator &translator = {});

// The lesson in a file's bytes. Nothing is returned until the whole file has been checked.
std::variant<Lesson, LessonError> readLesson(std::string_view bytes, const TextTranslator &translator = {});

// The file's bytes; an error (without a place) for a lesson that readLesson would refuse, so that every
// file written opens again.
std::variant<std::string, LessonError> writeLesson(const Lesson &lesson, const TextTranslator &translator = {});

} // namespace quelvar
