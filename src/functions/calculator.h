#pragma once
// The calculator: y of the current function at a typed x.

#include "functions/formulas.h"
#include "functions/functionkind.h"

#include <QString>
#include <array>
#include <optional>

namespace quelvar {

// "Y= " and y rounded to 12 decimals; "Y= 无定义" where the function has no real value at x,
// "Y= 数值太大" where it has one that a double cannot hold (or an input lies beyond the double range),
// "Y= 底数越界" for a logarithm or exponential base beyond the double range. No value for Unselected,
// whose result box keeps its text. All texts are read with Val. Where the function has no value at an
// x that rounds to 0 at 12 decimals, x counts as 0.
std::optional<QString> calculatorText(
    FunctionKind kind, const std::array<QString, 4> &coefficients, const QString &xText);

// What the calculator shows after "Y= " for a family other than Unselected at x.
QString calculatorValueText(FunctionKind kind, const Coefficients &k, double x);

// The calculator's form of a value: rounded to 12 decimals, which hides the residues of the arithmetic.
QString calculatorNumberText(double y);

// "无定义": the text where a function has no real value.
QString undefinedValueText();

} // namespace quelvar
