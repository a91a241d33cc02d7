#include "app/startup.h"

#include "app/texts.h"
#include "widgets/songfont.h"

#include <QApplication>
#include <QIcon>

namespace quelvar {

void setUpApplication()
{
    QApplication::setApplicationName(applicationTitle());
    QApplication::setFont(songFont(9));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quelvar.Quelvar"));
    QIcon icon;
    for (int size : { 16, 32, 48, 64 })
        icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
}

} // namespace quelvar
