#include "properties/propertieswindow.h"

#include "functions/plotting.h"
#include "properties/keymarksdrawing.h"
#include "surface/imagesurface.h"
#include "surface/recordingsurface.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quelvar {
namespace {

    using Kind = RecordingSurface::Kind;

    constexpr Rgb kRed = RGB(200, 0, 0);

    CurrentFunction quadratic(const char *a, const char *b, const char *c, double va, double vb, double vc)
    {
        CurrentFunction f;
        f.kind = FunctionKind::Quadratic;
        f.coefficients = { { { a, va }, { b, vb }, { c, vc }, { "", 0 } } };
        f.colour = kRed;
        return f;
    }

    template <typename W> W *child(QWidget &dialog, const char *name)
    {
        W *widget = dialog.findChild<W *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TEST(Form7Test, LoadsWithItsNamesAndSaysWhenNoFamilyIsChosen)
    {
        RecordingSurface pic;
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
        PropertiesWindow dialog(pic, [&] { return now; });
        auto *text1 = child<QTextEdit>(dialog, "Text1");
        ASSERT_TRUE(text1);
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("y = x² + x + 1")));
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("顶点：\n(−1/2, 3/4)"))); // a table row

        now = quadratic("2", "1", "1", 2, 1, 1); // a stepped up by 1
        dialog.refresh();
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("y = 2x² + x + 1")));
        EXPECT_TRUE(text1->toPlainText().contains(QStringLiteral("顶点：\n(−1/4, 7/8)")));
    }

    TEST(Form7Test, MarkDrawsDotsLabelsAndTheDashedAxisInTheCurveColour)
    {
        RecordingSurface pic;
        pic.scale(-12, 10, 12, -10);
        pic.setDrawWidth(3);
        pic.setCurrentX(4);
        pic.setCurrentY(5);
        PropertiesWindow dialog(pic, [] { return quadratic("1", "-2", "-3", 1, -2, -3); });
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);

        const auto dots = pic.ofKind(Kind::Dot);
        ASSERT_EQ(dots.size(), 4u);
        const std::pair<double, double> expected[] = { { -1, 0 }, { 0, -3 }, { 1, -4 }, { 3, 0 } };
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_EQ(dots[i].x1, expected[i].first);
            EXPECT_EQ(dots[i].y1, expected[i].second);
            EXPECT_EQ(dots[i].colour, kRed);
            EXPECT_EQ(dots[i].width, kKeyPointDotWidth);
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
        ASSERT_GT(segments.size(), 20u);
        for (const auto &s : segments) {
            EXPECT_EQ(s.x1, 1);
            EXPECT_EQ(s.x2, 1);
            EXPECT_EQ(s.width, 1);
            EXPECT_EQ(s.colour, kRed);
            EXPECT_LT(s.y1, s.y2);
        }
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
        EXPECT_EQ(pic.ofKind(Kind::Dot).size(), 3u);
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
        const auto pixelAt = [&](double x, double y) {
            const QPointF at = pic.toPixel(x, y);
            return QPoint(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
        };
        const QPoint hole = pixelAt(0, 1);
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy)
                EXPECT_EQ(pic.image().pixel(hole + QPoint(dx, dy)), white) << dx << ',' << dy;
        }
        for (const QPoint direction : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
            const bool ring
                = pic.image().pixel(hole + 4 * direction) == red || pic.image().pixel(hole + 5 * direction) == red;
            EXPECT_TRUE(ring) << direction.x() << ',' << direction.y();
        }
        EXPECT_EQ(pic.image().pixel(hole + QPoint(-8, 0)), blue);
        EXPECT_EQ(pic.image().pixel(hole + QPoint(8, 0)), blue);
        EXPECT_EQ(pic.image().pixel(pixelAt(1, 1)), red);
    }

    TEST(KeyMarksDrawing, DotsLandOnThePixelsOfTheirCoordinates)
    {
        ImageSurface pic(QSize(481, 401));
        pic.scale(-12, 10, 12, -10);
        KeyMarks marks;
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

} // namespace
} // namespace quelvar
