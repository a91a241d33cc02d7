/*
 * Checks drawFrame by recording its drawing on a RecordingSurface and reading the operations back
 * by kind. The options given are the zoom, a grid switch, a tick switch and, when present and
 * true, π ticks. The zoom fixes the scale at ±1.2·zoom across and ±zoom up, while gridStep and
 * piTickQuarters pick the spacing from it. In every test the first two recorded segments are the
 * axes. The expected grid lines and labels are rebuilt from the same numbers with multiples and
 * compared as sets, with counts checked beside them.
 */
#include "frame/drawframe.h"
#include "surface/recordingsurface.h"

#include <gtest/gtest.h>
#include <set>

using namespace quelvar;
using Kind = RecordingSurface::Kind;

namespace {

// One zoom level and the frame it should give: xMax and yMax are the largest multiples of the step
// within a and within the zoom. At zoom 101, a = 121.2 and the step is 15, so xMax = 120 (8·15)
// and yMax = 90 (6·15).
struct ZoomCase
{
    int zoom;
    float a; // half width
    int e; // grid step
    int xMax; // outermost vertical grid line / x label
    int yMax; // outermost horizontal grid line / y label
};

// Zooms on both sides of each change of step: the step is 1 up to zoom 14, 5 up to 40, 10 up to
// 100, 15 up to 150 and 20 from 151 to 200.
const ZoomCase zoomCases[] = {
    { 1, 1.2f, 1, 1, 1 },          { 10, 12.f, 1, 12, 10 },       { 14, 16.8f, 1, 16, 14 },
    { 15, 18.f, 5, 15, 15 },       { 40, 48.f, 5, 45, 40 },       { 41, 49.2f, 10, 40, 40 },
    { 100, 120.f, 10, 120, 100 },  { 101, 121.2f, 15, 120, 90 },  { 150, 180.f, 15, 180, 150 },
    { 151, 181.2f, 20, 180, 140 }, { 200, 240.f, 20, 240, 200 },
};

// Builds ±e, ±2e, … up to max, and 0 is never included. e must be positive or the loop never ends,
// and a max below e gives an empty set.
std::set<int> multiples(int e, int max)
{
    std::set<int> values;
    for (int v = e; v <= max; v += e) {
        values.insert(v);
        values.insert(-v);
    }
    return values;
}

} // namespace

TEST(drawFrame, ScaleGridAndLabelsFollowTheZoom)
{
    for (const ZoomCase &c : zoomCases) {
        SCOPED_TRACE(c.zoom);
        RecordingSurface canvas;
        // A width left over from earlier drawing, so the check below shows that drawFrame sets its
        // own width of 1.
        canvas.setDrawWidth(4);
        drawFrame(canvas, { c.zoom, true, true });

        EXPECT_EQ(canvas.drawWidth(), 1);
        // At zoom 10, for example, x runs from -12 to 12 and y from 10 down to -10.
        EXPECT_EQ(canvas.scaleLeft(), -c.a);
        EXPECT_EQ(canvas.scaleRight(), c.a);
        EXPECT_EQ(canvas.scaleTop(), c.zoom);
        EXPECT_EQ(canvas.scaleBottom(), -c.zoom);
        EXPECT_EQ(gridStep(c.zoom), c.e);

        // Indices 0 and 1 are the x and y axes, and with π ticks off every later segment is a grid
        // line.
        const auto segments = canvas.ofKind(Kind::Segment);
        ASSERT_GE(segments.size(), 2u);
        // Axes first, so the grid covers them where they cross.
        EXPECT_EQ(segments[0].x1, -c.a);
        EXPECT_EQ(segments[0].x2, c.a);
        EXPECT_EQ(segments[0].y1, 0);
        EXPECT_EQ(segments[1].x1, 0);
        EXPECT_EQ(segments[1].y1, -c.zoom);
        EXPECT_EQ(segments[1].y2, c.zoom);
        EXPECT_EQ(segments[0].colour, RGB(170, 170, 170));

        std::set<int> vertical, horizontal;
        for (size_t i = 2; i < segments.size(); ++i) {
            const auto &g = segments[i];
            // Grid lines use a lighter grey (230) than the axes (170).
            EXPECT_EQ(g.colour, RGB(230, 230, 230));
            EXPECT_EQ(g.width, 1);
            // A vertical grid line has equal x ends and runs from the top to the bottom; any other
            // segment counts as horizontal and spans the full width.
            if (g.x1 == g.x2) {
                EXPECT_EQ(g.y1, c.zoom);
                EXPECT_EQ(g.y2, -c.zoom);
                vertical.insert(static_cast<int>(g.x1));
            } else {
                EXPECT_EQ(g.x1, -c.a);
                EXPECT_EQ(g.x2, c.a);
                horizontal.insert(static_cast<int>(g.y1));
            }
        }
        EXPECT_EQ(vertical, multiples(c.e, c.xMax));
        EXPECT_EQ(horizontal, multiples(c.e, c.yMax));
        // The count catches duplicate lines, which the sets alone would hide.
        EXPECT_EQ(segments.size(), 2 + vertical.size() + horizontal.size());

        const auto labels = canvas.ofKind(Kind::Text);
        ASSERT_FALSE(labels.empty());
        // The first text is the origin label, set right by a/150 and up by zoom/15000, which is
        // 0.08 and about 0.000667 at zoom 10.
        EXPECT_EQ(labels[0].text, QStringLiteral("0"));
        EXPECT_FLOAT_EQ(labels[0].x1, c.a / 150.0f);
        EXPECT_FLOAT_EQ(labels[0].y1, c.zoom / 15000.0f);
        EXPECT_EQ(labels[0].colour, canvas.foreColor());
        std::set<int> xLabels, yLabels;
        // Positive labels start zoom/100 left of their value (0.1 at zoom 10), negative ones at
        // it.
        const float shift = static_cast<float>(c.zoom / 100.0);
        for (size_t i = 1; i < labels.size(); ++i) {
            const auto &l = labels[i];
            const int value = l.text.trimmed().toInt();
            // A negative label carries one trailing space and a positive one a space on each side,
            // so 5 is " 5 " and -5 is "-5 "; trimmed() recovers the number.
            EXPECT_EQ(l.text, value < 0 ? QString::number(value) + u' ' : u' ' + QString::number(value) + u' ');
            if (l.y1 == 0) { // no y label lies on the x axis
                EXPECT_FLOAT_EQ(l.x1, value < 0 ? value : value - shift) << l.text.toStdString();
                xLabels.insert(value);
            } else {
                // A y label starts at the y axis when it is negative, and zoom/100 left of it when
                // it is positive.
                EXPECT_FLOAT_EQ(l.x1, value < 0 ? 0.f : -shift);
                EXPECT_EQ(l.y1, value);
                yLabels.insert(value);
            }
        }
        EXPECT_EQ(xLabels, multiples(c.e, c.xMax));
        EXPECT_EQ(yLabels, multiples(c.e, c.yMax));
        // The 1 is the origin label.
        EXPECT_EQ(labels.size(), 1 + xLabels.size() + yLabels.size());
    }
}

TEST(drawFrame, SwitchesLeaveOutGridAndLabels)
{
    struct Case
    {
        bool grid, ticks;
        size_t segments;
        size_t labels;
    };
    // Zoom 10: 24 vertical and 20 horizontal grid lines, 44 labels and the "0".
    const Case cases[] = { { true, true, 46, 45 }, { false, true, 2, 45 }, { true, false, 46, 0 }, { false, false, 2, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << c.ticks);
        RecordingSurface canvas;
        drawFrame(canvas, { 10, c.grid, c.ticks });
        EXPECT_EQ(canvas.ofKind(Kind::Segment).size(), c.segments);
        EXPECT_EQ(canvas.ofKind(Kind::Text).size(), c.labels);
        // No Clear operation is recorded, so drawFrame draws over whatever the surface holds.
        EXPECT_TRUE(canvas.ofKind(Kind::Clear).empty());
    }
}

TEST(drawFrame, TextPositionIsLeftByTheLastLabel)
{
    RecordingSurface canvas;
    canvas.setCurrentX(3);
    canvas.setCurrentY(4);
    drawFrame(canvas, { 10, false, false });
    EXPECT_EQ(canvas.currentX(), 0); // the y axis was the last line
    EXPECT_EQ(canvas.currentY(), 10);

    canvas.reset();
    // A second run on the same canvas, this time with the labels switched on.
    drawFrame(canvas, { 10, false, true });
    // Each label ends its line: the position returns to the left edge, below the last label (y = 10).
    EXPECT_EQ(canvas.currentX(), -12);
    EXPECT_LT(canvas.currentY(), 10);
}

TEST(drawFrame, PiTickSpacingAndTexts)
{
    // Each pair is a zoom and its tick spacing in quarters of π, taken at both ends of each band:
    // 1 (π/4) up to zoom 5, 2 up to 11, 4 up to 22, 8 up to 45, 20 up to 110 and 40 up to 200.
    const std::pair<int, int> spacings[] = { { 1, 1 }, { 5, 1 }, { 6, 2 }, { 10, 2 }, { 11, 2 }, { 12, 4 }, { 22, 4 },
        { 23, 8 }, { 45, 8 }, { 46, 20 }, { 110, 20 }, { 111, 40 }, { 200, 40 } };
    for (const auto &[zoom, quarters] : spacings) {
        SCOPED_TRACE(zoom);
        EXPECT_EQ(piTickQuarters(zoom), quarters);
    }
    // Fractions are reduced (2 quarters is π/2, 4 is π, 6 is 3π/2), and negatives use the minus
    // sign U+2212, not the ASCII hyphen.
    const std::pair<int, const char *> texts[] = { { 0, "0" }, { 1, "π/4" }, { 2, "π/2" }, { 3, "3π/4" }, { 4, "π" },
        { 6, "3π/2" }, { 8, "2π" }, { 10, "5π/2" }, { 20, "5π" }, { 40, "10π" }, { 280, "70π" }, { -1, "−π/4" },
        { -2, "−π/2" }, { -4, "−π" }, { -6, "−3π/2" }, { -8, "−2π" } };
    for (const auto &[quarters, text] : texts) {
        SCOPED_TRACE(quarters);
        EXPECT_EQ(piQuartersText(quarters), QString::fromUtf8(text));
    }
}

TEST(drawFrame, PiTicksPutGridLinesMarksAndLabelsAtMultiplesOfPi)
{
    struct PiTick
    {
        double x;
        const char *text;
    };
    struct Case
    {
        int zoom;
        std::vector<PiTick> positive; // the ticks right of the y axis, worked out as k·π/4 by hand
    };
    // Each list ends at the last multiple of the spacing within a = 1.2·zoom. At zoom 10 the step
    // is π/2, and 7π/2 ≈ 11.0 fits in 12 while 4π ≈ 12.57 does not. At zoom 3, a = 3.6 holds π but
    // not 5π/4 ≈ 3.93.
    const Case cases[] = {
        { 1, { { 0.785398163397448, "π/4" } } },
        { 3,
            { { 0.785398163397448, "π/4" }, { 1.5707963267949, "π/2" }, { 2.35619449019234, "3π/4" },
                { 3.14159265358979, "π" } } },
        { 10,
            { { 1.5707963267949, "π/2" }, { 3.14159265358979, "π" }, { 4.71238898038469, "3π/2" },
                { 6.28318530717959, "2π" }, { 7.85398163397448, "5π/2" }, { 9.42477796076938, "3π" },
                { 10.9955742875643, "7π/2" } } },
        { 20,
            { { 3.14159265358979, "π" }, { 6.28318530717959, "2π" }, { 9.42477796076938, "3π" },
                { 12.5663706143592, "4π" }, { 15.707963267949, "5π" }, { 18.8495559215388, "6π" },
                { 21.9911485751286, "7π" } } },
        { 200,
            { { 31.4159265358979, "10π" }, { 62.8318530717959, "20π" }, { 94.2477796076938, "30π" },
                { 125.663706143592, "40π" }, { 157.07963267949, "50π" }, { 188.495559215388, "60π" },
                { 219.911485751286, "70π" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        // Left of the axis first, nearest first, then right of it, as the whole-number labels go.
        std::vector<PiTick> expected;
        for (const PiTick &tick : c.positive)
            expected.push_back({ -tick.x, nullptr });
        expected.insert(expected.end(), c.positive.begin(), c.positive.end());

        RecordingSurface canvas;
        drawFrame(canvas, { c.zoom, true, true, true });
        const auto segments = canvas.ofKind(Kind::Segment);
        std::vector<double> gridXs, markXs;
        std::set<int> horizontal;
        // Segments are told apart by colour and direction. Light vertical ones are grid lines,
        // other light ones are horizontal grid lines, and the rest are marks: vertical strokes in
        // the axis grey, reaching zoom/80 above and below the x axis (0.125 at zoom 10).
        for (size_t i = 2; i < segments.size(); ++i) {
            const auto &g = segments[i];
            if (g.colour == RGB(230, 230, 230) && g.x1 == g.x2) {
                EXPECT_EQ(g.y1, c.zoom);
                EXPECT_EQ(g.y2, -c.zoom);
                gridXs.push_back(g.x1);
            } else if (g.colour == RGB(230, 230, 230)) {
                horizontal.insert(static_cast<int>(g.y1));
            } else {
                EXPECT_EQ(g.colour, RGB(170, 170, 170));
                EXPECT_EQ(g.x1, g.x2);
                EXPECT_FLOAT_EQ(g.y1, c.zoom / 80.0);
                EXPECT_FLOAT_EQ(g.y2, -c.zoom / 80.0);
                markXs.push_back(g.x1);
            }
        }
        // The horizontal grid lines stay at whole multiples of the grid step.
        EXPECT_EQ(horizontal, multiples(gridStep(c.zoom), c.zoom));
        // There is one grid line and one mark per tick, so none at 0.
        ASSERT_EQ(gridXs.size(), expected.size());
        ASSERT_EQ(markXs.size(), expected.size());

        const auto texts = canvas.ofKind(Kind::Text);
        std::vector<RecordingSurface::Op> xLabels;
        // Index 0 is the origin label; the other texts with y at 0 are the x labels, in drawing
        // order.
        for (size_t i = 1; i < texts.size(); ++i)
            if (texts[i].y1 == 0)
                xLabels.push_back(texts[i]);
        ASSERT_EQ(xLabels.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(gridXs[i], expected[i].x);
            EXPECT_FLOAT_EQ(markXs[i], expected[i].x);
            EXPECT_FLOAT_EQ(xLabels[i].x1, expected[i].x);
            const QString text = QString::fromUtf8(expected[i].text ? expected[i].text : "");
            // A negative label is the minus sign before the positive label at the same distance,
            // which sits positive.size() places later in the list.
            if (expected[i].text)
                EXPECT_EQ(xLabels[i].text, text);
            else
                EXPECT_EQ(xLabels[i].text, u'−' + xLabels[i + c.positive.size()].text);
        }
        // The y labels are the whole numbers they are without π ticks.
        std::set<int> yLabels;
        for (size_t i = 1; i < texts.size(); ++i)
            if (texts[i].y1 != 0)
                yLabels.insert(static_cast<int>(texts[i].y1));
        EXPECT_EQ(yLabels, multiples(gridStep(c.zoom), c.zoom));
        // tickLabels with π ticks on has as many entries as the texts drawn.
        EXPECT_EQ(tickLabels(c.zoom, true).size(), texts.size());
    }
}

TEST(drawFrame, PiTicksFollowTheGridAndTickSwitches)
{
    struct Case
    {
        bool grid, ticks;
        size_t segments;
        size_t labels;
    };
    // Zoom 10: 14 vertical grid lines at multiples of π/2, 20 horizontal ones, 14 marks on the x axis;
    // 14 π labels, 20 y labels and the "0".
    const Case cases[]
        = { { true, true, 50, 35 }, { false, true, 16, 35 }, { true, false, 36, 0 }, { false, false, 2, 0 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.grid << c.ticks);
        RecordingSurface canvas;
        // Marks follow the tick switch, not the grid: ticks alone give 16 = 2 axes + 14 marks, and
        // the grid alone gives 36 = 2 + 14 + 20.
        drawFrame(canvas, { 10, c.grid, c.ticks, true });
        EXPECT_EQ(canvas.ofKind(Kind::Segment).size(), c.segments);
        EXPECT_EQ(canvas.ofKind(Kind::Text).size(), c.labels);
    }
}
