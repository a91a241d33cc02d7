#pragma once
#include <QFont>
#include <QStringList>

namespace quelvar {

// "宋体" is not on Debian: after it come the Song-style Simplified Chinese faces of the CJK font packages the
// program accepts, so Han characters get mainland glyph forms instead of the Japanese ones of a generic
// fallback, then their sans faces; the first one installed is used.
inline QFont songFont(double pointSize)
{
    QFont font;
    font.setFamilies({ QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei") });
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace quelvar
