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
    int fw1 = 10; // the x interval starts at -fw1
    int fw2 = 10; // and ends at fw2
    int width = 1; // pen width in pixels
    Rgb colour = 0;
};

// Sets the pen width, then plots the chosen family once; Unselected draws nothing.
void PlotCurrent(Surface &pic, const PlotInput &in, MessageService &messages);

void PlotQuadratic(Surface &pic, const PlotInput &in);
void PlotPower(Surface &pic, const PlotInput &in);
// Both refuse a base that is not a finite number above 0 other than 1, with a message and without drawing.
void PlotLogarithm(Surface &pic, const PlotInput &in, MessageService &messages);
void PlotExponential(Surface &pic, const PlotInput &in, MessageService &messages);
void PlotSine(Surface &pic, const PlotInput &in);
void PlotCosine(Surface &pic, const PlotInput &in);
void PlotTangent(Surface &pic, const PlotInput &in);

// The base test of the logarithmic and exponential plotters: the whole text must be a finite number
// a with 0 < a < 1 or a > 1.
bool baseAccepted(const QString &baseText);
QString baseMessageText();
QString baseMessageTitle();

} // namespace quelvar
