// Faulty files: each is refused with a message that names what is wrong and where.

#include "lessontesting.h"

#include <cmath>
#include <limits>

namespace quelvar {
namespace {

    using namespace lessontest;
    using Kind = LessonError::Kind;

    // The valid file with the first `from` replaced by `to`.
    std::string spoilt(std::string_view from, std::string_view to)
    {
        // Each call copies the valid file into a local string, so a replacement made for one case
        // never reaches another.
        std::string file = validFile();
        // Only the earliest occurrence is replaced. A `from` that appears several times in the
        // file hits just its first place, so each case's `from` carries enough context to reach
        // the field it means.
        const std::size_t at = file.find(from);
        // A `from` that is not in the file records a non-fatal failure instead of stopping the
        // test. The case then goes on against the valid file as it stands.
        if (at == std::string::npos)
            ADD_FAILURE() << "not in the valid file: " << from;
        else
            file.replace(at, from.size(), to);
        return file;
    }

    // Concatenates `text` `times` times, with zero times giving an empty string. Cases use it with
    // Chinese characters: repeated("字", 4001) is 4001 characters but three times as many bytes,
    // which shows that the limits count characters.
    std::string repeated(std::string_view text, std::size_t times)
    {
        std::string out;
        // Appends one copy per turn, so the result is times × text.size() bytes long.
        for (std::size_t i = 0; i < times; ++i)
            out += text;
        return out;
    }

    // One file that must be refused, and what its refusal must show: a kind, a fragment of the
    // message and, optionally, a place.
    struct Case
    {
        // Also passed to SCOPED_TRACE, so a failure inside a table names its case.
        const char *name;
        std::string file;
        // The LessonError kind the reader must report for this file.
        Kind kind;
        std::string message; // a part of the whole message
        std::size_t line = 0, column = 0; // 0: not checked
    };

    // Reads the file, gets its error and builds the message once. It then checks the kind, checks
    // that the fragment appears somewhere in the message and, where a line is given, checks the
    // place both as fields and as the opening words of the message.
    void expectRefused(const Case &c)
    {
        SCOPED_TRACE(c.name);
        const auto result = readLesson(c.file);
        // The message goes after every expectation below, so a failing check prints the whole text
        // the reader produced.
        const LessonError error = errorOf(result);
        const std::string message = lessonErrorMessage(error);
        EXPECT_EQ(error.kind, c.kind) << message;
        // A substring match: a case pins only the words that name the fault, and the wording
        // around them may vary.
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        if (c.line != 0) {
            EXPECT_EQ(error.line, c.line) << message;
            EXPECT_EQ(error.column, c.column) << message;
            EXPECT_TRUE(
                message.starts_with("第 " + std::to_string(c.line) + " 行第 " + std::to_string(c.column) + " 列"))
                << message;
        }
    }

    // The valid file as version 2 with a curve, an expression run and a label, the first `from` in its
    // items replaced by `to`.
    std::string spoiltItems(std::string_view from, std::string_view to)
    {
        // The text opens with a comma because it goes straight after the canvas's last member. Its
        // four items sit at indices 0 (curve), 1 (expression), 2 (text) and 3 (intersections),
        // which are the indices the field paths in the item cases name.
        std::string items = R"json(,
  "items": [
    {"kind": "curve", "colour": [0, 0, 0], "width": 1, "family": 0, "coefficients": ["1", "0", "0", ""],
     "rangeLeft": 10, "rangeRight": 10, "traceStep": false},
    {"kind": "expression", "colour": [0, 0, 0], "text": "x"},
    {"kind": "text", "colour": [0, 0, 0], "points": [[1, 2]], "text": "A",
     "font": {"family": "宋体", "size": 10.5, "bold": false, "italic": false}},
    {"kind": "intersections", "colour": [0, 0, 0], "width": 1, "axisNumbers": true, "piTicks": false,
     "points": [[2, 4], [4, 16]], "labels": ["(2, 4)", "(4, 16)"]}
  ])json";
        // The replacement is made inside the items text, before it joins the file, so `from` is
        // searched for only among the items and cannot hit the same words in the panels above.
        const std::size_t at = items.find(from);
        // As in spoilt: a missing `from` is a non-fatal failure, and the items go in unchanged.
        if (at == std::string::npos)
            ADD_FAILURE() << "not in the items: " << from;
        else
            items.replace(at, from.size(), to);
        // The items go into the version-2 file; the "a later version" case shows that 1 and 2 are
        // both accepted.
        std::string file = spoilt("\"version\": 1", "\"version\": 2");
        // rfind takes the last "}\n}", which is the canvas object closing just before the file's
        // own closing brace. The items therefore land at canvas.items, as the "items not an array"
        // case's `from` of "  ]}\n}" also shows.
        file.insert(file.rfind("}\n}"), items);
        return file;
    }

    // The base that every spoilt case starts from must read. Its three drawings are the ones the
    // drawing cases name: drawings[0] a clear, drawings[1] a polyline with points [[0, 0], [1,
    // 1]], and drawings[2] a text with a single corner.
    TEST(LessonFaults, TheValidFileReads)
    {
        // lessonOf yields the Lesson the read produced, so a refusal of the valid file would show
        // here rather than as a wrong kind in a later table.
        EXPECT_EQ(lessonOf(readLesson(validFile())).drawings.size(), 3u);
    }

    TEST(LessonFaults, JsonThatIsNotWellFormedIsNamedWithLineAndColumn)
    {
        // 100,000 opening brackets are never closed. A reader that went through them would end in
        // a cut-short syntax fault, so the TooDeep kind expected below shows that the depth limit
        // of 32 stops the read first.
        const std::string deep(100'000, '[');
        const Case cases[] = {
            { "empty file", "", Kind::Syntax, "JSON 格式错误，文件在这里意外结束", 1, 1 },
            { "only blanks", "  \n ", Kind::Syntax, "意外结束", 2, 2 },
            { "cut short", validFile().substr(0, 200), Kind::Syntax, "意外结束" },
            { "missing comma", spoilt("\"version\": 1,", "\"version\": 1"), Kind::Syntax, "这里应为“,” 或 “}”", 4, 3 },
            { "comma before }", spoilt("\"animate\": true}", "\"animate\": true,}"), Kind::Syntax, "带引号的字段名", 9,
                47 },
            { "comma before ]", spoilt("[17, 33, 241]", "[17, 33, 241,]"), Kind::Syntax, "应为一个值，却是“]”" },
            { "single quotes", spoilt("{\"x\": \"2\"}", "{'x': \"2\"}"), Kind::Syntax, "带引号的字段名，却是“'”", 6,
                18 },
            { "comment", spoilt("{\n", "{ // 课件\n"), Kind::Syntax, "却是“/”", 1, 3 },
            { "text after the end", validFile() + "x", Kind::Syntax, "值结束之后还有多余的内容：“x”", 17, 1 },
            { "two documents", validFile() + "{}", Kind::Syntax, "多余的内容" },
            // The library takes a NUL byte for the end of its input; a file padded with zeros is not a lesson.
            { "a NUL byte after the end", validFile() + std::string(1, '\0'), Kind::Syntax,
                "值结束之后还有多余的内容：U+0000", 17, 1 },
            { "text after a NUL byte after the end", validFile() + std::string(1, '\0') + "{}", Kind::Syntax,
                "值结束之后还有多余的内容：U+0000", 17, 1 },
            { "a NUL byte where a value belongs", spoilt("\"zoom\": 10", std::string("\"zoom\": ") + '\0'),
                Kind::Syntax, "这里应为一个值，却是U+0000", 7, 20 },
            { "bare word", spoilt("\"trace\": true", "\"trace\": yes"), Kind::Syntax, "应为一个值，却是“y”" },
            { "misspelt true", spoilt("\"trace\": true", "\"trace\": tru"), Kind::Syntax, "true、false 或 null" },
            { "NaN", spoilt("\"zoom\": 10", "\"zoom\": NaN"), Kind::Syntax, "应为一个值" },
            { "a number run into letters", spoilt("\"zoom\": 10", "\"zoom\": 10e1e1"), Kind::Syntax,
                "这里应为“,” 或 “}”，却是“e”", 7, 24 },
            { "a misspelt true where a comma belongs", spoilt("\"zoom\": 10", "\"zoom\": 10 tru"), Kind::Syntax,
                "这里应为“,” 或 “}”，却是“t”", 7, 23 },
            // A text cut short that reads like a parser's own words.
            { "a cut text in the words of a fault", "{\"format\": \"control character U+0009; expected '}'",
                Kind::Syntax, "文件在这里意外结束，应为文字结尾的引号", 1, 51 },
            { "tab inside a text", spoilt("\"step\": \"1\"", "\"step\": \"1\t2\""), Kind::Syntax, "控制字符 U+0009" },
            { "unknown escape", spoilt("\"x\": \"2\"", "\"x\": \"\\x\""), Kind::Syntax, "转义字符" },
            { "lone high surrogate", spoilt("\"x\": \"2\"", "\"x\": \"\\ud800\""), Kind::Syntax, "高位代理项" },
            // Named at the first escape, which lacks its low half, not at the second.
            { "high surrogate after a high surrogate", spoilt("\"x\": \"2\"", "\"x\": \"\\ud84d\\ud84d\""),
                Kind::Syntax, "\\u 转义是单独的高位代理项，后面缺少低位代理项", 6, 24 },
            { "lone low surrogate", spoilt("\"x\": \"2\"", "\"x\": \"\\udc00\""), Kind::Syntax, "低位代理项" },
            { "bad hex digit", spoilt("\"x\": \"2\"", "\"x\": \"\\u12G4\""), Kind::Syntax, "十六进制数字" },
            { "leading zero", spoilt("\"zoom\": 10", "\"zoom\": 010"), Kind::Syntax, "这里应为“,” 或 “}”，却是“1”", 7,
                21 },
            { "point without digits", spoilt("\"zoom\": 10", "\"zoom\": 10."), Kind::Syntax, "应为数字" },
            { "plus sign", spoilt("\"zoom\": 10", "\"zoom\": +10"), Kind::Syntax, "应为一个值，却是“+”" },
            { "exponent without digits", spoilt("\"zoom\": 10", "\"zoom\": 1e+"), Kind::Syntax, "应为数字" },
            { "unclosed text", spoilt("\"x\": \"2\"},", "\"x\": \"2}"), Kind::Syntax, "控制字符 U+000A" },
            { "nested 100000 deep", spoilt("\"version\": 1,", "\"version\": 1, \"extra\": " + deep), Kind::TooDeep,
                "套得太深（最多 32 层）" },
            { "deep inside a field", spoilt("\"colour\": [17, 33, 241]", "\"colour\": " + deep), Kind::TooDeep,
                "套得太深" },
            { "beyond double", spoilt("\"zoom\": 10", "\"zoom\": 1e999"), Kind::BeyondDouble,
                "“view.zoom”（图像缩放）：数 1e999 超出了双精度数的范围", 7, 20 },
            { "beyond double, negative, in a key passed over",
                spoilt("\"version\": 1,", "\"version\": 1, \"x\": -1E400,"), Kind::BeyondDouble,
                "第 3 行第 22 列，“x”：数 -1E400 超出了双精度数的范围", 3, 22 },
            { "beyond double deep in a key passed over",
                spoilt("\"version\": 1,", "\"version\": 1, \"note\": {\"a\": [1, 2e308]},"), Kind::BeyondDouble,
                "“note”：数 2e308 超出", 3, 35 },
            { "beyond double in a point", spoilt("[[0, 0], [1, 1]]", "[[0, 0], [1, 1e309]]"), Kind::BeyondDouble,
                "“canvas.drawings[1].points[1][1]”（画布记录的第 2 项）：数 1e309 超出" },
            { "version beyond double", spoilt("\"version\": 1", "\"version\": 1e400"), Kind::BeyondDouble,
                "“version”（格式版本）：数 1e400 超出", 3, 14 },
            { "400 digits", spoilt("\"zoom\": 10", "\"zoom\": 1" + std::string(400, '0')), Kind::BeyondDouble,
                "“view.zoom”（图像缩放）：数 1" + std::string(39, '0') + "… 超出" },
        };
        // Each case is independent; expectRefused reads its file afresh.
        for (const Case &c : cases)
            expectRefused(c);
    }

    // An invalid byte is named at its own place, in characters. After "x" (column 27) the byte
    // 0xFF is at column 28. After "中文" (columns 27 and 28) the bad pair starts at column 29,
    // because each Chinese character takes one column though it takes three bytes.
    TEST(LessonFaults, BytesThatAreNotUtf8AreNamedWithTheirPlace)
    {
        // The s suffix makes a std::string literal, so the embedded zero bytes stay in the file
        // instead of ending a C string at the first one.
        const Case cases[] = {
            { "0xFF", spoilt("\"text\": \"x\"", "\"text\": \"x\xFF\""), Kind::NotUtf8, "不是 UTF-8 编码", 9, 28 },
            { "after Chinese", spoilt("\"text\": \"x\"", "\"text\": \"中文\xC0\xAF\""), Kind::NotUtf8, "UTF-8", 9, 29 },
            { "encoded surrogate", spoilt("\"x\": \"2\"", "\"x\": \"\xED\xA0\x80\""), Kind::NotUtf8, "UTF-8" },
            { "past U+10FFFF", spoilt("\"x\": \"2\"", "\"x\": \"\xF4\x90\x80\x80\""), Kind::NotUtf8, "UTF-8" },
            { "a lone continuation byte at the end", validFile() + "\x80", Kind::NotUtf8, "UTF-8", 17, 1 },
            { "a lead byte followed by another", validFile() + "\xE4\xE4", Kind::NotUtf8, "UTF-8", 17, 1 },
            { "UTF-16", "\xFF\xFE{\0\"\0"s, Kind::NotUtf8, "须以 UTF-8 保存", 1, 1 },
        };
        // Runs every encoding case through the same checks as the syntax table.
        for (const Case &c : cases)
            expectRefused(c);
    }

    // A JSON document that is not a lesson, and a lesson too new to open, are each refused by kind
    // before any panel is examined.
    TEST(LessonFaults, OtherFilesAndLaterVersionsAreNamedAsSuch)
    {
        // The order of checks shows here. A null format is caught even after a valid version, and
        // version 3 is reported though its canvas is a string. In the last case, dropping
        // `"quelvar-lesson",` for `"x"` also drops a comma, so the syntax fault wins over the
        // format check.
        const Case cases[] = {
            { "an array", "[1, 2]", Kind::NotLesson, "这不是 Quelvar 课件文件：最外层不是对象" },
            { "a text", "\"quelvar-lesson\"", Kind::NotLesson, "最外层不是对象" },
            { "no format", spoilt("\"format\": \"quelvar-lesson\",", ""), Kind::NotLesson,
                "缺少 \"format\": \"quelvar-lesson\"" },
            { "format not a text", spoilt("\"quelvar-lesson\"", "1"), Kind::WrongType,
                "第 2 行第 13 列，“format”（格式名）：应为文字（带引号），却是数。", 2, 13 },
            { "format an object", spoilt("\"quelvar-lesson\"", "{\"name\": \"quelvar-lesson\"}"), Kind::WrongType,
                "“format”（格式名）：应为文字（带引号），却是对象 {…}" },
            { "format null after the rest", "{\"version\": 1, \"format\": null}", Kind::WrongType,
                "第 1 行第 26 列，“format”（格式名）：应为文字（带引号），却是空值 null", 1, 26 },
            { "another format", spoilt("\"quelvar-lesson\"", "\"quelvar-picture\""), Kind::NotLesson,
                "格式名为 “quelvar-picture”，应为 “quelvar-lesson”" },
            { "a later version", spoilt("\"version\": 1", "\"version\": 3"), Kind::NewerVersion,
                "较新版本的 Quelvar 保存（格式版本 3），本程序只能打开格式版本 1 至 2 的课件" },
            { "a later version in a file this one cannot read",
                "{\"version\": 3, \"format\": \"quelvar-lesson\", \"canvas\": \"elsewhere\"}", Kind::NewerVersion,
                "格式版本 3" },
            { "version 0", spoilt("\"version\": 1", "\"version\": 0"), Kind::OutOfRange, "格式版本应为 1 或 2，却是 0",
                3, 14 },
            { "version a hair above 1", spoilt("\"version\": 1", "\"version\": 1.0000000000000000001"),
                Kind::OutOfRange, "格式版本应为 1 或 2，却是 1.0000000000000000001" },
            { "version as text", spoilt("\"version\": 1", "\"version\": \"1\""), Kind::WrongType, "应为数，却是文字" },
            { "no version", spoilt("\"version\": 1,", ""), Kind::Missing, "“version”（格式版本）：缺少这一项", 1, 1 },
            { "JSON faults come first", spoilt("\"quelvar-lesson\",", "\"x\""), Kind::Syntax, "JSON 格式错误" },
        };
        // Each case reads its own file, so the order of the table does not matter.
        for (const Case &c : cases)
            expectRefused(c);
    }

    // Scene items are checked field by field, and each fault carries the full path of the field,
    // with the item's index in brackets.
    TEST(LessonFaults, SceneItemsAreCheckedAndTheFieldNamed)
    {
        // find("") returns 0 and replacing nothing with nothing leaves the text as it was, so this
        // reads the untouched version-2 file and expects all four items back.
        EXPECT_EQ(lessonOf(readLesson(spoiltItems("", ""))).items.size(), 4u);
        // Item cases check only the kind and the field path, not the message text or the place.
        struct ItemCase
        {
            const char *name;
            std::string file;
            Kind kind;
            // The dotted path with indices, as LessonError::field holds it. It is empty for the
            // depth fault, which names no field.
            std::string field;
        };
        // 301 characters, one past the 300-character limit that the window's step field reports
        // below.
        const std::string long301(301, '7');
        // The first case uses spoilt rather than spoiltItems, so an object stands where the items
        // array belongs in a version-1 file. All the other cases spoil one field of the version-2
        // items.
        const ItemCase cases[] = {
            { "items not an array", spoilt("  ]}\n}", "  ], \"items\": {\"kind\": \"curve\"}}\n}"), Kind::WrongType,
                "canvas.items" },
            { "an unknown kind", spoiltItems("\"curve\"", "\"spline\""), Kind::UnknownKind, "canvas.items[0].kind" },
            { "no kind", spoiltItems("\"kind\": \"expression\", ", ""), Kind::Missing, "canvas.items[1].kind" },
            { "a family beyond the list", spoiltItems("\"family\": 0", "\"family\": 7"), Kind::OutOfRange,
                "canvas.items[0].family" },
            { "a curve without its width", spoiltItems("\"width\": 1, ", ""), Kind::Missing, "canvas.items[0].width" },
            { "a coefficient longer than its box", spoiltItems("\"0\", \"0\"", "\"0\", \"" + long301 + "\""),
                Kind::TextTooLong, "canvas.items[0].coefficients[2]" },
            { "three coefficients", spoiltItems("\"0\", \"0\", \"\"", "\"0\", \"0\""), Kind::WrongLength,
                "canvas.items[0].coefficients" },
            { "a range beyond the scroll bar", spoiltItems("\"rangeRight\": 10", "\"rangeRight\": 201"),
                Kind::OutOfRange, "canvas.items[0].rangeRight" },
            { "an expression longer than its box", spoiltItems("\"x\"}", "\"" + std::string(2001, 'x') + "\"}"),
                Kind::TextTooLong, "canvas.items[1].text" },
            { "a label longer than the limit", spoiltItems("\"A\"", "\"" + repeated("字", 4001) + "\""),
                Kind::TextTooLong, "canvas.items[2].text" },
            { "a label with two corners", spoiltItems("[[1, 2]]", "[[1, 2], [3, 4]]"), Kind::PointCount,
                "canvas.items[2].points" },
            { "a point beyond a single", spoiltItems("[[1, 2]]", "[[1, 1e39]]"), Kind::OutOfRange,
                "canvas.items[2].points[0][1]" },
            { "a colour beyond RGB", spoiltItems("[0, 0, 0]", "[0, 256, 0]"), Kind::OutOfRange,
                "canvas.items[0].colour[1]" },
            { "a key twice", spoiltItems("\"text\": \"x\"", "\"text\": \"x\", \"text\": \"y\""), Kind::Duplicate,
                "canvas.items[1].text" },
            { "a font size beyond the limit", spoiltItems("10.5", "1000"), Kind::OutOfRange,
                "canvas.items[2].font.size" },
            { "hidden as a number", spoiltItems("\"text\": \"x\"}", "\"text\": \"x\", \"hidden\": 1}"), Kind::WrongType,
                "canvas.items[1].hidden" },
            { "intersections without labels", spoiltItems(", \"labels\": [\"(2, 4)\", \"(4, 16)\"]", ""), Kind::Missing,
                "canvas.items[3].labels" },
            { "a label short", spoiltItems("[\"(2, 4)\", \"(4, 16)\"]", "[\"(2, 4)\"]"), Kind::PointCount,
                "canvas.items[3].labels" },
            { "a label too many", spoiltItems("\"(4, 16)\"]", "\"(4, 16)\", \"(5, 25)\"]"), Kind::PointCount,
                "canvas.items[3].labels" },
            { "intersections without points",
                spoiltItems("[[2, 4], [4, 16]], \"labels\": [\"(2, 4)\", \"(4, 16)\"]", "[], \"labels\": []"),
                Kind::PointCount, "canvas.items[3].points" },
            { "labels not an array", spoiltItems("[\"(2, 4)\", \"(4, 16)\"]", "\"(2, 4)\""), Kind::WrongType,
                "canvas.items[3].labels" },
            { "a label of intersections too long", spoiltItems("\"(4, 16)\"", "\"" + repeated("字", 4001) + "\""),
                Kind::TextTooLong, "canvas.items[3].labels[1]" },
            { "a label that is no text", spoiltItems("\"(4, 16)\"", "16"), Kind::WrongType,
                "canvas.items[3].labels[1]" },
            { "nested too deep", spoiltItems("\"width\": 1", "\"note\": " + repeated("[", 40) + repeated("]", 40)),
                Kind::TooDeep, "" },
        };
        // Every case must fail with both the expected kind and the expected field.
        for (const ItemCase &c : cases) {
            SCOPED_TRACE(c.name);
            // errorOf gives the LessonError of the read, and its message is built only for the
            // failure output.
            const LessonError error = errorOf(readLesson(c.file));
            EXPECT_EQ(error.kind, c.kind) << lessonErrorMessage(error);
            EXPECT_EQ(error.field, c.field) << lessonErrorMessage(error);
        }
    }

    // Each value is held to the range of the control it fills. A number must be whole where the
    // control holds whole numbers, and whole is judged by the digits as written, not by the
    // nearest double.
    TEST(LessonFaults, FieldsOfTheWindowAreCheckedAgainstTheirControls)
    {
        // Both strings are 301 characters. The Chinese one is 903 bytes, and it is refused with
        // the same count of 301, so the limit counts characters.
        const std::string long301(301, '7');
        const std::string chinese301 = repeated("二", 301);
        // Compare "zoom 1e-400", refused as not whole although its nearest double is 0, with
        // rangeLeft "0e99", accepted in the last test: the digits of 1e-400 are not those of 0,
        // and the digits of 0e99 are. Family ranges from -1 to 6, while zoom and the range ends
        // have their own bounds.
        const Case cases[] = {
            { "zoom 300", spoilt("\"zoom\": 10", "\"zoom\": 300"), Kind::OutOfRange,
                "第 7 行第 20 列，“view.zoom”（图像缩放）：值 300 不在 1 到 200 之间。", 7, 20 },
            { "zoom 0", spoilt("\"zoom\": 10", "\"zoom\": 0"), Kind::OutOfRange, "值 0 不在 1 到 200 之间" },
            { "zoom 1e300", spoilt("\"zoom\": 10", "\"zoom\": 1e300"), Kind::OutOfRange, "值 1e300 不在" },
            { "zoom 10.5", spoilt("\"zoom\": 10", "\"zoom\": 10.5"), Kind::NotWhole, "应为整数，却是 10.5" },
            // As a double it is 10: its digits say otherwise.
            { "zoom a hair above 10", spoilt("\"zoom\": 10", "\"zoom\": 10.0000000000000000001"), Kind::NotWhole,
                "“view.zoom”（图像缩放）：应为整数，却是 10.0000000000000000001" },
            { "zoom a hair below 10", spoilt("\"zoom\": 10", "\"zoom\": 9.99999999999999999999"), Kind::NotWhole,
                "应为整数" },
            { "zoom 1001e-2", spoilt("\"zoom\": 10", "\"zoom\": 1001e-2"), Kind::NotWhole, "应为整数，却是 1001e-2" },
            { "zoom 1e-400", spoilt("\"zoom\": 10", "\"zoom\": 1e-400"), Kind::NotWhole, "应为整数，却是 1e-400" },
            { "left end -1", spoilt("\"rangeLeft\": 10", "\"rangeLeft\": -1"), Kind::OutOfRange,
                "“view.rangeLeft”（X 取值范围的左端）：值 -1 不在 0 到 200 之间" },
            { "right end 201", spoilt("\"rangeRight\": 10", "\"rangeRight\": 201"), Kind::OutOfRange, "0 到 200" },
            { "width 6", spoilt("\"width\": 1", "\"width\": 6"), Kind::OutOfRange,
                "“view.width”（线条粗细）：值 6 不在 1 到 5" },
            { "red 0", spoilt("[17, 33, 241]", "[0, 33, 241]"), Kind::OutOfRange,
                "“view.colour[0]”（图像颜色）：值 0 不在 1 到 255" },
            { "blue 256", spoilt("[17, 33, 241]", "[17, 33, 256]"), Kind::OutOfRange, "view.colour[2]" },
            { "family 7", spoilt("\"family\": 0", "\"family\": 7"), Kind::OutOfRange,
                "（函数类型）：值 7 不在 -1 到 6 之间" },
            { "family -2", spoilt("\"family\": 0", "\"family\": -2"), Kind::OutOfRange, "-1 到 6" },
            { "family 0.5", spoilt("\"family\": 0", "\"family\": 0.5"), Kind::NotWhole, "functions.family" },
            { "zoom as text", spoilt("\"zoom\": 10", "\"zoom\": \"10\""), Kind::WrongType,
                "应为数，却是文字（带引号）" },
            { "trace as text", spoilt("\"trace\": true", "\"trace\": \"yes\""), Kind::WrongType,
                "“functions.trace”（轨迹）：应为真假值 true 或 false" },
            { "trace null", spoilt("\"trace\": true", "\"trace\": null"), Kind::WrongType, "却是空值 null" },
            { "coefficients object", spoilt("\"coefficients\": [\"1\", \"2\", \"3\", \"\"]", "\"coefficients\": {}"),
                Kind::WrongType, "应为数组 […]，却是对象 {…}" },
            { "coefficient as number", spoilt("[\"1\", \"2\",", "[\"1\", 2,"), Kind::WrongType,
                "“functions.coefficients[1]”（系数）：应为文字" },
            { "three coefficients", spoilt("\"3\", \"\"]", "\"3\"]"), Kind::WrongLength, "应有 4 项，却只有 3 项" },
            { "five coefficients", spoilt("\"3\", \"\"]", "\"3\", \"\", \"\"]"), Kind::WrongLength, "却多于 4 项" },
            { "two colours", spoilt("[17, 33, 241]", "[17, 33]"), Kind::WrongLength, "view.colour" },
            { "view not an object", spoilt("\"view\": {", "\"view\": 5, \"oldView\": {"), Kind::WrongType,
                "“view”（控制面板）：应为对象" },
            { "no functions", spoilt("\"functions\"", "\"functionz\""), Kind::Missing,
                "“functions”（函数面板）：缺少这一项", 1, 1 },
            { "no zoom", spoilt("\"zoom\": 10, ", ""), Kind::Missing, "“view.zoom”（图像缩放）：缺少这一项", 7, 11 },
            { "no animate", spoilt(", \"animate\": true", ""), Kind::Missing, "expression.animate" },
            // The place counts characters, not bytes: the Chinese text before it takes two columns, not six.
            { "x twice", spoilt("{\"x\": \"2\"}", "{\"x\": \"二二\", \"x\": \"2\"}"), Kind::Duplicate,
                "“calculator.x”（计算器的 x）：这一项出现了不止一次", 6, 34 },
            { "comment twice", spoilt("\"version\": 1,", "\"comment\": \"a\", \"version\": 1, \"comment\": \"b\","),
                Kind::Duplicate, "第 3 行第 44 列，“comment”：这一项出现了不止一次", 3, 44 },
            { "a key of its own twice in the view",
                spoilt("\"grid\": true", "\"note\": 1, \"grid\": true, \"note\": 1"), Kind::Duplicate,
                "“view.note”（控制面板）：这一项出现了不止一次" },
            { "a long key of its own twice",
                spoilt("\"version\": 1,",
                    "\"version\": 1, \"" + repeated("长", 1000) + "\": 1, \"" + repeated("长", 1000) + "\": 2,"),
                Kind::Duplicate, "“" + repeated("长", 40) + "…”：这一项出现了不止一次" },
            { "format twice", spoilt("\"version\": 1,", "\"version\": 1, \"format\": \"quelvar-lesson\","),
                Kind::Duplicate, "“format”（格式名）：这一项出现了不止一次" },
            { "step of 301", spoilt("\"step\": \"1\"", "\"step\": \"" + long301 + "\""), Kind::TextTooLong,
                "“functions.step”（变化步长）：文字有 301 个字符，最多可有 300 个" },
            { "x of 301 Chinese", spoilt("\"x\": \"2\"", "\"x\": \"" + chinese301 + "\""), Kind::TextTooLong,
                "301 个字符" },
            { "expression of 2001", spoilt("\"text\": \"x\"", "\"text\": \"" + std::string(2001, 'x') + "\""),
                Kind::TextTooLong, "“expression.text”（任意函数的解析式）：文字有 2001 个字符，最多可有 2000 个" },
        };
        // Runs the window cases, each against its own spoilt copy.
        for (const Case &c : cases)
            expectRefused(c);
    }

    // Each drawing kind has its own rules for required fields and point counts. Polylines need at
    // least 2 points, segments need pairs, dots need at least 1 and a text needs exactly 1.
    // Coordinates must fit in single precision.
    TEST(LessonFaults, DrawingsAreCheckedByTheirKind)
    {
        // The opening of drawings[1] as the valid file writes it, used as a `from` and as the head
        // from which a drawing of another kind is built.
        const std::string polyline = R"("kind": "polyline", "colour": [0, 0, 255], "width": 2)";
        // "scale empty in single precision": 1 and 1.00000001 differ as doubles but round to the
        // same float, so the left and right ends coincide once stored. In the same way,
        // 3.40282357e38 lies past the largest single and is refused, while 3.4028235e38 is
        // accepted in the last test but one.
        const Case cases[] = {
            { "drawings not an array", spoilt("\"drawings\": [", "\"drawings\": 5, \"old\": ["), Kind::WrongType,
                "“canvas.drawings”（画布）：应为数组 […]，却是数" },
            { "a drawing not an object", spoilt("{\"kind\": \"clear\"", "7, {\"kind\": \"clear\""), Kind::WrongType,
                "“canvas.drawings[0]”（画布记录的第 1 项）：应为对象" },
            { "unknown kind", spoilt("\"kind\": \"polyline\"", "\"kind\": \"circle\""), Kind::UnknownKind,
                "“canvas.drawings[1].kind”（画布记录的第 2 项）：不认识的种类 “circle”，应为 "
                "clear、segments、polyline、dots 或 text",
                12, 14 },
            { "kind as number", spoilt("\"kind\": \"polyline\"", "\"kind\": 2"), Kind::WrongType, "应为文字" },
            { "no kind", spoilt("\"kind\": \"polyline\", ", ""), Kind::Missing, "canvas.drawings[1].kind", 12, 5 },
            { "clear without colour", spoilt("\"kind\": \"clear\", \"colour\": [255, 255, 255]", "\"kind\": \"clear\""),
                Kind::Missing, "canvas.drawings[0].colour" },
            { "polyline without width", spoilt(polyline, R"("kind": "polyline", "colour": [0, 0, 255])"), Kind::Missing,
                "canvas.drawings[1].width" },
            { "font without size", spoilt("\"size\": 10.5, ", ""), Kind::Missing,
                "“canvas.drawings[2].font.size”（画布记录的第 3 项）：缺少这一项", 14, 14 },
            { "text without font",
                spoilt(
                    ",\n     \"font\": {\"family\": \"宋体\", \"size\": 10.5, \"bold\": false, \"italic\": false}", ""),
                Kind::Missing, "canvas.drawings[2].font" },
            { "polyline of one point", spoilt("[[0, 0], [1, 1]]", "[[0, 0]]"), Kind::PointCount,
                "“canvas.drawings[1].points”（画布记录的第 2 项）：这种画布记录需要至少 2 个点，却有 1 个" },
            { "segments of three points",
                spoilt(polyline + R"(, "scale": [-12, 10, 12, -10], "points": [[0, 0], [1, 1]])",
                    R"("kind": "segments", "colour": [0, 0, 255], "width": 2, "scale": [-12, 10, 12, -10], "points": [[0, 0], [1, 1], [2, 2]])"),
                Kind::PointCount, "成对的点（每两个点一条线段），却有 3 个" },
            { "dots of none",
                spoilt(
                    R"("polyline", "colour": [0, 0, 255], "width": 2, "scale": [-12, 10, 12, -10], "points": [[0, 0], [1, 1]])",
                    R"("dots", "colour": [0, 0, 255], "width": 2, "scale": [-12, 10, 12, -10], "points": [])"),
                Kind::PointCount, "至少 1 个点，却有 0 个" },
            { "text of two points", spoilt("[[1, 2]]", "[[1, 2], [3, 4]]"), Kind::PointCount,
                "正好 1 个点（文字的左上角）" },
            { "point of one number", spoilt("[[0, 0], [1, 1]]", "[[0, 0], [1]]"), Kind::WrongLength,
                "“canvas.drawings[1].points[1]”（画布记录的第 2 项）：应有 2 项，却只有 1 项" },
            { "point of three numbers", spoilt("[[0, 0], [1, 1]]", "[[0, 0, 0], [1, 1]]"), Kind::WrongLength,
                "canvas.drawings[1].points[0]" },
            { "point as text", spoilt("[[0, 0], [1, 1]]", "[[0, \"0\"], [1, 1]]"), Kind::WrongType,
                "canvas.drawings[1].points[0][1]" },
            // After points that read as they are, a faulty one is named at its own place.
            { "a point of three numbers after a good one", spoilt("[[0, 0], [1, 1]]", "[[0, 0], [1, 1, 1]]"),
                Kind::WrongLength, "“canvas.drawings[1].points[1]”（画布记录的第 2 项）：应有 2 项，却多于 2 项", 12,
                109 },
            { "an object among good points", spoilt("[[0, 0], [1, 1]]", "[[0, 0], {}, [1, 1]]"), Kind::WrongType,
                "“canvas.drawings[1].points[1]”（画布记录的第 2 项）：应为数组 […]，却是对象 {…}", 12, 109 },
            { "beyond single precision after good points", spoilt("[[0, 0], [1, 1]]", "[[0, 0], [1, 1], [2, 1e39]]"),
                Kind::OutOfRange, "“canvas.drawings[1].points[2][1]”（画布记录的第 2 项）：数 1e39 超出了", 12, 121 },
            { "beyond single precision", spoilt("[[0, 0], [1, 1]]", "[[0, 0], [1e39, 1]]"), Kind::OutOfRange,
                "“canvas.drawings[1].points[1][0]”（画布记录的第 2 项）：数 1e39 超出了画布坐标（单精度数）的范围" },
            { "empty scale", spoilt("[-12, 10, 12, -10], \"points\": [[0, 0]", "[1, 10, 1, -10], \"points\": [[0, 0]"),
                Kind::EmptyScale, "canvas.drawings[1].scale" },
            { "scale empty in single precision",
                spoilt("[-12, 10, 12, -10], \"points\": [[0, 0]", "[1, 10, 1.00000001, -10], \"points\": [[0, 0]"),
                Kind::EmptyScale, "左右两端或上下两端相同" },
            { "colour 256", spoilt("[0, 0, 255]", "[0, 0, 256]"), Kind::OutOfRange,
                "canvas.drawings[1].colour[2]”（画布记录的第 2 项）：值 256 不在 0 到 255 之间" },
            { "width 0", spoilt("\"width\": 2", "\"width\": 0"), Kind::OutOfRange, "canvas.drawings[1].width" },
            { "font size 0", spoilt("\"size\": 10.5", "\"size\": 0"), Kind::OutOfRange,
                "“canvas.drawings[2].font.size”（画布记录的第 3 项）：值 0 不在 1 到 100 之间" },
            { "font size 100.5", spoilt("\"size\": 10.5", "\"size\": 100.5"), Kind::OutOfRange,
                "值 100.5 不在 1 到 100 之间" },
            { "font size 1e-400", spoilt("\"size\": 10.5", "\"size\": 1e-400"), Kind::OutOfRange,
                "值 1e-400 不在 1 到 100 之间" },
            { "past the largest single", spoilt("[[0, 0], [1, 1]]", "[[0, 0], [3.40282357e38, 1]]"), Kind::OutOfRange,
                "数 3.40282357e38 超出了画布坐标（单精度数）的范围" },
            { "past the largest single, negative", spoilt("[[0, 0], [1, 1]]", "[[0, 0], [1, -1e39]]"), Kind::OutOfRange,
                "canvas.drawings[1].points[1][1]" },
            { "label of 4001", spoilt("\"text\": \"A\"", "\"text\": \"" + std::string(4001, 'A') + "\""),
                Kind::TextTooLong, "canvas.drawings[2].text" },
            { "font family of 301", spoilt("\"family\": \"宋体\"", "\"family\": \"" + repeated("体", 301) + "\""),
                Kind::TextTooLong, "canvas.drawings[2].font.family" },
        };
        // Every drawing case goes through expectRefused, so a place given in the table is also
        // checked at the head of the message.
        for (const Case &c : cases)
            expectRefused(c);
    }

    // Cut short inside a character, a file is incomplete rather than in another encoding.
    TEST(LessonFaults, AFileCutInsideACharacterIsNamedAsCutShort)
    {
        const std::string chinese = "\xE4\xB8\xAD"; // 中
        const std::string emoji = "\xF0\x9F\x98\x80"; // 😀
        // The file up to the expression's text, line 9: `  "expression": {"text": "` ends in column 26.
        const std::string head = validFile().substr(0, validFile().find("\"text\": \"") + 9);
        // head ends at column 26, so a cut character begins at column 27, or at 28 after a whole
        // "中". A prefix that could still grow into a valid character is CutShort. A prefix that no
        // valid character begins with, such as an overlong or surrogate start, is NotUtf8 even at
        // the very end of the file.
        const Case cases[] = {
            { "Chinese, one byte of three", head + chinese.substr(0, 1), Kind::CutShort, "文件在一个字符的中间结束", 9,
                27 },
            { "Chinese, two bytes of three", head + chinese.substr(0, 2), Kind::CutShort, "后面的内容缺失了", 9, 27 },
            { "emoji, three bytes of four", head + "中" + emoji.substr(0, 3), Kind::CutShort, "没有保存或复制完整", 9,
                28 },
            { "U+0800, after E0", head + "\xE0\xA0", Kind::CutShort, "中间结束" },
            { "U+D7FF, after ED", head + "\xED\x9F", Kind::CutShort, "中间结束" },
            { "U+100000, after F4", head + "\xF4\x8F\xBF", Kind::CutShort, "中间结束" },
            { "U+10000, after F0", head + "\xF0", Kind::CutShort, "中间结束" },
            { "the whole file one cut character", "\xE4\xB8", Kind::CutShort, "中间结束", 1, 1 },
            // Not the beginning of any character: these are not UTF-8, cut or not.
            { "an encoded surrogate begun", head + "\xED\xA0", Kind::NotUtf8, "不是 UTF-8 编码" },
            { "past U+10FFFF begun", head + "\xF4\x90", Kind::NotUtf8, "不是 UTF-8 编码" },
            { "an overlong form begun", head + "\xE0\x80", Kind::NotUtf8, "不是 UTF-8 编码" },
            { "a lead byte that never leads", head + "\xF8", Kind::NotUtf8, "不是 UTF-8 编码" },
        };
        // Runs each truncated file through the same checks as the other tables.
        for (const Case &c : cases)
            expectRefused(c);
    }

    // A number too close to 0 for a double or a single is read as the nearest one, as for any other number;
    // only a number too large is refused.
    TEST(LessonFaults, NumbersTooCloseToZeroReadAsTheirNearestValue)
    {
        const float tiny = std::numeric_limits<float>::denorm_min(); // 2^-149, about 1.4e-45
        // Each entry is written as the x of the polyline's second point. The value expected is the
        // float it must read as.
        const struct
        {
            const char *written;
            // The expected float, including the sign of a zero.
            float x;
        } points[] = {
            { "1e-50", 0.0f },
            { "-1e-50", -0.0f },
            { "1e-400", 0.0f },
            { "0.00000000000000000000000000000000000000000000000000001", 0.0f },
            // 2^-150, half the smallest single, lies at about 7.006e-46: below it 0, above it 2^-149.
            { "7e-46", 0.0f },
            { "7.1e-46", tiny },
            { "1.4e-45", tiny },
            { "3e-324", 0.0f },
            { "3.4028235e38", std::numeric_limits<float>::max() },
            { "-3.40282356e38", -std::numeric_limits<float>::max() },
        };
        // Each number gets its own copy of the file, with only that x changed.
        for (const auto &p : points) {
            SCOPED_TRACE(p.written);
            // Replaces the second point [1, 1] of drawings[1], so the number under test lands at
            // drawings[1].points[1].x.
            const std::string file = spoilt("[[0, 0], [1, 1]]", std::string("[[0, 0], [") + p.written + ", 1]]");
            const Lesson lesson = lessonOf(readLesson(file));
            // The file must still read in full: three drawings, the polyline keeping both points.
            ASSERT_EQ(lesson.drawings.size(), 3u);
            ASSERT_EQ(lesson.drawings[1].points.size(), 2u);
            const float x = lesson.drawings[1].points[1].x;
            // EXPECT_EQ treats -0.0f and 0.0f as equal, so this alone cannot tell "-1e-50" from
            // "1e-50".
            EXPECT_EQ(x, p.x);
            // The sign bit separates them: "-1e-50" must read as -0.0f, not +0.0f.
            EXPECT_EQ(std::signbit(x), std::signbit(p.x));
        }
        // Passed over where the lesson has no use for it, as any number.
        EXPECT_EQ(lessonOf(readLesson(spoilt("\"version\": 1,", "\"version\": 1, \"x\": 1e-400,"))).zoom, 10);
    }

    // zoom accepts any spelling whose exact value is 10, however many digits or whatever exponent
    // it takes. A value even slightly off, such as 10.0000000000000000001, is refused as not whole
    // in the window table.
    TEST(LessonFaults, WholeNumbersMayBeWrittenInAnyFormOfTheirValue)
    {
        for (const char *ten : { "10", "10.0", "1e1", "1E+1", "100e-1", "0.1e2", "10.000000000000000000000000",
                 "1000000000000000000000000e-23", "0.000000000000000000000000000000000000001e40" }) {
            SCOPED_TRACE(ten);
            // Only the zoom is read back; the rest of the file stays valid, so any refusal comes
            // from the spelling.
            EXPECT_EQ(lessonOf(readLesson(spoilt("\"zoom\": 10", std::string("\"zoom\": ") + ten))).zoom, 10);
        }
        // Zero in every form, including "-0" and "-0.0e-5", reads as range end 0. The sign of a
        // whole zero is not kept.
        for (const char *zero : { "0", "-0", "0.0", "0e99", "-0.0e-5" }) {
            SCOPED_TRACE(zero);
            // rangeLeft is compared as a whole number, so -0 and 0 are the same value here.
            EXPECT_EQ(
                lessonOf(readLesson(spoilt("\"rangeLeft\": 10", std::string("\"rangeLeft\": ") + zero))).rangeLeft, 0);
        }
    }

} // namespace
} // namespace quelvar
