// A whole unchecked run of the expression window: 15,990 evaluations and points on the real picture.
#include "expression/evaluator.h"
#include "expression/expressionplot.h"
#include "surface/imagesurface.h"

#include <benchmark/benchmark.h>
#include <variant>

namespace {

class BenchHost : public quelvar::ExpressionHost
{
public:
    quelvar::ImageSurface canvas { QSize(869, 689) };
    quelvar::Surface &plotSurface() override { return canvas; }
    void showNow() override { }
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

} // namespace
