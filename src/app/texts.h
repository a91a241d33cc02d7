#pragma once
#include <QCoreApplication>
#include <QString>

namespace quelvar {

// The application's own title, also the caption of message boxes that have none of their own.
inline QString applicationTitle()
{
    return QStringLiteral("Quelvar");
}
inline QString mainWindowCaption()
{
    return QCoreApplication::translate("MainWindow", "Quelvar---Dornhaze： mirelkin 制作");
}

// The long personal text hidden on the canvas.
QString hiddenLetter();

} // namespace quelvar
