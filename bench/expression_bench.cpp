// One plotting run of the expression dialog: 15,990 samples of x, summed. Our evaluator next to
// muParser (compiled once, evaluated per sample) and next to the same formula written in C++ as the limit.

#include "expression/evaluator.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#ifdef QUELVAR_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// The dialog's samples: running sums from -8 and from 0.005, so they carry the sums' rounding.
std::vector<double> sampleXs()
{
    std::vector<double> xs;
    for (double x = -8; x <= -0.005; x += 0.001)
        xs.push_back(x);
    for (double x = 0.005; x <= 8; x += 0.001)
        xs.push_back(x);
    return xs;
}

const std::vector<double> &samples()
{
    static const std::vector<double> xs = sampleXs();
    return xs;
}

// Hands the result to the benchmark through a copy, so that the running sum can stay in a register.
void keep(double sum)
{
    const double result = sum;
    benchmark::DoNotOptimize(result);
}

struct Case
{
    const char *ours;
    const char *muparser; // the same formula in muParser's spelling
};

const Case kCases[] = {
    { "x", "x" },
    { "x^2+3*x-2", "x^2+3*x-2" },
    { "abs(sin(x))", "abs(sin(x))" },
    { "tan(x)/(1/tan(x))", "tan(x)/(1/tan(x))" },
    { "sqr(abs(x))*cos(3*x)+exp(-x*x)", "sqrt(abs(x))*cos(3*x)+exp(-x*x)" },
};

// The same formulas in C++, in the order of kCases; each is its own type, so the call is inlined.
auto nativeFormulas()
{
    return std::tuple {
        [](double x) { return x; },
        [](double x) { return x * x + 3 * x - 2; },
        [](double x) { return std::fabs(std::sin(x)); },
        [](double x) { return std::tan(x) / (1 / std::tan(x)); },
        [](double x) { return std::sqrt(std::fabs(x)) * std::cos(3 * x) + std::exp(-x * x); },
    };
}

void ours(benchmark::State &state, const Case &c)
{
    const auto compiled = quelvar::expr::Expression::compile(c.ours);
    if (!std::holds_alternative<quelvar::expr::Expression>(compiled)) {
        state.SkipWithError("does not compile");
        return;
    }
    const auto &expression = std::get<quelvar::expr::Expression>(compiled);
    const std::vector<double> &xs = samples();
    for (auto _ : state) {
        double sum = 0;
        for (const double x : xs) {
            if (const auto y = expression.evaluate(x))
                sum += *y;
        }
        keep(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

#ifdef QUELVAR_HAVE_MUPARSER
void muparser(benchmark::State &state, const Case &c)
{
    mu::Parser parser;
    double variable = 0;
    parser.DefineVar("x", &variable);
    parser.SetExpr(c.muparser);
    const std::vector<double> &xs = samples();
    try {
        parser.Eval();
        for (auto _ : state) {
            double sum = 0;
            for (const double x : xs) {
                variable = x;
                sum += parser.Eval();
            }
            keep(sum);
        }
    } catch (const mu::Parser::exception_type &e) {
        state.SkipWithError(e.GetMsg().c_str());
        return;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}
#endif

template <typename Formula> void native(benchmark::State &state, Formula formula)
{
    const std::vector<double> &xs = samples();
    for (auto _ : state) {
        double sum = 0;
        for (const double x : xs) {
            const double y = formula(x);
            if (std::isfinite(y))
                sum += y;
        }
        keep(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(xs.size()));
}

// Each formula's three rows stand together in the report.
template <std::size_t... I> void registerAll(std::index_sequence<I...>)
{
    const auto formulas = nativeFormulas();
    const auto one = [](const Case &c, auto formula) {
        const std::string name = c.ours;
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), ours, c);
#ifdef QUELVAR_HAVE_MUPARSER
        benchmark::RegisterBenchmark(("muparser/" + name).c_str(), muparser, c);
#endif
        benchmark::RegisterBenchmark(("lambda/" + name).c_str(), native<decltype(formula)>, formula);
    };
    (one(kCases[I], std::get<I>(formulas)), ...);
}

} // namespace

int main(int argc, char **argv)
{
    registerAll(std::make_index_sequence<std::size(kCases)>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
