// Pixels of the image surface: where lines, dots and text land, how far ends are clipped, and the
// transient layer of autoRedraw() off.
#include "surface/imagesurface.h"
#include "surfacetesting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace quelvar {
namespace imagesurface_tests {

    // The infinite and NaN values feed the segments, clipping cases and dots that must be dropped
    // without painting anything.
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr Rgb blue = RGB(17, 33, 241);
    // White without an alpha byte, the form that colourAt results and pixelsNot backgrounds are
    // compared in; colours made with qRgb are masked with 0xffffff for the same comparisons.
    constexpr QRgb white = 0xffffff;
    using test::asPixel;
    using test::boundsOf;
    using test::colourAt;
    using test::pixelsNot;

    // A fresh 869 x 689 surface whose scale puts x = -12 on column 0 and x = 12 on column 868, and
    // y = 10 on row 0 and y = -10 on row 688. That is 868 / 24 = 36 1/6 pixels per unit across and
    // 688 / 20 = 34.4 per unit down, so the origin lands on pixel (434, 344).
    struct ZoomTen
    {
        ImageSurface canvas { QSize(869, 689) };
        ZoomTen() { canvas.scale(-12, 10, 12, -10); }
    };

    // A new surface is an all-white RGB32 image of exactly the size given, and it has no transient
    // layer until something is drawn with autoRedraw off.
    TEST(ImageSurface, StartsAsAWhitePictureOfTheLogicalSize)
    {
        const ImageSurface canvas(QSize(869, 689));
        EXPECT_EQ(canvas.image().size(), QSize(869, 689));
        EXPECT_EQ(canvas.image().format(), QImage::Format_RGB32);
        EXPECT_TRUE(pixelsNot(canvas.image(), white).empty());
        EXPECT_FALSE(canvas.hasTransient());
    }

    // Dots of widths 1 to 5 are set at the origin, pixel (434, 344), and each must fill exactly
    // the counted pixels inside its bounds, all in the pen's colour. Width 4 fills 12 of its 16
    // pixels, leaving out the four corners, and width 5 fills 21 of its 25.
    TEST(ImageSurface, DotsOfEachWidthAreRoundAndMatchAZeroLengthLine)
    {
        struct Case
        {
            int width;
            std::size_t pixels;
            QRect bounds;
        };
        // Odd widths are centred on the pixel, even ones one pixel right and below.
        const Case cases[] = {
            { 1, 1, QRect(434, 344, 1, 1) },
            { 2, 4, QRect(434, 344, 2, 2) },
            { 3, 9, QRect(433, 343, 3, 3) },
            { 4, 12, QRect(433, 343, 4, 4) },
            { 5, 21, QRect(432, 342, 5, 5) },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "width " << c.width);
            ZoomTen dot;
            dot.canvas.setDrawWidth(c.width);
            dot.canvas.pset(0, 0, blue);
            const std::vector<QPoint> pixels = pixelsNot(dot.canvas.image(), white);
            EXPECT_EQ(pixels.size(), c.pixels);
            EXPECT_EQ(boundsOf(pixels), c.bounds);
            for (const QPoint &p : pixels)
                EXPECT_EQ(colourAt(dot.canvas.image(), p.x(), p.y()), asPixel(blue));

            ZoomTen line;
            line.canvas.setDrawWidth(c.width);
            line.canvas.line(0, 0, 0, 0, blue);
            // A line whose two ends coincide, drawn at the same width, must give the identical
            // image, pixel for pixel.
            EXPECT_EQ(line.canvas.image(), dot.canvas.image());
        }
    }

    // Positions traced through the ZoomTen mapping: (6, 5) gives (18 * 36 1/6, 5 * 34.4) = (651,
    // 172), and the two corners land on (0, 0) and (868, 688). x = 0.02 gives 12.02 * 36 1/6 =
    // 434.72, which must land on column 435, so positions round to the nearest pixel and do not
    // truncate.
    TEST(ImageSurface, PsetOfWidthOneSetsExactlyOnePixel)
    {
        const struct
        {
            double x, y;
            QPoint pixel;
        } cases[]
            = { { 6, 5, { 651, 172 } }, { -12, 10, { 0, 0 } }, { 12, -10, { 868, 688 } }, { 0.02, 0, { 435, 344 } } };
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
            ZoomTen s;
            s.canvas.pset(c.x, c.y, blue);
            const std::vector<QPoint> pixels = pixelsNot(s.canvas.image(), white);
            ASSERT_EQ(pixels.size(), 1u);
            EXPECT_EQ(pixels[0], c.pixel);
            // pset also moves the current position to the point; currentX must then equal
            // Surface::toSingle of the x given.
            EXPECT_EQ(s.canvas.currentX(), Surface::toSingle(c.x));
        }
    }

    // For widths 1, 2 and 5, the band painted around each line must be exactly that many rows or
    // columns, with the extra pixel of an even width going below or to the right. Width 5 covers
    // rows 342 to 346, and width 2 covers rows 344 and 345.
    TEST(ImageSurface, HorizontalAndVerticalLinesCoverTheirWidth)
    {
        for (const int width : { 1, 2, 5 }) {
            SCOPED_TRACE(testing::Message() << "width " << width);
            ZoomTen s;
            s.canvas.setDrawWidth(width);
            s.canvas.line(-6, 0, 6, 0, blue); // pixels 217..651 on row 344
            s.canvas.line(0, -5, 0, 5, blue); // pixels 172..516 in column 434... drawn over by the first at 344
            const QImage image = s.canvas.image();
            // The band's top row lies (width - 1) / 2 rows above 344; integer division leaves even
            // widths one row short above the centre.
            const int first = 344 - (width - 1) / 2;
            const int last = first + width - 1;
            // One row past each edge is tested as well, so a band one row too thick or too thin
            // fails.
            for (int y = first - 1; y <= last + 1; ++y) {
                const bool inside = y >= first && y <= last;
                EXPECT_EQ(colourAt(image, 300, y) == asPixel(blue), inside) << "row " << y;
                EXPECT_EQ(colourAt(image, 217, y) == asPixel(blue), inside) << "row " << y;
                EXPECT_EQ(colourAt(image, 651, y) == asPixel(blue), inside) << "row " << y;
            }
            const int firstColumn = 434 - (width - 1) / 2;
            for (int x = firstColumn - 1; x <= firstColumn + width; ++x) {
                const bool inside = x >= firstColumn && x < firstColumn + width;
                EXPECT_EQ(colourAt(image, x, 250) == asPixel(blue), inside) << "column " << x;
                EXPECT_EQ(colourAt(image, x, 172) == asPixel(blue), inside) << "column " << x;
            }
            // The ends reach no further than the round cap.
            EXPECT_EQ(colourAt(image, 217 - (width + 1) / 2 - 1, 344), white);
            EXPECT_EQ(colourAt(image, 651 + width / 2 + 1, 344), white);
            EXPECT_EQ(colourAt(image, 434, 172 - (width + 1) / 2 - 1), white);
        }
    }

    // A width-1 line from x = -6 to 6 is exactly row 344 from column 217 to column 651 inclusive,
    // 435 pixels in all, with neither end pixel dropped.
    TEST(ImageSurface, WidthOneLineKeepsBothEndPixels)
    {
        ZoomTen s;
        s.canvas.line(-6, 0, 6, 0, blue);
        const std::vector<QPoint> pixels = pixelsNot(s.canvas.image(), white);
        EXPECT_EQ(pixels.size(), 651u - 217u + 1u);
        EXPECT_EQ(boundsOf(pixels), QRect(QPoint(217, 344), QPoint(651, 344)));
    }

    // A line in canvas units x = (y - k) / m, seen between yLow and yHigh.
    struct FarCase
    {
        const char *name;
        double x1, y1, x2, y2;
        // m and k describe the line in canvas units; yLow and yHigh bound the part of it that lies
        // inside the canvas, where each row is checked.
        double m, k, yLow, yHigh;
    };

    // Lines whose ends lie as far as 3e38 units away must still paint the part inside the canvas
    // in the right place on every row. Rows further above or below the visible part than the pen
    // reaches must stay empty.
    TEST(ImageSurface, FarEndPointsDrawTheVisiblePartWhereTheLineRuns)
    {
        const FarCase cases[] = {
            { "steep through the origin, 1e30", -1e30, -1e31, 1e30, 1e31, 10, 0, -10, 10 },
            { "steep through the origin, 3e38", -3e37, -3e38, 3e37, 3e38, 10, 0, -10, 10 },
            { "steep, downward", 1e30, -1e31, -1e30, 1e31, -10, 0, -10, 10 },
            { "from the origin to 1e30", 0, 0, 1, 1e30, 1e30, 0, 0, 10 },
            { "from the origin to 3e38", 0, 0, 1, 3e38, 3e38, 0, 0, 10 },
            { "from an inner point", 2, 3, 2 + 1e30, 3 + 2e30, 2, -1, 3, 10 },
            { "from an inner point downward", -1, 1, -1 - 1e30, 1 - 4e30, 4, 5, -10, 1 },
        };
        for (const int width : { 1, 5 }) {
            for (const FarCase &c : cases) {
                SCOPED_TRACE(testing::Message() << c.name << ", width " << width);
                ZoomTen s;
                s.canvas.setDrawWidth(width);
                s.canvas.line(c.x1, c.y1, c.x2, c.y2, blue);
                const QImage image = s.canvas.image();
                // The number of columns allowed on either side of the ideal x is half the pen plus
                // 1.5 for rounding, which is 2 at width 1 and 4 at width 5.
                const double reach = width / 2.0 + 1.5;
                int checkedRows = 0;
                for (int row = 0; row < 689; ++row) {
                    // This inverts the row mapping: row 0 is y = 10 and row 688 is y = -10, at 20
                    // / 688 units per row.
                    const double y = 10 - row * 20.0 / 688;
                    // The ideal column on this row. For the steep line through the origin (m = 10,
                    // k = 0), row 0 has y = 10, so x = 1 and the column is (1 + 12) * 868 / 24 =
                    // 470.2.
                    const double expectedX = ((y - c.k) / c.m + 12) * 868 / 24;
                    std::vector<int> columns;
                    for (int x = 0; x < 869; ++x)
                        if (colourAt(image, x, row) == asPixel(blue))
                            columns.push_back(x);
                    // Only rows strictly inside the visible range are checked; the 1e-9 margin
                    // keeps a row lying exactly on an end out of that check.
                    const bool visible = y >= c.yLow + 1e-9 && y <= c.yHigh - 1e-9;
                    // The pen's reach past an end, in canvas units: width 5 gives 6 * 20 / 688 =
                    // 0.17 units, about six rows. Rows beyond it must be empty, and rows between
                    // it and the visible range are not checked at all.
                    const double rowReach = (width + 1) * 20.0 / 688;
                    if (y < c.yLow - rowReach || y > c.yHigh + rowReach) {
                        EXPECT_TRUE(columns.empty()) << "row " << row;
                        continue;
                    }
                    if (!visible)
                        continue;
                    ++checkedRows;
                    ASSERT_FALSE(columns.empty()) << "row " << row;
                    EXPECT_GE(columns.front(), expectedX - reach) << "row " << row;
                    EXPECT_LE(columns.back(), expectedX + reach) << "row " << row;
                    // Each visible row must carry at least the pen's width in pixels, so a thick
                    // line must not thin where it is steep.
                    EXPECT_GE(static_cast<int>(columns.size()), width) << "row " << row;
                }
                // Each case must check more than 200 rows; even the half lines from the origin
                // span y = 0 to 10, about 344 rows.
                EXPECT_GT(checkedRows, 200);
            }
        }
    }

    // Horizontal lines whose ends lie 1e30 and 3e38 away must fill all 869 columns of row 344 and
    // nothing else.
    TEST(ImageSurface, FarHorizontalLineCrossesTheWholeCanvas)
    {
        for (const double far : { 1e30, 3e38 }) {
            SCOPED_TRACE(far);
            ZoomTen s;
            s.canvas.line(-far, 0, far, 0, blue);
            const std::vector<QPoint> pixels = pixelsNot(s.canvas.image(), white);
            EXPECT_EQ(boundsOf(pixels), QRect(0, 344, 869, 1));
            EXPECT_EQ(pixels.size(), 869u);
        }
    }

    // Segments with an infinite or NaN end, with a coordinate beyond the float range, or lying
    // wholly outside must paint nothing. A later ordinary line must still show at (300, 344), so
    // such input leaves the surface able to draw. The same holds for dots, including x = 12.5,
    // which maps to column 886, past column 868.
    TEST(ImageSurface, UndrawableSegmentsAndDotsLeaveThePictureAndThePainterAlone)
    {
        const struct
        {
            const char *name;
            double x1, y1, x2, y2;
        } cases[] = {
            { "infinite end", 0, 0, inf, 1 },
            { "infinite start", -inf, -inf, 1, 1 },
            { "NaN", nan, 0, 1, 1 },
            { "beyond single", 0, 0, 1, 4e38 },
            { "both far away", 1e30, 1e30, 2e30, 1e30 },
            { "far left, far below", -1e30, -2e30, -3e30, 5e29 },
        };
        const QPointF dots[] = { { inf, 0 }, { 0, nan }, { 0, 4e38 }, { 1e30, 0 }, { -3e38, -3e38 }, { 12.5, 0 } };
        for (const int width : { 1, 5 }) {
            SCOPED_TRACE(testing::Message() << "width " << width);
            for (const auto &c : cases) {
                SCOPED_TRACE(c.name);
                ZoomTen s;
                s.canvas.setDrawWidth(width);
                s.canvas.line(c.x1, c.y1, c.x2, c.y2, blue);
                EXPECT_TRUE(pixelsNot(s.canvas.image(), white).empty());
                // What follows is drawn as usual.
                s.canvas.line(-6, 0, 6, 0, blue);
                EXPECT_EQ(colourAt(s.canvas.image(), 300, 344), asPixel(blue));
            }
            ZoomTen s;
            s.canvas.setDrawWidth(width);
            for (const QPointF &dot : dots)
                s.canvas.pset(dot.x(), dot.y(), blue);
            EXPECT_TRUE(pixelsNot(s.canvas.image(), white).empty());
        }
    }

    // Two thousand repeated strokes of width 5 at x = -6 must cover column 217 at the top, middle
    // and bottom rows. Column 222, three past the band of 215 to 219, must stay white, so the
    // repeats do not widen the stroke.
    TEST(ImageSurface, ManyTangentLikeSegmentsDrawVerticalStrokes)
    {
        ZoomTen s;
        s.canvas.setDrawWidth(5);
        // Each segment jumps from far above to far below, as a tangent does at its poles.
        for (int i = 0; i < 2000; ++i)
            s.canvas.line(-6, 1e30, -6, -1e30, blue);
        const QImage image = s.canvas.image();
        for (const int row : { 0, 344, 688 }) {
            EXPECT_EQ(colourAt(image, 217, row), asPixel(blue)) << row;
            EXPECT_EQ(colourAt(image, 222, row), white) << row;
        }
    }

    // clipSegment works in pixel coordinates on the rectangle from (-3, -3) to (871, 691) and
    // returns nothing for a segment that misses it or has a non-finite end. In the case past a
    // corner, x + y = -7 along the segment, while the corner (-3, -3) has x + y = -6, so the
    // segment passes just outside.
    TEST(ImageSurfaceClip, CutsAtTheBoundaryExactly)
    {
        struct Case
        {
            const char *name;
            QPointF a, b;
            bool kept;
            QLineF expected;
        };
        // One canvas unit across in ZoomTen, 868 / 24.
        const double d = 36.0 + 1.0 / 6; // pixels per canvas unit across
        // In the case far above, x moves only d over 3.44e31 rows, so it is still 434 at the cut y
        // = -3. The segment far below and far above crosses y = 0 halfway along, at 434 + d. The
        // diagonal through a corner reaches the bottom edge, 691, before x = 871.
        const Case cases[] = {
            { "inside", { 10, 10 }, { 50, 60 }, true, { 10, 10, 50, 60 } },
            { "left of it", { -20, 10 }, { -5, 60 }, false, {} },
            { "past a corner", { -10, 3 }, { 3, -10 }, false, {} },
            { "far above", { 434, 344 }, { 434 + d, 344 - 3.44e31 }, true, { 434, 344, 434, -3 } },
            { "far below and far above", { 434, 3.44e31 }, { 434 + 2 * d, -3.44e31 }, true,
                { 434 + d, 691, 434 + d, -3 } },
            { "far left and right", { -1e40, 344 }, { 1e40, 344 }, true, { -3, 344, 871, 344 } },
            { "through a corner", { -100, -100 }, { 1000, 1000 }, true, { -3, -3, 691, 691 } },
            { "infinite", { 0, 0 }, { inf, 5 }, false, {} },
            { "NaN", { nan, 0 }, { 5, 5 }, false, {} },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const std::optional<QLineF> clipped = clipSegment(c.a, c.b, -3, -3, 871, 691);
            // A segment that is kept or dropped against expectation stops its case before the end
            // points are read.
            ASSERT_EQ(clipped.has_value(), c.kept);
            if (!c.kept)
                continue;
            // Ends are compared within 1e-9 pixels, in the order from a to b.
            EXPECT_NEAR(clipped->x1(), c.expected.x1(), 1e-9);
            EXPECT_NEAR(clipped->y1(), c.expected.y1(), 1e-9);
            EXPECT_NEAR(clipped->x2(), c.expected.x2(), 1e-9);
            EXPECT_NEAR(clipped->y2(), c.expected.y2(), 1e-9);
        }
    }

    // cls fills the whole picture with the back colour and puts the current position back at (0,
    // 0), while the draw width and the scale survive it.
    TEST(ImageSurface, ClsFillsTheBackColourAndResetsThePosition)
    {
        ZoomTen s;
        s.canvas.setBackColor(RGB(0, 128, 0));
        s.canvas.setDrawWidth(3);
        s.canvas.line(-6, -3, 6, 4, blue);
        s.canvas.cls();
        // The qRgb colour carries an alpha byte, which is masked off to match the form that
        // colours are compared in here.
        EXPECT_TRUE(pixelsNot(s.canvas.image(), qRgb(0, 128, 0) & 0xffffff).empty());
        EXPECT_EQ(s.canvas.currentX(), 0);
        EXPECT_EQ(s.canvas.currentY(), 0);
        EXPECT_EQ(s.canvas.drawWidth(), 3);
        EXPECT_EQ(s.canvas.scaleLeft(), -12);
    }

    // Changing the back colour repaints the whole picture in it, wiping the line drawn before, and
    // is not affected by the current position having moved.
    TEST(ImageSurface, SettingTheBackColourErasesToIt)
    {
        ZoomTen s;
        s.canvas.line(-6, -3, 6, 4, blue);
        s.canvas.setCurrentX(3);
        s.canvas.setBackColor(RGB(200, 10, 20));
        EXPECT_TRUE(pixelsNot(s.canvas.image(), qRgb(200, 10, 20) & 0xffffff).empty());
        EXPECT_EQ(s.canvas.backColor(), RGB(200, 10, 20));
    }

    // With autoRedraw off, pset and line go onto a transient layer and the picture stays white.
    // The dot lands at (434, 344), the line y = 5 lies on row 172, and the layer is transparent
    // wherever nothing was drawn.
    TEST(ImageSurface, WithoutAutoRedrawDrawingStaysOffThePicture)
    {
        ZoomTen s;
        s.canvas.setDrawWidth(2);
        s.canvas.setAutoRedraw(false);
        s.canvas.pset(0, 0, blue);
        s.canvas.line(-6, 5, 6, 5, blue);
        EXPECT_TRUE(pixelsNot(s.canvas.image(), white).empty());
        ASSERT_TRUE(s.canvas.hasTransient());
        const QImage layer = s.canvas.transientLayer();
        // layer.pixel is compared with qRgb including its alpha, so the pixels drawn on the layer
        // must be fully opaque.
        EXPECT_EQ(layer.pixel(434, 344), qRgb(17, 33, 241));
        EXPECT_EQ(layer.pixel(300, 172), qRgb(17, 33, 241));
        EXPECT_EQ(qAlpha(layer.pixel(100, 100)), 0);

        // With autoRedraw on again the transient points stay on screen until the picture is drawn on.
        s.canvas.setAutoRedraw(true);
        // Turning autoRedraw back on keeps the layer; the next drawing on the picture drops it.
        // Only the red line at y = -5, row 516, reaches the picture, and the earlier dot never
        // does.
        EXPECT_TRUE(s.canvas.hasTransient());
        s.canvas.line(-6, -5, 6, -5, RGB(255, 0, 0));
        EXPECT_FALSE(s.canvas.hasTransient());
        EXPECT_EQ(qAlpha(s.canvas.transientLayer().pixel(434, 344)), 0);
        const QImage picture = s.canvas.image();
        EXPECT_EQ(colourAt(picture, 434, 344), white);
        EXPECT_EQ(colourAt(picture, 300, 516), qRgb(255, 0, 0) & 0xffffff);
    }

    // cls, a new back colour and dropTransient each empty the transient layer, which converted to
    // RGB32 must read 0 everywhere. The picture must be all in its background colour, which is
    // black (0) in the back colour case.
    TEST(ImageSurface, TransientLayerIsDroppedByClsBackColourAndOnRequest)
    {
        const struct
        {
            const char *name;
            // A plain function pointer is enough because none of the lambdas captures anything.
            void (*drop)(ImageSurface &);
            QRgb background;
        } cases[] = {
            { "cls", [](ImageSurface &canvas) { canvas.cls(); }, white },
            { "back colour", [](ImageSurface &canvas) { canvas.setBackColor(RGB(0, 0, 0)); }, 0 },
            { "owner", [](ImageSurface &canvas) { canvas.dropTransient(); }, white },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            ZoomTen s;
            s.canvas.setAutoRedraw(false);
            s.canvas.pset(1, 1, blue);
            ASSERT_TRUE(s.canvas.hasTransient());
            c.drop(s.canvas);
            EXPECT_FALSE(s.canvas.hasTransient());
            EXPECT_TRUE(pixelsNot(s.canvas.transientLayer().convertToFormat(QImage::Format_RGB32), 0).empty());
            EXPECT_TRUE(pixelsNot(s.canvas.image(), c.background).empty());
        }
    }

    // The changed callback fires once on the first change after the dirty area was last taken,
    // however many drawings follow. takeDirtyRect then empties the area, so the next drawing
    // reports again. A line wholly outside the picture changes nothing and is not reported.
    TEST(ImageSurface, ReportsChangesOncePerTakeOfTheDirtyArea)
    {
        ZoomTen s;
        int calls = 0;
        s.canvas.setChangedCallback([&calls] { ++calls; });
        s.canvas.line(1e30, 1e30, 2e30, 2e30, blue); // wholly outside: nothing changed
        EXPECT_EQ(calls, 0);
        for (int i = 0; i < 100; ++i)
            s.canvas.line(-6 + i * 0.1, 0, -5.9 + i * 0.1, 1, blue);
        EXPECT_EQ(calls, 1);
        const QRect dirty = s.canvas.takeDirtyRect();
        EXPECT_TRUE(dirty.contains(QRect(QPoint(217, 310), QPoint(579, 344))));
        // The dirty area never reaches past the picture.
        EXPECT_TRUE(QRect(0, 0, 869, 689).contains(dirty));
        EXPECT_TRUE(s.canvas.takeDirtyRect().isEmpty());
        s.canvas.pset(0, 0, blue);
        EXPECT_EQ(calls, 2);
        EXPECT_TRUE(s.canvas.takeDirtyRect().contains(434, 344));
    }

    // print places the text's top-left at the current position, pixel (434, 344), in the fore
    // colour, within the box set by the font's advance and height, give or take two pixels. The
    // red line at y = -0.2 lies on row 351, since 10.2 * 34.4 = 350.9.
    TEST(ImageSurface, PrintDrawsTextBelowAndRightOfThePosition)
    {
        ZoomTen s;
        s.canvas.setForeColor(RGB(64, 0, 0));
        s.canvas.setDrawWidth(1);
        s.canvas.line(-12, -0.2, 12, -0.2, RGB(255, 0, 0)); // row 351, through the text
        s.canvas.setCurrentX(0);
        s.canvas.setCurrentY(0);
        s.canvas.print(QStringLiteral("8888"), true);
        const QImage image = s.canvas.image();
        const QFontMetricsF metrics(s.canvas.font());
        const QRectF box(434, 344, metrics.horizontalAdvance(QStringLiteral("8888")), metrics.height());
        // If the text ended above row 353, the red row would not pass through it and the red
        // pixels counted inside the box would prove nothing.
        ASSERT_GT(box.bottom(), 353) << "the text should reach the red row";
        int inked = 0;
        int redLeft = 0;
        for (const QPoint &p : pixelsNot(image, white)) {
            // Pixels of the red line outside the text box, widened by one pixel on each side, are
            // expected and skipped; every other non-white pixel must lie within two pixels of the
            // box.
            if (p.y() == 351 && !box.adjusted(-1, 0, 1, 0).contains(p))
                continue;
            EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(p)) << p.x() << "," << p.y();
            if (colourAt(image, p.x(), p.y()) == (qRgb(255, 0, 0) & 0xffffff))
                ++redLeft;
            else
                ++inked;
        }
        // More than 20 pixels that are neither white nor red show that the glyphs themselves were
        // drawn.
        EXPECT_GT(inked, 20);
        // The background of the text is left as it was: the red line still shows between the glyphs.
        EXPECT_GT(redLeft, 0);
    }

    // At a device pixel ratio of 2 the image doubles to 1738 x 1378, but toPixel still gives
    // logical pixels. The dot at the origin fills the 2 x 2 device block at (868, 688). The line
    // from x = -6 to 6 spans device columns 434 to 1303, that is 2 * 217 to 2 * 651 + 1, and is
    // two rows deep.
    TEST(ImageSurface, DevicePixelRatioDoublesThePixelsButNotTheMapping)
    {
        ImageSurface canvas(QSize(869, 689), 2.0);
        canvas.scale(-12, 10, 12, -10);
        EXPECT_EQ(canvas.toPixel(0, 0), QPointF(434, 344));
        canvas.pset(0, 0, blue);
        const QImage image = canvas.image();
        EXPECT_EQ(image.size(), QSize(1738, 1378));
        EXPECT_EQ(image.devicePixelRatio(), 2.0);
        const std::vector<QPoint> dot = pixelsNot(image, white);
        EXPECT_EQ(dot.size(), 4u);
        EXPECT_EQ(boundsOf(dot), QRect(868, 688, 2, 2));

        canvas.cls();
        canvas.line(-6, 0, 6, 0, blue);
        EXPECT_EQ(boundsOf(pixelsNot(canvas.image(), white)), QRect(QPoint(434, 688), QPoint(1303, 689)));
    }

    // Every device pixel whose centre lies within the dot's radius of its centre, found by trying each
    // pixel near it: the dots of `runs` in order, each run in its colour.
    struct DotRun
    {
        Rgb colour;
        int width;
        // Points are in canvas units, and each run is drawn with one psetMany call.
        std::vector<QPointF> points;
    };
    // Every run is stamped onto a white image of the picture's device size, in the same order the
    // runs are drawn, so later discs overwrite earlier ones where they overlap.
    QImage discsOneByOne(const ImageSurface &canvas, const std::vector<DotRun> &runs, double ratio)
    {
        QImage expected(canvas.pixelSize() * ratio, QImage::Format_RGB32);
        expected.fill(Qt::white);
        for (const DotRun &run : runs) {
            // The radius is in device pixels: width 2 at ratio 1.5 gives 1.5, so a pixel counts
            // when its centre lies within 1.5 of the disc's centre.
            const double radius = run.width * ratio / 2;
            for (const QPointF &p : run.points) {
                // Points pass through float first, the precision the record keeps them in, so the
                // expected positions round exactly as the drawn ones do.
                const QPointF pixel = canvas.toPixel(float(p.x()), float(p.y()));
                const QPointF centre = dotCentre(pixel, run.width) * ratio;
                // The search square runs one pixel past the disc on every side, because int()
                // truncates toward zero.
                for (int y = int(centre.y() - radius) - 1; y <= int(centre.y() + radius) + 1; ++y)
                    for (int x = int(centre.x() - radius) - 1; x <= int(centre.x() + radius) + 1; ++x) {
                        const double dx = x + 0.5 - centre.x(), dy = y + 0.5 - centre.y();
                        // The 1e-6 allowance keeps a pixel whose centre lies exactly on the
                        // circle; contains() skips positions past the image's edge.
                        if (expected.rect().contains(x, y) && dx * dx + dy * dy <= radius * radius + 1e-6)
                            expected.setPixel(x, y, 0xff000000 | asPixel(run.colour));
                    }
            }
        }
        return expected;
    }

    // Three runs of about 5300 dots each, x from -8 to 8 in steps of 0.003, are drawn with
    // psetMany at ratios 1, 1.5 and 2 and must match the disc-by-disc image exactly. They must
    // match again after each change of ratio. The first run moves about 0.11 pixels per sample,
    // while the third can jump some 0.54 units, about 18 rows, between samples.
    TEST(ImageSurface, ManyDotsAtOnceAreRoundAtEachRatioAndComeBackFromTheRecord)
    {
        // A gentle curve whose samples share pixels, a steep one whose samples jump, crossing each other.
        std::vector<DotRun> runs = { { blue, 2, {} }, { RGB(200, 90, 1), 2, {} }, { RGB(1, 150, 100), 3, {} } };
        for (double x = -8; x <= 8; x += 0.003) {
            runs[0].points.emplace_back(x, 5 * std::sin(3 * x));
            runs[1].points.emplace_back(x, 0.05 * x * x * x);
            runs[2].points.emplace_back(x / 2, 9 * std::sin(20 * x));
        }
        const double ratios[] = { 1, 1.5, 2 };
        for (const double ratio : ratios) {
            SCOPED_TRACE(testing::Message() << "drawn at ratio " << ratio);
            ImageSurface canvas(QSize(869, 689), ratio);
            canvas.scale(-12, 10, 12, -10);
            for (const DotRun &run : runs) {
                canvas.setDrawWidth(run.width);
                canvas.psetMany(run.points, run.colour);
            }
            EXPECT_TRUE(test::samePixels(canvas.image(), discsOneByOne(canvas, runs, ratio)));
            for (const double again : ratios) {
                SCOPED_TRACE(testing::Message() << "drawn again at ratio " << again);
                canvas.setDevicePixelRatio(again);
                EXPECT_TRUE(test::samePixels(canvas.image(), discsOneByOne(canvas, runs, again)));
            }
        }
    }

    // How far a point lies inside (> 0) or outside (< 0) the rectangle of half-width r around a-b that
    // reaches r past both ends (device pixels).
    double insideSquareEndedLine(QPointF p, QPointF a, QPointF b, double r)
    {
        const QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        const QPointF along = d / length;
        const QPointF v = p - a;
        // t is the distance along a-b from a, and n is the signed distance across it. The point is
        // inside when |n| <= r and -r <= t <= length + r, and the smallest of the three margins is
        // returned. For example, a = (0, 0), b = (10, 0), r = 1 and p = (5, 0.5) give t = 5, n =
        // -0.5 and min(0.5, 6, 6) = 0.5.
        const double t = v.x() * along.x() + v.y() * along.y();
        const double n = v.x() * along.y() - v.y() * along.x();
        return std::min({ r - std::abs(n), t + r, length + r - t });
    }

    // A thin line at a ratio of 1.5 or more is a whole number of device pixels wide, drawn as Qt's stroke
    // of that pen fills it: the device pixels whose centres lie inside the square-ended rectangle. Qt
    // rounds the rectangle's corners to 1/64 pixel, so it may differ by a pixel whose centre lies that
    // close to an edge, and nowhere else.
    TEST(ImageSurface, ThinLinesAtEachRatioAreTheSquareEndedRectanglesQtStrokes)
    {
        // 120 segments are spread over a full turn in steps of pi / 60, starting from points
        // scattered over a few pixels. Their lengths are short (0.3 to 6.3 units), 25 or 120, and
        // the (i % 3) * 0.0007 shift moves two thirds of the angles off the exact steps.
        std::vector<QLineF> segments;
        for (int i = 0; i < 120; ++i) {
            const double angle = i * M_PI / 60 + (i % 3) * 0.0007;
            const double length = (i % 3 == 0) ? 0.3 + i % 7 : (i % 3 == 1 ? 25 : 120);
            const QPointF from(434.37 + (i % 11) * 1.13, 344.71 - (i % 5) * 0.77);
            segments.emplace_back(from, from + length * QPointF(std::cos(angle), std::sin(angle)));
        }
        // Horizontal and vertical ones from pixel edges and centres, which Qt draws exactly.
        for (const double at : { 100.0, 100.5, 100.25 }) {
            segments.emplace_back(QPointF(at, 50), QPointF(at + 200, 50));
            segments.emplace_back(QPointF(50, at), QPointF(50, at + 200));
        }
        for (const double ratio : { 1.5, 2.0, 3.0 }) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio);
            ImageSurface canvas(QSize(869, 689), ratio);
            canvas.scale(0, 0, 869, 689);
            // The comparison image is Qt's own aliased stroke of each segment, on an image of the
            // same device size and ratio.
            QImage qt(canvas.image().size(), QImage::Format_RGB32);
            qt.setDevicePixelRatio(ratio);
            qt.fill(Qt::white);
            QPainter painter(&qt);
            painter.setRenderHint(QPainter::Antialiasing, false);
            QPen pen(QColor::fromRgb(asPixel(blue)));
            // The pen is round(ratio) device pixels wide, expressed in logical units: 2 / 1.5 at
            // ratio 1.5, which is 2 device pixels, and 1 at ratios 2 and 3, which is 2 and 3
            // device pixels.
            pen.setWidthF(std::round(ratio) / ratio);
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            std::vector<std::pair<QPointF, QPointF>> rectangles; // device end points
            for (const QLineF &segment : segments) {
                canvas.line(segment.x1(), segment.y1(), segment.x2(), segment.y2(), blue);
                // Qt strokes the same ends that toPixel gives for the float-rounded points, so
                // both drawings start from identical pixel positions.
                const QLineF pixels = QLineF(canvas.toPixel(float(segment.x1()), float(segment.y1())),
                    canvas.toPixel(float(segment.x2()), float(segment.y2())))
                                          .translated(penCentreOffset(1), penCentreOffset(1));
                painter.drawLine(pixels);
                // The rectangle test uses the same translated ends, scaled to device pixels.
                rectangles.emplace_back(pixels.p1() * ratio, pixels.p2() * ratio);
            }
            painter.end();

            const QImage drawn = canvas.image().convertToFormat(QImage::Format_RGB32);
            // Half the pen's width in device pixels: 1 at ratios 1.5 and 2, and 1.5 at ratio 3.
            const double r = std::round(ratio) / 2;
            // How deep each pixel's centre lies in the rectangle that holds it deepest, near the lines only.
            std::vector<double> deepest(std::size_t(drawn.width()) * std::size_t(drawn.height()), -1e9);
            for (const auto &[a, b] : rectangles) {
                const QRect near = QRectF(a, b).normalized().adjusted(-4, -4, 4, 4).toAlignedRect() & drawn.rect();
                for (int y = near.top(); y <= near.bottom(); ++y)
                    for (int x = near.left(); x <= near.right(); ++x) {
                        double &depth = deepest[std::size_t(y) * std::size_t(drawn.width()) + std::size_t(x)];
                        depth = std::max(depth, insideSquareEndedLine(QPointF(x + 0.5, y + 0.5), a, b, r));
                    }
            }
            int wrong = 0, apartFromQt = 0, nearAnEdge = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const double depth = deepest[std::size_t(y) * std::size_t(drawn.width()) + std::size_t(x)];
                    const bool ink = drawn.pixel(x, y) != qRgb(255, 255, 255);
                    // A pixel is counted as wrong when its ink disagrees with whether its centre
                    // lies in some rectangle, unless that centre is within 1e-6 of an edge.
                    if (ink != (depth >= 0) && std::abs(depth) > 1e-6)
                        ++wrong;
                    // Every pixel that differs from Qt's stroke must have its centre within 1/32
                    // pixel of a rectangle's edge, inside or out.
                    if (ink != (qt.pixel(x, y) != qRgb(255, 255, 255))) {
                        ++apartFromQt;
                        if (std::abs(depth) <= 1.0 / 32)
                            ++nearAnEdge;
                    }
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(nearAnEdge, apartFromQt);
        }
    }

} // namespace imagesurface_tests
} // namespace quelvar
