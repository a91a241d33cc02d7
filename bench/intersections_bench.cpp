// Where two curves meet (求交点) over the widest frame the window shows, the zoom 200 (x over ±240,
// y over ±200), with both curves drawn over the widest x range, −200 to 200: the search and the texts
// of every point, as the command computes them.
#include "intersections/intersections.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quelvar;

// Both range sliders at 200 give the x range −200 to 200; the PlotInput is returned as a
// SceneItem.
SceneItem family(FunctionKind kind, std::array<QString, 4> coefficients)
{
    PlotInput in;
    in.kind = kind;
    in.coefficients = std::move(coefficients);
    in.rangeLeft = 200;
    in.rangeRight = 200;
    return in;
}

struct Pair
{
    const char *name;
    SceneItem a;
    SceneItem b;
};

// The benchmark's argument indexes this table, and each name becomes the label of its row.
const Pair kPairs[] = {
    { "sin(50x) and a line", family(FunctionKind::Sine, { "1", "50", "0", "0" }),
        family(FunctionKind::Quadratic, { "0", "0.001", "0", "" }) },
    { "sin(50x) and 1/2 (exact)", family(FunctionKind::Sine, { "1", "50", "0", "0" }),
        family(FunctionKind::Quadratic, { "0", "0", "1/2", "" }) },
    { "sin(50x) and 0.3 (decimal zeros)", family(FunctionKind::Sine, { "1", "50", "0", "0" }),
        family(FunctionKind::Quadratic, { "0", "0", "0.3", "" }) },
    { "sin(50x + 1) and 1/2 (exact, not π multiples)", family(FunctionKind::Sine, { "1", "50", "1", "0" }),
        family(FunctionKind::Quadratic, { "0", "0", "1/2", "" }) },
    { "2^x and x^2", family(FunctionKind::Exponential, { "2", "", "", "" }),
        family(FunctionKind::Quadratic, { "1", "0", "0", "" }) },
    { "tan x and a line", family(FunctionKind::Tangent, { "1", "1", "0", "0" }),
        family(FunctionKind::Quadratic, { "0", "1", "0", "" }) },
    { "tan(50x) and a line", family(FunctionKind::Tangent, { "1", "50", "0", "0" }),
        family(FunctionKind::Quadratic, { "0", "0.5", "0", "" }) },
    { "x^2 and x + 2 (exact)", family(FunctionKind::Quadratic, { "1", "0", "0", "" }),
        family(FunctionKind::Quadratic, { "0", "1", "2", "" }) },
    { "sin(x)/x typed and a line", ExpressionItem { "sin(x)/x", 0 },
        family(FunctionKind::Quadratic, { "0", "0.01", "0", "" }) },
};

// The frame of the zoom 200, as left, right, bottom, top.
const ViewWindow kWidest { -240, 240, -200, 200 };

void intersectionsOf(benchmark::State &state)
{
    const Pair &pair = kPairs[state.range(0)];
    state.SetLabel(pair.name);
    // Every iteration searches the same pair, so the count from the last one stands for all.
    std::size_t points = 0;
    for (auto _ : state) {
        // The search and the texts of every point are both inside the timed loop.
        const Intersections found = findIntersections(pair.a, pair.b, kWidest);
        points = found.points.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["points"] = static_cast<double>(points);
}
// One run per pair; std::size keeps the range in step when a pair is added or removed.
BENCHMARK(intersectionsOf)->DenseRange(0, std::size(kPairs) - 1)->Unit(benchmark::kMillisecond);

void listText(benchmark::State &state)
{
    // The search runs once, untimed, for the first pair, so the loop times only the writing of the
    // text of its points.
    const Intersections found = findIntersections(kPairs[0].a, kPairs[0].b, kWidest);
    for (auto _ : state)
        benchmark::DoNotOptimize(intersectionsText(found));
}
BENCHMARK(listText)->Unit(benchmark::kMillisecond);

} // namespace
