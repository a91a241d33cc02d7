#pragma once
#include "common/numbers.h"

namespace quelvar {

class Surface;
namespace expr {
class Expression;
}

// What the expression window needs of the main window.
class ExpressionHost
{
public:
    virtual ~ExpressionHost() = default;
    virtual Surface &plotSurface() = 0;
    // Paints what was drawn so far at once, without returning to the event loop.
    virtual void showNow() = 0;
    // RGB(ysr, ysg, ysb) as the bars stand now.
    virtual Rgb curveColour() const = 0;
    // The hidden mode's changes to the main window's own controls.
    virtual void switchOffGridAndTicks() = 0;
    virtual void hidePointerReadout() = 0;
    virtual void revealLetter() = 0;
};

// One run of a compiled expression: a point of width 2 for each sample x from -8 to 8 (x = 0 left out)
// whose value lies in -20 <= y < 20. Animated, the points go only to the screen and grow there.
void plotExpression(const expr::Expression &expression, ExpressionHost &host, bool animate);

} // namespace quelvar
