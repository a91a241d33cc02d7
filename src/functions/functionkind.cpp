#include "functions/functionkind.h"

namespace quelvar {

FunctionKind kindFromIndex(int listIndex)
{
    if (listIndex < static_cast<int>(FunctionKind::Quadratic) || listIndex > static_cast<int>(FunctionKind::Tangent))
        return FunctionKind::Unselected;
    return static_cast<FunctionKind>(listIndex);
}

QStringList functionListTexts()
{
    return { QStringLiteral("二次函数"), QStringLiteral("幂函数"), QStringLiteral("对数函数"),
        QStringLiteral("指数函数"), QStringLiteral("正弦"), QStringLiteral("余弦"), QStringLiteral("正切") };
}

} // namespace quelvar
