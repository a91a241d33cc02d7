/*
 * Checks that loading Qt's own simplified Chinese translation changes the text Qt supplies to
 * standard widgets: the OK button of the program's message box and the line edit's context menu.
 * okButtonText queues a zero-delay timer before opening the modal box, so the lambda runs inside
 * the box's own event loop, reads the button and closes the box. The first test confirms the
 * English text, installs the translator, checks for Han characters and removes the translator
 * again. The second test expects no translator for a locale that has no translation file.
 */
#include "app/messagebox.h"
#include "common/qttranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace quelvar {
namespace {

    bool hasHan(const QString &text)
    {
        // An empty string has no characters to check and gives false.
        for (const QChar c : text)
            if (c.script() == QChar::Script_Han)
                return true;
        return false;
    }

    // The OK button's text of the program's real message box, read while it is open.
    QString okButtonText()
    {
        QString text;
        // The timer can only fire once the modal box runs its event loop inside inform, so the
        // lambda finds the box open; if no QMessageBox is active, text stays empty.
        QTimer::singleShot(0, qApp, [&text] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                text = ok->text();
            // Accepting closes the box so inform returns; without it the call would block forever.
            box->accept();
        });
        QMessageBoxService messages;
        messages.inform(QStringLiteral("保存完毕!"), QStringLiteral("函数作图"));
        return text;
    }

    QStringList lineEditMenuTexts()
    {
        QLineEdit edit(QStringLiteral("12"));
        // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes
        // it.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }

    TEST(QtTranslation, ChineseMessageButtonAndContextMenu)
    {
        // Without the translation Qt speaks English: the change below is the translation's doing.
        ASSERT_EQ(okButtonText(), "OK");
        ASSERT_TRUE(lineEditMenuTexts().value(0).startsWith("&Undo"));

        const std::unique_ptr<QTranslator> translator = loadQtTranslation(simplifiedChinese());
        ASSERT_NE(translator, nullptr) << "no qtbase_zh_CN.qm: apt-get install qt6-translations-l10n";
        QCoreApplication::installTranslator(translator.get());

        EXPECT_EQ(okButtonText(), "确定");
        const QStringList menu = lineEditMenuTexts();
        EXPECT_GE(menu.size(), 6); // undo, redo, cut, copy, paste, delete, select all
        for (const QString &text : menu)
            EXPECT_TRUE(hasHan(text)) << text.toStdString();

        // Removing the translator before it is destroyed at scope end keeps Qt from using a
        // dangling translator in later tests.
        QCoreApplication::removeTranslator(translator.get());
    }

    TEST(QtTranslation, LocaleWithoutQtTranslationGivesNone)
    {
        EXPECT_EQ(loadQtTranslation(QLocale(QLocale::Zulu, QLocale::SouthAfrica)), nullptr);
    }

} // namespace
} // namespace quelvar
