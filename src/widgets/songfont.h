#pragma once
#include <QFont>
#include <QStringList>

namespace quelvar {

// "宋体" is not on Debian: after it come Song-style Simplified Chinese faces, so Han characters
// get mainland glyph forms instead of the Japanese ones of a generic fallback.
inline QFont songFont(double pointSize)
{
    QFont font;
    font.setFamilies({ QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                       QStringLiteral("Noto Sans CJK SC") });
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace quelvar
