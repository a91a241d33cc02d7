/*
 * Tests the properties dialog and the drawing behind its Command1 button. A PropertiesWindow is
 * built on a surface and a callback that returns the CurrentFunction. It fills the read-only Text1
 * from that function, rereads it on refresh, and on a click draws key marks in the function's
 * colour. RecordingSurface keeps every dot, text and segment as an Op for inspection, while
 * ImageSurface renders pixels for checks. drawKeyMarks and placeLabels are also tested on their
 * own.
 */
#include "properties/propertieswindow.h"

#include "frame/drawframe.h"
#include "functions/plotting.h"
#include "properties/keymarksdrawing.h"
#include "properties/labelplacement.h"
#include "surface/imagesurface.h"
#include "surface/recordingsurface.h"
#include "widgets/songfont.h"

#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvar {
namespace {

    using Kind = RecordingSurface::Kind;

    // This is the curve colour of every test function. colouredDots filters on it because each dot
    // is recorded together with a white rim at the same place.
    constexpr Rgb kRed = RGB(200, 0, 0);

    // The dots in the curve colour, leaving out their white rims.
    std::vector<RecordingSurface::Op> colouredDots(const RecordingSurface &pic)
    {
        std::vector<RecordingSurface::Op> dots = pic.ofKind(RecordingSurface::Kind::Dot);
        std::erase_if(dots, [](const RecordingSurface::Op &d) { return d.colour != kRed; });
        return dots;
    }

    // Fills the three quadratic coefficients with a text and a value each, both supplied by the
    // caller; the fourth slot is left as an empty text with value zero.
    CurrentFunction quadratic(const char *a, const char *b, const char *c, double va, double vb, double vc)
    {
        CurrentFunction f;
        f.kind = FunctionKind::Quadratic;
        f.coefficients = { { { a, va }, { b, vb }, { c, vc }, { "", 0 } } };
        f.colour = kRed;
        return f;
    }

    // EXPECT_NE records a non-fatal failure and the function still returns, so a missing widget
    // comes back as nullptr.
    template <typename W> W *child(QWidget &dialog, const char *name)
    {
        W *widget = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TEST(Form7Test, LoadsWithItsNamesAndSaysWhenNoFamilyIsChosen)
    {
        RecordingSurface pic;
        // With a default CurrentFunction no family is chosen: the text says so and Command1 starts
        // disabled.
        PropertiesWindow dialog(pic, [] { return CurrentFunction {}; });
        EXPECT_EQ(dialog.objectName(), QStringLiteral("Form7"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("函数性质"));
        EXPECT_FALSE(dialog.isModal());
        auto *text1 = child<QTextEdit>(dialog, "Text1");
        auto *command1 = child<QPushButton>(dialog, "Command1");
        ASSERT_TRUE(text1 && command1);
        EXPECT_TRUE(text1->isReadOnly());
        EXPECT_EQ(command1->text(), QStringLiteral("标在图上"));
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("尚未选择函数")));
        EXPECT_FALSE(command1->isEnabled());
    }

    TEST(Form7Test, FollowsAStepOfTheCoefficients)
    {
        RecordingSurface pic;
        CurrentFunction now = quadratic("1", "1", "1", 1, 1, 1);
        // The callback captures now by reference, so assigning it later and calling refresh makes
        // the dialog read the new coefficients.
        PropertiesWindow dialog(pic, [&] { return now; });
        auto *text1 = child<QTextEdit>(dialog, "Text1");
        ASSERT_TRUE(text1);
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("y = x² + x + 1")));
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("顶点：\n(−1/2, 3/4)"))); // a table row

        // For 2x² + x + 1, the vertex is x = −1/(2·2) = −1/4, y = 2/16 − 1/4 + 1 = 7/8.
        now = quadratic("2", "1", "1", 2, 1, 1); // a stepped up by 1
        dialog.refresh();
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("y = 2x² + x + 1")));
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("顶点：\n(−1/4, 7/8)")));
    }

    TEST(Form7Test, MarkDrawsDotsLabelsAndTheDashedAxisInTheCurveColour)
    {
        RecordingSurface pic;
        // Sets a world window of x from −12 to 12 and y from −10 to 10. The width and current
        // position set after it are checked at the end to be unchanged by marking.
        pic.scale(-12, 10, 12, -10);
        pic.setDrawWidth(3);
        pic.setCurrentX(4);
        pic.setCurrentY(5);
        PropertiesWindow dialog(pic, [] { return quadratic("1", "-2", "-3", 1, -2, -3); });
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);

        const auto dots = colouredDots(pic);
        ASSERT_EQ(dots.size(), 4u);
        // x² − 2x − 3 gives the same four points that keyMarks produces, drawn in order of x.
        const std::pair<double, double> expected[] = { { -1, 0 }, { 0, -3 }, { 1, -4 }, { 3, 0 } };
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_EQ(dots[i].x1, expected[i].first);
            EXPECT_EQ(dots[i].y1, expected[i].second);
            EXPECT_GE(dots[i].width, 4); // a radius of twice the line width of 1 at least
        }
        std::vector<QString> labels;
        for (const auto &op : pic.ofKind(Kind::Text)) {
            labels.push_back(op.text);
            EXPECT_EQ(op.colour, kRed);
        }
        EXPECT_EQ(labels,
            (std::vector<QString> { QStringLiteral("(−1, 0)"), QStringLiteral("(0, −3)"), QStringLiteral("(1, −4)"),
                QStringLiteral("(3, 0)") }));

        // the axis of symmetry x = 1: dashes of one pixel's width from the bottom of the frame to its top
        const auto segments = pic.ofKind(Kind::Segment);
        // The dashed line over 20 units of height splits into more than 20 segments, each vertical
        // at x = 1 and running upward.
        ASSERT_GT(segments.size(), 20u);
        for (const auto &s : segments) {
            EXPECT_EQ(s.x1, 1);
            EXPECT_EQ(s.x2, 1);
            EXPECT_EQ(s.width, 1);
            EXPECT_EQ(s.colour, kRed);
            EXPECT_LT(s.y1, s.y2);
        }
        // The first dash starts on the bottom edge and the last ends no higher than the top;
        // consecutive dashes leave a gap.
        EXPECT_FLOAT_EQ(segments.front().y1, -10);
        EXPECT_LE(segments.back().y2, 10);
        EXPECT_GT(segments[1].y1, segments[0].y2); // a gap between dashes

        EXPECT_EQ(pic.drawWidth(), 3);
        EXPECT_FLOAT_EQ(pic.currentX(), 4);
        EXPECT_FLOAT_EQ(pic.currentY(), 5);
    }

    TEST(Form7Test, MarksOnlyWithinThePlottedRange)
    {
        RecordingSurface pic;
        pic.scale(-12, 10, 12, -10);
        CurrentFunction f = quadratic("1", "-2", "-3", 1, -2, -3);
        f.xFrom = 0; // fw1 = 0: the curve starts at x = 0
        PropertiesWindow dialog(pic, [&] { return f; });
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        // Plotting starts at x = 0, so the zero (−1, 0) is not marked, leaving (0, −3), (1, −4)
        // and (3, 0).
        EXPECT_EQ(colouredDots(pic).size(), 3u);
    }

    // y = x⁰ lacks (0, 1): marked with an open circle that the curve does not show through, while the
    // fixed point (1, 1) gets its dot.
    TEST(Form7Test, MarksThePointThatXToThe0LacksAsAnOpenCircle)
    {
        ImageSurface pic(QSize(481, 401)); // 20 pixels to the unit both ways
        pic.scale(-12, 10, 12, -10);
        constexpr Rgb kBlue = RGB(0, 0, 255);
        PlotInput curve;
        curve.kind = FunctionKind::Power;
        curve.coefficients = { "0", "", "", "" };
        curve.colour = kBlue;
        // The blue curve is drawn first so the checks can see how the marks cover it.
        plotPower(pic, curve);
        CurrentFunction f;
        f.kind = FunctionKind::Power;
        f.coefficients = { { { "0", 0 }, { "", 0 }, { "", 0 }, { "", 0 } } };
        f.colour = kRed;
        PropertiesWindow dialog(pic, [&] { return f; });
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);

        const QRgb red = QColor(200, 0, 0).rgb();
        const QRgb blue = QColor(0, 0, 255).rgb();
        const QRgb white = QColor(255, 255, 255).rgb();
        // Rounds the pixel position of a world point to the nearest whole pixel.
        const auto pixelAt = [&](double x, double y) {
            const QPointF at = pic.toPixel(x, y);
            return QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
        };
        const QPoint hole = pixelAt(0, 1);
        // Every pixel within 2 of (0, 1) is white: the open circle blanks the curve beneath it.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy)
                EXPECT_EQ(pic.image().pixel(hole + QPoint(dx, dy)), white) << dx << ',' << dy;
        }
        // The red ring is found 4 or 5 pixels out in each of the four directions, allowing for
        // rounding of its radius.
        for (const QPoint direction : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const bool ring
                = pic.image().pixel(hole + 4 * direction) == red || pic.image().pixel(hole + 5 * direction) == red;
            EXPECT_TRUE(ring) << direction.x() << ',' << direction.y();
        }
        // At 8 pixels, or 0.4 units, to either side, the blue line y = 1 is still drawn, so only
        // the hole was cleared.
        EXPECT_EQ(pic.image().pixel(hole + QPoint(-8, 0)), blue);
        EXPECT_EQ(pic.image().pixel(hole + QPoint(8, 0)), blue);
        // The fixed point (1, 1) gets a filled red dot.
        EXPECT_EQ(pic.image().pixel(pixelAt(1, 1)), red);
    }

    TEST(KeyMarksDrawing, DotsLandOnThePixelsOfTheirCoordinates)
    {
        ImageSurface pic(QSize(481, 401));
        pic.scale(-12, 10, 12, -10);
        KeyMarks marks;
        // Points at non-integer coordinates check that rounding lands each dot on the right pixel.
        // The centre and its diagonal neighbour must be red and the pixel 6 below must not, which
        // bounds the dot's size.
        marks.points.push_back({ PointRole::Vertex, -0.5, 0.75, "(−1/2, 3/4)" });
        marks.points.push_back({ PointRole::Maximum, std::acos(-1.0) / 12, 2, "(π/12, 2)" });
        drawKeyMarks(pic, marks, kRed);
        for (const KeyPoint &p : marks.points) {
            const QPointF at = pic.toPixel(p.x, p.y);
            const QPoint pixel(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
            EXPECT_EQ(pic.image().pixel(pixel), QColor(200, 0, 0).rgb()) << p.label;
            EXPECT_EQ(pic.image().pixel(pixel + QPoint(1, 1)), QColor(200, 0, 0).rgb()) << p.label;
            EXPECT_NE(pic.image().pixel(pixel + QPoint(0, 6)), QColor(200, 0, 0).rgb()) << p.label;
        }
    }

    // The canvas of the main window, with its font, scaled and framed for a zoom.
    struct Canvas
    {
        // Sets the font, draws the frame for the zoom, then resets the surface. The test draws the
        // frame a second time on one canvas to capture only its axis numbers.
        explicit Canvas(int zoom)
        {
            pic.setFont(songFont(10.5));
            drawFrame(pic, { zoom, true, true });
            pic.reset();
        }
        QRectF rectOf(const RecordingSurface::Op &text) const
        {
            const QFontMetricsF metrics(pic.font());
            // Builds a text Op's rectangle in pixels. Its anchor point is taken as the top-left
            // corner, and its size comes from the font's advance and line height.
            return { pic.toPixel(text.x1, text.y1), QSizeF(metrics.horizontalAdvance(text.text), metrics.height()) };
        }
        RecordingSurface pic;
    };

    struct CrowdedCase
    {
        const char *name;
        FunctionKind kind;
        std::array<const char *, 4> texts;
        std::array<double, 4> values;
        int zoom;
    };

    // Labels of points close together, on the axes and near the frame's edge: each stands clear of the
    // other labels, the axis numbers and the edge, near its dot.
    TEST(KeyMarksDrawing, LabelsStandClearOfEachOtherTheAxisNumbersAndTheEdge)
    {
        constexpr double pi = std::numbers::pi;
        // Each case pairs coefficient texts with their values and a zoom, chosen to crowd labels:
        // points close together, on the axes, or near the frame's edge.
        const CrowdedCase cases[] = {
            { "2sin(2x + π/3) − 1", FunctionKind::Sine, { "2", "2", "π/3", "-1" }, { 2, 2, pi / 3, -1 }, 10 },
            { "x² − x − 1", FunctionKind::Quadratic, { "1", "-1", "-1", "" }, { 1, -1, -1, 0 }, 10 },
            { "sin πx", FunctionKind::Sine, { "1", "π", "0", "0" }, { 1, pi, 0, 0 }, 1 },
            { "sin πx at zoom 10", FunctionKind::Sine, { "1", "π", "0", "0" }, { 1, pi, 0, 0 }, 10 },
            { "x² − 2x − 3 at zoom 4", FunctionKind::Quadratic, { "1", "-2", "-3", "" }, { 1, -2, -3, 0 }, 4 },
            { "cos x", FunctionKind::Cosine, { "1", "1", "0", "0" }, { 1, 1, 0, 0 }, 2 },
        };
        for (const CrowdedCase &c : cases) {
            SCOPED_TRACE(c.name);
            Canvas axisOnly(c.zoom);
            // Recording the frame alone collects the rectangles of the axis numbers that every
            // label must avoid.
            drawFrame(axisOnly.pic, { c.zoom, true, true });
            std::vector<QRectF> axisNumbers;
            for (const auto &op : axisOnly.pic.ofKind(Kind::Text))
                axisNumbers.push_back(axisOnly.rectOf(op));
            ASSERT_GT(axisNumbers.size(), 2u);

            Canvas canvas(c.zoom);
            CurrentFunction f;
            f.kind = c.kind;
            for (int i = 0; i < 4; ++i)
                f.coefficients[i] = { c.texts[i], c.values[i] };
            // The plotted range spans at least ±12 and ±1.2 times the zoom, so no point is dropped
            // for lying outside it, as MarksOnlyWithinThePlottedRange shows would happen.
            f.xFrom = -std::max(12.0, c.zoom * 1.2);
            f.xTo = -f.xFrom;
            f.colour = kRed;
            PropertiesWindow dialog(canvas.pic, [&] { return f; });
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);

            std::vector<QPointF> dots;
            for (const auto &op : colouredDots(canvas.pic))
                dots.push_back(canvas.pic.toPixel(op.x1, op.y1));
            const auto texts = canvas.pic.ofKind(Kind::Text);
            ASSERT_GE(texts.size(), 2u);
            // Labels and dots correspond by index, one label per dot.
            ASSERT_EQ(texts.size(), dots.size());
            const QRectF frame(0, 0, canvas.pic.pixelSize().width(), canvas.pic.pixelSize().height());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                const QRectF label = canvas.rectOf(texts[i]);
                SCOPED_TRACE(texts[i].text.toStdString());
                EXPECT_TRUE(frame.contains(label)) << label.left() << ", " << label.top();
                // Each label is compared with every earlier one, so each pair is tested once.
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(label.intersects(canvas.rectOf(texts[j]))) << texts[j].text.toStdString();
                for (const QRectF &number : axisNumbers)
                    EXPECT_FALSE(label.intersects(number)) << number.left() << ", " << number.top();
                // near its own dot: within three label heights of it
                const QPointF dot = dots[i];
                // dx and dy measure how far the dot lies outside the label's span on each axis, or
                // 0 when within it. For example, a dot at x = 100 and a label from 105 to 145 give
                // dx = max(5, 0, −45) = 5.
                const double dx = std::max({ label.left() - dot.x(), 0.0, dot.x() - label.right() });
                const double dy = std::max({ label.top() - dot.y(), 0.0, dot.y() - label.bottom() });
                EXPECT_LE(std::hypot(dx, dy), 3 * label.height());
            }
        }
    }

    // A dot stands out from a curve of the same colour: twice the line width or more in radius, with a
    // white rim around it.
    TEST(KeyMarksDrawing, DotsAreWiderThanTheLineAndRimmedInWhite)
    {
        // For line widths 1, 3 and 5, every marked point needs a red dot at least 4 times the
        // width and a white rim at least 2 wider, recorded before the dot.
        for (const int lineWidth : { 1, 3, 5 }) {
            SCOPED_TRACE(lineWidth);
            RecordingSurface pic;
            pic.scale(-12, 10, 12, -10);
            CurrentFunction f = quadratic("1", "-2", "-3", 1, -2, -3);
            f.lineWidth = lineWidth;
            PropertiesWindow dialog(pic, [&] { return f; });
            QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
            const auto dots = pic.ofKind(Kind::Dot);
            const std::pair<double, double> places[] = { { -1, 0 }, { 0, -3 }, { 1, -4 }, { 3, 0 } };
            for (const auto &[x, y] : places) {
                SCOPED_TRACE(x);
                auto at = [&](Rgb colour) {
                    return std::find_if(dots.begin(), dots.end(),
                        [&](const RecordingSurface::Op &d) { return d.x1 == x && d.y1 == y && d.colour == colour; });
                };
                const auto dot = at(kRed);
                const auto rim = at(RGB(255, 255, 255));
                ASSERT_NE(dot, dots.end());
                ASSERT_NE(rim, dots.end());
                EXPECT_GE(dot->width, 4 * lineWidth);
                EXPECT_GE(rim->width, dot->width + 2);
                // Recording order is drawing order, so the rim lies under the dot.
                EXPECT_LT(rim - dots.begin(), dot - dots.begin()); // the rim first, the dot over it
            }
        }
    }

    // Labels of 40 × 10 pixels in a frame of 200 × 100, 5 pixels from their points.
    TEST(LabelPlacement, FirstFreePositionAroundThePointInsideTheFrame)
    {
        // Every case uses a gap of 5. Above right of (100, 50), the label's left is 100 + 5 = 105
        // and its bottom 50 − 5 = 45, so its top is 35. Above left, its left is 100 − 5 − 40 = 55;
        // below right, its top is 50 + 5 = 55.
        const QSizeF size(40, 10);
        const QRectF frame(0, 0, 200, 100);
        const struct
        {
            const char *name;
            std::vector<QPointF> points;
            std::vector<QRectF> keepClear;
            std::vector<QLineF> curve;
            std::vector<QRectF> expected;
        } cases[] = {
            { "above right", { { 100, 50 } }, {}, {}, { { 105, 35, 40, 10 } } },
            { "moved in from the right edge", { { 190, 50 } }, {}, {}, { { 160, 35, 40, 10 } } },
            { "moved down from the top edge", { { 100, 3 } }, {}, {}, { { 105, 0, 40, 10 } } },
            { "above left past an axis number", { { 100, 50 } }, { { 110, 30, 20, 12 } }, {}, { { 55, 35, 40, 10 } } },
            { "the second of one place above left", { { 100, 50 }, { 100, 50 } }, {}, {},
                { { 105, 35, 40, 10 }, { 55, 35, 40, 10 } } },
            { "three at one place", { { 100, 50 }, { 100, 50 }, { 100, 50 } }, {}, {},
                { { 105, 35, 40, 10 }, { 55, 35, 40, 10 }, { 105, 55, 40, 10 } } },
            { "off the curve", { { 100, 50 } }, {}, { { { 120, 0 }, { 120, 100 } } }, { { 55, 35, 40, 10 } } },
            { "on the curve rather than on a number", { { 100, 50 } }, { { 0, 0, 100, 100 } },
                { { { 140, 0 }, { 140, 100 } } }, { { 105, 35, 40, 10 } } },
        };
        // At (190, 50) the right-hand spot would end at 235, so it is pushed in to end at 200; at
        // (100, 3) the top would be −12 and moves down to 0. An axis number over 110–130 × 30–42,
        // or a curve at x = 120, blocks the above-right spot. When the left is covered by a number
        // and the right only by the curve, the curve is accepted.
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<LabelToPlace> labels;
            for (const QPointF &p : c.points)
                labels.push_back({ p, size });
            // The expected rectangles are listed in input order, one per label.
            EXPECT_EQ(placeLabels(labels, 5, {}, c.keepClear, frame, c.curve), c.expected);
        }
    }

} // namespace
} // namespace quelvar
