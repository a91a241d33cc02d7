#include "functions/stepping.h"

#include "functions/textnumbers.h"

#include <QCoreApplication>
#include <cmath>

namespace quelvar {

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
