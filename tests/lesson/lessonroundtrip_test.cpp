// A lesson written and read again is the same lesson; files written by hand read as documented.

#include "lessontesting.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace quelvar {
namespace {

    using namespace lessontest;

    // fullLesson, fileOf, readLesson and lessonOf come from lessontesting.h. The chain goes from
    // lesson to text, then to a read result, and back to a lesson through lessonOf. The last check
    // writes the read lesson again, so writing and reading must agree byte for byte in both
    // directions.
    TEST(LessonRoundTrip, EveryFieldAndEveryCharacterComesBackExactly)
    {
        const Lesson lesson = fullLesson();
        const std::string file = fileOf(lesson);
        const Lesson read = lessonOf(readLesson(file));
        EXPECT_EQ(read, lesson);
        // Equality of floats does not see the sign of zero.
        ASSERT_EQ(read.drawings.size(), lesson.drawings.size());
        // This check holds only while fullLesson keeps a negative zero as the x of the first point
        // of its third drawing. If fullLesson's drawings change, this index must change with them.
        EXPECT_TRUE(std::signbit(read.drawings[2].points[0].x));
        // Texts are stored as typed: the bytes, not a normalised or re-formatted form.
        EXPECT_EQ(read.step.size(), lesson.step.size());
        // Comparing raw bytes with memcmp over the checked size also covers any embedded NUL,
        // where a comparison of C strings would stop.
        EXPECT_EQ(std::memcmp(read.step.data(), lesson.step.data(), lesson.step.size()), 0);
        // Writing again gives the same bytes.
        EXPECT_EQ(fileOf(read), file);
    }

    TEST(LessonRoundTrip, EveryKindOfSceneItemComesBackAsVersion2)
    {
        // Giving the lesson scene items is what makes the writer choose version 2. Without items
        // it writes version 1, as the test below checks.
        Lesson lesson = fullLesson();
        lesson.items = everyItem();
        const std::string file = fileOf(lesson);
        // The search includes the newline and the two-space indent, so it can only match the
        // top-level key as the writer lays it out. On failure the first 80 characters of the file
        // are printed.
        EXPECT_NE(file.find("\n  \"version\": 2,\n"), std::string::npos) << file.substr(0, 80);
        const Lesson read = lessonOf(readLesson(file));
        EXPECT_EQ(read, lesson);
        // everyItem yields eight items, and the indexes 3 and 6 used below depend on the order it
        // gives them.
        ASSERT_EQ(read.items.size(), 8u);
        EXPECT_TRUE(std::signbit(read.items[3].points[0].x));
        // Whether a curve is shown is written only where it is hidden.
        EXPECT_TRUE(read.items[6].hidden);
        // This counts every occurrence of the quoted key anywhere in the file. A count of exactly
        // one, with a single hidden item among eight, shows that shown items get no key at all.
        std::size_t hiddenKeys = 0;
        for (std::size_t at = file.find("\"hidden\""); at != std::string::npos; at = file.find("\"hidden\"", at + 1))
            ++hiddenKeys;
        EXPECT_EQ(hiddenKeys, 1u);
        EXPECT_EQ(fileOf(read), file);
        // The version-1 picture under the scene is kept as it is.
        EXPECT_EQ(read.drawings, fullLesson().drawings);
    }

    TEST(LessonRoundTrip, ALessonWithoutItemsIsWrittenAsVersion1)
    {
        // fullLesson has no items, so it must be written with the version-1 header.
        EXPECT_NE(fileOf(fullLesson()).find("\n  \"version\": 1,\n"), std::string::npos);
    }

    TEST(LessonRoundTrip, TheLessonOfAFreshWindowComesBack)
    {
        // A default-constructed Lesson, so every default value must survive writing and reading
        // unchanged.
        const Lesson fresh;
        EXPECT_EQ(lessonOf(readLesson(fileOf(fresh))), fresh);
    }

    TEST(LessonRoundTrip, TheFileIsUtf8WithTheFormatAtTheTopAndTextsAsTyped)
    {
        const std::string file = fileOf(fullLesson());
        // The file must begin with exactly this text, indentation included, so format and version
        // are the first two keys, in that order.
        EXPECT_TRUE(file.starts_with("{\n  \"format\": \"quelvar-lesson\",\n  \"version\": 1,\n"))
            << file.substr(0, 80);
        // Chinese and full-width characters are written as themselves, only what JSON needs is escaped.
        EXPECT_NE(file.find("\"１．５\""), std::string::npos);
        // In the file the inner quotes are backslash-quote, while the full-width letters,
        // </script>, the braces and the brackets are written as they are.
        EXPECT_NE(file.find("\"ｓｉｎ（ｘ）＋x^2 </script> {\\\"a\\\": [1, 2]}\""), std::string::npos);
        EXPECT_NE(file.find("\"0.1\\t\\n\\r\\b\\f\\u0001\\u001f\x7f\\u0000尾\""), std::string::npos);
    }

    TEST(LessonRoundTrip, FieldsAKindDoesNotUseAreNeitherWrittenNorKept)
    {
        Lesson lesson;
        LessonDrawing clear;
        // A Clear drawing is given a colour, width, points and text, but only the colour is
        // expected back.
        clear.kind = LessonDrawing::Kind::Clear;
        clear.colour = RGB(9, 8, 7);
        clear.width = 4;
        clear.points = { { 1, 2 } };
        clear.text = "unused";
        // Dots are given text and a bold font, which must be dropped, while their points are kept.
        LessonDrawing dots;
        dots.kind = LessonDrawing::Kind::Dots;
        dots.points = { { 1, 2 } };
        dots.text = "unused";
        dots.font.bold = true;
        lesson.drawings = { clear, dots };

        const std::string file = fileOf(lesson);
        // No "unused" anywhere in the file shows that the fields are never written, not merely
        // ignored on reading.
        EXPECT_EQ(file.find("unused"), std::string::npos);
        const Lesson read = lessonOf(readLesson(file));
        ASSERT_EQ(read.drawings.size(), 2u);
        // expectedClear leaves kind at its default, so this comparison relies on the default kind
        // of LessonDrawing being Clear.
        LessonDrawing expectedClear;
        expectedClear.colour = clear.colour;
        EXPECT_EQ(read.drawings[0], expectedClear);
        LessonDrawing expectedDots;
        expectedDots.kind = LessonDrawing::Kind::Dots;
        expectedDots.points = dots.points;
        EXPECT_EQ(read.drawings[1], expectedDots);
    }

    // The reader on its own, so that a fault shared by writer and reader cannot hide in a round trip.
    TEST(LessonReading, AFileWrittenByHandReadsAsDocumented)
    {
        // The file starts with the UTF-8 byte order mark and a space, and its keys come in
        // shuffled order. It has unknown "comment" keys at two depths, numbers written as 3e2,
        // 1.0e0 and 1.0, and every JSON string escape. All of it must be accepted.
        const std::string file = "\xEF\xBB\xBF"
                                 R"json( {
      "canvas": {"drawings": [
        {"points": [[1.5, -2], [3e2, 0.25], [0, 0], [1, 1]], "scale": [-24, 20, 24, -20], "width": 3,
         "colour": [1, 2, 3], "kind": "segments", "comment": "keys in any order, unknown ones passed over"},
        {"kind": "text", "colour": [0, 0, 0], "scale": [-12, 10, 12, -10], "points": [[-1, 1]],
         "text": "\u4e2d\ud83d\ude00\/\"\\\b\f\n\r\t\u0000", "width": 4,
         "font": {"italic": true, "family": "宋体", "size": 12, "bold": false}}]},
      "expression": {"animate": false, "text": "abs(sin(x))"},
      "view": {"ticks": false, "grid": true, "colour": [255, 1, 128], "width": 5, "rangeRight": 0,
               "rangeLeft": 200, "zoom": 1.0e0},
      "calculator": {"x": "-３"},
      "functions": {"trace": false, "step": "0.5", "stepped": [false, true, false, true],
                    "coefficients": ["", "２", "c", "d"], "family": -1},
      "version": 1.0,
      "format": "quelvar-lesson",
      "comment": {"nested": [[{}], null, true, -0.5e-3]}
    }
    )json";
        const Lesson lesson = lessonOf(readLesson(file));

        Lesson expected;
        // Defaults are overwritten field by field to match the file. Any field not set here must
        // come back at the Lesson default.
        expected.family = -1;
        expected.coefficients = { "", "２", "c", "d" };
        expected.stepped = { false, true, false, true };
        expected.step = "0.5";
        expected.trace = false;
        expected.calculatorX = "-３";
        expected.zoom = 1;
        expected.rangeLeft = 200;
        expected.rangeRight = 0;
        expected.width = 5;
        expected.red = 255;
        expected.green = 1;
        expected.blue = 128;
        expected.grid = true;
        expected.ticks = false;
        expected.expression = "abs(sin(x))";
        expected.animate = false;
        LessonDrawing segments;
        segments.kind = LessonDrawing::Kind::Segments;
        segments.colour = RGB(1, 2, 3);
        segments.width = 3;
        segments.scale = { -24, 20, 24, -20 };
        // 3e2 in the file is expected as 300.
        segments.points = { { 1.5f, -2 }, { 300, 0.25f }, { 0, 0 }, { 1, 1 } };
        LessonDrawing label;
        label.kind = LessonDrawing::Kind::Text;
        // label sets neither width nor scale, so the file's width 4 and scale must come back as
        // LessonDrawing's defaults for the comparison to hold.
        label.colour = RGB(0, 0, 0);
        label.points = { { -1, 1 } };
        label.text = "中😀/\"\\\b\f\n\r\t"s + '\0';
        // The initialiser order is family, size, bold, italic, matching bold false and italic true
        // in the file.
        label.font = { "宋体", 12, false, true };
        expected.drawings = { segments, label };
        EXPECT_EQ(lesson, expected);
    }

    TEST(LessonReading, AVersion2FileWrittenByHandReadsAsDocumented)
    {
        // validFile is a version-1 file that must end with exactly the text in end. That tail is
        // reopened so an items array can follow the drawings array.
        std::string file = validFile();
        // 12 is the length of "version": 1 with its quotes, colon and space.
        file.replace(file.find("\"version\": 1"), 12, "\"version\": 2");
        const std::string end = "\n  ]}\n}\n";
        ASSERT_TRUE(file.ends_with(end));
        // The curve carries text and points it does not use, and the first expression has a width
        // 4. The text item and the intersections carry hidden, which the reader must not keep.
        file.replace(file.size() - end.size(), end.size(), R"json(
  ],
  "items": [
    {"kind": "curve", "colour": [0, 158, 115], "width": 2, "family": 3, "coefficients": ["2", "", "", ""],
     "rangeLeft": 5, "rangeRight": 6, "traceStep": false, "text": "unused", "points": [[1, 1]]},
    {"kind": "expression", "colour": [1, 1, 1], "text": "x^3", "width": 4},
    {"kind": "keymarks", "colour": [2, 2, 2], "width": 1, "family": 0, "coefficients": ["1", "0", "-1", ""],
     "rangeLeft": 10, "rangeRight": 10, "axisNumbers": true, "piTicks": false},
    {"kind": "lines", "colour": [3, 3, 3], "width": 5, "points": [[0.5, -1], [2, 3]]},
    {"kind": "dots", "colour": [4, 4, 4], "width": 1, "points": [[7, 8]]},
    {"kind": "text", "colour": [5, 5, 5], "points": [[-1, 1]], "text": "顶点",
     "font": {"family": "宋体", "size": 12, "bold": false, "italic": true}, "hidden": true},
    {"kind": "expression", "colour": [6, 6, 6], "text": "x^2", "hidden": true},
    {"kind": "intersections", "colour": [7, 7, 7], "width": 3, "axisNumbers": false, "piTicks": true,
     "points": [[2, 4], [-1, 0.5]], "labels": ["(2, 4)", "(−1, 1/2)"], "hidden": true}
  ]}
}
)json");
        const Lesson lesson = lessonOf(readLesson(file));
        ASSERT_EQ(lesson.items.size(), 8u);
        using K = LessonItem::Kind;
        const LessonItem &curve = lesson.items[0];
        EXPECT_EQ(curve.kind, K::Curve);
        EXPECT_EQ(curve.colour, RGB(0, 158, 115));
        EXPECT_EQ(curve.width, 2);
        EXPECT_EQ(curve.family, 3);
        EXPECT_EQ(curve.coefficients, (std::array<std::string, 4> { "2", "", "", "" }));
        EXPECT_EQ(curve.rangeLeft, 5);
        EXPECT_EQ(curve.rangeRight, 6);
        // Fields a kind does not use are not kept.
        EXPECT_EQ(curve.text, "");
        EXPECT_TRUE(curve.points.empty());
        EXPECT_EQ(lesson.items[1].kind, K::Expression);
        EXPECT_EQ(lesson.items[1].text, "x^3");
        // The file gives this expression width 4, yet it reads as 1, so an expression item does
        // not keep a width from the file.
        EXPECT_EQ(lesson.items[1].width, 1);
        EXPECT_EQ(lesson.items[2].kind, K::KeyMarks);
        EXPECT_EQ(lesson.items[2].coefficients[2], "-1");
        EXPECT_EQ(lesson.items[3].kind, K::Lines);
        EXPECT_EQ(lesson.items[3].points, (std::vector<LessonDrawing::Point> { { 0.5f, -1 }, { 2, 3 } }));
        EXPECT_EQ(lesson.items[4].kind, K::Dots);
        EXPECT_EQ(lesson.items[5].kind, K::Text);
        EXPECT_EQ(lesson.items[5].text, "顶点");
        EXPECT_EQ(lesson.items[5].font, (LessonDrawing::Font { "宋体", 12, false, true }));
        // Only curves and expression runs are hidden; a curve without the key is shown.
        EXPECT_FALSE(lesson.items[5].hidden);
        EXPECT_FALSE(curve.hidden);
        EXPECT_EQ(lesson.items[6].kind, K::Expression);
        EXPECT_TRUE(lesson.items[6].hidden);
        const LessonItem &meets = lesson.items[7];
        EXPECT_EQ(meets.kind, K::Intersections);
        EXPECT_EQ(meets.colour, RGB(7, 7, 7));
        EXPECT_EQ(meets.width, 3);
        EXPECT_FALSE(meets.axisNumbers);
        EXPECT_TRUE(meets.piTicks);
        // hidden true on intersections is dropped, as on the text item.
        EXPECT_FALSE(meets.hidden);
        EXPECT_EQ(meets.points, (std::vector<LessonDrawing::Point> { { 2, 4 }, { -1, 0.5f } }));
        EXPECT_EQ(meets.labels, (std::vector<std::string> { "(2, 4)", "(−1, 1/2)" }));
        // validFile's three drawings are kept beside the items.
        EXPECT_EQ(lesson.drawings.size(), 3u);
    }

    TEST(LessonReading, CoordinatesAreNarrowedOnceToTheNearestSingle)
    {
        // Just above the midpoint of two singles: read through a double it would land on the midpoint and
        // then round down to 1.
        std::string file = validFile();
        const std::string points = "[[0, 0], [1, 1]]";
        // These replace the points of the second drawing. 16777217 is 2^24+1, halfway between
        // 16777216 and 16777218, and a tie goes to the even 16777216. 3.4028235e38 narrows to the
        // largest float.
        file.replace(file.find(points), points.size(), "[[0.1, 16777217], [3.4028235e38, 1.00000005960464477539063]]");
        const Lesson lesson = lessonOf(readLesson(file));
        ASSERT_EQ(lesson.drawings.size(), 3u);
        const std::vector<LessonDrawing::Point> expected { { 0.1f, 16777216.0f },
            { std::numeric_limits<float>::max(), std::nextafter(1.0f, 2.0f) } };
        EXPECT_EQ(lesson.drawings[1].points, expected);
    }

    TEST(LessonReading, TheFuzzersSeedsWriteBackAsTheyAreOrAreRefusedWithAPlace)
    {
        int seeds = 0;
        // directory_iterator gives no fixed order, so each file is judged on its own.
        for (const auto &entry : std::filesystem::directory_iterator(QUELVAR_LESSON_SEEDS)) {
            // The hostile files have a test of their own.
            if (entry.path().filename().string().starts_with("fault-"))
                continue;
            SCOPED_TRACE(entry.path().string());
            std::ostringstream bytes;
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            // Lessons as the earlier writer wrote them, by hand: they open as the same lesson as the seed
            // without "earlier-", which is what the writer makes of them now.
            if (const std::string name = entry.path().filename().string(); name.starts_with("earlier-")) {
                std::ostringstream now;
                // substr(8) drops the eight characters of "earlier-" to name the current seed
                // beside it.
                now << std::ifstream(entry.path().parent_path() / name.substr(8), std::ios::binary).rdbuf();
                const Lesson lesson = lessonOf(readLesson(bytes.str()));
                EXPECT_EQ(lesson, lessonOf(readLesson(now.str())));
                // Writing the lesson read from the earlier form must give the current seed's bytes
                // exactly.
                EXPECT_EQ(fileOf(lesson), now.str());
                continue;
            }
            // Files met in use that must be refused, each with its place: a lesson a full disk cut short.
            if (entry.path().filename().string().starts_with("hostile-")) {
                const LessonError error = errorOf(readLesson(bytes.str()));
                // Only a positive line is required here, not a particular error kind.
                EXPECT_GT(error.line, 0u);
                continue;
            }
            const Lesson lesson = lessonOf(readLesson(bytes.str()));
            // All but the one written by hand came from the writer.
            if (entry.path().filename() != "seed05") {
                // Every other writer-made seed must be reproduced byte for byte.
                EXPECT_EQ(fileOf(lesson), bytes.str());
            }
            // Only ordinary seeds reach this count, because earlier- and hostile- files leave the
            // loop through continue.
            ++seeds;
        }
        // Requiring at least six ordinary seeds makes an empty or wrong directory fail instead of
        // passing with nothing checked.
        EXPECT_GE(seeds, 6);
    }

    // The hostile files among the seeds, each read or refused as it should be, so that they keep testing what
    // they were made for.
    TEST(LessonReading, TheFuzzersHostileSeedsAreReadOrRefusedAsTheyShouldBe)
    {
        using Kind = LessonError::Kind;
        // nullopt means the file must read as a lesson and survive a further round trip. A Kind
        // means reading must fail with exactly that kind.
        const std::map<std::string, std::optional<Kind>> expected {
            { "fault-format-image", Kind::NotLesson },
            { "fault-format-link", Kind::NotLesson },
            { "fault-format-large-font", Kind::NotLesson },
            { "fault-unknown-kind-markup", Kind::UnknownKind },
            { "fault-coefficient-200-emoji", Kind::TextTooLong },
            { "fault-coefficient-150-emoji", std::nullopt },
            { "fault-expression-2000-emoji", Kind::TextTooLong },
            { "fault-comment-twice", Kind::Duplicate },
            { "fault-point-1e-50", std::nullopt },
            { "fault-number-1e-400", std::nullopt },
            { "fault-zoom-1e-400", Kind::NotWhole },
            { "fault-zoom-1e999", Kind::BeyondDouble },
            { "fault-zoom-nearly-whole", Kind::NotWhole },
            { "fault-format-number", Kind::WrongType },
            { "fault-cut-inside-character", Kind::CutShort },
            { "fault-nul-after-end", Kind::Syntax },
            { "fault-high-surrogate-twice", Kind::Syntax },
            { "fault-v2-unknown-item-kind", Kind::UnknownKind },
            { "fault-v2-label-4001", Kind::TextTooLong },
            { "fault-v2-family-7", Kind::OutOfRange },
            { "fault-v2-labels-short", Kind::PointCount },
            { "fault-v2-hidden-number", Kind::WrongType },
        };
        std::size_t found = 0;
        for (const auto &entry : std::filesystem::directory_iterator(QUELVAR_LESSON_SEEDS)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with("fault-"))
                continue;
            SCOPED_TRACE(name);
            const auto outcome = expected.find(name);
            // A new fault- file without an entry in the map fails here, so every such file needs a
            // listed outcome.
            if (outcome == expected.end()) {
                ADD_FAILURE() << "a hostile seed without its expected outcome";
                continue;
            }
            ++found;
            std::ostringstream bytes;
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            const auto read = readLesson(bytes.str());
            if (outcome->second) {
                // When the kind differs, the reader's message for the error is printed.
                EXPECT_EQ(errorOf(read).kind, *outcome->second) << lessonErrorMessage(errorOf(read));
            } else {
                const Lesson lesson = lessonOf(read);
                EXPECT_EQ(lessonOf(readLesson(fileOf(lesson))), lesson);
            }
        }
        // Map keys are unique and each file is counted once, so found equals the map size only
        // when every listed name exists as a file.
        EXPECT_EQ(found, expected.size());
    }

} // namespace
} // namespace quelvar
