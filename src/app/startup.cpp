#include "app/startup.h"

#include "app/texts.h"
#include "common/qttranslation.h"
#include "widgets/songfont.h"

#include <QApplication>
#include <QIcon>

namespace quelvar {

std::unique_ptr<QTranslator> setUpApplication()
{
    QApplication::setApplicationName(applicationTitle());
    // Remembered settings: ~/.config/quelvar/.
    QApplication::setOrganizationName(QStringLiteral("quelvar"));
    QApplication::setApplicationVersion(QStringLiteral(QUELVAR_VERSION));
    std::unique_ptr<QTranslator> qtTexts = loadQtTranslation(simplifiedChinese());
    if (qtTexts)
        QApplication::installTranslator(qtTexts.get());
    QApplication::setFont(songFont(9));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quelvar.Quelvar"));
    QIcon icon;
    for (int size : { 16, 32, 48, 64 })
        icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    return qtTexts;
}

} // namespace quelvar
