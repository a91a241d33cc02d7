/*
 * Tests the save dialog through its own widgets: the layout, the load state, the path shown in the
 * xs label, folder navigation, writing on OK, error reports and closing. The fixture switches the
 * working directory to a temporary one, then builds a SaveDialog parented to a host widget. That
 * dialog gets a picture callback that counts its calls and a message service that records what it
 * would show. Tests find controls by object name and drive them with QTest key and mouse events.
 * They then check the label, the files on disk, the recorded messages, and whether the QPointer
 * went null after deferred deletes were flushed. A closed dialog is gone, so loops call openForm
 * again before each pass.
 */
#include "common/messageservice.h"
#include "save/directorylist.h"
#include "save/savedialog.h"
#include "support/smallfilesystem.h"
#include "surface/imagesurface.h"
#include "testimage.h"

#include <QComboBox>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>
#include <utility>
#include <vector>

namespace quelvar {
namespace {

    // Keeps each (text, title) pair in the order received instead of showing a box, so a test can
    // count the reports and read their words.
    class RecordingMessages : public MessageService
    {
    public:
        void inform(const QString &text, const QString &title) override { shown.emplace_back(text, title); }
        std::vector<std::pair<QString, QString>> shown;
    };

    // Expected both as the dialog's window title and as the title of every report it makes.
    const QString title = QStringLiteral("保存图像");

    class Form2Test : public ::testing::Test
    {
    protected:
        // The working directory changes before the dialog is built, because the load state opens
        // it. m_start is read back from currentPath() after the change, so it matches what
        // currentDirectory() reports in the load-state test.
        void SetUp() override
        {
            ASSERT_TRUE(m_tmp.isValid());
            m_oldCurrent = QDir::currentPath();
            ASSERT_TRUE(QDir::setCurrent(m_tmp.path()));
            m_start = QDir::currentPath();
            openForm();
        }

        // A fresh dialog when the last one was unloaded, as the main window does.
        void openForm()
        {
            // A live dialog is reused. The QPointer is null only after the last one was deleted.
            if (m_form)
                return;
            // The callback returns m_picture as it is when called and counts each call. Tests can
            // therefore swap the picture after opening and check that nothing is fetched before
            // OK.
            m_form = new SaveDialog(
                [this] {
                    ++m_pictureCalls;
                    return m_picture;
                },
                m_messages, &m_host);
        }

        // Closing and flushing deletes the dialog while the fixture's members still exist. The old
        // directory is restored before m_tmp's destructor removes the temporary one.
        void TearDown() override
        {
            if (m_form)
                m_form->close();
            flushDeletes();
            QDir::setCurrent(m_oldCurrent);
        }

        // A widget deleted on close goes through deleteLater, which needs DeferredDelete events
        // processed. Sending them here lets a test see the QPointer go null without running an
        // event loop.
        static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

        // Also records a failed expectation naming the missing control. The caller still gets
        // nullptr and must not use it.
        template <typename W> W *child(const char *name) const
        {
            W *widget = m_form->findChild<W *>(QLatin1String(name));
            EXPECT_NE(widget, nullptr) << name;
            return widget;
        }
        QString xs() const { return child<QLabel>("xs")->text(); }
        // Native separators, because the xs label shows the path that way. For example, "pic.jpg"
        // becomes m_start + "/pic.jpg" converted.
        QString inStart(const QString &file) const
        {
            return QDir::toNativeSeparators(m_start + QLatin1Char('/') + file);
        }
        // Selects everything and deletes it before typing, so the text is replaced rather than
        // appended. An empty name only clears the field.
        void typeName(const QString &name) const
        {
            QLineEdit *text1 = child<QLineEdit>("Text1");
            text1->selectAll();
            QTest::keyClick(text1, Qt::Key_Delete);
            QTest::keyClicks(text1, name);
        }
        void clickOk() const { QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton); }

        // Declared first, so it is destroyed last, after the working directory has been restored.
        QTemporaryDir m_tmp;
        QString m_oldCurrent;
        QString m_start;
        QWidget m_host;
        RecordingMessages m_messages;
        QImage m_picture = test::patternImage(40, 30);
        // Stays 0 in every test that never reaches a write, which shows the picture is fetched
        // only on OK.
        int m_pictureCalls = 0;
        // A QPointer, so tests can tell whether the dialog deleted itself.
        QPointer<SaveDialog> m_form;
    };

    // Geometries are in pixels relative to the dialog. className comes from the meta-object and
    // carries the namespace, as for DirectoryList.
    TEST_F(Form2Test, ControlsStandWhereTheLayoutPutsThem)
    {
        struct Control
        {
            const char *name;
            const char *className;
            const char *text;
            QRect geometry;
        };
        const Control controls[] = {
            { "Label2", "QLabel", "文件名:", { 16, 20, 73, 17 } },
            { "Text1", "QLineEdit", "pic", { 64, 16, 113, 18 } },
            { "Combo1", "QComboBox", ".jpg", { 184, 16, 73, 20 } },
            { "Label1", "QLabel", "请选择路径:", { 16, 48, 145, 25 } },
            { "Drive1", "QComboBox", nullptr, { 32, 72, 217, 20 } },
            { "Dir1", "quelvar::DirectoryList", nullptr, { 32, 104, 217, 132 } },
            { "Label4", "QLabel", "保存为:", { 16, 248, 97, 17 } },
            { "xs", "QLabel", nullptr, { 40, 272, 217, 41 } },
            { "Command1", "QPushButton", "确 定 &Y", { 40, 320, 65, 25 } },
            { "Command2", "QPushButton", "取 消 &N", { 168, 320, 65, 25 } },
        };
        for (const Control &c : controls) {
            SCOPED_TRACE(c.name);
            const QWidget *widget = child<QWidget>(c.name);
            ASSERT_NE(widget, nullptr);
            EXPECT_STREQ(widget->metaObject()->className(), c.className);
            EXPECT_EQ(widget->geometry(), c.geometry);
            // Controls whose contents depend on the machine (drives, folders) or are derived (xs)
            // have no fixed text to compare.
            if (!c.text)
                continue;
            const QString expected = QString::fromUtf8(c.text);
            QString actual;
            // Each widget type exposes its text differently. For the combo box it is currentText.
            if (const auto *label = qobject_cast<const QLabel *>(widget))
                actual = label->text();
            else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
                actual = edit->text();
            else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
                actual = combo->currentText();
            else if (const auto *button = qobject_cast<const QPushButton *>(widget))
                actual = button->text();
            EXPECT_EQ(actual, expected);
        }
    }

    TEST_F(Form2Test, WindowIsAModelessFixedDialogThatDeletesItselfOnClose)
    {
        EXPECT_EQ(m_form->objectName(), QStringLiteral("Form2"));
        EXPECT_EQ(m_form->windowTitle(), title);
        EXPECT_EQ(m_form->size(), QSize(271, 358));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        EXPECT_EQ(m_form->minimumSize(), m_form->maximumSize());
        EXPECT_FALSE(m_form->isModal());
        EXPECT_TRUE(m_form->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_FALSE(m_form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(m_form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        const QRect screen = m_form->screen()->availableGeometry();
        // Centred on the available screen area to within 2 pixels, which allows for rounding when
        // halving odd sizes.
        EXPECT_LE((m_form->geometry().center() - screen.center()).manhattanLength(), 2);
    }

    TEST_F(Form2Test, LoadStateShowsPicJpgInTheCurrentDirectory)
    {
        EXPECT_EQ(child<QLineEdit>("Text1")->text(), QStringLiteral("pic"));
        const QComboBox *combo1 = child<QComboBox>("Combo1");
        EXPECT_TRUE(combo1->isEditable());
        // The order matters: the current index picks the extension, with 0 for ".jpg" and 1 for
        // ".bmp".
        const QStringList entries = { QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".png"),
            QStringLiteral(".svg"), QStringLiteral(".pdf") };
        ASSERT_EQ(combo1->count(), entries.size());
        for (int i = 0; i < entries.size(); ++i)
            EXPECT_EQ(combo1->itemText(i), entries[i]);
        EXPECT_EQ(combo1->currentIndex(), 0);
        EXPECT_EQ(m_form->currentDirectory(), m_start);
        EXPECT_EQ(xs(), inStart(QStringLiteral("pic.jpg")));
        EXPECT_EQ(m_pictureCalls, 0);
        EXPECT_TRUE(m_messages.shown.empty());
    }

    TEST_F(Form2Test, DriveListStartsOnTheCurrentVolumeWithHomeFirst)
    {
        QComboBox *drive1 = child<QComboBox>("Drive1");
        ASSERT_GE(drive1->count(), 2);
        EXPECT_EQ(drive1->itemData(0).toString(), QDir::homePath());
        // The volume holding m_start is selected at load, not the home entry.
        EXPECT_EQ(drive1->currentData().toString(), QStorageInfo(m_start).rootPath());

        // Choosing a drive opens its root (the home entry: the home folder) and recomposes the path.
        struct Pick
        {
            int index;
            QString directory;
        };
        // The second pick returns to the original index, so each pass really changes the
        // selection.
        const Pick picks[] = { { 0, QDir::homePath() }, { drive1->currentIndex(), QStorageInfo(m_start).rootPath() } };
        for (const Pick &pick : picks) {
            SCOPED_TRACE(pick.directory.toStdString());
            drive1->setCurrentIndex(pick.index);
            EXPECT_EQ(m_form->currentDirectory(), QDir::cleanPath(pick.directory));
            // A root path such as "/" already ends with a separator and gets "pic.jpg" directly,
            // giving "/pic.jpg". A folder path gets "/pic.jpg" appended.
            const QString expected = pick.directory.endsWith(QLatin1Char('/'))
                ? pick.directory + QStringLiteral("pic.jpg")
                : pick.directory + QStringLiteral("/pic.jpg");
            EXPECT_EQ(xs(), QDir::toNativeSeparators(expected));
        }
    }

    TEST_F(Form2Test, PathFollowsNameAndExtension)
    {
        typeName(QStringLiteral("graph"));
        EXPECT_EQ(xs(), inStart(QStringLiteral("graph.jpg")));

        QComboBox *combo1 = child<QComboBox>("Combo1");
        // From index 0, Down moves to index 1.
        QTest::keyClick(combo1, Qt::Key_Down); // picks ".bmp" as a user does
        EXPECT_EQ(combo1->currentIndex(), 1);
        EXPECT_EQ(xs(), inStart(QStringLiteral("graph.bmp")));

        // Typing into the extension field selects nothing: the path keeps the selected entry's extension,
        // also when it is next recomposed.
        combo1->lineEdit()->selectAll();
        QTest::keyClicks(combo1->lineEdit(), QStringLiteral(".gif"));
        QTest::keyClick(combo1->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(combo1->currentText(), QStringLiteral(".gif"));
        EXPECT_EQ(combo1->currentIndex(), 1);
        EXPECT_EQ(combo1->count(), 5);
        EXPECT_EQ(xs(), inStart(QStringLiteral("graph.bmp")));
        typeName(QStringLiteral("g2"));
        EXPECT_EQ(xs(), inStart(QStringLiteral("g2.bmp")));

        // Up moves back to index 0, ".jpg".
        QTest::keyClick(combo1, Qt::Key_Up);
        EXPECT_EQ(xs(), inStart(QStringLiteral("g2.jpg")));

        // An empty name leaves only the extension, as in ".jpg".
        typeName(QString());
        EXPECT_EQ(xs(), inStart(QStringLiteral(".jpg")));

        // Shown as typed, not as markup.
        typeName(QStringLiteral("<b>x</b>"));
        EXPECT_EQ(child<QLabel>("xs")->textFormat(), Qt::PlainText);
        EXPECT_EQ(xs(), inStart(QStringLiteral("<b>x</b>.jpg")));
    }

    TEST_F(Form2Test, DirectoryListOpensFoldersOnActivation)
    {
        // mkpath creates both levels. The relisting is needed because the list was filled before
        // "sub" existed.
        ASSERT_TRUE(QDir(m_start).mkpath(QStringLiteral("sub/deeper")));
        m_form->setCurrentDirectory(m_start); // list again, now with the new folder
        m_form->show();
        auto *dir1 = child<DirectoryList>("Dir1");

        // Items are matched on PathRole, because the shown text is only the folder's own name.
        const auto itemFor = [dir1](const QString &path) -> QListWidgetItem * {
            for (int row = 0; row < dir1->count(); ++row) {
                if (dir1->item(row)->data(DirectoryList::PathRole).toString() == path)
                    return dir1->item(row);
            }
            return nullptr;
        };
        const QString sub = m_start + QStringLiteral("/sub");
        QListWidgetItem *subItem = itemFor(sub);
        ASSERT_NE(subItem, nullptr);
        EXPECT_EQ(subItem->text(), QStringLiteral("sub"));
        // The ancestors down to the open directory come first, the open one is highlighted.
        EXPECT_EQ(dir1->item(0)->data(DirectoryList::PathRole).toString(), QDir::rootPath());
        EXPECT_EQ(dir1->currentItem()->data(DirectoryList::PathRole).toString(), m_start);

        // A highlighted entry is not the open directory.
        dir1->setCurrentItem(subItem);
        EXPECT_EQ(m_form->currentDirectory(), m_start);
        EXPECT_EQ(xs(), inStart(QStringLiteral("pic.jpg")));

        const QPoint centre = dir1->visualItemRect(subItem).center();
        // What a double click delivers: press, release, double-click, release.
        QTest::mouseClick(dir1->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(dir1->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(dir1->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_EQ(m_form->currentDirectory(), sub);
        EXPECT_EQ(xs(), QDir::toNativeSeparators(sub + QStringLiteral("/pic.jpg")));
        // Once "sub" is open, its own child "deeper" is listed.
        EXPECT_NE(itemFor(sub + QStringLiteral("/deeper")), nullptr);

        // Enter on the parent goes back up, and does not press OK.
        dir1->setCurrentItem(itemFor(m_start));
        // Return activates the highlighted parent. The checks below show it neither wrote a file,
        // nor reported, nor closed the dialog.
        QTest::keyClick(dir1, Qt::Key_Return);
        EXPECT_EQ(m_form->currentDirectory(), m_start);
        EXPECT_EQ(xs(), inStart(QStringLiteral("pic.jpg")));
        EXPECT_TRUE(m_messages.shown.empty());
        EXPECT_FALSE(QFileInfo::exists(m_start + QStringLiteral("/pic.jpg")));
        EXPECT_TRUE(m_form);

        // The root: one separator.
        m_form->setCurrentDirectory(QDir::rootPath());
        // Root ends with a separator already, so the path has exactly one between folder and name.
        EXPECT_EQ(xs(), QDir::toNativeSeparators(QDir::rootPath() + QStringLiteral("pic.jpg")));
        // A folder that does not exist cannot be opened.
        m_form->setCurrentDirectory(m_start + QStringLiteral("/nowhere"));
        EXPECT_EQ(m_form->currentDirectory(), QDir::rootPath());
    }

    TEST_F(Form2Test, OkWritesThePictureReportsAndCloses)
    {
        struct Case
        {
            int extensionIndex;
            const char *file;
            const char *format;
        };
        // QImageReader names the formats "jpeg" and "bmp", which is what the written files must be
        // detected as.
        const Case cases[] = { { 0, "saved.jpg", "jpeg" }, { 1, "saved.bmp", "bmp" } };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.file);
            // The previous pass closed the dialog, so a fresh one is built in its load state.
            openForm();
            m_messages.shown.clear();
            m_form->show();
            typeName(QStringLiteral("saved"));
            child<QComboBox>("Combo1")->setCurrentIndex(c.extensionIndex);
            // The picture is taken when OK is pressed, not when the dialog opened.
            m_picture = test::patternImage(50 + c.extensionIndex, 20);
            clickOk();

            const QString path = m_start + QLatin1Char('/') + QLatin1String(c.file);
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), c.format);
            const QImage back = reader.read();
            EXPECT_EQ(back.size(), m_picture.size());
            // Only the bitmap is compared pixel for pixel, since JPEG is lossy. It is converted to
            // RGB32, the pattern's format.
            if (QByteArray(c.format) == "bmp") {
                EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), m_picture);
            }
            ASSERT_EQ(m_messages.shown.size(), 1u);
            EXPECT_EQ(m_messages.shown[0].first, QStringLiteral("保存完毕!"));
            EXPECT_EQ(m_messages.shown[0].second, title);
            // After a successful save the dialog closes, so the flush deletes it.
            flushDeletes();
            EXPECT_FALSE(m_form);
        }
    }

    TEST_F(Form2Test, OkWritesTheCanvasInTheChosenFormat)
    {
        // The fixture's dialog is discarded. Each pass below builds one whose callback returns a
        // reference to an ImageSurface instead of an image.
        m_form->close();
        flushDeletes();
        ImageSurface surface(QSize(869, 689));
        surface.scale(-12, 10, 12, -10);
        surface.setDrawWidth(3);
        surface.line(-6, -3, 6, 4, RGB(255, 0, 0));
        struct Case
        {
            int extensionIndex;
            const char *file;
            const char *magic;
        };
        // Each format is recognised by the leading bytes of its file, not by its extension.
        const Case cases[] = { { 0, "saved.jpg", "\xFF\xD8\xFF" }, { 1, "saved.bmp", "BM" },
            { 2, "saved.png", "\x89PNG" }, { 3, "saved.svg", "<?xml" }, { 4, "saved.pdf", "%PDF-" } };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.file);
            m_messages.shown.clear();
            // The surface is captured by reference. Each pass's dialog is deleted before the loop
            // ends, so it never outlives the surface.
            m_form = new SaveDialog([&surface]() -> const ImageSurface & { return surface; }, m_messages, &m_host);
            m_form->show();
            typeName(QStringLiteral("saved"));
            child<QComboBox>("Combo1")->setCurrentIndex(c.extensionIndex);
            clickOk();

            QFile file(m_start + QLatin1Char('/') + QLatin1String(c.file));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().startsWith(c.magic));
            ASSERT_EQ(m_messages.shown.size(), 1u);
            EXPECT_EQ(m_messages.shown[0].first, QStringLiteral("保存完毕!"));
            flushDeletes();
            EXPECT_FALSE(m_form);
        }
    }

    // A whole path typed into Text1 is where the picture goes, and the folder remembered is that path's.
    TEST_F(Form2Test, AWholePathTypedAsTheNameIsTheTarget)
    {
        const QString out = m_start + QStringLiteral("/out");
        ASSERT_TRUE(QDir().mkdir(out));
        // The spy records the folder the dialog reports after saving, which it passes as the
        // signal's first argument.
        QSignalSpy saved(m_form.data(), &SaveDialog::saved);
        m_form->show();
        typeName(out + QStringLiteral("/graph"));
        EXPECT_EQ(xs(), QDir::toNativeSeparators(out + QStringLiteral("/graph.jpg")));
        clickOk();

        ASSERT_EQ(m_messages.shown.size(), 1u);
        EXPECT_EQ(m_messages.shown[0].first, QStringLiteral("保存完毕!"));
        EXPECT_TRUE(QFileInfo(out + QStringLiteral("/graph.jpg")).isFile());
        // Nothing landed in m_start, so the typed path was not joined onto the open folder.
        EXPECT_EQ(QDir(m_start).entryList(QDir::Files | QDir::Hidden), QStringList());
        ASSERT_EQ(saved.size(), 1);
        // The remembered folder is "out", not the full file path "out/graph.jpg".
        EXPECT_EQ(saved.front().front().toString(), out);
    }

    TEST_F(Form2Test, FailedWriteReportsAndStaysOpen)
    {
        const QString gone = m_start + QStringLiteral("/gone");
        ASSERT_TRUE(QDir().mkdir(gone));
        m_form->setCurrentDirectory(gone);
        // The folder is removed after the dialog opened it, so the write at OK fails.
        ASSERT_TRUE(QDir().rmdir(gone)); // removed while the dialog is open
        m_form->show();
        clickOk();

        ASSERT_EQ(m_messages.shown.size(), 1u);
        EXPECT_NE(m_messages.shown[0].first, QStringLiteral("保存完毕!"));
        // The report says both that nothing was saved and why.
        EXPECT_TRUE(m_messages.shown[0].first.contains(QStringLiteral("没有保存")));
        EXPECT_TRUE(m_messages.shown[0].first.contains(QStringLiteral("目录不存在")));
        EXPECT_EQ(m_messages.shown[0].second, title);
        flushDeletes();
        ASSERT_TRUE(m_form);
        EXPECT_TRUE(m_form->isVisible());
        // The failed write did not recreate the removed folder.
        EXPECT_FALSE(QFileInfo::exists(gone));

        // Corrected, the same dialog saves.
        m_form->setCurrentDirectory(m_start);
        clickOk();
        ASSERT_EQ(m_messages.shown.size(), 2u);
        EXPECT_EQ(m_messages.shown[1].first, QStringLiteral("保存完毕!"));
        EXPECT_TRUE(QFileInfo::exists(m_start + QStringLiteral("/pic.jpg")));
    }

    // A USB stick of 256 kB with 200 kB taken: the canvas's bitmap runs out of space part-way.
    TEST_F(Form2Test, ADiskThatFillsPartWayIsReportedAsFull)
    {
        // Mounting a file system needs root, so the test is skipped otherwise.
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting the small file system for this test needs root";
        // 256 kB with 200 kB filled leaves about 56 kB. An 869×689 bitmap has 598,741 pixels, far
        // more than fits.
        const test::SmallFileSystem stick(256 * 1024);
        ASSERT_TRUE(stick.mounted()) << stick.error().toStdString();
        ASSERT_TRUE(stick.fill(QStringLiteral("taken"), 200 * 1024));
        m_picture = test::patternImage(869, 689);
        m_form->setCurrentDirectory(stick.path());
        child<QComboBox>("Combo1")->setCurrentIndex(1);
        m_form->show();
        clickOk();

        ASSERT_EQ(m_messages.shown.size(), 1u);
        EXPECT_EQ(m_messages.shown[0].first, QStringLiteral("图像没有保存：写入失败（磁盘已满）"));
        flushDeletes();
        ASSERT_TRUE(m_form);
        EXPECT_TRUE(m_form->isVisible());
        // Only the filler file remains: the part-written bitmap was not left behind.
        EXPECT_EQ(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("taken") });
    }

    TEST_F(Form2Test, AnEmptyOrBlankNameAsksForOneAndWritesNothing)
    {
        m_form->show();
        m_form->activateWindow();
        // The window must be active for the focus check below to mean anything.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
        // Empty, ASCII spaces, and an ideographic space followed by a space: each is treated as no
        // name at all.
        for (const QString &name : { QString(), QStringLiteral("   "), QStringLiteral("\u3000 ") }) {
            SCOPED_TRACE(name.toStdString());
            m_messages.shown.clear();
            // setText replaces the name directly, including with pure blanks.
            child<QLineEdit>("Text1")->setText(name);
            clickOk();
            ASSERT_EQ(m_messages.shown.size(), 1u);
            EXPECT_EQ(m_messages.shown[0].first, QStringLiteral("请输入文件名!"));
            EXPECT_EQ(m_messages.shown[0].second, title);
            flushDeletes();
            ASSERT_TRUE(m_form);
            EXPECT_TRUE(m_form->isVisible());
            // Focus goes back to the name field so the user can type at once.
            EXPECT_TRUE(child<QLineEdit>("Text1")->hasFocus());
        }
        // The picture is never fetched for a refused name, and no file is written.
        EXPECT_EQ(m_pictureCalls, 0);
        EXPECT_TRUE(QDir(m_start).entryList(QDir::Files | QDir::Hidden).isEmpty());

        typeName(QStringLiteral("named"));
        clickOk();
        EXPECT_EQ(m_messages.shown.back().first, QStringLiteral("保存完毕!"));
        EXPECT_TRUE(QFileInfo::exists(m_start + QStringLiteral("/named.jpg")));
    }

    TEST_F(Form2Test, CancelAndEscapeCloseWithoutWriting)
    {
        // Each way of closing is a name for the trace plus an action applied to a fresh dialog.
        const std::pair<const char *, std::function<void(SaveDialog *)>> ways[] = {
            { "Command2",
                [](SaveDialog *form) {
                    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton);
                } },
            { "Escape", [](SaveDialog *form) { QTest::keyClick(form, Qt::Key_Escape); } },
        };
        for (const auto &[name, closeIt] : ways) {
            SCOPED_TRACE(name);
            openForm();
            m_form->show();
            // Both ways close without saving. The flush then deletes the dialog.
            closeIt(m_form);
            flushDeletes();
            // Gone, so the next showing starts from the load state.
            EXPECT_FALSE(m_form);
        }
        EXPECT_TRUE(m_messages.shown.empty());
        EXPECT_EQ(m_pictureCalls, 0);
        EXPECT_TRUE(QDir(m_start).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    TEST_F(Form2Test, AccessKeysPressTheButtons)
    {
        struct Case
        {
            Qt::Key key;
            bool saves;
        };
        // N and Y are the access keys marked with "&" in the button texts "取 消 &N" and "确 定 &Y".
        const Case cases[] = { { Qt::Key_N, false }, { Qt::Key_Y, true } };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.saves ? "Alt+Y" : "Alt+N");
            openForm();
            m_form->show();
            m_form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_form));
            QPushButton *button = child<QPushButton>(c.saves ? "Command1" : "Command2");
            QSignalSpy clicked(button, &QPushButton::clicked);
            // Alt plus the key goes to the dialog, which routes it to the button with that access
            // key.
            QTest::keyClick(m_form, c.key, Qt::AltModifier);
            // An access key presses the button visibly and clicks it when the press animation ends.
            EXPECT_TRUE(button->isDown());
            // The click arrives later, so the spy waits in an event loop until it comes or the
            // wait times out.
            ASSERT_TRUE(clicked.wait());
            flushDeletes();
            EXPECT_FALSE(m_form);
            // Only Alt+Y writes "pic.jpg" and makes the one report. Either way, the dialog closes.
            EXPECT_EQ(QFileInfo::exists(m_start + QStringLiteral("/pic.jpg")), c.saves);
            EXPECT_EQ(m_messages.shown.size(), c.saves ? 1u : 0u);
        }
    }

} // namespace
} // namespace quelvar
