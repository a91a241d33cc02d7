// A whole unchecked run of the expression window: 15,990 evaluations and points on the real picture.
#include "expression/evaluator.h"
#include "expression/expressionplot.h"
#include "expression/expressiondialog.h"
#include "surface/imagesurface.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

namespace {

class BenchHost : public quelvar::ExpressionHost
{
public:
    quelvar::ImageSurface canvas { QSize(869, 689) };
    quelvar::Surface &plotSurface() override { return canvas; }
    quelvar::Rgb curveColour() const override { return quelvar::RGB(17, 33, 241); }
    void switchOffGridAndTicks() override { }
    void hidePointerReadout() override { }
    void revealLetter() override { }
};

const char *const texts[] = { "x", "x^2+3*x-2", "abs(sin(x))", "tan(x)/(1/tan(x))",
                              "sqr(abs(x))*cos(3*x)+exp(-x*x)" };

void uncheckedRun(benchmark::State &state)
{
    const auto compiled = quelvar::expr::Expression::compile(texts[state.range(0)]);
    const auto &expression = std::get<quelvar::expr::Expression>(compiled);
    BenchHost host;
    host.canvas.scale(-12, 10, 12, -10);
    for (auto _ : state) {
        quelvar::plotExpression(expression, host, false);
        benchmark::DoNotOptimize(host.canvas.image().constBits());
    }
    state.SetLabel(texts[state.range(0)]);
}

BENCHMARK(uncheckedRun)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The costliest texts the window accepts: the dearest operations, each written with as few characters
// as it takes, up to the box's limit. A term is repeated with "+" between; a nest ("sin(" ... ")") or
// a tower (".5^.5^...^x", which never overflows) goes as deep as the nesting limit allows and then
// starts anew after a "+". Compiling is part of the run.
struct DearText
{
    const char *name;
    std::string open; // written before the x of each piece
    std::string close; // written after it
    int depth = 1; // how many times, nested
};

constexpr int deepest = quelvar::expr::kMaxNesting - 1;

const DearText dearTexts[] = {
    { "Round(x,3)+...", "Round(", ",3)" },
    { "Round(1e-99x,99)+...", "Round(1e-99", ",99)" },
    { "sin(x)+...", "sin(", ")" },
    { "Tan(x)+...", "Tan(", ")" },
    { "Atn(x)+...", "Atn(", ")" },
    { "2^x+...", "2^", "" },
    { "x\\3+...", "", "\\3" },
    { "x*x+...", "x*", "" },
    { "sin(sin(...x...))+...", "sin(", ")", deepest },
    { ".5^.5^...^x+...", ".5^", "", deepest },
    { "-2^-2^...^x+...", "-2^", "", deepest / 2 }, // a sign nests too
    { "1^1^...^x+...", "1^", "", deepest },
    { "x\\x\\...\\x", "x\\", "", quelvar::ExpressionDialog::maxTextLength },
};

// Pieces as deep as allowed, each after a "+", as long as one more fits; the last one shallower.
std::string dearText(const DearText &dear)
{
    const auto limit = static_cast<std::size_t>(quelvar::ExpressionDialog::maxTextLength);
    const std::size_t perLevel = dear.open.size() + dear.close.size();
    std::string text;
    for (;;) {
        const std::size_t room = limit - text.size() - (text.empty() ? 0 : 1) - 1; // "+" and "x"
        const std::size_t depth = std::min(static_cast<std::size_t>(dear.depth), room / perLevel);
        if (text.size() + 2 > limit || depth == 0)
            return text;
        if (!text.empty())
            text += '+';
        for (std::size_t i = 0; i < depth; ++i)
            text += dear.open;
        text += 'x';
        for (std::size_t i = 0; i < depth; ++i)
            text += dear.close;
    }
}

void longestRun(benchmark::State &state)
{
    const DearText &dear = dearTexts[state.range(0)];
    const std::string text = dearText(dear);
    BenchHost host;
    host.canvas.scale(-12, 10, 12, -10);
    for (auto _ : state) {
        const auto compiled = quelvar::expr::Expression::compile(text);
        quelvar::plotExpression(std::get<quelvar::expr::Expression>(compiled), host, false);
        benchmark::DoNotOptimize(host.canvas.image().constBits());
    }
    state.SetLabel(std::string(dear.name) + " " + std::to_string(text.size()) + " characters");
}

// On a busy machine the fastest of several runs is the one least disturbed.
BENCHMARK(longestRun)
    ->DenseRange(0, std::size(dearTexts) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
    ->DisplayAggregatesOnly(true);

} // namespace
