#include "functions/calculator.h"

#include "functions/formulas.h"
#include "functions/textnumbers.h"

#include <cmath>

namespace quelvar {

std::optional<QString> calculatorText(
    FunctionKind kind, const std::array<QString, 4> &coefficients, const QString &xText)
{
    if (kind == FunctionKind::Unselected)
        return std::nullopt;
    const double y = functionValue(kind, coefficientsOf(coefficients), valOf(xText));
    if (!std::isfinite(y))
        return QStringLiteral("Y= 无定义");
    // The rounding hides the residues of the arithmetic: log base 10 of 1000 shows as 3.
    return QStringLiteral("Y= ") + numberTextOf(Round(y, 12));
}

} // namespace quelvar
