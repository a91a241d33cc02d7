#pragma once
// The formulas of the seven families, shared by the plotters and the calculator so that both give
// the same value for the same x. Where a formula has no real value the result is NaN.

#include "common/numbers.h"
#include "functions/functionkind.h"

#include <QString>
#include <array>
#include <cmath>
#include <limits>

namespace quelvar {

// Val of the four coefficient texts, ta to td; which of them a family uses is its own business.
struct Coefficients
{
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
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
