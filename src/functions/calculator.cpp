#include "functions/calculator.h"

#include "functions/formulas.h"
#include "functions/textnumbers.h"

#include <QCoreApplication>
#include <cmath>

namespace quelvar {

namespace {

    // Whether the family's formula has a real value at x, however large the numbers: only the power,
    // exponential and logarithmic formulas lack one for some inputs.
    bool hasRealValue(FunctionKind kind, const Coefficients &k, double x)
    {
        const auto powerExists = [](double base, double exponent) {
            // A number too large for a double is a whole number.
            const bool whole = std::isinf(exponent) || std::trunc(exponent) == exponent;
            return !(base < 0 && !whole) && !(base == 0 && exponent < 0);
        };
        // A box whose constant has no value (「1/0」) leaves the function without one.
        if (std::isnan(k.a) || std::isnan(k.b) || std::isnan(k.c) || std::isnan(k.d) || std::isnan(x))
            return false;
        switch (kind) {
        case FunctionKind::Power:
            return k.oddRoot ? !(x == 0 && k.a < 0) : powerExists(x, k.a);
        case FunctionKind::Exponential:
            return powerExists(k.a, x);
        case FunctionKind::Logarithm:
            return x > 0 && k.a > 0 && k.a != 1;
        default:
            return true;
        }
    }

    bool hasBase(FunctionKind kind)
    {
        return kind == FunctionKind::Logarithm || kind == FunctionKind::Exponential;
    }

} // namespace

std::optional<QString> calculatorText(
    FunctionKind kind, const std::array<QString, 4> &coefficients, const QString &xText)
{
    if (kind == FunctionKind::Unselected)
        return std::nullopt;
    return QStringLiteral("Y= ") + calculatorValueText(kind, coefficientsOf(coefficients), valOf(xText));
}

QString calculatorValueText(FunctionKind kind, const Coefficients &k, double x)
{
    // The plotters refuse such a base too; with it ln a or a^x would give a plausible but false 0 or 1.
    if (hasBase(kind) && !std::isfinite(k.a))
        return QCoreApplication::translate("Calculator", "底数越界");
    double y = functionValue(kind, k, x);
    // An x that rounds to 0 at the 12 decimals shown is a residue of arithmetic that should give 0 (a root
    // at -1e-14); it counts as 0 only where x itself has no value, so log x and 1/x keep theirs.
    if (!std::isfinite(y) && std::fabs(x) < 0.5e-12)
        y = functionValue(kind, k, 0.0);
    if (!std::isfinite(y))
        return hasRealValue(kind, k, x) ? QCoreApplication::translate("Calculator", "数值太大") : undefinedValueText();
    return calculatorNumberText(y);
}

QString calculatorNumberText(double y)
{
    // Log base 10 of 1000 shows as 3.
    return numberTextOf(Round(y, 12));
}

QString undefinedValueText()
{
    return QCoreApplication::translate("Calculator", "无定义");
}

} // namespace quelvar
