/*
 * Sets what every start of the program shares before any window exists: application name, version,
 * desktop entry, interface font and window icon, plus the translators for the chosen language. The
 * translators are returned so that the caller can keep them alive.
 */
#include "app/startup.h"

#include "app/language.h"
#include "app/texts.h"
#include "widgets/songfont.h"

#include <QApplication>
#include <QIcon>

namespace quelvar {

std::vector<std::unique_ptr<QTranslator>> setUpApplication()
{
    QApplication::setApplicationName(applicationTitle());
    // Remembered settings: ~/.config/quelvar/.
    QApplication::setOrganizationName(QStringLiteral("quelvar"));
    QApplication::setApplicationVersion(QStringLiteral(QUELVAR_VERSION));
    std::vector<std::unique_ptr<QTranslator>> translators = installInterfaceTranslators(chosenLanguage());
    QApplication::setFont(songFont(9));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quelvar.Quelvar"));
    QIcon icon;
    // Adds one image file per size, so a small and a large icon each come from their own picture.
    for (int size : { 16, 32, 48, 64 })
        icon.addFile(QStringLiteral(":/icons/quelvar-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    return translators;
}

} // namespace quelvar
