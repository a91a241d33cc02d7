/*
 * Adds a language submenu to the options menu, with two checkable actions of which only one can be
 * checked, starting with the one that matches the remembered choice. Choosing the other stores it
 * and shows a notice; the interface keeps its language until the next start.
 */
#include "app/languagemenu.h"

#include "app/language.h"
#include "app/texts.h"
#include "common/messageservice.h"

#include <QActionGroup>

namespace quelvar {

void addLanguageMenu(QMenu *options, MessageService &messages)
{
    QMenu *languageMenu = options->addMenu(QStringLiteral("语言 / Language"));
    languageMenu->setObjectName(QStringLiteral("yuyan"));
    // The submenu and its menu action share one object name, so either can be found by it.
    languageMenu->menuAction()->setObjectName(QStringLiteral("yuyan"));
    auto *choices = new QActionGroup(languageMenu);
    choices->setExclusive(true);
    const QString chosen = chosenLanguage();
    struct Choice
    {
        const char *name;
        QString caption;
        QString language;
    };
    // Each language in its own words, whatever the interface speaks.
    for (const Choice &choice : { Choice { "zhongwen", QStringLiteral("中文"), chineseLanguage() },
             Choice { "yingwen", QStringLiteral("English"), englishLanguage() } }) {
        QAction *action = languageMenu->addAction(choice.caption);
        action->setObjectName(QString::fromLatin1(choice.name));
        action->setCheckable(true);
        action->setChecked(choice.language == chosen);
        choices->addAction(action);
        const QString language = choice.language;
        // The lambda copies the language but refers to messages, so the MessageService has to
        // outlive the menu. Choosing the language already in use does nothing.
        QObject::connect(action, &QAction::triggered, languageMenu, [language, &messages] {
            if (language == chosenLanguage())
                return;
            rememberLanguage(language);
            messages.inform(languageChangeNotice(), applicationTitle());
        });
    }
}

} // namespace quelvar
