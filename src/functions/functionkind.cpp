/*
 * Maps a list index to a family and gives the list's translated item texts in the same order, so
 * that text i names kindFromIndex(i).
 */
#include "functions/functionkind.h"
#include <QCoreApplication>

namespace quelvar {

FunctionKind kindFromIndex(int listIndex)
{
    // Indices below Quadratic (0) or above Tangent (6), such as -1, become Unselected.
    if (listIndex < static_cast<int>(FunctionKind::Quadratic) || listIndex > static_cast<int>(FunctionKind::Tangent))
        return FunctionKind::Unselected;
    return static_cast<FunctionKind>(listIndex);
}

QStringList functionListTexts()
{
    return { QCoreApplication::translate("FunctionList", "二次函数"),
        QCoreApplication::translate("FunctionList", "幂函数"), QCoreApplication::translate("FunctionList", "对数函数"),
        QCoreApplication::translate("FunctionList", "指数函数"), QCoreApplication::translate("FunctionList", "正弦"),
        QCoreApplication::translate("FunctionList", "余弦"), QCoreApplication::translate("FunctionList", "正切") };
}

} // namespace quelvar
