#include "expression/evaluator.h"

#include "expression/evaluatorcode.h"

#include "common/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace quelvar::expr::detail;

// What the machine gives back for "no value"; evaluate turns it into an empty optional.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// VBScript's \ and Mod: both operands rounded to whole numbers (ties to even) that fit in 32 bits, like
// its CLng, the quotient cut toward zero, the remainder with the dividend's sign; NaN for none.
// All in doubles, which is quicker than integers here: within 32 bits the quotient of doubles lies
// nearer to a/b than a/b lies to any other whole number (1/|b|), so cutting it gives the whole quotient,
// and the remainder a - q·b is exact.
inline double integerDivision(double a, double b, bool remainder)
{
    a = quelvar::NearestWhole(a);
    b = quelvar::NearestWhole(b);
    if (!(a >= -2147483648.0 && a <= 2147483647.0 && b >= -2147483648.0 && b <= 2147483647.0) || b == 0)
        return kNoValue;
    const auto quotient = static_cast<double>(static_cast<std::int64_t>(a / b));
    if (remainder)
        return a - quotient * b;
    return quotient > 2147483647.0 ? kNoValue : quotient; // -2147483648 \ -1
}

// Round(v, places): places is a whole number >= 0 (VBScript refuses negative ones). Ties are judged on
// the exact value of the double, as the calculator does, so both give the same digits. NaN for none.
inline double roundTo(double v, double places)
{
    const double n = quelvar::NearestWhole(places);
    if (!(n >= 0))
        return kNoValue;
    return n > 400 ? v : quelvar::Round(v, static_cast<int>(n));
}

// a^b, kept NaN where a sample already has no value (pow gives 1 for NaN^0 and 1^NaN).
inline double power(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return kNoValue;
    return a == 1 ? 1.0 : std::pow(a, b);
}

inline double sign(double v)
{
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : v); // 0 and NaN stay as they are
}

// The machine runs L samples side by side ("lanes"): one pass over the code serves them all, and their
// arithmetic, independent of each other, overlaps in the processor. Every value on the stack of a lane
// is finite while the lane has a value: an operation that overflows, divides by zero or leaves its
// domain leaves NaN in the lane for good (power and sign see to it that NaN stays NaN). Checking each
// result, not only the last, keeps 1/(10^400) or Atn(Exp(1000)) from looking like numbers. The run
// ends as soon as no lane has a value left; for a single lane that is the first failing operation.
#define QUELVAR_LANES for (int l = 0; l < L; ++l)
#define QUELVAR_FINITE_OR_NONE                                                                                         \
    {                                                                                                                  \
        bool anyValue = false;                                                                                         \
        QUELVAR_LANES                                                                                                  \
        {                                                                                                              \
            if (std::isfinite(top[l]))                                                                                 \
                anyValue = true;                                                                                       \
            else                                                                                                       \
                top[l] = kNoValue;                                                                                     \
        }                                                                                                              \
        if (!anyValue) [[unlikely]] {                                                                                  \
            QUELVAR_LANES out[l] = kNoValue;                                                                           \
            return;                                                                                                    \
        }                                                                                                              \
    }

// out[l] is the value at x[l], or NaN for none.
template <int N, int L> [[gnu::always_inline]] inline void runLanes(const Instr *ip, const double *x, double *out)
{
    double stack[N][L];
    double(*sp)[L] = stack;
    double top[L] = {};
    // f(top, x) replaces top; f(a, top, x) pops a and replaces top; f(x) pushes top and replaces it.
    const auto unary = [&](auto f) { QUELVAR_LANES top[l] = f(top[l], x[l]); };
    const auto binary = [&](auto f) {
        --sp;
        QUELVAR_LANES top[l] = f((*sp)[l], top[l]);
    };
    const auto push = [&](auto f) {
        QUELVAR_LANES(*sp)[l] = top[l];
        ++sp;
        QUELVAR_LANES top[l] = f(x[l]);
    };
    for (;; ++ip) {
        const double k = ip->k;
        switch (ip->op) {
        case Op::End:
            QUELVAR_LANES out[l] = top[l] + 0.0; // -0 reads as 0
            return;
        case Op::Const:
            push([k](double) { return k; });
            break;
        case Op::X:
            push([](double x) { return x; });
            break;
        case Op::KX:
            push([k](double x) { return k * x; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Neg:
            unary([](double t, double) { return -t; });
            break;
        case Op::Abs:
            unary([](double t, double) { return std::fabs(t); });
            break;
        case Op::Atn:
            unary([](double t, double) { return std::atan(t); });
            break;
        case Op::Cos:
            unary([](double t, double) { return std::cos(t); });
            break;
        case Op::Exp:
            unary([](double t, double) { return std::exp(t); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Fix:
            unary([](double t, double) { return std::trunc(t); });
            break;
        case Op::Int:
            unary([](double t, double) { return std::floor(t); });
            break;
        case Op::Log:
            unary([](double t, double) { return std::log(t); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Sgn:
            unary([](double t, double) { return sign(t); });
            break;
        case Op::Sin:
            unary([](double t, double) { return std::sin(t); });
            break;
        case Op::Sqr:
            unary([](double t, double) { return std::sqrt(t); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Tan:
            unary([](double t, double) { return std::tan(t); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Round:
            unary([](double t, double) { return quelvar::NearestWhole(t); });
            break;
        case Op::Square:
            unary([](double t, double) { return t * t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Cube:
            unary([](double t, double) { return t * t * t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Add:
            binary([](double a, double t) { return a + t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Sub:
            binary([](double a, double t) { return a - t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Mul:
            binary([](double a, double t) { return a * t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Div:
            binary([](double a, double t) { return a / t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::IntDiv:
            binary([](double a, double t) { return integerDivision(a, t, false); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Mod:
            binary([](double a, double t) { return integerDivision(a, t, true); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::Pow:
            binary([](double a, double t) { return power(a, t); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::RoundTo:
            binary([](double a, double t) { return roundTo(a, t); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::AddK:
            unary([k](double t, double) { return t + k; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::MulK:
            unary([k](double t, double) { return t * k; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::DivK:
            unary([k](double t, double) { return t / k; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::PowK:
            unary([k](double t, double) { return power(t, k); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::IntDivK:
            unary([k](double t, double) { return integerDivision(t, k, false); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::ModK:
            unary([k](double t, double) { return integerDivision(t, k, true); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::AddKX:
            unary([k](double t, double x) { return t + k * x; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::SubKX:
            unary([k](double t, double x) { return t - k * x; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::AddX:
            unary([](double t, double x) { return t + x; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::SubX:
            unary([](double t, double x) { return t - x; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::MulX:
            unary([](double t, double x) { return t * x; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::DivX:
            unary([](double t, double x) { return t / x; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::PowX:
            unary([](double t, double x) { return power(t, x); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::IntDivX:
            unary([](double t, double x) { return integerDivision(t, x, false); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::ModX:
            unary([](double t, double x) { return integerDivision(t, x, true); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::KSub:
            unary([k](double t, double) { return k - t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::KDiv:
            unary([k](double t, double) { return k / t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::KPow:
            unary([k](double t, double) { return power(k, t); });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::XSub:
            unary([](double t, double x) { return x - t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::XDiv:
            unary([](double t, double x) { return x / t; });
            QUELVAR_FINITE_OR_NONE
            break;
        case Op::XPow:
            unary([](double t, double x) { return power(x, t); });
            QUELVAR_FINITE_OR_NONE
            break;
        default: // the compiler writes no other codes; saying so spares a range check per instruction
            __builtin_unreachable();
        }
    }
}

#undef QUELVAR_FINITE_OR_NONE
#undef QUELVAR_LANES

// A push writes the previous top below it, so the stack holds at most stackNeed values.
constexpr int kSmallStack = 16;
// Samples evaluated side by side by Expression::evaluate(xs, ys).
constexpr int kLanes = 8;

double runOne(const Instr *code, double x)
{
    double y = 0;
    runLanes<kSmallStack, 1>(code, &x, &y);
    return y;
}

// Kept apart so that the usual evaluation does not set up the large stack.
[[gnu::noinline]] double runDeep(const Instr *code, double x)
{
    double y = 0;
    runLanes<kMaxStack, 1>(code, &x, &y);
    return y;
}

[[gnu::noinline]] void runBlock(const Instr *code, const double *x, double *y)
{
    runLanes<kSmallStack, kLanes>(code, x, y);
}

} // namespace

namespace quelvar::expr::detail {

int stackEffect(Op op)
{
    switch (op) {
    case Op::Const:
    case Op::X:
    case Op::KX:
        return 1;
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
    case Op::Div:
    case Op::IntDiv:
    case Op::Mod:
    case Op::Pow:
    case Op::RoundTo:
        return -1;
    default:
        return 0;
    }
}

bool usesX(Op op)
{
    switch (op) {
    case Op::X:
    case Op::KX:
    case Op::AddKX:
    case Op::SubKX:
    case Op::AddX:
    case Op::SubX:
    case Op::MulX:
    case Op::DivX:
    case Op::PowX:
    case Op::IntDivX:
    case Op::ModX:
    case Op::XSub:
    case Op::XDiv:
    case Op::XPow:
        return true;
    default:
        return false;
    }
}

std::optional<double> run(const Instr *code, int stackNeed, double x)
{
    const double y = stackNeed <= kSmallStack ? runOne(code, x) : runDeep(code, x);
    if (std::isnan(y))
        return std::nullopt;
    return y;
}

} // namespace quelvar::expr::detail

namespace quelvar::expr {

std::variant<Expression, CompileError> Expression::compile(std::string_view utf8, Decoration decoration)
{
    auto compiled = detail::compileProgram(utf8, decoration);
    if (auto *error = std::get_if<CompileError>(&compiled))
        return std::move(*error);
    auto &program = std::get<detail::Program>(compiled);
    Expression e;
    e.m_code = std::move(program.code);
    e.m_stackNeed = program.stackNeed;
    e.m_suppliedParentheses = program.suppliedParentheses;
    e.m_justX = e.m_code.size() == 2 && e.m_code[0].op == detail::Op::X;
    return e;
}

void Expression::evaluate(std::span<const double> xs, std::span<double> ys) const
{
    const std::size_t count = std::min(xs.size(), ys.size());
    std::size_t i = 0;
    if (!m_code.empty() && !m_justX && m_stackNeed <= kSmallStack) {
        for (; i + kLanes <= count; i += kLanes)
            runBlock(m_code.data(), &xs[i], &ys[i]);
        // A sample at an x that is no number has no value, whatever the expression.
        for (std::size_t j = 0; j < i; ++j) {
            if (!std::isfinite(xs[j]))
                ys[j] = kNoValue;
        }
    }
    for (; i < count; ++i)
        ys[i] = valueOrNaN(xs[i]);
}

double Expression::valueOrNaN(double x) const
{
    if (m_code.empty() || !std::isfinite(x))
        return kNoValue;
    const detail::Instr *code = m_code.data();
    if (m_stackNeed <= kSmallStack)
        return runOne(code, x);
    return runDeep(code, x);
}

} // namespace quelvar::expr
