// The record of the persistent picture: what it keeps and how compactly, and the picture drawn again from
// it at any ratio and as a vector drawing.
#include "surface/imagesurface.h"
#include "surface/recordrender.h"
#include "widgets/songfont.h"
#include "surfacetesting.h"

#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace quelvar {
namespace picturerecord_tests {

    using Kind = PictureRecord::Kind;
    using test::colourAt;
    using test::pixelsNot;
    using test::pixelsOf;
    using test::samePixels;

    constexpr QSize canvasSize(869, 689);
    constexpr Rgb blue = RGB(17, 33, 241);
    constexpr Rgb red = RGB(255, 0, 0);
    constexpr QRgb white = 0xffffff;
    // The ratio of a canvas fitted to 1650 x 1308 pixels.
    constexpr double fitted = 1650.0 / 869;

    // Sets the same mapping as in the image surface tests, with the origin at pixel (434, 344),
    // and a fixed font so that text is laid out alike on every surface in a test.
    void zoomTen(Surface &canvas)
    {
        canvas.scale(-12, 10, 12, -10);
        canvas.setFont(songFont(10.5));
    }

    // Lists the kind of each entry up to the record's current end, in order.
    std::vector<Kind> kindsOf(const PictureRecord &record)
    {
        std::vector<Kind> kinds;
        for (std::size_t i = 0; i < record.end().entries; ++i)
            kinds.push_back(record.entry(i).kind);
        return kinds;
    }

    // Counts one entry's points, read up to the current end.
    std::size_t pointCount(const PictureRecord &record, std::size_t entry)
    {
        return record.pointsOf(entry, record.end()).size();
    }

    // Consecutive joined segments with one pen form a single Lines entry, and consecutive dots
    // with one pen form a single Dots entry. A break in the path, or a new colour, width or scale,
    // starts another entry. The record begins with a Clear entry, and the text ends it.
    TEST(PictureRecord, RunsOfOnePenAreOneEntry)
    {
        ImageSurface canvas(canvasSize);
        zoomTen(canvas);
        canvas.setDrawWidth(5);
        canvas.setCurrentX(-10);
        canvas.setCurrentY(0);
        for (int i = 1; i <= 1000; ++i)
            canvas.lineTo(-10 + i * 0.02, std::sin(i * 0.02), red);
        canvas.line(0, 5, 1, 5, red); // not joined to the run
        canvas.lineTo(2, 5, blue); // another colour
        canvas.setDrawWidth(2);
        for (int i = 0; i < 500; ++i)
            canvas.pset(-8 + i * 0.03, -3, blue);
        canvas.setDrawWidth(3);
        canvas.pset(0, -4, blue); // another width
        canvas.scale(-24, 20, 24, -20);
        canvas.pset(0, -4, blue); // another scale
        canvas.setCurrentX(1);
        canvas.setCurrentY(1);
        canvas.print(QStringLiteral("标签 y=x"));

        const PictureRecord &record = canvas.record();
        EXPECT_EQ(kindsOf(record),
            (std::vector {
                Kind::Clear, Kind::Lines, Kind::Lines, Kind::Lines, Kind::Dots, Kind::Dots, Kind::Dots, Kind::Text }));
        // The run holds its starting position plus 1000 lineTo ends, 1001 points. line(0, 5, 1, 5)
        // does not continue from the run's end, so it opens entry 2 with two points, and the blue
        // lineTo from (1, 5) to (2, 5) opens entry 3.
        EXPECT_EQ(pointCount(record, 1), 1001u);
        EXPECT_EQ(pointCount(record, 2), 2u);
        EXPECT_EQ(pointCount(record, 3), 2u);
        EXPECT_EQ(pointCount(record, 4), 500u);
        EXPECT_EQ(record.entry(4).width, 2);
        EXPECT_EQ(record.entry(4).colour, blue);
        // Each entry keeps its scale in float; the doubled scale has its right edge at 24.
        EXPECT_EQ(record.entry(6).scale.right, 24.0f);
        EXPECT_EQ(record.textOf(record.entry(7)).text, QStringLiteral("标签 y=x"));
        EXPECT_EQ(record.textOf(record.entry(7)).font, songFont(10.5));
        // Points are kept in canvas units as drawn.
        const auto run = record.pointsOf(1, record.end());
        // The run's first point is the current position it began from, (-10, 0).
        EXPECT_EQ(run[0], (PictureRecord::Point { -10, 0 }));
        EXPECT_EQ(run[1000].x, static_cast<float>(-10 + 1000 * 0.02));
    }

    // Nothing that can never reach the picture is recorded. This covers segments, dots and text
    // wholly outside it: x = 20 maps to column 1157, far past 868 even with a width 5 pen. It also
    // covers everything drawn with autoRedraw off. The record's end stays where it was and the
    // picture stays white.
    TEST(PictureRecord, KeepsNothingThatCanNeverShow)
    {
        ImageSurface canvas(canvasSize);
        zoomTen(canvas);
        canvas.setDrawWidth(5);
        const PictureRecord::Position start = canvas.record().end();
        canvas.line(1e30, 1e30, 2e30, 1e30, red); // wholly outside
        canvas.line(20, -5, 20, 5, red); // beyond the pen's reach of the edge
        canvas.pset(0, 40, red);
        canvas.setCurrentX(-500);
        canvas.print(QStringLiteral("far"));
        // The transient layer is only on the screen.
        canvas.setAutoRedraw(false);
        canvas.line(-5, 0, 5, 0, red);
        canvas.pset(1, 1, red);
        canvas.print(QStringLiteral("x"));
        canvas.setAutoRedraw(true);
        EXPECT_EQ(canvas.record().end(), start);
        EXPECT_TRUE(pixelsNot(canvas.image(), white).empty());
    }

    // cls and a new back colour each cut the record down to a single entry with no points, in the
    // back colour.
    TEST(PictureRecord, ClearingForgetsWhatWasDrawnBefore)
    {
        const std::pair<const char *, std::function<void(ImageSurface &)>> clears[] = {
            { "cls", [](ImageSurface &canvas) { canvas.cls(); } },
            { "back colour", [](ImageSurface &canvas) { canvas.setBackColor(RGB(0, 40, 0)); } },
        };
        for (const auto &[name, clear] : clears) {
            SCOPED_TRACE(name);
            ImageSurface canvas(canvasSize);
            zoomTen(canvas);
            for (int i = 0; i < 100; ++i)
                canvas.line(-5, i * 0.05, 5, -i * 0.05, blue);
            clear(canvas);
            ASSERT_EQ(canvas.record().end().entries, 1u);
            EXPECT_EQ(canvas.record().end().points, 0u);
            EXPECT_EQ(canvas.record().entry(0).colour, canvas.backColor());
        }
    }

    // Drawings that exercise every kind of entry and the pixel rules of each.
    const std::pair<const char *, std::function<void(Surface &)>> scenes[] = {
        { "lines of each width in every direction",
            [](Surface &canvas) {
                // Six widths each get twelve segments in different directions from their own
                // point, x = -9 + 3 * width; the extra 0.1 * width turns the directions of each
                // width apart from the others.
                for (int width = 1; width <= 6; ++width) {
                    canvas.setDrawWidth(width);
                    for (int turn = 0; turn < 12; ++turn) {
                        const double angle = turn * M_PI / 6 + width * 0.1;
                        canvas.line(-9 + 3 * width, 0, -9 + 3 * width + 1.3 * std::cos(angle), 4 * std::sin(angle), red);
                    }
                }
            } },
        { "dots of each width",
            [](Surface &canvas) {
                // Forty dots per width are placed 0.57 units apart, about 21 pixels, and each sits
                // 0.013 units, about 0.45 rows, higher than the last, so the dots fall at varied
                // fractions of a pixel.
                for (int width = 1; width <= 5; ++width) {
                    canvas.setDrawWidth(width);
                    for (int i = 0; i < 40; ++i)
                        canvas.pset(-11 + i * 0.57, -9 + width * 3.1 + 0.013 * i, blue);
                }
            } },
        { "far ends and the edges",
            [](Surface &canvas) {
                // This scene draws far ends, the picture's corner-to-corner diagonal, a line with
                // ends 3e38 away, and a line along the rightmost column, 868.
                canvas.setDrawWidth(5);
                canvas.line(-1e30, -1e31, 1e30, 1e31, red);
                canvas.line(-12, 10, 12, -10, blue);
                canvas.setDrawWidth(1);
                canvas.line(-3e38, 2, 3e38, 2, blue);
                canvas.line(12, -10, 12, 10, red);
            } },
        { "text over lines",
            [](Surface &canvas) {
                // Text is laid across a thick line and a number is printed after it; the word
                // started at x = 11.5 lies half a unit from the right edge and runs off the
                // picture.
                canvas.setDrawWidth(3);
                canvas.line(-12, 0, 12, 0.5, red);
                canvas.setCurrentX(-2);
                canvas.setCurrentY(0.4);
                canvas.print(QStringLiteral("函数 y = x^2"), true);
                canvas.printNumber(-2.5);
                canvas.setCurrentX(11.5);
                canvas.print(QStringLiteral("edge"));
            } },
        { "a new background, then a curve",
            [](Surface &canvas) {
                // A line drawn before the new back colour is wiped; it is followed by a curve of
                // 2400 joined segments of one pen.
                canvas.line(-5, -5, 5, 5, red);
                canvas.setBackColor(RGB(250, 240, 200));
                canvas.setDrawWidth(2);
                canvas.setCurrentX(-12);
                canvas.setCurrentY(0);
                for (int i = 1; i <= 2400; ++i)
                    canvas.lineTo(-12 + i * 0.01, 8 * std::sin(i * 0.01), blue);
            } },
    };

    // For each scene, renderImage(1) must rebuild the picture exactly. renderImage at ratios 2,
    // fitted and 0.75 must match, pixel for pixel, a surface that drew the same scene at that
    // ratio from the start. After the first surface changes its own ratio, its picture must equal
    // what renderImage gives at that ratio.
    TEST(PictureReplay, GivesTheLivePixelsAtEveryRatio)
    {
        for (const auto &[name, draw] : scenes) {
            SCOPED_TRACE(name);
            ImageSurface once(canvasSize);
            zoomTen(once);
            draw(once);
            EXPECT_EQ(once.renderImage(1), once.image());
            for (const double ratio : { 2.0, fitted, 0.75 }) {
                SCOPED_TRACE(ratio);
                // As the surface draws at that ratio from the start (a scaled screen, a fitted canvas).
                ImageSurface live(canvasSize, ratio);
                zoomTen(live);
                draw(live);
                const QImage replayed = once.renderImage(ratio);
                EXPECT_EQ(replayed.size(), live.image().size());
                EXPECT_EQ(replayed.devicePixelRatio(), ratio);
                EXPECT_TRUE(samePixels(replayed, live.image()));
            }
            // A surface that changes its ratio shows the same as one made at it.
            once.setDevicePixelRatio(fitted);
            EXPECT_TRUE(samePixels(once.image(), once.renderImage(fitted)));
            once.setDevicePixelRatio(1);
            EXPECT_TRUE(samePixels(once.image(), once.renderImage(1)));
        }
    }

    // Rows of the colour in a column, as a line's thickness.
    int rowsOf(const QImage &image, int column, QRgb colour)
    {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += colourAt(image, column, y) == colour ? 1 : 0;
        return rows;
    }

    // At the fitted ratio of about 1.899 the picture is 869 * 1.899 = 1650 by 689 * 1.899 = 1308.2
    // pixels, which comes out as 1308. Widths scale too: width 5 gives 9.49, so 9 or 10 rows;
    // width 1 gives 2 rows; width 3 gives 5.70, so 5 or 6 columns.
    TEST(PictureReplay, AFittedPictureIsDrawnAtItsSize)
    {
        ImageSurface canvas(canvasSize);
        zoomTen(canvas);
        canvas.setDrawWidth(5);
        canvas.line(-12, 5, 12, 5, red);
        canvas.setDrawWidth(1);
        canvas.line(-12, -5, 12, -5, blue);
        canvas.setDrawWidth(3);
        canvas.line(6, -10, 6, 10, RGB(0, 0, 0));

        canvas.setDevicePixelRatio(fitted);
        const QImage image = canvas.image();
        EXPECT_EQ(image.size(), QSize(1650, 1308));
        // Widths scale with the picture instead of staying thin or turning into blocks.
        const int wide = rowsOf(image, 400, qRgb(255, 0, 0) & 0xffffff);
        EXPECT_GE(wide, 9);
        EXPECT_LE(wide, 10);
        EXPECT_EQ(rowsOf(image, 400, test::asPixel(blue)), 2);
        int column = 0;
        for (int x = 0; x < image.width(); ++x)
            column += colourAt(image, x, 200) == 0 ? 1 : 0;
        EXPECT_GE(column, 5);
        EXPECT_LE(column, 6);
        // The mapping stays in logical pixels: the vertical line at x = 6 stands at 3/4 of the width.
        EXPECT_EQ(colourAt(image, qRound(651.5 * fitted), 200), 0u);
        EXPECT_EQ(canvas.toPixel(6, 0), QPointF(651, 344));
    }

    // Whether a pixel within `reach` of (x, y) is not the background.
    bool inkNear(const QImage &image, int x, int y, int reach, QRgb background)
    {
        // The (2 * reach + 1) square around the pixel is searched, 3 x 3 for reach 1, stopping at
        // the first pixel that differs from the background; positions past the image's edge are
        // skipped.
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const QPoint p(x + dx, y + dy);
                if (image.rect().contains(p) && colourAt(image, p.x(), p.y()) != background)
                    return true;
            }
        return false;
    }

    // paint draws the record as a vector drawing into the target rectangle. Every ink pixel of the
    // picture rendered at ratio 2 must have ink within one pixel in the drawing, and the other way
    // round, while the green frame around the target stays green.
    TEST(VectorDrawing, LinesDotsAndTextLieWhereThePictureHasThem)
    {
        for (const auto &[name, draw] : scenes) {
            SCOPED_TRACE(name);
            ImageSurface canvas(canvasSize);
            zoomTen(canvas);
            draw(canvas);
            // Compared at twice the size, where a vector line is as wide as the picture's.
            const QImage raster = pixelsOf(canvas.renderImage(2));
            // Drawn inside a frame that must stay untouched.
            QImage vector(QSize(2000, 1500), QImage::Format_RGB32);
            vector.fill(Qt::green);
            // The target sits at (100, 50) and is twice the canvas, 1738 x 1378, so its right edge
            // is at 1838 and its bottom at 1428.
            const QRectF target(QPointF(100, 50), QSizeF(canvasSize) * 2);
            {
                // The painter lives only inside this block, so painting has ended before the image
                // is copied.
                QPainter painter(&vector);
                canvas.paint(painter, target);
            }
            const QImage inside = vector.copy(target.toRect());
            ASSERT_EQ(inside.size(), raster.size());
            const QRgb background = test::asPixel(canvas.backColor());
            int missing = 0;
            int stray = 0;
            // Within half a logical pixel: the picture's pixels round where the drawing's edges run.
            const int reach = 1;
            for (int y = 0; y < raster.height(); ++y)
                for (int x = 0; x < raster.width(); ++x) {
                    const bool rasterInk = colourAt(raster, x, y) != background;
                    const bool vectorInk = colourAt(inside, x, y) != background;
                    missing += rasterInk && !vectorInk && !inkNear(inside, x, y, reach, background) ? 1 : 0;
                    stray += vectorInk && !rasterInk && !inkNear(raster, x, y, reach, background) ? 1 : 0;
                }
            EXPECT_EQ(missing, 0);
            EXPECT_EQ(stray, 0);
            // Each probe lies one pixel outside the target: left of it, above it, right of it and
            // below it.
            for (const QPoint outside : { QPoint(99, 300), QPoint(1000, 49), QPoint(1838, 800), QPoint(900, 1428) })
                EXPECT_EQ(vector.pixel(outside), QColor(Qt::green).rgb()) << outside.x() << "," << outside.y();
        }
    }

    // fittedRect must return the largest rectangle of the canvas's shape that fits inside the
    // area, centred in the spare direction. A 1738 x 2000 area takes a width of 1738 and a height
    // of 1738 * 689 / 869 = 1378, moved down by (2000 - 1378) / 2 = 311. A 3000-wide area takes
    // the full height and a centred width of 869.
    TEST(VectorDrawing, APageTakesTheLargestRectangleOfTheCanvasShape)
    {
        struct Case
        {
            QRectF area;
            QRectF expected;
        };
        const Case cases[] = {
            { { 0, 0, 869, 689 }, { 0, 0, 869, 689 } },
            { { 10, 20, 1738, 2000 }, { 10, 20 + (2000 - 1378) / 2.0, 1738, 1378 } }, // a portrait page
            { { 0, 0, 3000, 689 }, { (3000 - 869) / 2.0, 0, 869, 689 } },
        };
        for (const Case &c : cases) {
            const QRectF fitted = fittedRect(QSizeF(canvasSize), c.area);
            EXPECT_NEAR(fitted.x(), c.expected.x(), 1e-9);
            EXPECT_NEAR(fitted.y(), c.expected.y(), 1e-9);
            EXPECT_NEAR(fitted.width(), c.expected.width(), 1e-9);
            EXPECT_NEAR(fitted.height(), c.expected.height(), 1e-9);
        }
    }

} // namespace picturerecord_tests
} // namespace quelvar
