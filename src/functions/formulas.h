#pragma once
// The formulas of the seven families, shared by the plotters and the calculator so that both give
// the same value for the same x. Where a formula has no real value the result is NaN.

#include "common/numbers.h"
#include "common/oddroot.h"
#include "functions/functionkind.h"

#include <QString>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace quelvar {

// Val of the four coefficient texts, ta to td; which of them a family uses is its own business.
struct Coefficients
{
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    // The power family's exponent when it was typed as a fraction with an odd denominator (「1/3」):
    // then x^p has a real value for negative x too.
    std::optional<OddRootExponent> oddRoot;
};

Coefficients coefficientsOf(const std::array<QString, 4> &texts);

inline double quadraticValue(double x, double a, double b, double c)
{
    return (a * realPower(x, 2) + b * x) + c;
}

inline double powerValue(double x, double p)
{
    return realPower(x, p);
}

// x^a of the power family, an odd root of a negative x included where the exponent was typed so.
// x⁰ has no value at x = 0: it is the line y = 1 without the point (0, 1), as the properties say.
inline double powerValue(double x, const Coefficients &k)
{
    if (x == 0 && k.a == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return k.oddRoot ? oddRootPower(x, *k.oddRoot) : powerValue(x, k.a);
}

// ln x / ln a. Spelled out for a base of 0, where the quotient would come out as a harmless-looking 0.
inline double logarithmValue(double x, double a)
{
    if (!(x > 0) || !(a > 0) || a == 1)
        return std::numeric_limits<double>::quiet_NaN();
    return std::log(x) / std::log(a);
}

inline double exponentialValue(double x, double a)
{
    return realPower(a, x);
}

// A·t(ψ·x + φ) + C, in the order: the angle, its function, the product with A, the sum with C.
inline double sineValue(double x, const Coefficients &k)
{
    return std::sin(k.b * x + k.c) * k.a + k.d;
}

inline double cosineValue(double x, const Coefficients &k)
{
    return std::cos(k.b * x + k.c) * k.a + k.d;
}

// The tangent term A·tan(ψ·x + φ), without the offset C; the tangent plotter judges its sign.
inline double tangentTerm(double x, const Coefficients &k)
{
    return k.a * std::tan(k.b * x + k.c);
}

inline double tangentValue(double x, const Coefficients &k)
{
    return tangentTerm(x, k) + k.d;
}

// y of the family at x; NaN for Unselected.
double functionValue(FunctionKind kind, const Coefficients &k, double x);

} // namespace quelvar
