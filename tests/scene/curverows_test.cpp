// The rows of the list of curves and the selection kept as the scene changes under it.
#include "scene/curverows.h"

#include <gtest/gtest.h>

using namespace quelvar;

namespace {

std::shared_ptr<const SceneItem> family(
    FunctionKind kind, std::array<const char *, 4> texts, Rgb colour, bool traceStep = false)
{
    PlotInput in;
    in.kind = kind;
    for (std::size_t i = 0; i < 4; ++i)
        in.coefficients[i] = QString::fromUtf8(texts[i]);
    in.colour = colour;
    in.traceStep = traceStep;
    return std::make_shared<const SceneItem>(in);
}

std::shared_ptr<const SceneItem> run(const char *text, Rgb colour)
{
    return std::make_shared<const SceneItem>(ExpressionItem { QString::fromUtf8(text), colour });
}

} // namespace

// Every curve and expression run is a row, each step of a trace its own, newest last, in the notation of
// 函数性质; marks and drawings are not curves, nor is a curve of no family.
TEST(CurveRows, EveryCurveIsARowInTheNotationOfTheProperties)
{
    const auto exponential = family(FunctionKind::Exponential, { "2", "", "", "" }, RGB(255, 0, 0));
    const auto drawing = std::make_shared<const SceneItem>(DrawingItem {});
    const auto expression = run("x^2+1 ", RGB(0, 0, 255));
    const auto keyMarks = std::make_shared<const SceneItem>(KeyMarksItem {});
    const auto firstStep = family(FunctionKind::Sine, { "3", "2", "π/3", "0" }, RGB(0, 100, 0), true);
    const auto secondStep = family(FunctionKind::Quadratic, { "1", "-2", "-3", "" }, RGB(0, 120, 0), true);
    const auto none = family(FunctionKind::Unselected, { "1", "1", "1", "1" }, RGB(0, 0, 0));
    const auto meets = std::make_shared<const SceneItem>(IntersectionMarksItem {});
    const auto logarithm = family(FunctionKind::Logarithm, { "2", "", "", "" }, RGB(9, 8, 7));

    const std::vector<CurveRow> rows = curveRows(
        { exponential, drawing, expression, keyMarks, firstStep, secondStep, none, meets, logarithm }, { expression });
    const std::vector<CurveRow> expected = {
        { exponential, QString::fromUtf8("y = 2ˣ"), RGB(255, 0, 0), true },
        { expression, QStringLiteral("y = x^2+1"), RGB(0, 0, 255), false },
        { firstStep, QString::fromUtf8("y = 3sin(2x + π/3)"), RGB(0, 100, 0), true },
        { secondStep, QString::fromUtf8("y = x² − 2x − 3"), RGB(0, 120, 0), true },
        { logarithm, QString::fromUtf8("y = log₂x"), RGB(9, 8, 7), true },
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].item, expected[i].item);
        EXPECT_EQ(rows[i].text, expected[i].text);
        EXPECT_EQ(rows[i].colour, expected[i].colour);
        EXPECT_EQ(rows[i].shown, expected[i].shown);
    }
}

// The selection stays on its curves as rows come and go; a curve recoloured is a new item in the same
// place, and keeps its row's selection.
TEST(CurveRows, TheSelectionStaysOnItsCurves)
{
    const auto a = run("x", 1), b = run("2x", 2), c = run("3x", 3), d = run("4x", 4);
    const auto bRecoloured = run("2x", 5);
    const auto rows = [](std::initializer_list<std::shared_ptr<const SceneItem>> items) {
        return curveRows(SceneItems(items), {});
    };
    struct Case
    {
        const char *what;
        std::vector<CurveRow> before;
        std::vector<bool> selected;
        std::vector<CurveRow> now;
        std::vector<bool> kept;
    };
    const Case cases[] = {
        { "a curve drawn", rows({ a, b }), { false, true }, rows({ a, b, c }), { false, true, false } },
        { "the curve before deleted", rows({ a, b, c }), { false, true, true }, rows({ b, c }), { true, true } },
        { "the selected one deleted", rows({ a, b, c }), { false, true, false }, rows({ a, c }), { false, false } },
        { "recoloured", rows({ a, b, c }), { false, true, false }, rows({ a, bRecoloured, c }),
            { false, true, false } },
        { "undone to fewer", rows({ a, b, c }), { true, false, true }, rows({ a, b }), { true, false } },
        { "nothing selected", rows({ a, b }), { false, false }, rows({ a, bRecoloured }), { false, false } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keptSelection(c.before, c.selected, c.now), c.kept);
    }
}
