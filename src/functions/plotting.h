#pragma once
// The draw command and the plotters of the seven families. They only draw: no clearing, no frame,
// no change of scale; curves pile up on the surface until someone clears it.

#include "common/messageservice.h"
#include "common/numbers.h"
#include "functions/functionkind.h"
#include "surface/surface.h"

#include <QString>
#include <array>

namespace quelvar {

// What the window's controls hold when the command runs.
struct PlotInput
{
    FunctionKind kind = FunctionKind::Unselected;
    std::array<QString, 4> coefficients; // texts of ta, tb, tc, td
    int rangeLeft = 10; // the x interval starts at -rangeLeft
    int rangeRight = 10; // and ends at rangeRight
    int width = 1; // pen width in pixels
    Rgb colour = 0;
    bool traceStep = false; // drawn by a step of a trace: the legend lists a trace as one row
};

// Sets the pen width, then plots the chosen family once; Unselected draws nothing.
void plotCurrent(Surface &canvas, const PlotInput &in, MessageService &messages);

void plotQuadratic(Surface &canvas, const PlotInput &in);
void plotPower(Surface &canvas, const PlotInput &in);
// Both refuse a base that is not a finite number above 0 other than 1, with a message and without drawing.
void plotLogarithm(Surface &canvas, const PlotInput &in, MessageService &messages);
void plotExponential(Surface &canvas, const PlotInput &in, MessageService &messages);
void plotSine(Surface &canvas, const PlotInput &in);
void plotCosine(Surface &canvas, const PlotInput &in);
void plotTangent(Surface &canvas, const PlotInput &in);

// The base test of the logarithmic and exponential plotters: the whole text must be a finite number
// a with 0 < a < 1 or a > 1.
bool baseAccepted(const QString &baseText);
QString baseMessageText();
QString baseMessageTitle();

} // namespace quelvar
