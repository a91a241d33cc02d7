#pragma once
// The stack machine behind Expression, shared by the compiler (which folds constants by running it)
// and by Expression::evaluate.

#include "expression/evaluator.h"

#include <optional>
#include <variant>
#include <vector>

namespace quelvar::expr::detail {

// The value being computed lives in a register ("top"); the others wait on a small stack.
// "k" is the instruction's constant.
enum class Op : std::uint8_t {
    End, // the result is top
    // pushes
    Const, // k
    X,
    KX, // k * x
    // replace top by f(top)
    Neg,
    Abs,
    Atn,
    Cos,
    Exp,
    Fix,
    Int,
    Log,
    Sgn,
    Sin,
    Sqr,
    Tan,
    Round,
    Square,
    Cube,
    // pop a, replace top by a op top
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    Mod,
    Pow,
    RoundTo,
    // top op k, top op x: the right operand was a lone constant or x
    AddK,
    MulK,
    DivK,
    PowK,
    IntDivK,
    ModK,
    AddKX, // top + k * x: the right operand was k * x
    SubKX,
    AddX,
    SubX,
    MulX,
    DivX,
    PowX,
    IntDivX,
    ModX,
    // k op top, x op top: the left operand was a lone constant or x
    KSub,
    KDiv,
    KPow,
    XSub,
    XDiv,
    XPow,
};

// How many values an instruction leaves on the stack, less how many it takes.
int stackEffect(Op op);

// A compiled program: code ending in End, the deepest stack it needs, and the ")" supplied at the end.
struct Program
{
    std::vector<Instr> code;
    int stackNeed = 0;
    int suppliedParentheses = 0;
};

// The deepest stack a program may need; the compiler refuses deeper ones.
inline constexpr int kMaxStack = 2048;

// Whether an instruction reads x.
bool usesX(Op op);

// Runs a finished program; stackNeed is its largest stack depth.
std::optional<double> run(const Instr *code, int stackNeed, double x);

std::variant<Program, CompileError> compileProgram(std::string_view utf8, Decoration decoration);

} // namespace quelvar::expr::detail
