#pragma once
// The function families of the panel's list, by their index in the list.

#include <QStringList>

namespace quelvar {

enum class FunctionKind { Unselected = -1, Quadratic, Power, Logarithm, Exponential, Sine, Cosine, Tangent };

// The list index as a family; every index outside the list (-1 while nothing is picked) is Unselected.
FunctionKind kindFromIndex(int listIndex);

// The items of the family list, in index order.
QStringList functionListTexts();

} // namespace quelvar
