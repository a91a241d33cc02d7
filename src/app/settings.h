#pragma once
#include <QString>

namespace quelvar {

// The text that opens the expression window's hidden mode. A setting rather than a literal in the
// handler, so a build or a classroom can change it: QUELVAR_ACCESS_TEXT overrides the default.
inline QString defaultAccessText()
{
    return QStringLiteral("quartzmoped");
}

inline QString accessTextSetting()
{
    const QString fromEnvironment = qEnvironmentVariable("QUELVAR_ACCESS_TEXT");
    return fromEnvironment.isEmpty() ? defaultAccessText() : fromEnvironment;
}

// Remembered choices of the user (QSettings keys).
inline const QString fittedCanvasKey = QStringLiteral("view/fittedCanvas");
inline const QString keepPictureKey = QStringLiteral("view/keepPicture");
inline const QString lastSaveFolderKey = QStringLiteral("save/lastFolder");
inline const QString piTicksKey = QStringLiteral("view/piTicks");
inline const QString autoColoursKey = QStringLiteral("view/autoColours");
inline const QString legendKey = QStringLiteral("view/legend");

} // namespace quelvar
