// The limits of a lesson file: what lies exactly at a limit is written and read, one more is refused by
// both; and the writer refuses what the reader would, naming the field.

#include "lesson/jsonreader.h"
#include "lesson/lessoncost.h"
#include "lessontesting.h"

#include <cmath>
#include <limits>

namespace quelvar {
namespace lessonlimits_tests {

    using namespace lessontest;
    using Kind = LessonError::Kind;

    // Builds `text` repeated `times` times, so a test can reach a limit counted in characters
    // exactly; a count of 0 gives an empty string.
    std::string repeated(std::string_view text, std::size_t times)
    {
        std::string out;
        for (std::size_t i = 0; i < times; ++i)
            out += text;
        return out;
    }

    // Small steps along the canvas, some 7 pixels each, so that the lines stay well within their length.
    LessonDrawing polylineOf(std::size_t points)
    {
        LessonDrawing drawing;
        drawing.kind = LessonDrawing::Kind::Polyline;
        drawing.colour = RGB(0, 0, 255);
        drawing.points.resize(points);
        // x moves 0.1 a point from -12 and wraps every 240 points, so it stays within [-12, 11.9],
        // while y only wavers by up to 0.06; point 241, for instance, lies at (-11.9, 0.03).
        for (std::size_t i = 0; i < points; ++i)
            drawing.points[i] = { static_cast<float>(i % 240) * 0.1f - 12, static_cast<float>(i % 7) * 0.01f };
        return drawing;
    }

    // Only the writer is used here, so the error must come from its own checks before any file
    // exists, and the named field must match what the reader would name.
    void expectRefusedByWriter(const Lesson &lesson, Kind kind, std::string_view field)
    {
        const auto written = writeLesson(lesson);
        const LessonError error = errorOf(written);
        EXPECT_EQ(error.kind, kind) << lessonErrorMessage(error);
        EXPECT_EQ(error.field, field) << lessonErrorMessage(error);
        // A place in a file that was never saved would only confuse.
        EXPECT_EQ(error.line, 0u);
        EXPECT_FALSE(lessonErrorMessage(error).starts_with("第"));
    }

    TEST(LessonLimits, TextsUpToTheirLimitInCharactersNotBytes)
    {
        Lesson lesson;
        // Counted as the window's boxes count: a character outside the basic plane takes two of their units.
        lesson.step = repeated("😀", lessonlimits::shortText / 2);
        // A full-width digit is one unit but three bytes in UTF-8, so this passes only if the
        // limit counts units rather than bytes.
        lesson.calculatorX = repeated("２", lessonlimits::shortText);
        lesson.coefficients[3] = repeated("a", lessonlimits::shortText);
        lesson.expression = repeated("中", lessonlimits::expressionText);
        LessonDrawing label;
        label.kind = LessonDrawing::Kind::Text;
        label.points = { { 0, 0 } };
        // Newlines count like any other character toward the long-text limit.
        label.text = repeated("\n", lessonlimits::longText);
        label.font.family = repeated("体", lessonlimits::shortText);
        lesson.drawings = { label };
        // The lesson with every text at its limit must survive writing and reading unchanged.
        EXPECT_EQ(lessonOf(readLesson(fileOf(lesson))), lesson);

        // Pointers to members let one loop lengthen each short text in turn and check that the
        // writer names its field.
        const std::pair<std::string Lesson::*, const char *> texts[] = {
            { &Lesson::step, "functions.step" },
            { &Lesson::calculatorX, "calculator.x" },
        };
        for (const auto &[text, field] : texts) {
            Lesson longer = lesson;
            // One ASCII letter is one unit, so this lands exactly one past the limit.
            longer.*text += "x";
            expectRefusedByWriter(longer, Kind::TextTooLong, field);
        }
        // Another emoji where one unit is left is one too many.
        Lesson emoji = lesson;
        // The step cases below show the short limit is 300 units, so "a" plus 150 emoji is 1 + 150
        // × 2 = 301: the last emoji cannot be split across the limit.
        emoji.calculatorX = "a" + repeated("😀", lessonlimits::shortText / 2);
        expectRefusedByWriter(emoji, Kind::TextTooLong, "calculator.x");
        Lesson longer = lesson;
        longer.coefficients[3] += "b";
        // The field names the index of the coefficient, not just the array.
        expectRefusedByWriter(longer, Kind::TextTooLong, "functions.coefficients[3]");
        longer = lesson;
        longer.expression += "文";
        expectRefusedByWriter(longer, Kind::TextTooLong, "expression.text");
        longer = lesson;
        // The extra character is a tab appended after the newlines that already fill the label.
        longer.drawings[0].text += "\t";
        expectRefusedByWriter(longer, Kind::TextTooLong, "canvas.drawings[0].text");
        longer = lesson;
        longer.drawings[0].font.family += "体";
        expectRefusedByWriter(longer, Kind::TextTooLong, "canvas.drawings[0].font.family");
    }

    // The window's boxes count in UTF-16 units; a lesson counts alike, so that every text it accepts fits.
    TEST(LessonLimits, TextLengthsAreCountedAsTheBoxesCountThem)
    {
        const struct
        {
            const char *name;
            std::string text;
            std::size_t units; // worked out by hand: 1 for each character up to U+FFFF, 2 beyond
        } cases[] = {
            { "ASCII", "abc", 3 },
            { "Chinese", "中文", 2 },
            { "full-width and Greek", "１．π", 3 },
            { "emoji", "😀", 2 },
            { "a character of U+10000", "\xF0\x90\x80\x80", 2 },
            { "U+10FFFF", "\xF4\x8F\xBF\xBF", 2 },
            { "U+FFFF", "\xEF\xBF\xBF", 1 },
            { "a flag of two regional letters", "🇨🇳", 4 },
            { "e and a combining accent", "e\u0301", 2 },
            { "mixed", "x²+😀中", 6 },
        };
        // The first table checks the counting function on its own; the second checks that reading
        // a file applies the same count.
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(utf16Length(c.text), c.units);
        }
        // Each text replaces the step of an otherwise valid file, so any refusal can only come
        // from the step's length.
        const struct
        {
            const char *name;
            std::string text;
            bool fits;
        } steps[] = {
            { "150 emoji", repeated("😀", 150), true },
            { "151 emoji", repeated("😀", 151), false },
            { "200 emoji", repeated("😀", 200), false },
            { "299 letters and an emoji", std::string(299, 'a') + "😀", false },
            { "298 letters and an emoji", std::string(298, 'a') + "😀", true },
        };
        // 150 emoji are exactly 300 units; 298 letters and an emoji are 300 as well, while 299
        // letters and an emoji are 301.
        for (const auto &c : steps) {
            SCOPED_TRACE(c.name);
            std::string file = validFile();
            // 11 is the length of `"step": "1"`; if validFile spelt it otherwise, find would
            // return npos and replace would throw.
            file.replace(file.find("\"step\": \"1\""), 11, "\"step\": \"" + c.text + "\"");
            const auto read = readLesson(file);
            EXPECT_EQ(std::holds_alternative<Lesson>(read), c.fits);
            if (!c.fits) {
                EXPECT_EQ(errorOf(read).kind, Kind::TextTooLong);
            }
        }
    }

    TEST(LessonLimits, DrawingsUpToTheLimit)
    {
        Lesson lesson;
        // Default drawings are written as clear entries, which keeps the file small while reaching
        // the count.
        lesson.drawings.resize(lessonlimits::drawings);
        const std::string file = fileOf(lesson);
        EXPECT_EQ(lessonOf(readLesson(file)).drawings.size(), lessonlimits::drawings);

        lesson.drawings.emplace_back();
        expectRefusedByWriter(lesson, Kind::TooManyDrawings, "canvas.drawings");

        std::string longer = file;
        // The writer puts each drawing compactly on its own line and closes the array on the next
        // line, so the last clear entry is found from the end.
        const std::string last = "{\"kind\":\"clear\",\"colour\":[255,255,255]}\n    ]";
        // Adding `{}` to the last line makes one entry past the limit. The expected error is about
        // the count, not the empty object's members.
        longer.replace(longer.rfind(last), last.size(), "{\"kind\": \"clear\", \"colour\": [1, 1, 1]}, {}\n    ]");
        const LessonError error = errorOf(readLesson(longer));
        EXPECT_EQ(error.kind, Kind::TooManyDrawings);
        EXPECT_EQ(error.field, "canvas.drawings");
        // The first drawing is on line 29, one a line; the one past the limit shares the line of the last.
        EXPECT_EQ(error.line, 29 + lessonlimits::drawings - 1);
        // The message must state the limit of 100000 drawings.
        EXPECT_NE(lessonErrorMessage(error).find("画布记录多于 100000 项"), std::string::npos);
    }

    TEST(LessonLimits, SceneItemsUpToTheLimit)
    {
        Lesson lesson;
        LessonItem curve;
        curve.coefficients = { "1", "0", "0", "" };
        // 10,000 items is the limit that the message below names.
        lesson.items.assign(10'000, curve);
        const std::string file = fileOf(lesson);
        EXPECT_EQ(lessonOf(readLesson(file)).items.size(), 10'000u);

        lesson.items.push_back(curve);
        // Too many scene items are reported with the same kind as too many drawings, but under
        // canvas.items.
        expectRefusedByWriter(lesson, Kind::TooManyDrawings, "canvas.items");

        std::string longer = file;
        // The items array is last in the written file, so an extra entry can go just before these
        // closing brackets.
        const std::string end = "\n    ]\n  }\n}\n";
        ASSERT_TRUE(longer.ends_with(end));
        longer.insert(longer.size() - end.size(), ", {}");
        const LessonError error = errorOf(readLesson(longer));
        EXPECT_EQ(error.kind, Kind::TooManyDrawings) << lessonErrorMessage(error);
        EXPECT_EQ(error.field, "canvas.items");
        EXPECT_NE(lessonErrorMessage(error).find("画布上多于 10000 项"), std::string::npos);
    }

    // The scene's marks count with the picture's drawings against the limits of points and of labels.
    TEST(LessonLimits, SceneMarksCountWithTheDrawings)
    {
        Lesson lesson;
        // The points are split between a drawing and a scene item, so together they reach the
        // limit exactly.
        const std::size_t half = lessonlimits::points / 2;
        lesson.drawings = { polylineOf(half) };
        LessonItem stroke;
        stroke.kind = LessonItem::Kind::Dots;
        stroke.points = polylineOf(lessonlimits::points - half).points;
        lesson.items = { stroke };
        const std::string file = fileOf(lesson);
        EXPECT_EQ(lessonOf(readLesson(file)), lesson);
        std::string longer = file;
        // The item's points are written last and compactly, so the final "]]}" ends them;
        // inserting after its first bracket adds one point inside the array.
        longer.insert(longer.rfind("]]}") + 1, ",[5,5]");
        LessonError error = errorOf(readLesson(longer));
        EXPECT_EQ(error.kind, Kind::TooManyPoints) << lessonErrorMessage(error);
        // The item had points - half points, indexed from 0, so the added point takes index points
        // - half and is the one that passes the limit.
        EXPECT_EQ(error.field, "canvas.items[0].points[" + std::to_string(lessonlimits::points - half) + "]");

        Lesson labels;
        LessonDrawing label;
        label.kind = LessonDrawing::Kind::Text;
        label.points = { { 0, 0 } };
        label.text = "A";
        // The drawings alone fill the label limit, so the scene item's single text label is the
        // one too many.
        labels.drawings.assign(lessonlimits::labels, label);
        LessonItem more;
        more.kind = LessonItem::Kind::Text;
        more.points = { { 0, 0 } };
        more.text = "B";
        labels.items = { more };
        const LessonError tooMany = errorOf(writeLesson(labels));
        EXPECT_EQ(tooMany.kind, Kind::TooMuchDrawn) << lessonErrorMessage(tooMany);
        EXPECT_EQ(tooMany.field, "canvas.items[0]");
        EXPECT_NE(lessonErrorMessage(tooMany).find("画布记录的文字多于 10000 处"), std::string::npos);
    }

    // Each label of marked intersections counts as a label of the canvas; an item of more labels than the
    // canvas may hold is refused as it is read, before they are all kept.
    TEST(LessonLimits, LabelsOfIntersectionsCountWithTheCanvasLabels)
    {
        Lesson lesson;
        LessonDrawing label;
        label.kind = LessonDrawing::Kind::Text;
        label.points = { { 0, 0 } };
        label.text = "A";
        // One label short of the limit, so the intersections' one label brings the canvas exactly
        // to it.
        lesson.drawings.assign(lessonlimits::labels - 1, label);
        LessonItem meets;
        meets.kind = LessonItem::Kind::Intersections;
        meets.points = { { 1, 1 } };
        meets.labels = { "(1, 1)" };
        lesson.items = { meets };
        EXPECT_EQ(lessonOf(readLesson(fileOf(lesson))), lesson);
        // A point and label are added together, so the item stays consistent and only the label
        // count changes.
        lesson.items[0].points.push_back({ 2, 2 });
        lesson.items[0].labels.push_back("(2, 2)");
        const LessonError tooMany = errorOf(writeLesson(lesson));
        EXPECT_EQ(tooMany.kind, Kind::TooMuchDrawn) << lessonErrorMessage(tooMany);
        // The writer names the particular label that passes the limit.
        EXPECT_EQ(tooMany.field, "canvas.items[0].labels[1]");

        Lesson alone;
        // A single item holding exactly the limit of labels must still be read on its own.
        meets.points.assign(lessonlimits::labels, { 1, 1 });
        meets.labels.assign(lessonlimits::labels, "P");
        alone.items = { meets };
        std::string file = fileOf(alone);
        ASSERT_EQ(lessonOf(readLesson(file)), alone);
        // 10 is the length of `"points":[`; a point is added at the front so points and labels
        // stay equal in number.
        file.insert(file.find("\"points\":[") + 10, "[3,3],");
        file.insert(file.find("\"labels\":[") + 10, "\"Q\",");
        const LessonError refused = errorOf(readLesson(file));
        // Reading refuses the whole labels array by its size, with the count kind, rather than
        // naming one label.
        EXPECT_EQ(refused.kind, Kind::TooManyDrawings) << lessonErrorMessage(refused);
        EXPECT_EQ(refused.field, "canvas.items[0].labels");
    }

    TEST(LessonLimits, PointsUpToTheLimitInAllDrawingsTogether)
    {
        Lesson lesson;
        const std::size_t half = lessonlimits::points / 2;
        // Two polylines whose points add up exactly to the limit.
        lesson.drawings = { polylineOf(half), polylineOf(lessonlimits::points - half) };
        const std::string file = fileOf(lesson);
        EXPECT_EQ(lessonOf(readLesson(file)), lesson);

        // A clear entry's points are not written, so they do not count.
        Lesson withClear = lesson;
        withClear.drawings.emplace_back().points = { { 1, 1 } };
        // The lesson must still be written even though its clear entry holds a point, which would
        // pass the limit if counted.
        EXPECT_FALSE(fileOf(withClear).empty());

        Lesson more = lesson;
        more.drawings.push_back(LessonDrawing { LessonDrawing::Kind::Dots, 0, 1, {}, { { 0, 0 } }, {}, {} });
        // For a total over all drawings the writer names the drawings array, while the reader
        // below names the point where it stops.
        expectRefusedByWriter(more, Kind::TooManyPoints, "canvas.drawings");

        std::string longer = file;
        // find gives the first "]]}", which ends the first drawing, so that drawing gets half + 1
        // points. The count then passes the limit on the second drawing's last point, as the next
        // check expects.
        longer.insert(longer.find("]]}") + 1, ",[5,5]");
        const LessonError error = errorOf(readLesson(longer));
        EXPECT_EQ(error.kind, Kind::TooManyPoints) << lessonErrorMessage(error);
        // The point that passes the limit is the last one of the second drawing.
        EXPECT_EQ(error.field, "canvas.drawings[1].points[" + std::to_string(lessonlimits::points - half - 1) + "]");
        // The message states the limit of 2000000 points.
        EXPECT_NE(lessonErrorMessage(error).find("画布记录的点共多于 2000000 个"), std::string::npos);
    }

    // Lengths worked out by hand on the 869 x 689 canvas, whose corner pixels are 868 and 688 pixels apart
    // across and down: at the scale [-12, 10, 12, -10] a unit is 868/24 pixels across and 688/20 down.
    TEST(LessonLimits, LineLengthCountsOnlyWhatLiesOnTheCanvas)
    {
        struct Case
        {
            const char *name;
            LessonDrawing::Scale scale;
            LessonDrawing::Point a, b;
            double pixels;
        };
        // Left, top, right and bottom in lesson units, with y rising upward; the mirrored case
        // swaps both pairs and must measure the same.
        const LessonDrawing::Scale frame { -12, 10, 12, -10 };
        // Worked example: "half of it beyond the right edge" runs from x 0 to 24 but is cut at 12,
        // so 12 units × 868/24 = 434 pixels. At zoom 200 the 400 units down span 688 pixels, so 4
        // units are 6.88.
        const Case cases[] = {
            { "across", frame, { -12, 0 }, { 12, 0 }, 868 },
            { "down", frame, { 0, 10 }, { 0, -10 }, 688 },
            { "corner to corner", frame, { -12, 10 }, { 12, -10 }, 1107.5955 }, // sqrt(868² + 688²)
            { "along the top edge", frame, { -12, 10 }, { 12, 10 }, 868 },
            { "half of it beyond the right edge", frame, { 0, 0 }, { 24, 0 }, 434 },
            { "a third of a unit", frame, { 0, 0 }, { 1, 0 }, 868.0 / 24 },
            { "wholly beyond the right edge", frame, { 13, -5 }, { 30, 5 }, 0 },
            { "wholly above", frame, { -12, 11 }, { 12, 50 }, 0 },
            { "ends far away on both sides", frame, { -1e30f, 0 }, { 1e30f, 0 }, 868 },
            { "from the farthest single-precision points", frame, { 0, -3.4e38f }, { 0, 3.4e38f }, 688 },
            // y = x between far ends crosses from (-10, -10) to (10, 10): 20 units each way.
            { "slanting between far ends", frame, { -1e30f, -1e30f }, { 1e30f, 1e30f }, 998.2761 },
            { "a point", frame, { 3, 3 }, { 3, 3 }, 0 },
            { "mirrored scale", { 12, -10, -12, 10 }, { -12, 0 }, { 12, 0 }, 868 },
            // 2 units across at zoom 1 (x ±1.2) are 868/2.4 * 2 pixels, less the 0.4 beyond each edge.
            { "zoom 1, cut at both edges", { -1.2f, 1, 1.2f, -1 }, { -1.6f, 0 }, { 1.6f, 0 }, 868 },
            { "zoom 200, a short step", { -240, 200, 240, -200 }, { 0, 0 }, { 0, 4 }, 688.0 / 100 },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // Both orders of the ends are checked, so the clipping must not depend on which end
            // lies off the canvas; 1e-3 pixels is the tolerance.
            EXPECT_NEAR(lengthOnCanvas(c.scale, c.a, c.b), c.pixels, 1e-3);
            EXPECT_NEAR(lengthOnCanvas(c.scale, c.b, c.a), c.pixels, 1e-3);
        }
    }

    // A one-point text drawing at the origin, with the given text and point size.
    LessonDrawing labelOf(std::string text, double size)
    {
        LessonDrawing drawing;
        drawing.kind = LessonDrawing::Kind::Text;
        drawing.points = { { 0, 0 } };
        drawing.text = std::move(text);
        drawing.font.pointSize = size;
        return drawing;
    }

    // Each limit of what the canvas draws again: a lesson exactly at it (or as near as whole drawings come)
    // opens; one more drawing passes it and is refused, by reading and by writing, at that drawing.
    TEST(LessonLimits, DrawingCostUpToEachLimit)
    {
        struct Case
        {
            const char *name;
            std::vector<LessonDrawing> atLimit;
            LessonDrawing onePast;
            const char *message;
        };
        LessonDrawing across;
        across.kind = LessonDrawing::Kind::Segments;
        // 23,041 segments of 868 pixels are 19,999,588 pixels; one more makes 20,000,456.
        for (int i = 0; i < 23'041; ++i)
            across.points.insert(across.points.end(), { { -12, 0 }, { 12, 0 } });
        // A single segment across the canvas, 868 pixels, is enough to pass the line limit.
        LessonDrawing oneAcross = across;
        oneAcross.points.resize(2);

        // 50 labels of 4,000 characters in the smallest size cover little of the canvas.
        std::vector<LessonDrawing> manyCharacters(50, labelOf(repeated("字", 4000), 1));
        // 75 points are 100 pixels: 9 characters fill the canvas's width, 869 x 100 pixels, 100/689 of the
        // canvas. 68 labels cover 9.87 canvases, 69 of them 10.01.
        std::vector<LessonDrawing> largeLabels(68, labelOf("一二三四五六七八九", 75));

        // Each case pairs a lesson at a limit with the drawing that passes it and the message that
        // must then appear.
        const Case cases[] = {
            { "line length", { across }, oneAcross, "画布记录的线条在画布上共长超过 20000000 像素" },
            { "labels", std::vector<LessonDrawing>(10'000, labelOf("A", 10.5)), labelOf("B", 10.5),
                "画布记录的文字多于 10000 处" },
            { "characters of labels", manyCharacters, labelOf("字", 1), "画布记录的文字共多于 200000 个字符" },
            { "area of labels", largeLabels, labelOf("一二三四五六七八九", 75),
                "画布记录的文字所占的面积共超过 10 个画布" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            Lesson lesson;
            lesson.drawings = c.atLimit;
            const std::string file = fileOf(lesson);
            EXPECT_EQ(lessonOf(readLesson(file)).drawings.size(), c.atLimit.size());

            lesson.drawings.push_back(c.onePast);
            // The drawing past the limit is appended last, so its index equals the size of the
            // lesson at the limit.
            const std::string field = "canvas.drawings[" + std::to_string(c.atLimit.size()) + "]";
            expectRefusedByWriter(lesson, Kind::TooMuchDrawn, field);
            std::string longer = file;
            const std::string end = "\n    ]\n  }\n}\n";
            ASSERT_TRUE(longer.ends_with(end));
            Lesson alone;
            alone.drawings = { c.onePast };
            const std::string written = fileOf(alone);
            // 13 is the length of `"drawings": [`, so the substring starts right after the array
            // opens.
            const std::size_t from = written.find("\"drawings\": [") + 13;
            // This writes the extra drawing as the writer would, then inserts it after a comma
            // just before the closing brackets. The reader then meets exactly the text the writer
            // would produce.
            longer.insert(longer.size() - end.size(), "," + written.substr(from, written.size() - end.size() - from));
            const LessonError error = errorOf(readLesson(longer));
            EXPECT_EQ(error.kind, Kind::TooMuchDrawn) << lessonErrorMessage(error);
            EXPECT_EQ(error.field, field);
            // Besides kind and field, the message must state the limit that was passed.
            EXPECT_NE(lessonErrorMessage(error).find(c.message), std::string::npos) << lessonErrorMessage(error);
        }
    }

    // 2 million points of diagonals across the canvas (some 18 MB): drawn again on every undo and refit,
    // they held the window for many seconds. Refused where the line length passes the limit.
    TEST(LessonLimits, TwoMillionPointsOfDiagonalsAreRefused)
    {
        std::string file = validFile();
        std::string points;
        // Each point takes at most 9 bytes: "[-12,10]" and the comma that precedes it.
        points.reserve(lessonlimits::points * 9);
        for (std::size_t i = 0; i < lessonlimits::points; ++i)
            points += i == 0 ? "[-12,10]" : i % 2 ? ",[12,-10]" : ",[-12,10]";
        const std::string from = "\"points\": [[0, 0], [1, 1]]";
        // This replaces the points of the drawing that validFile writes in exactly this form,
        // which the error names as canvas.drawings[1].
        file.replace(file.find(from), from.size(), "\"points\": [" + points + "]");
        // Confirms the file is really some 17 MB or more, so the test does not quietly shrink.
        ASSERT_GT(file.size(), 17'000'000u);
        const LessonError error = errorOf(readLesson(file));
        EXPECT_EQ(error.kind, Kind::TooMuchDrawn) << lessonErrorMessage(error);
        EXPECT_EQ(error.field, "canvas.drawings[1]");
        // The error points at where that drawing starts in the file, not at any single point
        // inside it.
        EXPECT_EQ(error.line, 12u);
        EXPECT_EQ(error.column, 5u);
    }

    TEST(LessonLimits, FileSizeUpToTheLimit)
    {
        std::string file = validFile();
        // Pads the valid file with trailing spaces to exactly the byte limit; this assumes
        // validFile is shorter than the limit.
        file.resize(lessonlimits::fileBytes, ' ');
        EXPECT_EQ(lessonOf(readLesson(file)).drawings.size(), 3u);
        // One byte more must be refused by size alone, before any parsing.
        file += '\n';
        const LessonError error = errorOf(readLesson(file));
        EXPECT_EQ(error.kind, Kind::FileTooLarge);
        // The message gives the size to one decimal place and the limit in whole megabytes.
        EXPECT_EQ(lessonErrorMessage(error), "文件有 64.1 MB，超过了课件文件的上限 64 MB。");
    }

    TEST(LessonLimits, NestingUpToTheLimit)
    {
        // The top object is one level; an unknown member may nest the rest.
        const std::size_t inner = lessonlimits::depth - 1;
        // levels opening brackets followed by as many closing ones: an empty array nested levels
        // deep.
        const auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
        std::string file = validFile();
        // Inserted right after the opening brace, with a trailing comma, since the file's own
        // members follow.
        file.insert(1, "\"extra\": " + nested(inner) + ",");
        // The zoom check shows the rest of the file was still read after the deep unknown member.
        EXPECT_EQ(lessonOf(readLesson(file)).zoom, 10);
        file = validFile();
        file.insert(1, "\"extra\": " + nested(inner + 1) + ",");
        EXPECT_EQ(errorOf(readLesson(file)).kind, Kind::TooDeep);
    }

    TEST(LessonWriting, RefusesWhatReadingWouldRefuseAndNamesTheField)
    {
        struct Case
        {
            const char *name;
            // Captureless lambdas convert to this plain function pointer, so each case can spoil
            // one field of a fresh lesson.
            void (*spoil)(Lesson &);
            Kind kind;
            const char *field;
        };
        // The spoiled values sit just outside what reading accepts, and several cases name an
        // element within an array, such as view.colour[1].
        const Case cases[] = {
            { "zoom 0", [](Lesson &l) { l.zoom = 0; }, Kind::OutOfRange, "view.zoom" },
            { "left end 201", [](Lesson &l) { l.rangeLeft = 201; }, Kind::OutOfRange, "view.rangeLeft" },
            { "width 6", [](Lesson &l) { l.width = 6; }, Kind::OutOfRange, "view.width" },
            { "green 0", [](Lesson &l) { l.green = 0; }, Kind::OutOfRange, "view.colour[1]" },
            { "family 7", [](Lesson &l) { l.family = 7; }, Kind::OutOfRange, "functions.family" },
            { "coefficient not UTF-8", [](Lesson &l) { l.coefficients[2] = "1\xFF"; }, Kind::NotUtf8,
                "functions.coefficients[2]" },
            { "expression not UTF-8", [](Lesson &l) { l.expression = "\xC0\xAF"; }, Kind::NotUtf8, "expression.text" },
            { "label not UTF-8", [](Lesson &l) { l.drawings[4].text = "\xED\xA0\x80"; }, Kind::NotUtf8,
                "canvas.drawings[4].text" },
            { "point not a number", [](Lesson &l) { l.drawings[2].points[1].y = std::nanf(""); }, Kind::OutOfRange,
                "canvas.drawings[2].points[1]" },
            { "infinite scale", [](Lesson &l) { l.drawings[3].scale.right = std::numeric_limits<float>::infinity(); },
                Kind::OutOfRange, "canvas.drawings[3].scale" },
            { "empty scale", [](Lesson &l) { l.drawings[3].scale.top = l.drawings[3].scale.bottom; }, Kind::EmptyScale,
                "canvas.drawings[3].scale" },
            { "font size not a number", [](Lesson &l) { l.drawings[4].font.pointSize = std::nan(""); },
                Kind::OutOfRange, "canvas.drawings[4].font.size" },
            { "font size 0", [](Lesson &l) { l.drawings[4].font.pointSize = 0; }, Kind::OutOfRange,
                "canvas.drawings[4].font.size" },
            { "colour past RGB", [](Lesson &l) { l.drawings[0].colour = 0x1000000; }, Kind::OutOfRange,
                "canvas.drawings[0].colour" },
            { "drawing width 0", [](Lesson &l) { l.drawings[1].width = 0; }, Kind::OutOfRange,
                "canvas.drawings[1].width" },
            { "polyline of one point", [](Lesson &l) { l.drawings[2].points.resize(1); }, Kind::PointCount,
                "canvas.drawings[2].points" },
            { "segments of three points", [](Lesson &l) { l.drawings[1].points.resize(3); }, Kind::PointCount,
                "canvas.drawings[1].points" },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // A fresh full lesson for each case, so only the one spoiled field can cause the
            // refusal.
            Lesson lesson = fullLesson();
            c.spoil(lesson);
            expectRefusedByWriter(lesson, c.kind, c.field);
        }
    }

} // namespace lessonlimits_tests
} // namespace quelvar
