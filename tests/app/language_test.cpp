// The interface's language: the 语言 menu and its remembered choice, the start-up that loads it, and with
// the English translation every window, dialog and message in English.
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/texts.h"
#include "common/qttexttranslator.h"
#include "guide/guidewindow.h"
#include "lesson/lesson.h"
#include "support/captionfit.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "tools/labeldialog.h"
#include "widgets/songfont.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>

using namespace quelvar;
using namespace quelvar::test;

namespace {

// Treats a text as Chinese if it has a Han character, a CJK symbol or punctuation mark
// (U+3000–U+303F) or a full-width form (U+FF01–U+FF60), so a full-width colon or bracket left in
// an English message counts even without a Han character.
bool hasCjk(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (c.script() == QChar::Script_Han || (u >= 0x3000 && u <= 0x303f) || (u >= 0xff01 && u <= 0xff60))
            return true;
    }
    return false;
}

// Adds the menu's title, then each action's text and tool tip, going down into submenus, so nested
// items are read at any depth.
void collectMenu(const QMenu *menu, QStringList &texts)
{
    texts << menu->title();
    for (const QAction *action : menu->actions()) {
        texts << action->text() << action->toolTip();
        if (action->menu())
            collectMenu(action->menu(), texts);
    }
}

// Every text a user can read in the window: titles, captions, tool tips, list items, box contents, menus.
QStringList readableTexts(QWidget *window)
{
    // The window's own title comes first, because findChildren returns only children and the
    // window's title is not a widget text.
    QStringList texts { window->windowTitle() };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window itself is added so that its own tool tip, and its text if it is itself a label or
    // button, is read as well.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        texts << w->toolTip();
        // The casts are tried in order and a widget gives the texts of the first type it matches.
        // QPlainTextEdit is tried before QTextEdit because it is not a subclass of QTextEdit and
        // needs its own branch.
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            texts << group->title();
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // The current text and every item are both taken, so an untranslated item is caught
            // even when it is not the one selected.
            texts << combo->currentText();
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        } else if (auto *line = qobject_cast<QLineEdit *>(w))
            texts << line->text() << line->placeholderText();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            texts << plain->toPlainText();
        else if (auto *rich = qobject_cast<QTextEdit *>(w))
            texts << rich->toPlainText();
        else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            // A menu bar's top-level entries are read here; a QMenu widget is not matched by any
            // branch, so its items come in only through collectMenu.
            for (const QAction *action : bar->actions()) {
                texts << action->text();
                if (action->menu())
                    collectMenu(action->menu(), texts);
            }
        }
    }
    return texts;
}

// The names of the languages in the language menu stay in their own words.
bool isLanguageName(const QString &text)
{
    // These two texts are left out of the check because the language menu shows them in their own
    // words whatever the interface language.
    return text == QStringLiteral("语言 / Language") || text == QStringLiteral("中文");
}

void expectEnglish(QWidget *window)
{
    // ASSERT_NE in a void helper returns from this function only; the test that called it goes on.
    ASSERT_NE(window, nullptr);
    // The window's object name goes into every failure below, so a Chinese text is traced back to
    // its window.
    SCOPED_TRACE(window->objectName().toStdString());
    int readable = 0;
    for (const QString &text : readableTexts(window)) {
        if (isLanguageName(text))
            continue;
        EXPECT_FALSE(hasCjk(text)) << text.toStdString();
        // Only non-blank texts are counted: empty tool tips and placeholders would otherwise make
        // a window with no readable text pass.
        readable += !text.trimmed().isEmpty();
    }
    // At least one text must have been read, so a window whose texts were all missed does not pass
    // without checking anything.
    EXPECT_GT(readable, 0);
}

QWidget *topLevel(const char *name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only a visible window counts, so a hidden top-level widget with the same object name is
        // passed over.
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    }
    // ADD_FAILURE records the failure without stopping the test; the null returned then stops
    // expectEnglish at its ASSERT_NE.
    ADD_FAILURE() << "no open window " << name;
    return nullptr;
}

QAction *menuAction(QWidget &window, const char *name)
{
    // Searches every action owned under the window, whichever menu it is in, by object name.
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    ADD_FAILURE() << "no action " << name;
    return nullptr;
}

void closeAllDialogs(QWidget &mainWindow)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // The main window is left open for the fixture to destroy; every other visible top-level
        // window is closed.
        if (w != &mainWindow && w->isVisible())
            w->close();
    }
    // Runs pending deleteLater requests now, so dialogs that delete themselves on closing are gone
    // before the main window is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program's settings in a folder of the test, empty at the start and the end of each test.
class Language : public ::testing::Test
{
protected:
    // Clearing before each test means a language chosen in an earlier test cannot change which
    // menu item starts checked.
    void SetUp() override { QSettings().clear(); }
    void TearDown() override { QSettings().clear(); }
};

TEST_F(Language, ChoosingALanguageRemembersItAndSaysItAppliesAtTheNextStart)
{
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    auto *menu = w.findChild<QMenu *>(QStringLiteral("yuyan"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("语言 / Language"));
    QAction *chinese = menuAction(w, "zhongwen");
    QAction *english = menuAction(w, "yingwen");
    ASSERT_TRUE(chinese && english);
    EXPECT_EQ(chinese->text(), QStringLiteral("中文"));
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    ASSERT_NE(english->actionGroup(), nullptr);
    EXPECT_TRUE(english->actionGroup()->isExclusive());
    EXPECT_TRUE(chinese->isChecked());
    EXPECT_FALSE(english->isChecked());

    // Choosing English stores "en" at once, moves the check mark and shows one message containing
    // both the Chinese and the English wording.
    english->trigger();
    EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("en"));
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("下次启动")));
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("next start")));

    // After this second trigger the message count stays at one.
    english->trigger(); // the same choice again: nothing to say
    EXPECT_EQ(messages.messages.size(), 1u);

    // Going back stores "zh_CN" rather than removing the key, and a second message is shown
    // because the choice changed.
    chinese->trigger();
    EXPECT_EQ(QSettings().value(QStringLiteral("language")).toString(), QStringLiteral("zh_CN"));
    EXPECT_EQ(messages.messages.size(), 2u);
    // The interface itself changes only at the next start.
    EXPECT_EQ(w.findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("函数解析式"));

    // A new window shows the remembered choice.
    english->trigger();
    // A window built after the choice reads the stored language when it is constructed, so its
    // English item starts checked.
    MainWindow next { messages, QStringLiteral("quartzmoped") };
    EXPECT_TRUE(menuAction(next, "yingwen")->isChecked());
    EXPECT_FALSE(menuAction(next, "zhongwen")->isChecked());
}

TEST_F(Language, StartUpLoadsTheRememberedLanguage)
{
    struct Case
    {
        const char *stored; // nullptr: nothing stored
        const char *fileMenu; // our text
        const char *okButton; // Qt's own text
    };
    const Case cases[] = {
        { nullptr, "文件", "确定" }, { "zh_CN", "文件", "确定" }, { "en", "File", "OK" },
        { "fr", "文件", "确定" }, // unknown: Chinese
    };
    // setUpApplication names the program as the real start does; its settings live under that name.
    const QString testName = QApplication::applicationName();
    // QSettings below uses the application name, so switching to the program's title makes these
    // writes land where setUpApplication reads.
    QApplication::setApplicationName(applicationTitle());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        QSettings settings;
        // Each case starts from empty settings, so an earlier case's stored value cannot leak into
        // the "(none)" case.
        settings.clear();
        if (c.stored)
            settings.setValue(QStringLiteral("language"), QString::fromLatin1(c.stored));
        // sync writes the value out before setUpApplication reads the settings.
        settings.sync();
        // The translators are held for the rest of the iteration, so the translations stay loaded
        // while the lines below check them.
        const auto translators = setUpApplication();
        // The program's source texts are Chinese, so with no English translation loaded the lookup
        // gives back "文件" unchanged.
        EXPECT_EQ(QCoreApplication::translate("quelvar::MainWindow", "文件"), QString::fromUtf8(c.fileMenu));
        // Qt's own dialog texts follow the same choice: the "OK" of the platform theme comes out
        // as "确定" unless English is chosen.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QString::fromUtf8(c.okButton));
        // The user guide file is picked from the same choice, so "en" gives guide_en.md and every
        // other case guide_zh.md.
        EXPECT_EQ(GuideWindow::guideSource().fileName(),
            QString::fromLatin1(QLatin1String(c.fileMenu) == QLatin1String("File") ? "guide_en.md" : "guide_zh.md"));
        settings.clear();
    }
    // Puts the test's own name back so that later tests use their own settings and not the
    // program's.
    QApplication::setApplicationName(testName);
}

// With the English translation installed, as the start-up installs it when English is chosen.
class EnglishInterface : public ::testing::Test
{
protected:
    // Installed as a member initialiser, which runs before SetUp, so the window built in SetUp
    // already finds the English translation.
    std::vector<std::unique_ptr<QTranslator>> translators = installInterfaceTranslators(englishLanguage());
    FakeMessages messages;
    std::unique_ptr<MainWindow> w;

    void SetUp() override
    {
        // One translator means the English .qm was found in the resources; with none, every check
        // below would test Chinese.
        ASSERT_EQ(translators.size(), 1u) << "no :/i18n/quelvar_en.qm in the program";
        w = std::make_unique<MainWindow>(messages, QStringLiteral("quartzmoped"));
        w->show();
    }
    void TearDown() override
    {
        // Dialogs opened by the test are closed before the window is reset, so none of them
        // outlives it.
        closeAllDialogs(*w);
        w.reset();
    }
};

TEST_F(EnglishInterface, TheMainWindowAndEveryDialogReadEnglish)
{
    EXPECT_EQ(child<QGroupBox>(w.get(), "Frame1")->title(), QStringLiteral("Formula"));
    EXPECT_EQ(button(w.get(), "qp")->text(), QStringLiteral("Clear (&C)"));
    expectEnglish(w.get());

    pickFamily(w.get(), 0); // a quadratic, so that the properties and the table have something to say
    expectEnglish(w.get());

    // Each menu action opens its own window; together with the "dd" button these open the seven
    // forms checked next.
    for (const char *action : { "baocun", "renyihanshu", "xingzhi", "shuzhibiao", "liebiao", "help", "shuoming" })
        menuAction(*w, action)->trigger();
    QTest::mouseClick(button(w.get(), "dd"), Qt::LeftButton);
    for (const char *window : { "Form2", "Form3", "Form5", "Form6", "Form7", "Form8", "Form10" })
        expectEnglish(topLevel(window));
    // Form7 shows the properties of the quadratic picked above, so finding "Vertex" shows its body
    // text is translated and not just its captions.
    EXPECT_TRUE(child<QTextEdit>(topLevel("Form7"), "Text1")->toPlainText().contains(QStringLiteral("Vertex")));

    // The guide is the English one; it talks about the Chinese input it understands, so it is not
    // searched for Chinese characters.
    auto *guide = qobject_cast<QTextBrowser *>(topLevel("Form9"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("User guide"));
    EXPECT_TRUE(guide->toPlainText().startsWith(QStringLiteral("Quelvar user guide")));

    // The label dialog is built here directly; the lambda gives it the formula text it would
    // otherwise ask the window for.
    LabelDialog label(w->surface(), [] { return QStringLiteral("Y= 1X^2"); });
    expectEnglish(&label);
}

// A caption cut off at its box's edge reads as another word ("Add the current formu", "Cancel (N").
TEST_F(EnglishInterface, EveryCaptionFitsItsBox)
{
    // The font the start-up gives the whole program.
    const QFont before = QApplication::font();
    // Caption widths depend on the font, so the check uses the start-up font; the previous font is
    // put back at the end.
    QApplication::setFont(songFont(9));
    // Families 0 to 6 are each picked in turn, because each one captions the coefficient boxes
    // differently.
    for (int family = 0; family < 7; ++family) {
        SCOPED_TRACE(family);
        pickFamily(w.get(), family); // each family captions the coefficient boxes its own way
        expectCaptionsFit(w.get());
    }
    for (const char *action : { "baocun", "renyihanshu", "xingzhi", "shuzhibiao", "liebiao", "help" })
        menuAction(*w, action)->trigger();
    QTest::mouseClick(button(w.get(), "dd"), Qt::LeftButton);
    for (const char *window : { "Form2", "Form3", "Form5", "Form6", "Form7", "Form8", "Form10" })
        expectCaptionsFit(topLevel(window));
    LabelDialog label(w->surface(), [] { return QStringLiteral("Y= 1X^2"); });
    expectCaptionsFit(&label);
    QApplication::setFont(before);
}

// Each of these once read as something else: "All" for the trace switch, "Points" for the button that
// draws a segment through two points, and cut-off texts in the label dialog.
TEST_F(EnglishInterface, CaptionsSayWhatTheirControlsDo)
{
    LabelDialog label(w->surface(), [] { return QStringLiteral("Y= 1X^2"); });
    struct Case
    {
        QWidget *window;
        const char *name, *caption;
    };
    // Each case names a control by object name and the exact caption it must show; "&" marks the
    // letter of its keyboard shortcut.
    const Case cases[] = {
        { w.get(), "gj", "Trace" },
        { w.get(), "dd", "Line (&D)" },
        { &label, "Check1", "Add the formula" },
        { &label, "Command1", "OK (&Y)" },
        { &label, "Command2", "Ca&ncel" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(child<QAbstractButton>(c.window, c.name)->text(), QString::fromUtf8(c.caption));
    }
}

// The English guide shows the English interface, with the menu bar the program has now.
TEST_F(EnglishInterface, TheGuidesPicturesShowTheEnglishInterface)
{
    // The menu bar's entries are joined with "|" below, in their order, to compare with what each
    // guide picture records.
    QStringList menus;
    for (const QAction *menu : w->menuBar()->actions())
        menus << menu->text();
    GuideWindow guide;
    // The guide opens its English file because the English translation is installed.
    ASSERT_EQ(guide.source(), QUrl(QStringLiteral("qrc:/guide/guide_en.md")));
    QStringList pictures;
    // Pictures in a QTextDocument are text fragments with an image format, so every fragment of
    // every block is checked for one.
    for (QTextBlock block = guide.document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures << it.fragment().charFormat().toImageFormat().name();
    // Without any picture the loop below would check nothing and pass.
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture(QStringLiteral(":/guide/") + name);
        ASSERT_FALSE(picture.isNull());
        // Each picture carries text entries for its language and for the menus it was taken with,
        // read through QImage::text.
        EXPECT_EQ(picture.text(QStringLiteral("Language")), QStringLiteral("en"));
        // Renaming, adding or reordering a top-level menu without new pictures makes this
        // comparison fail.
        EXPECT_EQ(picture.text(QStringLiteral("Menus")), menus.join(u'|'));
    }
}

TEST_F(EnglishInterface, MessagesReadEnglish)
{
    // An expression with a mistake, a step out of range, a base refused, an empty file name.
    menuAction(*w, "renyihanshu")->trigger();
    QWidget *expression = topLevel("Form5");
    ASSERT_NE(expression, nullptr);
    // "2+" ends with an operator and no operand, which gives the first message; it is checked to
    // begin "At the end".
    edit(expression, "Text1")->setText(QStringLiteral("2+"));
    QTest::mouseClick(button(expression, "Command1"), Qt::LeftButton);

    // A step of 1000 is refused when the "jia" button uses it, giving the second message.
    edit(w.get(), "tj")->setText(QStringLiteral("1000"));
    QTest::mouseClick(button(w.get(), "jia"), Qt::LeftButton);

    pickFamily(w.get(), 2); // a logarithm to the base 1 is refused
    edit(w.get(), "ta")->setText(QStringLiteral("1"));
    QTest::mouseClick(button(w.get(), "ht"), Qt::LeftButton);

    menuAction(*w, "baocun")->trigger();
    QWidget *save = topLevel("Form2");
    ASSERT_NE(save, nullptr);
    // Saving with an empty name gives the fourth message, checked word for word below.
    edit(save, "Text1")->clear();
    QTest::mouseClick(button(save, "Command1"), Qt::LeftButton);

    // Exactly four messages, one for each fault, in the order the faults were made, so index 0 and
    // index 3 can be checked.
    ASSERT_EQ(messages.messages.size(), 4u);
    for (const FakeMessages::Message &m : messages.messages) {
        SCOPED_TRACE(m.text.toStdString());
        EXPECT_FALSE(hasCjk(m.text));
        EXPECT_FALSE(hasCjk(m.title));
        EXPECT_FALSE(m.text.isEmpty());
    }
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("At the end")))
        << messages.messages[0].text.toStdString();
    EXPECT_EQ(messages.messages[3].text, QStringLiteral("Please type a file name!"));
}

TEST_F(EnglishInterface, LessonFaultsReadEnglish)
{
    // A default lesson is written to get a valid file text; the cases below change one piece of
    // it.
    const auto written = writeLesson(Lesson {});
    ASSERT_TRUE(std::holds_alternative<std::string>(written));
    const std::string text = std::get<std::string>(written);
    // Replaces the first occurrence of "from" in a copy of the valid text, so each case has
    // exactly one fault.
    const auto spoilt = [&text](const std::string &from, const std::string &to) {
        std::string copy = text;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    struct Case
    {
        const char *name;
        std::string bytes;
        const char *expected;
    };
    const Case cases[] = {
        { "out of range", spoilt("\"zoom\": 10", "\"zoom\": 300"),
            "\"view.zoom\" (Zoom): the value 300 is not between 1 and 200." },
        { "syntax", spoilt("\"zoom\": 10", "\"zoom\": +10"),
            "JSON syntax error: expected a value here, but found \"+\"." },
        { "wrong type", spoilt("\"zoom\": 10", "\"zoom\": \"10\""),
            "expected a number, but found a text (in quotes)." },
        { "not a lesson", "[]", "this is not a Quelvar lesson file: the outermost value is not an object {…}." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The translator passed in makes the fault message follow the installed translation, here
        // English.
        const auto read = readLesson(c.bytes, qtTextTranslator());
        ASSERT_TRUE(std::holds_alternative<LessonError>(read));
        const QString message
            = QString::fromStdString(lessonErrorMessage(std::get<LessonError>(read), qtTextTranslator()));
        EXPECT_FALSE(hasCjk(message)) << message.toStdString();
        // The message can begin with where in the file the fault lies, so only its end is
        // compared.
        EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.expected))) << message.toStdString();
    }
}

// Faults found before the file's text is read, opened through the window as a user would.
TEST_F(EnglishInterface, LessonFileFaultsReadEnglish)
{
    // The folder and everything made in it are removed when the test ends.
    QTemporaryDir folder;
    const auto name = [&folder](const char *file) { return folder.filePath(QString::fromLatin1(file)); };
    // Sparse, so it costs no disk.
    QFile huge(name("huge.qvl"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte over the limit is enough for the size check to refuse the file.
    ASSERT_TRUE(huge.resize(static_cast<qint64>(lessonlimits::fileBytes) + 1));
    huge.close();
    // QFile::link makes its second argument point at its first; with the next line the two links
    // point at each other, so resolving either never ends.
    ASSERT_TRUE(QFile::link(name("loop1.qvl"), name("loop2.qvl")));
    ASSERT_TRUE(QFile::link(name("loop2.qvl"), name("loop1.qvl")));
    QFile cut(name("cut.qvl"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // These two bytes begin a multi-byte UTF-8 character and the file ends before it is complete.
    // The opening text is 12 characters long, so the fault is at column 13.
    cut.write("{\"format\": \"\xE4\xB8");
    cut.close();
    const struct
    {
        const char *file;
        const char *expected;
    } cases[] = {
        { "huge.qvl",
            "The lesson “huge.qvl” was not opened: the file has 64.1 MB, more than a lesson file may have (64 MB)." },
        { "/dev/null", "The lesson “null” was not opened: this is a device, not a lesson file" },
        { "loop1.qvl",
            "The lesson “loop1.qvl” was not opened: the path has too many symbolic links or they form a loop" },
        { "cut.qvl",
            "The lesson “cut.qvl” was not opened: Line 1, column 13: the file ends in the middle of a character" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        messages.messages.clear();
        // A name starting with "/" is a full path used as it is; any other name is a file in the
        // temporary folder.
        EXPECT_FALSE(w->openLesson(c.file[0] == '/' ? QString::fromLatin1(c.file) : name(c.file)));
        ASSERT_EQ(messages.messages.size(), 1u);
        const QString said = messages.messages.front().text;
        EXPECT_FALSE(hasCjk(said)) << said.toStdString();
        // Only the start is compared, so the message may go on after the expected text.
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.expected))) << said.toStdString();
    }
}

} // namespace
