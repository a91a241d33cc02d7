// The properties of one family with typical coefficient texts, as the properties window computes them
// at every change of a coefficient: reading the texts exactly, the items, and the key marks in the
// frame of the zoom 10.
#include "common/exactnumber.h"
#include "properties/functionproperties.h"
#include "properties/keymarks.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <numbers>
#include <string>

namespace {

using namespace quelvar;

struct Family
{
    FunctionKind kind;
    std::array<CoefficientReading, 4> coefficients;
};

const Family kFamilies[] = {
    { FunctionKind::Quadratic, { { { "1", 1 }, { "1", 1 }, { "-1", -1 }, { "", 0 } } } },
    { FunctionKind::Power, { { { "1/3", 1.0 / 3 }, {}, {}, {} } } },
    { FunctionKind::Logarithm, { { { "2", 2 }, {}, {}, {} } } },
    { FunctionKind::Exponential, { { { "0.5", 0.5 }, {}, {}, {} } } },
    { FunctionKind::Sine, { { { "2", 2 }, { "2", 2 }, { "π/3", std::numbers::pi / 3 }, { "1", 1 } } } },
    { FunctionKind::Cosine, { { { "2", 2 }, { "1/2", 0.5 }, { "π/4", std::numbers::pi / 4 }, { "0", 0 } } } },
    { FunctionKind::Tangent, { { { "1", 1 }, { "2", 2 }, { "π/3", std::numbers::pi / 3 }, { "0", 0 } } } },
    // π and roots mixed: the heaviest exact forms
    { FunctionKind::Quadratic, { { { "1", 1 }, { "π", std::numbers::pi }, { "0", 0 }, { "", 0 } } } },
    { FunctionKind::Quadratic, { { { "-3", -3 }, { "√3", std::numbers::sqrt3 }, { "1/4", 0.25 }, { "", 0 } } } },
    { FunctionKind::Sine, { { { "1", 1 }, { "√2", std::numbers::sqrt2 }, { "0", 0 }, { "0", 0 } } } },
    { FunctionKind::Sine,
        { { { "2", 2 }, { "3", 3 }, { "π/4", std::numbers::pi / 4 }, { "-√3", -std::numbers::sqrt3 } } } },
    { FunctionKind::Cosine,
        { { { "2", 2 }, { "√3", std::numbers::sqrt3 }, { "π/3", std::numbers::pi / 3 }, { "0", 0 } } } },
    { FunctionKind::Tangent,
        { { { "1", 1 }, { "√3", std::numbers::sqrt3 }, { "π/6", std::numbers::pi / 6 }, { "0", 0 } } } },
};

void describeAndMark(benchmark::State &state)
{
    const Family &family = kFamilies[state.range(0)];
    for (auto _ : state) {
        const FunctionProperties p = describeFunction(family.kind, family.coefficients);
        const KeyMarks marks = keyMarks(p, ViewWindow {});
        benchmark::DoNotOptimize(marks.points.data());
    }
}
BENCHMARK(describeAndMark)->DenseRange(0, static_cast<int>(std::size(kFamilies)) - 1)->Unit(benchmark::kMicrosecond);

// A coefficient box reads its text exactly at every keystroke. Powers of sums whose large terms nearly
// cancel are the dearest texts found: one of them, and as many as a box's 300 characters hold, which the
// bound on a reading's work stops soon after the first.
void readPowersOfSums(benchmark::State &state)
{
    const std::string one = "(√2*.3π-2)^32";
    constexpr int oneCharacters = 13;
    std::string text = one;
    int characters = oneCharacters;
    while (state.range(0) == 1 && characters + 1 + oneCharacters <= 300) {
        text += "+" + one;
        characters += 1 + oneCharacters;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(parseExact(text));
    state.counters["characters"] = characters;
}
BENCHMARK(readPowersOfSums)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
