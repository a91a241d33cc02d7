#pragma once
// Why a lesson file could not be read (or a lesson could not be written): a kind for tests and callers,
// the field and place concerned, and one function that says it (in Chinese, or through a translator).

#include "common/texttranslator.h"

#include <cstddef>
#include <string>

namespace quelvar {

struct LessonError
{
    enum class Kind {
        FileTooLarge, // more bytes than lessonlimits::fileBytes
        NotUtf8, // a byte sequence that is not UTF-8
        CutShort, // the file ends inside a character: it was not saved or copied whole
        Syntax, // not JSON; `what` says what was expected
        TooDeep, // arrays and objects nested deeper than lessonlimits::depth
        BeyondDouble, // a number too large for a double
        NotLesson, // JSON, but no "format": "quelvar-lesson" at the top
        NewerVersion, // written by a later program
        Missing, // a field the lesson needs is absent
        Duplicate, // a field given twice in one object
        WrongType, // e.g. a text where a number belongs
        WrongLength, // an array of fixed length (the four coefficients, a colour, a point) with more or fewer
        OutOfRange, // a number outside the range of its control or of single precision
        NotWhole, // a fraction where a control holds whole numbers
        TextTooLong,
        TooManyDrawings,
        TooManyPoints,
        PointCount, // a drawing with the wrong number of points for its kind
        UnknownKind, // a drawing of a kind this program does not know
        EmptyScale, // a drawing scale whose left equals its right or its top its bottom
        TooMuchDrawn, // more lines or labels than the canvas draws again in time (lessoncost.h)
    };

    Kind kind = Kind::Syntax;
    // The field as a path from the top of the file ("view.zoom", "canvas.drawings[3].points[0]"); empty
    // where the fault is not in one field.
    std::string field;
    // 1-based line and column (in characters) in the file; 0 where there is no place (a lesson being
    // written, the size of the whole file).
    std::size_t line = 0;
    std::size_t column = 0;
    // What is wrong, in Chinese, without the place: 「值 300 不在 1 到 200 之间」.
    std::string what;
};

// The whole message for the user: place, field (with its name in the window where it has one) and what.
std::string lessonErrorMessage(const LessonError &error, const TextTranslator &translator = {});

// A text marked QT_TRANSLATE_NOOP("Lesson", ...) through `translator`, with %1 … filled in.
std::string lessonText(
    const TextTranslator &translator, const char *source, std::initializer_list<std::string_view> arguments = {});

} // namespace quelvar
