/*
 * Stores and reads the interface language in QSettings and loads the matching translators,
 * returning them to the caller, who must keep them alive.
 */
#include "app/language.h"

#include "common/qttranslation.h"

#include <QCoreApplication>
#include <QSettings>

namespace quelvar {

QString chosenLanguage()
{
    const QString stored = QSettings().value(languageSettingKey()).toString();
    // Any stored value other than English, including none, falls back to Chinese.
    return stored == englishLanguage() ? englishLanguage() : chineseLanguage();
}

void rememberLanguage(const QString &language)
{
    QSettings().setValue(languageSettingKey(), language);
}

std::vector<std::unique_ptr<QTranslator>> installInterfaceTranslators(const QString &language)
{
    std::vector<std::unique_ptr<QTranslator>> translators;
    if (language == englishLanguage()) {
        auto ours = std::make_unique<QTranslator>();
        // When the English file fails to load, the list stays empty and the Chinese source texts
        // show.
        if (ours->load(QStringLiteral(":/i18n/quelvar_en.qm")))
            translators.push_back(std::move(ours));
    } else if (std::unique_ptr<QTranslator> qtTexts = loadQtTranslation(simplifiedChinese())) {
        translators.push_back(std::move(qtTexts));
    }
    for (const auto &translator : translators)
        QCoreApplication::installTranslator(translator.get());
    return translators;
}

} // namespace quelvar
