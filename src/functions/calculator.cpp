#include "functions/calculator.h"

#include "functions/formulas.h"
#include "functions/textnumbers.h"

#include <QCoreApplication>
#include <cmath>
#include <limits>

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
            if (x == 0 && k.a == 0)
                return false;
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

    // Units in the last place of the angle as computed within which it counts as π/2 + kπ: the
    // rounding of ψ·x + φ and of the decimals read stays within them.
    constexpr double asymptoteUlps = 4;

    // Near π/2 + kπ the cosine of the angle is its distance from there, to full precision.
    bool withinRoundingOfAsymptote(double angle)
    {
        const double magnitude = std::fabs(angle);
        const double ulp = std::nextafter(magnitude, std::numeric_limits<double>::infinity()) - magnitude;
        return std::isfinite(angle) && std::fabs(std::cos(angle)) <= asymptoteUlps * ulp;
    }

    // Where ψ, φ and x are exact, the exact angle decides; elsewhere an angle within rounding of π/2 + kπ
    // is taken as one, the doubles being unable to tell it apart.
    bool tangentUndefined(const CalculatorCoefficients &k, const ExactNumber &x, double angle)
    {
        const ExactNumber exactAngle = k.factor * x + k.phase;
        if (!exactAngle.isExact())
            return withinRoundingOfAsymptote(angle);
        const std::optional<GiNaC::numeric> turns = exactAngle.piMultiple();
        return turns && turns->denom() == 2;
    }

    // Whether a run of digits in the text has more significant digits than a double holds (15): such a
    // number is the printout of a double (π/2 as 1.5707963267948966) rather than one meant exactly.
    bool beyondDoublePrecision(std::string_view text)
    {
        const std::optional<std::string> ascii = asciiForm(text);
        if (!ascii)
            return false;
        std::string run;
        const auto tooLong = [&run] {
            const std::size_t first = run.find_first_not_of('0');
            const bool longer = first != std::string::npos && run.find_last_not_of('0') - first + 1 > 15;
            run.clear();
            return longer;
        };
        for (const char c : *ascii) {
            if (c >= '0' && c <= '9')
                run += c;
            else if (c != '.' && tooLong())
                return true;
        }
        return tooLong();
    }

    // A box as exactly as it can be read: its exact value where it has one a double can stand for.
    ExactNumber exactReading(const QString &text, double value)
    {
        const QByteArray utf8 = text.toUtf8();
        const std::string_view view(utf8.constData(), std::size_t(utf8.size()));
        return beyondDoublePrecision(view) ? ExactNumber::decimal(value) : exactCoefficient(view, value);
    }

    // x^p for x ≠ 0 and a^x for a ≠ 0 are never 0 where they have a value.
    bool neverZero(FunctionKind kind, const Coefficients &k, double x)
    {
        return (kind == FunctionKind::Power && x != 0) || (kind == FunctionKind::Exponential && k.a != 0);
    }

    // Whether y stands for a value other than 0 that lies below the range of a double. Known only for the
    // families that are never 0: in a sum the residue of a 0 (cos π/2 = 6e-17) times a tiny factor is
    // no different from a true tiny value, and the 12 decimals show both as 0.
    bool tooSmall(FunctionKind kind, const Coefficients &k, double x, double y)
    {
        return std::fabs(y) < std::numeric_limits<double>::min() && neverZero(kind, k, x);
    }

} // namespace

std::optional<QString> calculatorText(
    FunctionKind kind, const std::array<QString, 4> &coefficients, const QString &xText)
{
    if (kind == FunctionKind::Unselected)
        return std::nullopt;
    return QStringLiteral("Y= ") + calculatorValueText(kind, calculatorCoefficientsOf(coefficients), xText);
}

CalculatorCoefficients calculatorCoefficientsOf(const std::array<QString, 4> &texts)
{
    const Coefficients values = coefficientsOf(texts);
    return { values, exactReading(texts[1], values.b), exactReading(texts[2], values.c) };
}

QString calculatorValueText(FunctionKind kind, const CalculatorCoefficients &coefficients, const QString &xText)
{
    const Coefficients &k = coefficients.values;
    // The plotters refuse such a base too; with it ln a or a^x would give a plausible but false 0 or 1.
    if (hasBase(kind) && !std::isfinite(k.a))
        return QCoreApplication::translate("Calculator", "底数越界");
    double x = valOf(xText);
    // With A = 0 the function is the constant C, as its properties say.
    if (kind == FunctionKind::Tangent && k.a != 0
        && tangentUndefined(coefficients, exactReading(xText, x), k.b * x + k.c))
        return undefinedValueText();
    double y = functionValue(kind, k, x);
    // An x that rounds to 0 at the 12 decimals shown is a residue of arithmetic that should give 0 (a root
    // at -1e-14); it counts as 0 only where x itself has no value, so log x and 1/x keep theirs.
    if (!std::isfinite(y) && std::fabs(x) < 0.5e-12) {
        y = functionValue(kind, k, 0.0);
        if (std::isfinite(y))
            x = 0;
    }
    if (!std::isfinite(y))
        return hasRealValue(kind, k, x) ? QCoreApplication::translate("Calculator", "数值太大") : undefinedValueText();
    if (tooSmall(kind, k, x, y))
        return QCoreApplication::translate("Calculator", "数值太小");
    // The rounding hides residues that stand for 0; a power or exponential has none to hide there.
    if (Round(y, 12) == 0 && y != 0 && neverZero(kind, k, x))
        return numberTextOf(y);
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
