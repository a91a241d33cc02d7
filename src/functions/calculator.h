#pragma once
// The calculator: y of the current function at a typed x.

#include "functions/functionkind.h"

#include <QString>
#include <array>
#include <optional>

namespace quelvar {

// "Y= " and y rounded to 12 decimals, or "Y= 无定义" where the function has no finite value at x;
// no value for Unselected, whose result box keeps its text. All texts are read with Val. Where the
// function has no value at an x that rounds to 0 at 12 decimals, x counts as 0.
std::optional<QString> calculatorText(
    FunctionKind kind, const std::array<QString, 4> &coefficients, const QString &xText);

} // namespace quelvar
