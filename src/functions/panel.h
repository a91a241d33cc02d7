#pragma once
// What picking a family writes into the function panel, and the formula text of the panel.

#include "functions/functionkind.h"

#include <QString>
#include <array>
#include <optional>

namespace quelvar {

// One entry per coefficient row, top to bottom (ta/cha ... td/chd). An empty optional leaves the
// text or caption as it is; enabled applies to the text box and to its check box alike.
struct PanelSetup
{
    std::array<bool, 4> enabled {};
    std::array<std::optional<QString>, 4> texts;
    std::array<std::optional<QString>, 4> captions;
};

// For Unselected every row is disabled and nothing is written (the panel then does nothing at all).
PanelSetup panelSetup(FunctionKind kind);

// The formula with the coefficient texts as typed (a plain exponential base as its number, or as typed
// where that number overflows); a constant expression such as "1/3" in parentheses where it would
// otherwise read differently ("Y= X^(1/3)"). No value for Unselected, whose formula box keeps its text.
std::optional<QString> formulaText(FunctionKind kind, const std::array<QString, 4> &coefficients);

} // namespace quelvar
