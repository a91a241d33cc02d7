/*
 * Dispatches the draw command to the plotter of the chosen family and holds the quadratic plotter.
 * Only the logarithm and exponential plotters receive the message service, which they use to
 * report a refused base.
 */
#include "functions/plotting.h"

#include "functions/formulas.h"
#include "functions/samplingloop.h"

namespace quelvar {

void plotCurrent(Surface &canvas, const PlotInput &in, MessageService &messages)
{
    // The width is set before the switch, so it stays set even when Unselected draws nothing.
    canvas.setDrawWidth(in.width);
    switch (in.kind) {
    case FunctionKind::Quadratic:
        plotQuadratic(canvas, in);
        break;
    case FunctionKind::Power:
        plotPower(canvas, in);
        break;
    case FunctionKind::Logarithm:
        plotLogarithm(canvas, in, messages);
        break;
    case FunctionKind::Exponential:
        plotExponential(canvas, in, messages);
        break;
    case FunctionKind::Sine:
        plotSine(canvas, in);
        break;
    case FunctionKind::Cosine:
        plotCosine(canvas, in);
        break;
    case FunctionKind::Tangent:
        plotTangent(canvas, in);
        break;
    case FunctionKind::Unselected:
        break;
    }
}

void plotQuadratic(Surface &canvas, const PlotInput &in)
{
    const Coefficients k = coefficientsOf(in.coefficients);
    const auto f = [&k](double x) { return quadraticValue(x, k.a, k.b, k.c); };
    // Samples every 0.1 across the x interval built from the left and right range limits.
    sampling::segments(canvas, sampling::rangeStart(in.rangeLeft), sampling::rangeEnd(in.rangeRight), 0.1, f, in.colour);
}

} // namespace quelvar
