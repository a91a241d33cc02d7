#pragma once
#include <QString>
#include <QTranslator>

#include <memory>
#include <vector>

namespace quelvar {

// The interface's language, chosen in 选项 → 语言 and remembered; it takes effect at the next start.
inline QString languageSettingKey()
{
    return QStringLiteral("language");
}
inline QString chineseLanguage()
{
    return QStringLiteral("zh_CN");
}
inline QString englishLanguage()
{
    return QStringLiteral("en");
}

// Said in both languages when the choice changes: the reader may know only one of them.
inline QString languageChangeNotice()
{
    return QStringLiteral("语言将在下次启动时生效。\nThe language changes at the next start.");
}

// The remembered language; Chinese when none or an unknown one is stored.
QString chosenLanguage();
void rememberLanguage(const QString &language);

// The translators that make the interface speak `language`: our English texts for English (Qt's own
// texts then stay English), Qt's own Chinese texts for Chinese (ours are Chinese in the source).
// Installed into the application; they must live as long as it shows texts.
std::vector<std::unique_ptr<QTranslator>> installInterfaceTranslators(const QString &language);

} // namespace quelvar
