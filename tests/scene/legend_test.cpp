// The legend: the formulas in textbook notation, the corner the curves leave free, and the box as part of
// the picture and its files.
#include "frame/drawframe.h"
#include "save/imagewriter.h"
#include "scene/legend.h"
#include "surface/imagesurface.h"
#include "surface/recordingsurface.h"
#include "widgets/songfont.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace quelvar;
using Kind = RecordingSurface::Kind;

namespace {

constexpr QSize canvasSize(869, 689);
constexpr Rgb blue = RGB(1, 114, 178);
constexpr Rgb vermilion = RGB(213, 94, 1);

void scaleAsAtZoom10(Surface &canvas)
{
    canvas.scale(-12, 10, 12, -10);
    canvas.setFont(songFont(10.5));
}

// Horizontal lines through the whole band from y = top down to y = bottom, every 0.25, from x = left to right.
DrawnPoints band(double left, double right, double top, double bottom)
{
    DrawnPoints drawn;
    for (double y = top; y >= bottom; y -= 0.25) {
        drawn.points.push_back({ left, y });
        drawn.points.push_back({ right, y });
        drawn.points.push_back({ NAN, NAN });
    }
    return drawn;
}

QString withoutMarkup(const QByteArray &svg)
{
    QString text = QString::fromUtf8(svg);
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

} // namespace

TEST(Legend, FormulasInTextbookNotation)
{
    const double pi = 3.141592653589793;
    struct Case
    {
        FunctionKind kind;
        std::array<CoefficientReading, 4> coefficients;
        const char *expected;
    };
    const Case cases[] = {
        { FunctionKind::Sine, { { { "3", 3 }, { "2", 2 }, { "π/3", pi / 3 }, { "0", 0 } } }, "y = 3sin(2x + π/3)" },
        { FunctionKind::Logarithm, { { { "2", 2 }, { "", 0 }, { "", 0 }, { "", 0 } } }, "y = log₂x" },
        { FunctionKind::Quadratic, { { { "1", 1 }, { "-2", -2 }, { "-3", -3 }, { "", 0 } } }, "y = x² − 2x − 3" },
        { FunctionKind::Exponential, { { { "2", 2 }, { "", 0 }, { "", 0 }, { "", 0 } } }, "y = 2ˣ" },
        { FunctionKind::Unselected, {}, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(familyLegendText(c.kind, c.coefficients), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(expressionLegendText(QStringLiteral("x^2+sin(x) ")), QStringLiteral("y = x^2+sin(x)"));
    EXPECT_EQ(traceLegendText(QStringLiteral("y = sin x"), QStringLiteral("y = 3sin x")),
        QString::fromUtf8("y = sin x … y = 3sin x"));
    EXPECT_EQ(traceLegendText(QStringLiteral("y = sin x"), QStringLiteral("y = sin x")), QStringLiteral("y = sin x"));
}

TEST(Legend, ListsEachEntryWithAMarkInItsColourInsideAFramedBox)
{
    RecordingSurface canvas(canvasSize);
    scaleAsAtZoom10(canvas);
    canvas.setDrawWidth(3);
    canvas.setForeColor(RGB(64, 0, 0));
    canvas.setCurrentX(1.5);
    canvas.setCurrentY(-2.5);
    const QFont font = canvas.font();
    const std::vector<LegendEntry> entries
        = { { blue, QString::fromUtf8("y = log₂x") }, { vermilion, QString::fromUtf8("y = sin x … y = 3sin x") } };
    const DrawnLegend legend = drawLegend(canvas, entries, {});

    // Nothing drawn: the first corner the legend prefers, top right, 10 pixels in from the edges.
    EXPECT_EQ(legend.corner, LegendCorner::TopRight);
    EXPECT_EQ(legend.box.top(), 10);
    EXPECT_NEAR(legend.box.right(), 868 - 10, 1);
    EXPECT_EQ(legend.box.size(), legendSize(canvas, entries));

    const auto texts = canvas.ofKind(Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    const QRectF box = legend.box.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].text, entries[i].text);
        EXPECT_TRUE(box.contains(canvas.toPixel(texts[i].x1, texts[i].y1)));
    }
    EXPECT_LT(texts[0].y1, canvas.toUnits(legend.box.topLeft()).y());
    EXPECT_GT(texts[0].y1, texts[1].y1); // the first row on top
    std::vector<Rgb> marks;
    for (const auto &op : canvas.ofKind(Kind::Segment)) {
        EXPECT_TRUE(box.contains(canvas.toPixel(op.x1, op.y1)));
        EXPECT_TRUE(box.contains(canvas.toPixel(op.x2, op.y2)));
        if (op.width == 4)
            marks.push_back(op.colour);
    }
    EXPECT_EQ(marks, (std::vector<Rgb> { blue, vermilion }));
    // The texts are wider than the marks: the box is as wide as the longer text and more.
    EXPECT_GT(legend.box.width(), canvas.printSize(entries[1].text).width());

    // The surface's pen, font, colour and position are as they were.
    EXPECT_EQ(canvas.drawWidth(), 3);
    EXPECT_EQ(canvas.font(), font);
    EXPECT_EQ(canvas.foreColor(), RGB(64, 0, 0));
    EXPECT_EQ(canvas.currentX(), 1.5);
    EXPECT_EQ(canvas.currentY(), -2.5);

    canvas.reset();
    EXPECT_EQ(drawLegend(canvas, {}, {}).box, QRectF());
    EXPECT_TRUE(canvas.ops().empty());
}

TEST(Legend, TakesTheCornerTheCurvesLeaveFree)
{
    // Bands 3 units deep along the top and the bottom, each half as wide as the canvas; the one left
    // out marks the corner that stays free.
    const DrawnPoints topLeft = band(-12, 0, 10, 7), topRight = band(0, 12, 10, 7);
    const DrawnPoints bottomLeft = band(-12, 0, -6, -10), bottomRight = band(0, 12, -6, -10);
    struct Case
    {
        std::vector<DrawnPoints> drawn;
        LegendCorner expected;
    };
    const Case cases[] = {
        { { topLeft, topRight, bottomLeft }, LegendCorner::BottomRight },
        { { topLeft, topRight, bottomRight }, LegendCorner::BottomLeft },
        { { topLeft, bottomLeft, bottomRight }, LegendCorner::TopRight },
        { { topRight, bottomLeft, bottomRight }, LegendCorner::TopLeft },
        { {}, LegendCorner::TopRight },
    };
    const std::vector<LegendEntry> entries = { { blue, QStringLiteral("y = x") } };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expected));
        RecordingSurface canvas(canvasSize);
        scaleAsAtZoom10(canvas);
        EXPECT_EQ(drawLegend(canvas, entries, c.drawn).corner, c.expected);
    }

    // Dots count as well: an expression run along the top leaves the bottom right free.
    DrawnPoints dots;
    dots.joined = false;
    for (double x = -12; x <= 12; x += 0.01)
        for (double y : { 9.0, -9.0 })
            if (y > 0 || x < 0)
                dots.points.push_back({ x, y });
    RecordingSurface canvas(canvasSize);
    scaleAsAtZoom10(canvas);
    EXPECT_EQ(drawLegend(canvas, entries, { dots }).corner, LegendCorner::BottomRight);
    // A corner given is kept, whatever is drawn there.
    EXPECT_EQ(drawLegend(canvas, entries, { dots }, LegendCorner::TopLeft).corner, LegendCorner::TopLeft);
}

TEST(Legend, IsPartOfTheSavedPngAndSvg)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ImageSurface canvas(canvasSize);
    drawFrame(canvas, { 10, true, true });
    canvas.setFont(songFont(10.5));
    // y = x from corner to corner, in red: the top left and bottom right stay free.
    canvas.setDrawWidth(2);
    canvas.line(-12, -10, 12, 10, RGB(255, 0, 0));
    const QString formula = QString::fromUtf8("y = log₂x");
    const DrawnLegend legend = drawLegend(canvas, { { vermilion, formula } }, { { { { -12, -10 }, { 12, 10 } } } });
    EXPECT_EQ(legend.corner, LegendCorner::TopLeft);

    const QString png = dir.filePath(QStringLiteral("legend.png"));
    ASSERT_TRUE(writePicture(canvas, png).ok);
    const QImage saved(png);
    ASSERT_EQ(saved.size(), canvasSize);
    int inBox = 0, elsewhere = 0;
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x)
            if ((saved.pixel(x, y) & 0xffffff) == qRgb(213, 94, 1) - 0xff000000u)
                ++(legend.box.contains(QPointF(x, y)) ? inBox : elsewhere);
    EXPECT_GT(inBox, 50);
    EXPECT_EQ(elsewhere, 0);
    // The box is filled: the red line no longer shows in it.
    for (int x = int(legend.box.left()) + 2; x < legend.box.right() - 2; ++x)
        for (int y = int(legend.box.top()) + 2; y < legend.box.bottom() - 2; ++y)
            ASSERT_NE(saved.pixel(x, y) & 0xffffff, 0xff0000u) << x << "," << y;

    const QString svg = dir.filePath(QStringLiteral("legend.svg"));
    ASSERT_TRUE(writePicture(canvas, svg).ok);
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(withoutMarkup(bytes).contains(QString::fromUtf8("y=log₂x")));
    EXPECT_TRUE(bytes.contains("#d55e01")) << "the mark in its colour";
}
