#include "functions/stepping.h"

#include "common/exactnumber.h"
#include "functions/textnumbers.h"

#include <QCoreApplication>
#include <cmath>

namespace quelvar {

namespace {

    // A box text as an exact number: its exact value where it is a number or a constant expression that
    // has one, else the value it is read as.
    ExactNumber exactOf(const QString &text)
    {
        if (constantOf(text)) {
            if (const auto exact = parseExact(text.toStdString()))
                return *exact;
        }
        return ExactNumber::fromDouble(valOf(text));
    }

    bool isExpression(const QString &text)
    {
        const auto constant = constantOf(text);
        return constant && constant->shape != expr::ConstantShape::Number;
    }

    bool sameValue(double a, double b)
    {
        return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
    }

    // The exact sum in the notation typed into the boxes ("π/2", "4/3", "1 + √2"); none where it has no
    // exact form or where the boxes would read its text as another number.
    std::optional<QString> exactSumText(const QString &coefficientText, const QString &stepText, int sign, double sum)
    {
        const ExactNumber step = exactOf(stepText);
        const ExactNumber exact = exactOf(coefficientText) + (sign < 0 ? -step : step);
        if (!exact.isExact() || !sameValue(exact.value(), sum))
            return std::nullopt;
        const QString text = QString::fromStdString(exactText(exact)).replace(QChar(0x2212), u'-');
        const std::optional<double> readBack = strictNumberOf(text);
        if (!readBack || !sameValue(*readBack, sum))
            return std::nullopt;
        return text;
    }

} // namespace

bool stepAccepted(const QString &stepText)
{
    const std::optional<double> v = strictNumberOf(stepText);
    return v && *v >= 0.1 && *v <= 100;
}

QString stepMessage()
{
    return QCoreApplication::translate("Stepping", "步长请不要小于0.1或大于100。");
}

std::optional<QString> steppedCoefficient(const QString &coefficientText, const QString &stepText, int sign)
{
    const double sum = valOf(coefficientText) + sign * valOf(stepText);
    if (!std::isfinite(sum))
        return std::nullopt;
    // A value typed as π/3 stays exact, so that the properties of the function keep their exact form.
    if (isExpression(coefficientText) || isExpression(stepText)) {
        if (auto text = exactSumText(coefficientText, stepText, sign, sum))
            return text;
    }
    // Written back as number text (15 digits), so the residues of 0.1 + 0.2 never reach the box.
    return numberTextOf(sum);
}

QString stepDownCaption(const QString &stepText)
{
    return u'-' + stepText;
}

QString stepUpCaption(const QString &stepText)
{
    return u'+' + stepText;
}

} // namespace quelvar
