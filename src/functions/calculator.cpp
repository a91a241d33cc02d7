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
    const Coefficients k = coefficientsOf(coefficients);
    const double x = valOf(xText);
    double y = functionValue(kind, k, x);
    // An x that rounds to 0 at the 12 decimals shown is a residue of arithmetic that should give 0 (a root
    // at -1e-14); it counts as 0 only where x itself has no value, so log x and 1/x keep theirs.
    if (!std::isfinite(y) && std::fabs(x) < 0.5e-12)
        y = functionValue(kind, k, 0.0);
    if (!std::isfinite(y))
        return QStringLiteral("Y= 无定义");
    // The rounding hides the residues of the arithmetic: log base 10 of 1000 shows as 3.
    return QStringLiteral("Y= ") + numberTextOf(Round(y, 12));
}

} // namespace quelvar
