/*
 * Reads the four coefficient texts into numbers and evaluates one family at x by dispatching to
 * the shared inline formulas. The exponent's odd-root form is kept only when its fraction equals
 * the number read.
 */
#include "functions/formulas.h"

#include "functions/textnumbers.h"

namespace quelvar {

Coefficients coefficientsOf(const std::array<QString, 4> &texts)
{
    Coefficients k { valOf(texts[0]), valOf(texts[1]), valOf(texts[2]), valOf(texts[3]), std::nullopt };
    // Only where the typed fraction is the value read: a text read some other way keeps its plain power.
    const QByteArray exponent = texts[0].toUtf8();
    // The exponent text goes in as UTF-8 bytes. A root whose value differs from k.a is dropped, so
    // powerValue falls back to the plain power.
    if (const auto root = oddRootExponent(std::string_view(exponent.constData(), std::size_t(exponent.size())));
        root && root->value() == k.a)
        k.oddRoot = root;
    return k;
}

double functionValue(FunctionKind kind, const Coefficients &k, double x)
{
    switch (kind) {
    case FunctionKind::Quadratic:
        return quadraticValue(x, k.a, k.b, k.c);
    case FunctionKind::Power:
        return powerValue(x, k);
    case FunctionKind::Logarithm:
        return logarithmValue(x, k.a);
    case FunctionKind::Exponential:
        return exponentialValue(x, k.a);
    case FunctionKind::Sine:
        return sineValue(x, k);
    case FunctionKind::Cosine:
        return cosineValue(x, k);
    case FunctionKind::Tangent:
        return tangentValue(x, k);
    case FunctionKind::Unselected:
        break;
    }
    // Unselected leaves the switch and gets NaN, as a formula without a real value does.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace quelvar
