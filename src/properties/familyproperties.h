#pragma once
// The describers of the families, each filling in the formula, remark, items, points and lines.

#include "properties/functionproperties.h"

#include <string>
#include <string_view>

namespace quelvar::properties {

// A text marked with QT_TRANSLATE_NOOP("FunctionProperties", ...) in the language of p.
inline std::string say(const FunctionProperties &p, std::string_view source)
{
    return translated(p.translator, "FunctionProperties", std::string(source).c_str());
}

// The same with %1, %2 … filled in.
inline std::string say(
    const FunctionProperties &p, std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    return withArguments(say(p, pattern), arguments);
}

// `label` is a marked text, said in the language of p.
inline void addItem(FunctionProperties &p, std::string_view label, std::string value)
{
    p.items.push_back({ say(p, label), std::move(value) });
}

// The formulas the describers below write, for callers that need nothing else (the legend, the list).
std::string quadraticFormula(const ExactNumber &a, const ExactNumber &b, const ExactNumber &c);
std::string powerFormula(const ExactNumber &exponent);
std::string logarithmFormula(const ExactNumber &base);
std::string exponentialFormula(const ExactNumber &base);
std::string trigonometricFormula(FunctionKind kind, const ExactNumber &amplitude, const ExactNumber &factor,
    const ExactNumber &phase, const ExactNumber &offset);

// y = ax² + bx + c, including a = 0 (a linear or constant function).
void describeQuadratic(FunctionProperties &p, const ExactNumber &a, const ExactNumber &b, const ExactNumber &c);
// The items of y = c; the caller has written the formula and the remark.
void describeConstant(FunctionProperties &p, const ExactNumber &c);
// y = x^p; oddRootExponent: p was typed as a fraction with an odd denominator.
void describePower(FunctionProperties &p, const ExactNumber &exponent, bool oddRootExponent);
void describeLogarithm(FunctionProperties &p, const ExactNumber &base);
void describeExponential(FunctionProperties &p, const ExactNumber &base);
// y = A·t(ψx + φ) + C for sine, cosine and tangent.
void describeTrigonometric(FunctionProperties &p, FunctionKind kind, const ExactNumber &amplitude,
    const ExactNumber &factor, const ExactNumber &phase, const ExactNumber &offset);

} // namespace quelvar::properties
