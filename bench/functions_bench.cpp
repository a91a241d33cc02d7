// plotCurrent for each family with both range sliders at 200 and a 5-pixel pen: 4,001 samples for
// most families, 8,001 for the power family, 40,001 for the tangent. Once on the image surface of the
// canvas (869 x 689 pixels at the zoom 10), once on a surface that draws nothing, to tell the cost of
// the sampling from the cost of the painting.
// Then the samples added at the ends of drawn stretches: curves whose stretches end inside the frame,
// plotted at full range in the frames of several zooms and in a frame that shows none of the curve
// (zoom 0), where nothing is added, on a surface that draws nothing; and the added segments alone,
// painted on the image surface.
// Last, the table of values at its largest, 10,000 rows, for the families whose rows are judged most
// closely: the tangent (each x read exactly) and the exponential (tiny values told from 0).
#include "frame/drawframe.h"
#include "functions/panel.h"
#include "functions/plotting.h"
#include "functions/valuetable.h"
#include "support/drawingscenes.h"
#include "surface/imagesurface.h"
#include "surface/recordingsurface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace quelvar;

class NoMessages : public MessageService
{
public:
    void inform(const QString &, const QString &) override { }
};

class NullSurface : public Surface
{
public:
    NullSurface()
        : Surface(QSize(869, 689))
    {
    }
    long segments = 0;

protected:
    void drawSegment(double, double, double, double, Rgb, int) override { ++segments; }
    void drawDot(double, double, Rgb, int) override { }
    void drawText(double, double, const QString &, const QFont &, Rgb) override { }
    void clearTo(Rgb) override { }
};

PlotInput fullRange(FunctionKind kind)
{
    return test::fullRangeInput(kind, 5);
}

void onImage(benchmark::State &state)
{
    const PlotInput in = fullRange(static_cast<FunctionKind>(state.range(0)));
    ImageSurface canvas(QSize(869, 689));
    canvas.scale(-12, 10, 12, -10);
    NoMessages messages;
    for (auto _ : state) {
        plotCurrent(canvas, in, messages);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
}

void samplingOnly(benchmark::State &state)
{
    const PlotInput in = fullRange(static_cast<FunctionKind>(state.range(0)));
    NullSurface canvas;
    canvas.scale(-12, 10, 12, -10);
    NoMessages messages;
    for (auto _ : state) {
        canvas.segments = 0;
        plotCurrent(canvas, in, messages);
        benchmark::DoNotOptimize(canvas.segments);
    }
    state.counters["segments"] = static_cast<double>(canvas.segments);
}

void families(benchmark::internal::Benchmark *b)
{
    b->ArgName("kind");
    for (int kind = 0; kind <= 6; ++kind)
        b->Arg(kind);
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(onImage)->Apply(families);
BENCHMARK(samplingOnly)->Apply(families);

struct EndsCase
{
    FunctionKind kind;
    std::array<QString, 4> coefficients;
};

// Every family, with coefficients that give ends inside the frame where the family has them.
const EndsCase endsCases[] = {
    { FunctionKind::Quadratic, { "1", "1", "1", "" } }, // 0: no ends
    { FunctionKind::Power, { "-1", "", "", "" } }, // 1: two branches toward 0
    { FunctionKind::Power, { "3", "", "", "" } }, // 2: dropped stretches first and last
    { FunctionKind::Logarithm, { "2", "", "", "" } }, // 3: down the y axis
    { FunctionKind::Logarithm, { "100", "", "", "" } }, // 4: as far as the canvas units go, then a vertical piece
    { FunctionKind::Exponential, { "0.5", "", "", "" } }, // 5: a dropped stretch first
    { FunctionKind::Sine, { "1", "1", "0", "0" } }, // 6: no ends
    { FunctionKind::Cosine, { "1", "1", "0", "0" } }, // 7: no ends
    { FunctionKind::Tangent, { "1", "1", "0", "0" } }, // 8: 255 asymptotes and zeros
};

// The frame of the zoom, or one that shows none of the curve for zoom 0.
void setFrame(Surface &canvas, int zoom)
{
    if (zoom > 0)
        drawFrame(canvas, FrameSettings { zoom, false, false });
    else
        canvas.scale(1e6, 1e6 + 1, 1e6 + 1, 1e6);
}

PlotInput endsInput(const EndsCase &c)
{
    PlotInput in = fullRange(c.kind);
    in.coefficients = c.coefficients;
    return in;
}

// The whole plot on a surface that draws nothing: compare with zoom 0 for the cost of finding the
// added samples.
void curveEndsSampling(benchmark::State &state)
{
    const PlotInput in = endsInput(endsCases[state.range(0)]);
    NullSurface canvas;
    setFrame(canvas, static_cast<int>(state.range(1)));
    canvas.segments = 0;
    NoMessages messages;
    for (auto _ : state)
        plotCurrent(canvas, in, messages);
    state.counters["segments"] = static_cast<double>(canvas.segments) / static_cast<double>(state.iterations());
}

// Painting the added segments alone on the canvas's image surface with the 5-pixel pen: those of the
// plot in the zoom's frame that the plot in a frame showing none of the curve does not draw.
void addedSegmentsOnImage(benchmark::State &state)
{
    const PlotInput in = endsInput(endsCases[state.range(0)]);
    const int zoom = static_cast<int>(state.range(1));
    NoMessages messages;
    RecordingSurface own;
    setFrame(own, 0);
    plotCurrent(own, in, messages);
    RecordingSurface all;
    setFrame(all, zoom);
    all.reset();
    plotCurrent(all, in, messages);
    std::vector<RecordingSurface::Op> added;
    std::size_t next = 0;
    const auto ownOps = own.ofKind(RecordingSurface::Kind::Segment);
    for (const auto &op : all.ofKind(RecordingSurface::Kind::Segment)) {
        const bool isOwn = next < ownOps.size() && op.x1 == ownOps[next].x1 && op.y1 == ownOps[next].y1
            && op.x2 == ownOps[next].x2 && op.y2 == ownOps[next].y2;
        if (isOwn)
            ++next;
        else
            added.push_back(op);
    }
    ImageSurface canvas(QSize(869, 689));
    setFrame(canvas, zoom);
    canvas.setDrawWidth(5);
    for (auto _ : state) {
        for (const auto &op : added)
            canvas.line(op.x1, op.y1, op.x2, op.y2, op.colour);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.counters["added"] = static_cast<double>(added.size());
}

void endsAtZooms(benchmark::internal::Benchmark *b)
{
    b->ArgNames({ "case", "zoom" });
    for (int c = 0; c < static_cast<int>(std::size(endsCases)); ++c) {
        for (const int zoom : { 0, 1, 10, 50, 200 })
            b->Args({ c, zoom });
    }
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(curveEndsSampling)->Apply(endsAtZooms);
BENCHMARK(addedSegmentsOnImage)->Apply(endsAtZooms);

struct TableCase
{
    FunctionKind kind;
    std::array<QString, 4> coefficients;
    ValueTableRange range;
};

const TableCase tableCases[] = {
    { FunctionKind::Tangent, { "1", "π", "0", "0" }, { "-2499.75", "2499.75", "0.5" } },
    { FunctionKind::Tangent, { "1", "1", "π/2", "0" }, { "-50", "49.99", "0.01" } },
    { FunctionKind::Exponential, { "1/2", "", "", "" }, { "0", "9999", "1" } },
};

void largestTable(benchmark::State &state)
{
    const TableCase &c = tableCases[state.range(0)];
    std::size_t rows = 0;
    for (auto _ : state) {
        const ValueTable table = familyValueTable(c.range, c.kind, c.coefficients);
        rows = table.rows.size();
        benchmark::DoNotOptimize(table.rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(largestTable)->ArgName("case")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
