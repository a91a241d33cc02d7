#include "common/qttranslation.h"

#include <QLibraryInfo>

namespace quelvar {

std::unique_ptr<QTranslator> loadQtTranslation(const QLocale &locale)
{
    auto translator = std::make_unique<QTranslator>();
    // qtbase alone: the program uses no other Qt module with texts of its own.
    if (!translator->load(
            locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace quelvar
