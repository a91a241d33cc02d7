#pragma once
// The calculator: y of the current function at a typed x.

#include "common/exactnumber.h"
#include "functions/formulas.h"
#include "functions/functionkind.h"

#include <QString>
#include <array>
#include <optional>

namespace quelvar {

// "Y= " and y rounded to 12 decimals; "Y= 无定义" where the function has no real value at x,
// "Y= 数值太大" where it has one that a double cannot hold (or an input lies beyond the double range),
// "Y= 底数越界" for a logarithm or exponential base beyond the double range. No value for Unselected,
// whose result box keeps its text. All texts are read with Val. Where the function has no value at an x
// that rounds to 0 at 12 decimals, x counts as 0. A power or exponential, never 0 where it has a value,
// shows a value that rounds to 0 with its own digits, and "Y= 数值太小" for one below the double range.
// The tangent has no value where ψx + φ is π/2 + kπ (exactly where ψ, φ and x are exact, else within
// rounding), unless A = 0 makes it the constant C; x⁰ has none at x = 0. A number typed with more
// significant digits than a double holds is not exact but the double it rounds to.
std::optional<QString> calculatorText(
    FunctionKind kind, const std::array<QString, 4> &coefficients, const QString &xText);

// The coefficient boxes as the calculator reads them: their values, and the angle factor ψ and the
// phase φ also exactly where the boxes hold exact numbers.
struct CalculatorCoefficients
{
    Coefficients values;
    ExactNumber factor;
    ExactNumber phase;
};
CalculatorCoefficients calculatorCoefficientsOf(const std::array<QString, 4> &texts);

// What the calculator shows after "Y= " for a family other than Unselected at the x of xText.
QString calculatorValueText(FunctionKind kind, const CalculatorCoefficients &k, const QString &xText);

// The calculator's form of a value: rounded to 12 decimals, which hides the residues of the arithmetic.
QString calculatorNumberText(double y);

// "无定义": the text where a function has no real value.
QString undefinedValueText();

} // namespace quelvar
