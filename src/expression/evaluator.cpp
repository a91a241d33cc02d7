#include "expression/evaluator.h"

#include "expression/evaluatorcode.h"

#include "common/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using namespace quelvar::expr::detail;

// What the machine gives back for "no value"; evaluate turns it into an empty optional.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// VBScript's CLng: to the nearest whole number, ties to even, and no value beyond 32 bits.
bool toLong(double v, std::int64_t &out)
{
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

// Round(v, places): places is a whole number >= 0 (VBScript refuses negative ones). Ties are judged on
// the exact value of the double, as the calculator does, so both give the same digits.
bool roundTo(double v, double places, double &out)
{
    const double n = std::nearbyint(places);
    if (!(n >= 0))
        return false;
    out = n > 400 ? v : quelvar::Round(v, static_cast<int>(n));
    return true;
}

// Every value on the stack is finite: an operation that overflows, divides by zero or leaves its
// domain turns into infinity or NaN, and that ends the evaluation with no value. Checking each
// result (not only the last) keeps 1/(10^400) or Atn(Exp(1000)) from looking like numbers.
#define QUELVAR_FINITE_OR_NONE(v)                                                                                      \
    if (!std::isfinite(v)) [[unlikely]]                                                                                \
        return kNoValue;

// The value, or NaN for none.
template <int N> [[gnu::always_inline]] inline double runWith(const Instr *ip, double x)
{
    double stack[N];
    double *sp = stack;
    double top = 0;
    for (;; ++ip) {
        switch (ip->op) {
        case Op::End:
            return top + 0.0; // -0 reads as 0
        case Op::Const:
            *sp++ = top;
            top = ip->k;
            break;
        case Op::X:
            *sp++ = top;
            top = x;
            break;
        case Op::KX:
            *sp++ = top;
            top = ip->k * x;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Neg:
            top = -top;
            break;
        case Op::Abs:
            top = std::fabs(top);
            break;
        case Op::Atn:
            top = std::atan(top);
            break;
        case Op::Cos:
            top = std::cos(top);
            break;
        case Op::Exp:
            top = std::exp(top);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Fix:
            top = std::trunc(top);
            break;
        case Op::Int:
            top = std::floor(top);
            break;
        case Op::Log:
            top = std::log(top);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Sgn:
            top = top > 0 ? 1.0 : (top < 0 ? -1.0 : 0.0);
            break;
        case Op::Sin:
            top = std::sin(top);
            break;
        case Op::Sqr:
            top = std::sqrt(top);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Tan:
            top = std::tan(top);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Round:
            top = std::nearbyint(top);
            break;
        case Op::Square:
            top = top * top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Cube:
            top = top * top * top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Add:
            top = *--sp + top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Sub:
            top = *--sp - top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Mul:
            top = *--sp * top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::Div:
            top = *--sp / top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::IntDiv:
        case Op::Mod: {
            std::int64_t a = 0;
            std::int64_t b = 0;
            if (!toLong(*--sp, a) || !toLong(top, b) || b == 0)
                return kNoValue;
            const std::int64_t r = ip->op == Op::Mod ? a % b : a / b;
            if (r > 2147483647) // -2147483648 \ -1
                return kNoValue;
            top = static_cast<double>(r);
            break;
        }
        case Op::Pow:
            top = std::pow(*--sp, top);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::RoundTo:
            if (!roundTo(*--sp, top, top))
                return kNoValue;
            break;
        case Op::AddK:
            top += ip->k;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::MulK:
            top *= ip->k;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::DivK:
            top /= ip->k;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::PowK:
            top = std::pow(top, ip->k);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::AddKX:
            top += ip->k * x;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::SubKX:
            top -= ip->k * x;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::AddX:
            top += x;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::SubX:
            top -= x;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::MulX:
            top *= x;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::DivX:
            top /= x;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::PowX:
            top = std::pow(top, x);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::KSub:
            top = ip->k - top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::KDiv:
            top = ip->k / top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::KPow:
            top = std::pow(ip->k, top);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::XSub:
            top = x - top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::XDiv:
            top = x / top;
            QUELVAR_FINITE_OR_NONE(top)
            break;
        case Op::XPow:
            top = std::pow(x, top);
            QUELVAR_FINITE_OR_NONE(top)
            break;
        default: // the compiler writes no other codes; saying so spares a range check per instruction
            __builtin_unreachable();
        }
    }
}

#undef QUELVAR_FINITE_OR_NONE

// A push writes the previous top below it, so the stack holds at most stackNeed values.
constexpr int kSmallStack = 16;

// Kept apart so that the usual evaluation does not set up the large stack.
[[gnu::noinline]] double runDeep(const Instr *code, double x)
{
    return runWith<kMaxStack>(code, x);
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
    const double y = stackNeed <= kSmallStack ? runWith<kSmallStack>(code, x) : runDeep(code, x);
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

double Expression::valueOrNaN(double x) const
{
    if (m_code.empty() || !std::isfinite(x))
        return kNoValue;
    const detail::Instr *code = m_code.data();
    if (m_stackNeed <= kSmallStack)
        return runWith<kSmallStack>(code, x);
    return runDeep(code, x);
}

} // namespace quelvar::expr
