// The canvas record to a lesson's drawings and back: what is shown comes back to the pixel.
#include "frame/drawframe.h"
#include "lesson/lessoncanvas.h"
#include "surface/imagesurface.h"
#include "surface/surfacetesting.h"
#include "widgets/songfont.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <variant>

namespace quelvar {
namespace {

    using test::samePixels;
    using Kind = LessonDrawing::Kind;

    constexpr QSize canvasSize(869, 689);

    // Text at (x, y) in a Song face of the size, bold or italic.
    void printAt(Surface &canvas, double x, double y, const QString &text, double size, bool bold, bool italic)
    {
        QFont font = songFont(size);
        font.setBold(bold);
        font.setItalic(italic);
        canvas.setFont(font);
        canvas.setForeColor(RGB(64, 0, 0));
        canvas.setCurrentX(x);
        canvas.setCurrentY(y);
        canvas.print(text);
    }

    // A frame, a wide curve, dots, a line leaving the canvas and labels in two fonts, as the window draws them.
    void drawScene(Surface &canvas)
    {
        canvas.setFont(songFont(10.5)); // the canvas's font in the window
        drawFrame(canvas, { 20, true, true });
        canvas.setDrawWidth(4);
        for (double x = -24; x < 24; x += 0.25)
            canvas.line(x, x * x / 10 - 8, x + 0.25, (x + 0.25) * (x + 0.25) / 10 - 8, RGB(17, 33, 241));
        canvas.setDrawWidth(2);
        for (double x = -8; x <= 8; x += 0.5)
            canvas.pset(x, x / 3, RGB(200, 0, 0));
        canvas.setDrawWidth(1);
        canvas.line(-1000, -3, 1000, 7, RGB(0, 128, 0));
        printAt(canvas, -5, 5, QStringLiteral("顶点 (1, −2) Tamsel"), 18, true, false);
        canvas.setFont(songFont(10.5));
        canvas.print(QStringLiteral("y = x²"));
    }

    TEST(LessonCanvas, ShownPictureComesBackToThePixelAtAnyResolution)
    {
        ImageSurface original(canvasSize);
        original.setBackColor(RGB(255, 255, 200));
        drawScene(original);
        const std::vector<LessonDrawing> drawings = lessonDrawings(original.record());
        ASSERT_FALSE(drawings.empty());
        EXPECT_EQ(drawings.front().kind, Kind::Clear);
        EXPECT_EQ(drawings.front().colour, RGB(255, 255, 200));

        for (const double ratio : { 1.0, 1.5, 2.0 }) {
            SCOPED_TRACE(ratio);
            ImageSurface loaded(canvasSize, ratio);
            loaded.line(-100, -100, 100, 100, RGB(0, 0, 0)); // replaced, not drawn over
            loadDrawings(loaded, drawings);
            EXPECT_TRUE(samePixels(loaded.image(), original.renderImage(ratio)));
            EXPECT_EQ(loaded.backColor(), RGB(255, 255, 200));
            EXPECT_FALSE(loaded.canUndo());
            // Read back, the drawings are the same ones.
            EXPECT_EQ(lessonDrawings(loaded.record()), drawings);
        }
        ImageSurface loaded(canvasSize);
        loadDrawings(loaded, drawings);
        EXPECT_TRUE(samePixels(loaded.image(), original.image()));
    }

    TEST(LessonCanvas, KeepsOnlyWhatIsShownNotWhatUndoOrRedoCouldBringBack)
    {
        ImageSurface canvas(canvasSize);
        canvas.beginStep();
        canvas.line(-5, -5, 5, 5, RGB(255, 0, 0));
        canvas.endStep();
        canvas.beginStep();
        canvas.cls();
        canvas.pset(0, 0, RGB(0, 255, 0));
        canvas.endStep();
        canvas.beginStep();
        canvas.line(0, 0, 1, 1, RGB(0, 0, 255));
        canvas.endStep();

        // From the last clear on: the red line before it is gone from the lesson.
        std::vector<LessonDrawing> shown = lessonDrawings(canvas.record());
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].kind, Kind::Clear);
        EXPECT_EQ(shown[1].kind, Kind::Dots);
        EXPECT_EQ(shown[2].kind, Kind::Polyline);

        // After an undo the blue line waits for a redo, but is not shown.
        canvas.undo();
        shown = lessonDrawings(canvas.record());
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].kind, Kind::Dots);
        EXPECT_EQ(shown[1].points, (std::vector<LessonDrawing::Point> { { 0, 0 } }));

        // Undone past the clear, the red line is what is shown.
        canvas.undo();
        shown = lessonDrawings(canvas.record());
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].kind, Kind::Polyline);
        EXPECT_EQ(shown[1].colour, RGB(255, 0, 0));
        ImageSurface loaded(canvasSize);
        loadDrawings(loaded, shown);
        EXPECT_TRUE(samePixels(loaded.image(), canvas.image()));
    }

    // Part of a line continued in a later step: an undo leaves the entry cut to what the earlier step drew.
    TEST(LessonCanvas, EntryContinuedAfterAnUndoPointIsCutToTheShownPoints)
    {
        ImageSurface canvas(canvasSize);
        canvas.beginStep();
        canvas.line(-5, 0, 0, 0, RGB(255, 0, 0));
        canvas.endStep();
        canvas.beginStep();
        canvas.lineTo(5, 5, RGB(255, 0, 0));
        canvas.endStep();
        ASSERT_EQ(lessonDrawings(canvas.record()).back().points.size(), 3u);
        canvas.undo();
        const std::vector<LessonDrawing> shown = lessonDrawings(canvas.record());
        EXPECT_EQ(shown.back().points, (std::vector<LessonDrawing::Point> { { -5, 0 }, { 0, 0 } }));
    }

    // Lessons written by script: segments in pairs, no leading clear, clears in between.
    TEST(LessonCanvas, ScriptDrawingsDrawAsTheCanvasWouldHave)
    {
        const LessonDrawing::Scale scale { -12, 10, 12, -10 };
        const auto drawing = [&](Kind kind, Rgb colour, int width, std::vector<LessonDrawing::Point> points) {
            LessonDrawing d;
            d.kind = kind;
            d.colour = colour;
            d.width = width;
            d.scale = scale;
            d.points = std::move(points);
            return d;
        };
        const LessonDrawing segments
            = drawing(Kind::Segments, RGB(0, 0, 0), 3, { { -12, 0 }, { 12, 0 }, { 0, -10 }, { 0, 10 } });
        const LessonDrawing laterClear = drawing(Kind::Clear, RGB(0, 0, 80), 1, {});
        LessonDrawing text = drawing(Kind::Text, RGB(64, 0, 0), 1, { { -3, 4 } });
        text.text = "标签";
        text.font = { "宋体", 24, false, true };

        ImageSurface expected(canvasSize);
        expected.scale(-12, 10, 12, -10);
        expected.setDrawWidth(3);
        expected.line(-12, 0, 12, 0, RGB(0, 0, 0));
        expected.line(0, -10, 0, 10, RGB(0, 0, 0));
        ImageSurface loaded(canvasSize);
        loadDrawings(loaded, { segments });
        EXPECT_TRUE(samePixels(loaded.image(), expected.image()));
        EXPECT_EQ(loaded.backColor(), RGB(255, 255, 255));

        expected.setBackColor(RGB(0, 0, 80));
        printAt(expected, -3, 4, QStringLiteral("标签"), 24, false, true);
        loadDrawings(loaded, { segments, laterClear, text });
        EXPECT_TRUE(samePixels(loaded.image(), expected.image()));
        EXPECT_EQ(loaded.backColor(), RGB(0, 0, 80));
    }

    LessonDrawing labelIn(const LessonDrawing::Font &font)
    {
        LessonDrawing label;
        label.kind = LessonDrawing::Kind::Text;
        label.colour = RGB(64, 0, 0);
        label.points = { { 0, 0 } };
        label.text = "顶点";
        label.font = font;
        return label;
    }

    // The fonts of the labels on the canvas, in the record's order.
    std::vector<QFont> labelFonts(const PictureRecord &record)
    {
        std::vector<QFont> fonts;
        for (std::size_t i = 0; i < record.end().entries; ++i)
            if (record.entry(i).kind == PictureRecord::Kind::Text)
                fonts.push_back(record.textOf(record.entry(i)).font);
        return fonts;
    }

    // Every font a label is drawn in costs the text engine more than the one before: a lesson keeps 16, and
    // labels in any further font are drawn in the canvas's own. A font is its family, size, bold and italic.
    TEST(LessonCanvas, LabelsBeyondSixteenFontsGetTheCanvasFont)
    {
        const auto family = [](int i) { return LessonDrawing::Font { "字体" + std::to_string(i), 12, false, false }; };
        const auto sized = [](int i) { return LessonDrawing::Font { "宋体", 10.0 + i, false, false }; };
        std::vector<LessonDrawing::Font> sixteen;
        for (int i = 0; i < 16; ++i)
            sixteen.push_back(family(i));
        const auto plus = [&](std::vector<LessonDrawing::Font> more) {
            std::vector<LessonDrawing::Font> all = sixteen;
            all.insert(all.end(), more.begin(), more.end());
            return all;
        };
        struct Case
        {
            const char *name;
            std::vector<LessonDrawing::Font> fonts; // of the labels in turn
            std::vector<bool> kept; // whether each label keeps its font
        };
        std::vector<LessonDrawing::Font> sizes;
        for (int i = 0; i < 18; ++i)
            sizes.push_back(sized(i));
        const std::vector<bool> sixteenKept(16, true);
        const auto keptThen = [&](std::vector<bool> more) {
            std::vector<bool> all = sixteenKept;
            all.insert(all.end(), more.begin(), more.end());
            return all;
        };
        const Case cases[] = {
            { "sixteen families", sixteen, sixteenKept },
            { "a seventeenth family", plus({ family(16) }), keptThen({ false }) },
            { "the first family again after sixteen", plus({ family(0), family(16), family(15) }),
                keptThen({ true, false, true }) },
            { "two fonts over and over", { family(0), family(1), family(0), family(1), family(0) },
                { true, true, true, true, true } },
            { "eighteen sizes of one family", sizes, keptThen({ false, false }) },
            { "bold and italic of a kept family", plus({ { "字体3", 12, true, false }, { "字体3", 12, false, true } }),
                keptThen({ false, false }) },
        };
        QFont canvasFont = songFont(18);
        canvasFont.setItalic(true);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_EQ(c.fonts.size(), c.kept.size());
            std::vector<LessonDrawing> drawings;
            for (const LessonDrawing::Font &font : c.fonts)
                drawings.push_back(labelIn(font));
            ImageSurface canvas(canvasSize);
            canvas.setFont(canvasFont);
            loadDrawings(canvas, drawings);
            const std::vector<QFont> fonts = labelFonts(canvas.record());
            ASSERT_EQ(fonts.size(), c.fonts.size());
            for (std::size_t i = 0; i < fonts.size(); ++i) {
                SCOPED_TRACE(i);
                const QFont expected = c.kept[i] ? lessonFont(c.fonts[i]) : canvasFont;
                EXPECT_TRUE(fonts[i] == expected)
                    << fonts[i].families().join(',').toStdString() << " " << fonts[i].pointSizeF();
            }
        }
    }

    // 10,000 labels each naming a family of its own (1.5 MB) once held the window for seconds, and 100,000
    // for minutes. Opened, they are drawn in 17 fonts: the first 16 and the canvas's own.
    TEST(LessonCanvas, TenThousandLabelsInFontsOfTheirOwnOpenInSeventeenFonts)
    {
        Lesson lesson;
        for (int i = 0; i < 10'000; ++i) {
            LessonDrawing label = labelIn({ "字体" + std::to_string(i), 10.5, false, false });
            label.scale = { -12, 10, 12, -10 };
            label.points = { { float(-12 + i % 24), float(10 - (i / 24) % 20) } };
            lesson.drawings.push_back(label);
        }
        const auto written = writeLesson(lesson);
        ASSERT_TRUE(std::holds_alternative<std::string>(written));
        ASSERT_GT(std::get<std::string>(written).size(), 1'500'000u);
        const auto read = readLesson(std::get<std::string>(written));
        ASSERT_TRUE(std::holds_alternative<Lesson>(read));

        ImageSurface canvas(canvasSize);
        canvas.setFont(songFont(10.5));
        loadDrawings(canvas, std::get<Lesson>(read).drawings);
        const std::vector<QFont> fonts = labelFonts(canvas.record());
        ASSERT_EQ(fonts.size(), 10'000u);
        std::vector<QFont> distinct;
        for (const QFont &font : fonts)
            if (std::find(distinct.begin(), distinct.end(), font) == distinct.end())
                distinct.push_back(font);
        EXPECT_EQ(distinct.size(), 17u);
        EXPECT_EQ(fonts[15].families().front(), QStringLiteral("字体15"));
        EXPECT_TRUE(fonts[16] == songFont(10.5)) << fonts[16].families().front().toStdString();
        EXPECT_TRUE(fonts.back() == songFont(10.5)) << fonts.back().families().front().toStdString();
    }

    TEST(LessonCanvas, CanvasFontKeepsItsFallbackFaces)
    {
        QFont font = songFont(10.5);
        font.setBold(true);
        const LessonDrawing::Font kept = lessonFontOf(font);
        EXPECT_EQ(kept, (LessonDrawing::Font { "宋体", 10.5, true, false }));
        const QFont back = lessonFont(kept);
        EXPECT_EQ(back.families(), songFont(10.5).families());
        EXPECT_EQ(back.pointSizeF(), 10.5);
        EXPECT_TRUE(back.bold());
        // Another family goes first, before the canvas's own faces.
        const QFont other = lessonFont({ "DejaVu Sans", 12, false, false });
        EXPECT_EQ(other.families().front(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(other.families().mid(1), songFont(12).families());
    }

} // namespace
} // namespace quelvar
