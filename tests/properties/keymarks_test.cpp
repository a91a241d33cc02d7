/*
 * Checks keyMarks, which turns a described function and a ViewWindow into labelled KeyPoints and
 * marking lines. Each test builds the properties with describe from a FunctionKind and four
 * coefficient texts. It then compares the whole label sequence through labelsOf, along with
 * selected roles, coordinates and line positions. The cases cover quadratics, points outside or on
 * the edge of the window, places shared by several properties, the point that y = x⁰ lacks, and
 * how many points and asymptotes a periodic function gets.
 */
#include "properties/keymarks.h"

#include "properties/describe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace quelvar {
namespace {

    using testing::describe;

    constexpr double kPi = std::numbers::pi;

    // Keeps the order of marks.points; every expected list below runs in increasing x, so the
    // comparisons also pin that order.
    std::vector<std::string> labelsOf(const KeyMarks &marks)
    {
        std::vector<std::string> labels;
        for (const KeyPoint &p : marks.points)
            labels.push_back(p.label);
        return labels;
    }

    TEST(KeyMarks, ParabolaVertexZerosInterceptAndAxis)
    {
        // x² − 2x − 3 = (x + 1)(x − 3), so the zeros are −1 and 3 and the intercept is (0, −3).
        // The vertex is at x = −b/2a = 1 with y = 1 − 2 − 3 = −4. Sorted by x, the vertex is index
        // 2, and the vertical symmetry axis sits at 1.
        const auto marks = keyMarks(describe(FunctionKind::Quadratic, { "1", "-2", "-3", "" }), ViewWindow {});
        EXPECT_EQ(labelsOf(marks), (std::vector<std::string> { "(−1, 0)", "(0, −3)", "(1, −4)", "(3, 0)" }));
        ASSERT_EQ(marks.points.size(), 4u);
        EXPECT_EQ(marks.points[2].role, PointRole::Vertex);
        EXPECT_DOUBLE_EQ(marks.points[2].x, 1);
        EXPECT_DOUBLE_EQ(marks.points[2].y, -4);
        ASSERT_EQ(marks.lines.size(), 1u);
        EXPECT_EQ(marks.lines[0].role, LineRole::SymmetryAxis);
        EXPECT_TRUE(marks.lines[0].vertical);
        EXPECT_DOUBLE_EQ(marks.lines[0].at, 1);

        // The discriminant 1 − 4 = −3 is negative, so there are no zeros; the vertex is x = −1/2,
        // y = 1/4 − 1/2 + 1 = 3/4, kept as exact fractions.
        const auto noZeros = keyMarks(describe(FunctionKind::Quadratic, { "1", "1", "1", "" }), ViewWindow {});
        EXPECT_EQ(labelsOf(noZeros), (std::vector<std::string> { "(−1/2, 3/4)", "(0, 1)" }));

        // The roots (−1 ± √5)/2 stay as radicals, with the positive one written (√5 − 1)/2; the
        // vertex y is 1/4 − 1/2 − 1 = −5/4.
        const auto roots = keyMarks(describe(FunctionKind::Quadratic, { "1", "1", "-1", "" }), ViewWindow {});
        EXPECT_EQ(labelsOf(roots),
            (std::vector<std::string> { "((−1 − √5)/2, 0)", "(−1/2, −5/4)", "(0, −1)", "((√5 − 1)/2, 0)" }));
    }

    TEST(KeyMarks, OnlyWhatLiesInsideTheFrame)
    {
        // at the smallest zoom the frame is 2.4 by 2: vertex and intercept of x² − 2x − 3 lie below it
        const auto marks
            = keyMarks(describe(FunctionKind::Quadratic, { "1", "-2", "-3", "" }), ViewWindow { -1.2, 1.2, -1, 1 });
        // (3, 0) lies right of x = 1.2, while (0, −3) and (1, −4) lie below y = −1.
        EXPECT_EQ(labelsOf(marks), (std::vector<std::string> { "(−1, 0)" }));
        ASSERT_EQ(marks.lines.size(), 1u); // the axis x = 1 is inside
        // edges count as inside
        const auto edge
            = keyMarks(describe(FunctionKind::Quadratic, { "1", "-2", "-3", "" }), ViewWindow { -1, 1, -4, 0 });
        // (−1, 0) sits on the left and top edges and (1, −4) on the bottom-right corner; both are
        // kept, while (3, 0) is outside.
        EXPECT_EQ(labelsOf(edge), (std::vector<std::string> { "(−1, 0)", "(0, −3)", "(1, −4)" }));
    }

    TEST(KeyMarks, SharedPlaceIsMarkedOnce)
    {
        const auto log = keyMarks(describe(FunctionKind::Logarithm, { "2", "", "", "" }), ViewWindow {});
        // The logarithm lists (1, 0) once; its single line is vertical at x = 0, compared exactly.
        EXPECT_EQ(labelsOf(log), (std::vector<std::string> { "(1, 0)" }));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].vertical);
        EXPECT_EQ(log.lines[0].at, 0);

        const auto exp = keyMarks(describe(FunctionKind::Exponential, { "2", "", "", "" }), ViewWindow {});
        EXPECT_EQ(labelsOf(exp), (std::vector<std::string> { "(0, 1)" }));
        ASSERT_EQ(exp.lines.size(), 1u);
        EXPECT_FALSE(exp.lines[0].vertical);

        const auto square = keyMarks(describe(FunctionKind::Power, { "2", "", "", "" }), ViewWindow {});
        EXPECT_EQ(labelsOf(square), (std::vector<std::string> { "(0, 0)", "(1, 1)" }));
        const auto inverse = keyMarks(describe(FunctionKind::Power, { "-1", "", "", "" }), ViewWindow {});
        // For exponent −1 only (1, 1) is listed; the test checks that there are two lines, not
        // where they are.
        EXPECT_EQ(labelsOf(inverse), (std::vector<std::string> { "(1, 1)" }));
        EXPECT_EQ(inverse.lines.size(), 2u);
    }

    TEST(KeyMarks, ExponentZeroMarksThePointTheLineLacks)
    {
        // Both texts give the exponent zero. x⁰ is 1 except at x = 0, so (0, 1) is marked Excluded
        // and (1, 1) FixedPoint, in that order by x.
        for (const char *exponent : { "0", "0/3" }) {
            SCOPED_TRACE(exponent);
            const auto marks = keyMarks(describe(FunctionKind::Power, { exponent, "", "", "" }), ViewWindow {});
            EXPECT_EQ(labelsOf(marks), (std::vector<std::string> { "(0, 1)", "(1, 1)" }));
            ASSERT_EQ(marks.points.size(), 2u);
            EXPECT_EQ(marks.points[0].role, PointRole::Excluded);
            EXPECT_EQ(marks.points[0].x, 0);
            EXPECT_EQ(marks.points[0].y, 1);
            EXPECT_EQ(marks.points[1].role, PointRole::FixedPoint);
        }
        // Other exponents lack no point.
        for (const char *exponent : { "2", "-1", "1/2" }) {
            SCOPED_TRACE(exponent);
            for (const KeyPoint &p :
                keyMarks(describe(FunctionKind::Power, { exponent, "", "", "" }), ViewWindow {}).points)
                EXPECT_NE(p.role, PointRole::Excluded) << p.label;
        }
    }

    TEST(KeyMarks, PeriodicFunctionsShowAboutAPeriodNearestTheYAxis)
    {
        // For 2sin(2x + π/3), maxima lie where 2x + π/3 = π/2 + 2kπ, i.e. x = π/12 + kπ, and
        // minima at x = −5π/12 + kπ. Zeros are at x = −π/6 + kπ/2, and the intercept is 2sin(π/3)
        // = √3. The three maxima nearest x = 0 are π/12, −11π/12 and 13π/12.
        const auto props = describe(FunctionKind::Sine, { "2", "2", "π/3", "0" });
        const auto wide = keyMarks(props, ViewWindow {});
        // of each family the three nearest the y axis, and the intercept
        EXPECT_EQ(labelsOf(wide),
            (std::vector<std::string> { "(−17π/12, −2)", "(−11π/12, 2)", "(−2π/3, 0)", "(−5π/12, −2)", "(−π/6, 0)",
                "(0, √3)", "(π/12, 2)", "(π/3, 0)", "(7π/12, −2)", "(13π/12, 2)" }));
        for (const KeyPoint &p : wide.points)
            EXPECT_NEAR(p.y, 2 * std::sin(2 * p.x + kPi / 3), 1e-12) << p.label;

        // Within |x| ≤ 1.2 only −π/6 ≈ −0.52, 0, π/12 ≈ 0.26 and π/3 ≈ 1.05 remain; −5π/12 ≈ −1.31
        // is cut off.
        const auto narrow = keyMarks(props, ViewWindow { -1.2, 1.2, -2, 2 });
        EXPECT_EQ(labelsOf(narrow), (std::vector<std::string> { "(−π/6, 0)", "(0, √3)", "(π/12, 2)", "(π/3, 0)" }));

        // a frame that starts at the y axis gets the nearest within it (9π/2 lies beyond 12)
        const auto right = keyMarks(describe(FunctionKind::Sine, { "1", "1", "0", "0" }), ViewWindow { 0, 12, -1, 1 });
        // For sin x on [0, 12], the zeros are 0, π and 2π, with the zero at 0 doubling as the
        // intercept. Only two maxima (π/2, 5π/2) and two minima (3π/2, 7π/2) fit, since 9π/2 ≈
        // 14.1 and 11π/2 ≈ 17.3 lie beyond 12.
        EXPECT_EQ(labelsOf(right),
            (std::vector<std::string> {
                "(0, 0)", "(π/2, 1)", "(π, 0)", "(3π/2, −1)", "(2π, 0)", "(5π/2, 1)", "(7π/2, −1)" }));
    }

    TEST(KeyMarks, TangentAsymptotesAreTheSixNearestTheYAxis)
    {
        const auto props = describe(FunctionKind::Tangent, { "1", "1", "0", "0" });
        for (const ViewWindow &window : { ViewWindow {}, ViewWindow { -240, 240, -200, 200 } }) {
            const auto marks = keyMarks(props, window);
            // tan x has asymptotes at π/2 + kπ. Index i maps to (i − 2.5)π, giving −5π/2 through
            // 5π/2 symmetric about the y axis, the same in the default and a much wider window.
            ASSERT_EQ(marks.lines.size(), static_cast<std::size_t>(kMaxLinesPerFamily));
            for (std::size_t i = 0; i < marks.lines.size(); ++i) {
                EXPECT_EQ(marks.lines[i].role, LineRole::Asymptote);
                EXPECT_TRUE(marks.lines[i].vertical);
                EXPECT_NEAR(marks.lines[i].at, (static_cast<double>(i) - 2.5) * kPi, 1e-12);
            }
            EXPECT_EQ(labelsOf(marks), (std::vector<std::string> { "(−π, 0)", "(0, 0)", "(π, 0)" }));
        }
    }

} // namespace
} // namespace quelvar
