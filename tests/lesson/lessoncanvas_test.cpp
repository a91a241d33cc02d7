// The canvas record to a lesson's drawings and back: what is shown comes back to the pixel.
#include "frame/drawframe.h"
#include "lesson/lessoncanvas.h"
#include "surface/imagesurface.h"
#include "surface/surfacetesting.h"
#include "widgets/songfont.h"

#include <gtest/gtest.h>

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
