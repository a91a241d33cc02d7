#include "functions/plotting.h"

#include "functions/formulas.h"
#include "functions/samplingloop.h"

namespace quelvar {

void PlotCurrent(Surface &pic, const PlotInput &in, MessageService &messages)
{
    pic.setDrawWidth(in.width);
    switch (in.kind) {
    case FunctionKind::Quadratic:
        PlotQuadratic(pic, in);
        break;
    case FunctionKind::Power:
        PlotPower(pic, in);
        break;
    case FunctionKind::Logarithm:
        PlotLogarithm(pic, in, messages);
        break;
    case FunctionKind::Exponential:
        PlotExponential(pic, in, messages);
        break;
    case FunctionKind::Sine:
        PlotSine(pic, in);
        break;
    case FunctionKind::Cosine:
        PlotCosine(pic, in);
        break;
    case FunctionKind::Tangent:
        PlotTangent(pic, in);
        break;
    case FunctionKind::Unselected:
        break;
    }
}

void PlotQuadratic(Surface &pic, const PlotInput &in)
{
    const Coefficients k = coefficientsOf(in.coefficients);
    const auto f = [&k](double x) { return quadraticValue(x, k.a, k.b, k.c); };
    sampling::segments(pic, sampling::rangeStart(in.fw1), sampling::rangeEnd(in.fw2), 0.1, f, in.colour);
}

} // namespace quelvar
