#pragma once
// Stepping the checked coefficients up or down by the step of the panel.

#include <QString>
#include <optional>

namespace quelvar {

// The whole step text must be a number from 0.1 to 100; a text that is not a number is refused too.
bool stepAccepted(const QString &stepText);
// Shown when the step is refused (the step then goes on with "1").
QString stepMessage();

// The coefficient plus sign × step, both read with Val, as number text; where either holds a constant
// expression ("π/3"), as the exact result in the notation typed ("π/2") when it has one. No value when
// the result lies beyond the range of a double, and the box keeps its text.
std::optional<QString> steppedCoefficient(const QString &coefficientText, const QString &stepText, int sign);

QString stepDownCaption(const QString &stepText);
QString stepUpCaption(const QString &stepText);

} // namespace quelvar
