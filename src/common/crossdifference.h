#pragma once
#include <cmath>

namespace quelvar {

// a*d - b*c with one rounding in all (Kahan): where a line with two far end points lies lives in the
// cancellation between the two huge products.
inline double crossDifference(double a, double d, double b, double c)
{
    const double bc = b * c;
    const double error = std::fma(-b, c, bc);
    return std::fma(a, d, -bc) + error;
}

} // namespace quelvar
