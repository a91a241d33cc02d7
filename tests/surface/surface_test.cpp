// The surface's own rules, on the recording surface: mapping, narrowing, positions and print items.
#include "surface/canvasmapping.h"
#include "surface/recordingsurface.h"

#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace quelvar {
namespace {

    using Kind = RecordingSurface::Kind;
    // Infinity and a quiet NaN feed the narrowing cases. Neither can be drawn, and a NaN never
    // compares equal to itself, so its checks use std::isnan.
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();

    // A fresh recording surface of 869 x 689 pixels with the frame's zoom-10 scale. Calling scale
    // adds no entry to ops, as the exact count of three in LineToAndPsetMoveThePosition shows.
    // Each test or case builds its own, so earlier drawing never leaks in.
    struct ZoomTen
    {
        RecordingSurface canvas { QSize(869, 689) };
        ZoomTen() { canvas.scale(-12, 10, 12, -10); }
    };

    // Pixels run from 0 to width-1 and from 0 to height-1, so px = (x + 12) * 868 / 24 and py =
    // (10 - y) * 688 / 20. For example, (6, 5) gives 18 * 868 / 24 = 651 and 5 * 688 / 20 = 172.
    TEST(SurfaceMapping, CanvasUnitsToPixelsAndBack)
    {
        RecordingSurface canvas(QSize(869, 689));
        canvas.scale(-12, 10, 12, -10);
        struct Case
        {
            double x, y;
            QPointF pixel;
        };
        const Case cases[] = {
            { 0, 0, { 434, 344 } },
            { -12, 10, { 0, 0 } },
            { 12, -10, { 868, 688 } },
            { 6, 5, { 651, 172 } },
            { -6, -5, { 217, 516 } },
            { 12, 10, { 868, 0 } },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
            const QPointF pixel = canvas.toPixel(c.x, c.y);
            EXPECT_NEAR(pixel.x(), c.pixel.x(), 1e-9);
            EXPECT_NEAR(pixel.y(), c.pixel.y(), 1e-9);
            // The return trip starts from the expected pixel, not the computed one, and allows a
            // looser tolerance than the forward mapping.
            const QPointF back = canvas.toUnits(c.pixel);
            EXPECT_NEAR(back.x(), c.x, 1e-6);
            EXPECT_NEAR(back.y(), c.y, 1e-6);
        }
    }

    // cls keeps the scale. The scale's values are also kept in single precision: 0.1 comes back as
    // the float nearest to it, which differs from the double 0.1.
    TEST(SurfaceMapping, ScaleSurvivesClsAndIsSingle)
    {
        ZoomTen zoom;
        RecordingSurface &canvas = zoom.canvas;
        canvas.cls();
        EXPECT_EQ(canvas.scaleLeft(), -12);
        EXPECT_EQ(canvas.scaleBottom(), -10);
        // A second scale call replaces the first rather than adding to it.
        canvas.scale(-0.1, 0.1, 0.1, -0.1);
        EXPECT_EQ(canvas.scaleRight(), static_cast<double>(0.1f));
        EXPECT_NE(canvas.scaleRight(), 0.1);
    }

    // The painter's dots take their centres from visibleDotCentre: the same as dotCentre's std::floor
    // over every pixel a visible dot can have, halves and the values just below them included.
    TEST(SurfaceMapping, VisibleDotCentresAreTheDotCentres)
    {
        const CanvasMapping mapping { -12, 10, 12, -10, QSize(869, 689) };
        // halfBelow is the largest double under 0.5. Negative zero and plus or minus halfBelow are
        // added on their own. The loop adds whole pixels from -5 to 875, past both edges, with
        // fractions on either side of each.
        const double halfBelow = std::nextafter(0.5, 0.0);
        std::vector<double> coordinates = { -0.0, halfBelow, -halfBelow };
        for (int whole = -5; whole <= 875; ++whole)
            for (const double fraction : { 0.0, 0.25, 0.5, -0.5, halfBelow, -halfBelow, 0.999 })
                coordinates.push_back(whole + fraction);
        // Only visible dots are counted. The closing check fails if dotVisible rejects nearly
        // every pixel, which would otherwise let the loop pass without comparing anything.
        int compared = 0;
        for (const int width : { 1, 2, 3 })
            for (const double x : coordinates)
                for (const double y : { -4.5, -0.5, -halfBelow, 0.0, 344.5, 688.75 }) {
                    const QPointF pixel(x, y);
                    if (!mapping.dotVisible(pixel, width))
                        continue;
                    const QPointF fast = visibleDotCentre(pixel, width);
                    const QPointF floored = dotCentre(pixel, width);
                    // The two centres must be exactly equal, not merely close.
                    ASSERT_TRUE(fast.x() == floored.x() && fast.y() == floored.y())
                        << "pixel (" << x << ", " << y << ") width " << width;
                    ++compared;
                }
        EXPECT_GT(compared, 10000);
    }

    // Segment ends are narrowed to float. 3e38 still fits under the float maximum of about 3.4e38,
    // while 4e38 becomes infinite, so that segment is dropped, just like one with an infinite or
    // NaN end.
    TEST(SurfaceNarrowing, SegmentsWithUndrawableEndsAreLeftOut)
    {
        struct Case
        {
            const char *name;
            double x1, y1, x2, y2;
            bool drawn;
        };
        const Case cases[] = {
            { "ordinary", 0, 0, 1, 1, true },
            { "far but single", 0, 0, 1, 1e30, true },
            { "near the single limit", 0, 0, 1, 3e38, true },
            { "beyond single", 0, 0, 1, 4e38, false },
            { "beyond single, negative", -4e38, 0, 1, 1, false },
            { "infinite", 0, 0, inf, 1, false },
            { "NaN", 0, nan, 1, 1, false },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // A new surface per case keeps the segment count to this case's single line.
            ZoomTen zoom;
            RecordingSurface &canvas = zoom.canvas;
            canvas.setDrawWidth(3);
            canvas.line(c.x1, c.y1, c.x2, c.y2, RGB(1, 2, 3));
            const auto segments = canvas.ofKind(Kind::Segment);
            ASSERT_EQ(segments.size(), c.drawn ? 1u : 0u);
            if (c.drawn) {
                // The recorded ends are the narrowed values, not the doubles that were passed in.
                EXPECT_EQ(segments[0].x2, static_cast<double>(static_cast<float>(c.x2)));
                EXPECT_EQ(segments[0].y2, static_cast<double>(static_cast<float>(c.y2)));
                EXPECT_EQ(segments[0].width, 3);
                EXPECT_EQ(segments[0].colour, RGB(1, 2, 3));
            }
            // The position moves whether or not anything was drawn.
            EXPECT_EQ(canvas.currentX(), Surface::toSingle(c.x2));
            if (std::isnan(c.y2))
                EXPECT_TRUE(std::isnan(canvas.currentY()));
            else
                EXPECT_EQ(canvas.currentY(), Surface::toSingle(c.y2));
        }
    }

    // toSingle rounds to the nearest float. Values past the float range become infinity with their
    // sign kept, and NaN stays NaN.
    TEST(SurfaceNarrowing, ToSingle)
    {
        EXPECT_EQ(Surface::toSingle(0.1), static_cast<double>(0.1f));
        EXPECT_EQ(Surface::toSingle(3e38), static_cast<double>(3e38f));
        EXPECT_EQ(Surface::toSingle(4e38), inf);
        EXPECT_EQ(Surface::toSingle(-1e300), -inf);
        EXPECT_TRUE(std::isnan(Surface::toSingle(nan)));
    }

    TEST(SurfacePosition, LineToAndPsetMoveThePosition)
    {
        ZoomTen zoom;
        RecordingSurface &canvas = zoom.canvas;
        // lineTo starts from where the previous line ended, (3, 4). pset then moves the position
        // onto its dot.
        canvas.line(1, 2, 3, 4, RGB(0, 0, 0));
        canvas.lineTo(5, 6, RGB(9, 9, 9));
        canvas.pset(-7, 8, RGB(0, 0, 255));
        const auto &ops = canvas.ops();
        ASSERT_EQ(ops.size(), 3u);
        EXPECT_EQ(ops[1].kind, Kind::Segment);
        EXPECT_EQ(ops[1].x1, 3);
        EXPECT_EQ(ops[1].y1, 4);
        EXPECT_EQ(ops[1].x2, 5);
        EXPECT_EQ(ops[1].y2, 6);
        EXPECT_EQ(ops[2].kind, Kind::Dot);
        EXPECT_EQ(canvas.currentX(), -7);
        EXPECT_EQ(canvas.currentY(), 8);
        // cls sends the position back to (0, 0) and records a Clear entry.
        canvas.cls();
        EXPECT_EQ(canvas.currentX(), 0);
        EXPECT_EQ(canvas.currentY(), 0);
        EXPECT_EQ(canvas.ops().back().kind, Kind::Clear);
    }

    TEST(SurfacePrint, NumberItems)
    {
        struct Case
        {
            double value;
            const char *item;
        };
        // Zero and positive numbers get a leading space where a minus sign would go, and every
        // item ends in a space. Large values use E notation.
        const Case cases[] = {
            { 5, " 5 " },
            { -5, "-5 " },
            { 0, " 0 " },
            { 0.5, " 0.5 " },
            { -0.25, "-0.25 " },
            { 1e15, " 1E+15 " },
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.item);
            EXPECT_EQ(Surface::numberItem(c.value), QString::fromLatin1(c.item));
        }
    }

    TEST(SurfacePrint, PositionAdvancesWithOrWithoutContinuation)
    {
        ZoomTen zoom;
        RecordingSurface &canvas = zoom.canvas;
        canvas.setForeColor(RGB(64, 0, 0));
        const QFontMetricsF metrics(canvas.font());
        // There are 24 units across 868 pixels and 20 units down 688 pixels. The y step is
        // negative because units grow upward while pixels grow downward.
        const double unitsPerPixelX = 24.0 / 868;
        const double unitsPerPixelY = -20.0 / 688;

        canvas.setCurrentX(-5);
        canvas.setCurrentY(3);
        // Printing with continuation (true) leaves y unchanged and moves x past the item's advance
        // width, converted to units.
        canvas.printNumber(5, true);
        const auto texts = canvas.ofKind(Kind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, QStringLiteral(" 5 "));
        EXPECT_EQ(texts[0].x1, -5);
        EXPECT_EQ(texts[0].y1, 3);
        EXPECT_EQ(texts[0].colour, RGB(64, 0, 0));
        const double afterItem = -5 + metrics.horizontalAdvance(QStringLiteral(" 5 ")) * unitsPerPixelX;
        EXPECT_NEAR(canvas.currentX(), afterItem, 1e-5);
        EXPECT_EQ(canvas.currentY(), 3);

        // The next item starts where the last one ended; without ";" the position goes to the next line.
        canvas.print(QStringLiteral("ab"));
        EXPECT_NEAR(canvas.ofKind(Kind::Text).back().x1, afterItem, 1e-5);
        // Without continuation, x returns to the scale's left edge, -12, and y drops by one font
        // height converted to units.
        EXPECT_EQ(canvas.currentX(), -12);
        EXPECT_NEAR(canvas.currentY(), 3 + metrics.height() * unitsPerPixelY, 1e-5);
        EXPECT_LT(canvas.currentY(), 3);
    }

    TEST(SurfacePrint, TextAtAnUndrawablePositionIsLeftOut)
    {
        ZoomTen zoom;
        RecordingSurface &canvas = zoom.canvas;
        // 1e39 is beyond the float range, so no text entry is recorded.
        canvas.setCurrentY(1e39);
        canvas.print(QStringLiteral("x"), true);
        EXPECT_TRUE(canvas.ofKind(Kind::Text).empty());
    }

} // namespace
} // namespace quelvar
