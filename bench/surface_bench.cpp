// Drawing 40,001 segments on the image surface: short ones across the canvas, and far ones that are
// cut to the canvas or dropped whole.
#include "surface/imagesurface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using quelvar::ImageSurface;
using quelvar::RGB;

constexpr int segments = 40001;
constexpr double step = 24.0 / (segments - 1);

struct Canvas
{
    ImageSurface canvas { QSize(869, 689) };
    explicit Canvas(int width)
    {
        canvas.scale(-12, 10, 12, -10);
        canvas.setDrawWidth(width);
    }
};

// A wave across the whole canvas, each segment a fraction of a pixel long.
void shortSegments(benchmark::State &state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < segments; ++i) {
            const double x = -12 + i * step;
            canvas.canvas.line(x, 8 * std::sin(x), x + step, 8 * std::sin(x + step), RGB(17, 33, 241));
        }
        benchmark::DoNotOptimize(canvas.canvas.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * segments);
}

// Each segment jumps from far above to far below, as a tangent does at its poles: all of them are cut
// on both ends and cross the whole canvas.
void farCrossingSegments(benchmark::State &state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < segments; ++i) {
            const double x = -12 + i * step;
            const double far = i % 2 == 0 ? 1e30 : -1e30;
            canvas.canvas.line(x, far, x + step, -far, RGB(17, 33, 241));
        }
        benchmark::DoNotOptimize(canvas.canvas.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * segments);
}

// Mostly far outside: nine segments in ten lie wholly beyond the canvas and are dropped, the tenth
// comes in from 1e30 and is cut.
void farOutsideSegments(benchmark::State &state)
{
    Canvas canvas(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (int i = 0; i < segments; ++i) {
            const double x = -12 + i * step;
            if (i % 10 == 0)
                canvas.canvas.line(x, 1e30, x + step, 0, RGB(17, 33, 241));
            else
                canvas.canvas.line(x, 1e30, x + step, 3e29, RGB(17, 33, 241));
        }
        benchmark::DoNotOptimize(canvas.canvas.image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * segments);
}

BENCHMARK(shortSegments)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(farCrossingSegments)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(farOutsideSegments)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace

