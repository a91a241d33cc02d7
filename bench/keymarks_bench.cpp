// One press of 标在图上 on the canvas of the main window at zoom 10, less the drawing itself: the curve
// sampled a pixel apart, the key marks, and their labels placed around the dots.
#include "frame/drawframe.h"
#include "properties/keymarksdrawing.h"
#include "surface/recordingsurface.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <cmath>
#include <numbers>

namespace {

using namespace quelvar;

struct Family
{
    FunctionKind kind;
    std::array<CoefficientReading, 4> coefficients;
};

const Family kFamilies[] = {
    { FunctionKind::Quadratic, { { { "1", 1 }, { "-1", -1 }, { "-1", -1 }, { "", 0 } } } },
    { FunctionKind::Sine, { { { "2", 2 }, { "2", 2 }, { "π/3", std::numbers::pi / 3 }, { "-1", -1 } } } },
    { FunctionKind::Tangent, { { { "1", 1 }, { "2", 2 }, { "π/3", std::numbers::pi / 3 }, { "0", 0 } } } },
};

void markKeyPoints(benchmark::State &state)
{
    const Family &family = kFamilies[state.range(0)];
    RecordingSurface pic;
    QFont font;
    font.setPointSizeF(10.5);
    pic.setFont(font);
    drawFrame(pic, { 10, true, true });
    Coefficients k;
    k.a = family.coefficients[0].value;
    k.b = family.coefficients[1].value;
    k.c = family.coefficients[2].value;
    k.d = family.coefficients[3].value;
    const FunctionProperties properties = describeFunction(family.kind, family.coefficients);
    for (auto _ : state) {
        pic.reset();
        const CurvePieces curve = curvePieces(pic, family.kind, k, -12, 12);
        drawKeyMarks(pic, keyMarks(properties, visibleWindow(pic, -12, 12)), 0, 1, tickLabelsOf(pic), curve);
        benchmark::DoNotOptimize(pic.ops().data());
    }
}
BENCHMARK(markKeyPoints)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
