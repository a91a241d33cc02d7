// 使用说明: F1 opens the guide window with the Chinese guide, every picture of it loaded from the
// program's resources, and the help window points to it.
#include "guide/guidewindow.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFragment>

using namespace quelvar;
using namespace quelvar::test;

namespace {

QTextBrowser *openGuide()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Form9") && w->isVisible())
            return qobject_cast<QTextBrowser *>(w);
    }
    return nullptr;
}

// The file names of the pictures in the guide, top to bottom.
QStringList pictureNames(const QTextDocument &document)
{
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

QImage loadedPicture(QTextDocument &document, const QString &name)
{
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.canConvert<QImage>() && !resource.value<QImage>().isNull())
        return resource.value<QImage>();
    if (resource.canConvert<QPixmap>() && !resource.value<QPixmap>().isNull())
        return resource.value<QPixmap>().toImage();
    return QImage::fromData(resource.toByteArray());
}

TEST(Guide, F1OpensTheGuideWithEveryPictureAndTheHelpWindowPointsToIt)
{
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    QAction *guideAction = w.findChild<QAction *>(QStringLiteral("shuoming"));
    ASSERT_NE(guideAction, nullptr);
    EXPECT_EQ(guideAction->text(), QStringLiteral("使用说明"));
    EXPECT_EQ(guideAction->shortcut(), QKeySequence(Qt::Key_F1));
    // On the menu bar itself, right after the help entry, which still opens the about window.
    const QList<QAction *> bar = w.menuBar()->actions();
    const auto help = std::find_if(bar.begin(), bar.end(), [](QAction *a) { return a->objectName() == "help"; });
    ASSERT_NE(help, bar.end());
    ASSERT_NE(help + 1, bar.end());
    EXPECT_EQ(*(help + 1), guideAction);

    ASSERT_EQ(openGuide(), nullptr);
    QTest::keyClick(&w, Qt::Key_F1);
    QTextBrowser *guide = openGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("使用说明"));
    EXPECT_EQ(guide->source(), QUrl(QStringLiteral("qrc:/guide/guide_zh.md")));
    EXPECT_TRUE(guide->toPlainText().startsWith(QStringLiteral("Quelvar 使用说明")));
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("语言 / Language")));

    const QStringList pictures = pictureNames(*guide->document());
    // Every picture the guide's text names, none left out.
    QFile source(QStringLiteral(":/guide/guide_zh.md"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const qsizetype named = QString::fromUtf8(source.readAll()).count(QStringLiteral("]("));
    EXPECT_GE(named, 6);
    EXPECT_EQ(pictures.size(), named) << pictures.join(' ').toStdString();
    for (const QString &name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture = loadedPicture(*guide->document(), name);
        EXPECT_FALSE(picture.isNull());
        EXPECT_GT(picture.width(), 400);
    }

    // F1 again brings the same window forward rather than opening a second one.
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(openGuide(), guide);

    (*help)->trigger();
    QWidget *about = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("Form6") && top->isVisible())
            about = top;
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(child<QPlainTextEdit>(about, "Text1")
                    ->toPlainText()
                    .endsWith(QStringLiteral("详细说明请看「使用说明」(F1)。")));
    about->close();
    guide->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Guide, BothGuidesHaveTheSameSectionsAndPictures)
{
    // The English guide is a translation: the same headings in number and the same pictures in order.
    QTextBrowser chinese, english;
    chinese.setSource(QUrl(QStringLiteral("qrc:/guide/guide_zh.md")), QTextDocument::MarkdownResource);
    english.setSource(QUrl(QStringLiteral("qrc:/guide/guide_en.md")), QTextDocument::MarkdownResource);
    const auto headings = [](const QTextDocument &document) {
        int count = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            count += block.blockFormat().headingLevel() > 0;
        return count;
    };
    EXPECT_GT(headings(*chinese.document()), 10);
    EXPECT_EQ(headings(*chinese.document()), headings(*english.document()));
    // The same pictures, the English guide's of the English interface.
    const QStringList chinesePictures = pictureNames(*chinese.document());
    const QStringList englishPictures = pictureNames(*english.document());
    ASSERT_EQ(chinesePictures.size(), englishPictures.size());
    for (qsizetype i = 0; i < chinesePictures.size(); ++i) {
        EXPECT_EQ(englishPictures[i], QStringLiteral("en/") + chinesePictures[i]);
        EXPECT_EQ(QFileInfo(chinesePictures[i]).path(), QStringLiteral("."));
    }
}

// At any width the guide reads without a horizontal scroll bar: each picture is as wide as there is room
// for, never wider than it was made, and keeps its shape.
TEST(Guide, PicturesFitTheWindowsWidth)
{
    struct Case
    {
        const char *guide;
        QSize window;
    };
    const Case cases[] = {
        { "guide_zh.md", { 960, 720 } }, // as it opens
        { "guide_en.md", { 960, 720 } },
        { "guide_zh.md", { 520, 600 } },
        { "guide_en.md", { 700, 500 } },
        { "guide_zh.md", { 1900, 1000 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.guide) + " " + std::to_string(c.window.width()));
        GuideWindow guide;
        guide.setSource(QUrl(QStringLiteral("qrc:/guide/") + QLatin1String(c.guide)), QTextDocument::MarkdownResource);
        guide.resize(c.window);
        guide.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&guide));
        QCoreApplication::processEvents();

        EXPECT_EQ(guide.horizontalScrollBar()->maximum(), 0);
        const int room = guide.viewport()->width();
        for (const QString &name : pictureNames(*guide.document())) {
            SCOPED_TRACE(name.toStdString());
            const QSize made = QImageReader(QStringLiteral(":/guide/") + name).size();
            ASSERT_FALSE(made.isEmpty());
            // The picture as the guide text lays it out: its own size unless one is given.
            QTextImageFormat shown;
            for (QTextBlock block = guide.document()->begin(); block.isValid(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it)
                    if (it.fragment().charFormat().isImageFormat()
                        && it.fragment().charFormat().toImageFormat().name() == name)
                        shown = it.fragment().charFormat().toImageFormat();
            const double width = shown.width() > 0 ? shown.width() : made.width();
            const double height = shown.height() > 0 ? shown.height() : made.height();
            EXPECT_LE(width, room);
            EXPECT_LE(width, made.width());
            EXPECT_NEAR(height / width, double(made.height()) / made.width(), 0.01);
            // Not smaller than it needs to be: a third of the window at the least, side by side with another.
            EXPECT_GE(width, std::min(made.width(), room / 3));
            // Drawn pixel for pixel: a picture the painter shrinks on the way drops strokes ("Y- 1X^2" for
            // "Y= 1X^2 + -2X").
            EXPECT_EQ(loadedPicture(*guide.document(), name).width(), qRound(width));
        }
    }
}

// The pictures show the program as it is now, in the guide's language: the maker writes into each the menu
// bar it showed.
TEST(Guide, TheChinesePicturesShowTheMenuBarOfNow)
{
    FakeMessages messages;
    MainWindow w { messages, QStringLiteral("quartzmoped") };
    QStringList menus;
    for (const QAction *menu : w.menuBar()->actions())
        menus << menu->text();

    QTextBrowser chinese;
    chinese.setSource(QUrl(QStringLiteral("qrc:/guide/guide_zh.md")), QTextDocument::MarkdownResource);
    const QStringList pictures = pictureNames(*chinese.document());
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &name : pictures) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture(QStringLiteral(":/guide/") + name);
        EXPECT_EQ(picture.text(QStringLiteral("Language")), QStringLiteral("zh_CN"));
        EXPECT_EQ(picture.text(QStringLiteral("Menus")), menus.join(u'|'));
    }
}

} // namespace
