/*
 * Checks writeImage, which picks the encoder from the file extension, falls back to BMP when no
 * known extension is given, writes JPEG at quality 95, and replaces the target through a temporary
 * file. Every failure must leave any earlier file untouched, leave no temporary file behind, and
 * set an error that gives the reason. encodeImage is tested against an already open device, and
 * writeFileAtomically against raw bytes. The disk-full cases use /dev/full or, when run as root, a
 * small mounted file system that can be filled to a chosen size.
 */
#include "save/imagewriter.h"
#include "support/ordinaryuser.h"
#include "support/smallfilesystem.h"
#include "testimage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QImageReader>
#include <QImageWriter>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace quelvar {
namespace {

    using test::gradientImage;
    using test::noiseImage;
    using test::patternImage;
    using test::ranAsOrdinaryUser;
    using test::SmallFileSystem;

    // An unreadable or missing file gives an empty array, so it compares unequal to any nonempty
    // expected content.
    QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Fails the test when the file cannot be created or fewer bytes are written than given.
    void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Each test gets its own temporary directory, so tests can reuse file names and list the
    // directory without seeing other tests' files.
    class ImageWriterTest : public ::testing::Test
    {
    protected:
        QString pathOf(const QString &name) const { return m_dir.filePath(name); }

        QTemporaryDir m_dir;
    };

    TEST_F(ImageWriterTest, BitmapReadsBackPixelForPixel)
    {
        // The canvas may keep its picture in any of these; all are opaque.
        const QImage::Format formats[] = { QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
            QImage::Format_ARGB32, QImage::Format_RGB888 };
        for (const QImage::Format format : formats) {
            SCOPED_TRACE(int(format));
            const QImage image = patternImage(37, 23, format);
            // The format's number is part of the name, so each pass writes its own file.
            const QString path = pathOf(QStringLiteral("pic%1.bmp").arg(int(format)));

            const SaveResult result = writeImage(image, path);
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_TRUE(result.error.isEmpty());

            // Both the leading bytes and the reader's own format detection must say BMP.
            EXPECT_TRUE(fileBytes(path).startsWith("BM"));
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "bmp");
            const QImage back = reader.read();
            ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(back.size(), QSize(37, 23));
            // Converting both images to RGB32 compares pixel values whatever format the input was
            // stored in; BMP is lossless, so the match must be exact.
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
        }
    }

    TEST_F(ImageWriterTest, FormatFollowsTheExtension)
    {
        struct Case
        {
            const char *name;
            const char *format;
            const char *magic;
        };
        // Extensions match without regard to case; a name with no extension falls back to BMP, and
        // a bare ".jpg" still counts as a JPEG name.
        const Case cases[] = {
            { "a.jpg", "jpeg", "\xFF\xD8\xFF" },
            { "b.JPG", "jpeg", "\xFF\xD8\xFF" },
            { "c.jpeg", "jpeg", "\xFF\xD8\xFF" },
            { "d.JpEg", "jpeg", "\xFF\xD8\xFF" },
            { "e.bmp", "bmp", "BM" },
            { "f.BMP", "bmp", "BM" },
            { "g.png", "png", "\x89PNG" },
            { "g2.PNG", "png", "\x89PNG" },
            // Names the dialog never composes still get a readable picture.
            { "h", "bmp", "BM" },
            { ".jpg", "jpeg", "\xFF\xD8\xFF" },
        };
        const QImage image = gradientImage(64, 48);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const QString path = pathOf(QString::fromLatin1(c.name));
            const SaveResult result = writeImage(image, path);
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            // The file must begin with the expected format's signature bytes.
            EXPECT_TRUE(fileBytes(path).startsWith(c.magic));

            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QImageReader reader(&file); // from a device, so the name cannot hint the format
            EXPECT_EQ(reader.format(), c.format);
            const QImage back = reader.read();
            ASSERT_FALSE(back.isNull());
            // JPEG is lossy, so only the size is compared after reading back.
            EXPECT_EQ(back.size(), image.size());
        }
    }

    // Encodes into memory with the library's own writer, giving reference bytes to compare with
    // the saved file.
    QByteArray jpegAt(const QImage &image, int quality)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.write(image);
        return buffer.data();
    }

    TEST_F(ImageWriterTest, JpegIsWrittenAtQuality95)
    {
        const QImage image = patternImage(160, 120);
        const QString path = pathOf(QStringLiteral("pic.jpg"));
        ASSERT_TRUE(writeImage(image, path).ok);

        // The encoder is deterministic: the file is exactly the quality-95 encoding, not the default 75.
        const QByteArray written = fileBytes(path);
        EXPECT_EQ(written, jpegAt(image, 95));
        EXPECT_NE(written, jpegAt(image, 75));
    }

    TEST_F(ImageWriterTest, SecondSaveReplacesTheFirst)
    {
        const QString path = pathOf(QStringLiteral("pic.bmp"));
        ASSERT_TRUE(writeImage(patternImage(30, 20), path).ok);
        // Different size and mirrored, so a leftover first picture cannot pass for the second.
        const QImage second = patternImage(12, 40).mirrored(true, false);
        ASSERT_TRUE(writeImage(second, path).ok);

        const QImage back = QImageReader(path).read();
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), second);
        // Only the picture is left behind, no temporary file.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("pic.bmp") });
    }

    TEST_F(ImageWriterTest, FailureReportsWhyAndKeepsTheOldFile)
    {
        const QByteArray oldBytes("an older picture, byte for byte");
        // A plain file used as a folder name gives a path whose parent exists but is not a
        // directory.
        const QString blocker = pathOf(QStringLiteral("notadir"));
        writeBytes(blocker, "a plain file");
        const QString folder = pathOf(QStringLiteral("folder"));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString readOnlyFile = pathOf(QStringLiteral("readonly.bmp"));

        struct Case
        {
            QString what;
            QString path;
            QImage image;
            bool existingTarget;
            QString reasonContains;
        };
        // Each case expects a fragment of the error text; cases with existingTarget first get the
        // old bytes, so the test can check that those bytes survive the failed write.
        const Case cases[] = {
            { "missing directory", pathOf(QStringLiteral("missing/pic.bmp")), patternImage(8, 8), false,
                QStringLiteral("目录不存在") },
            { "parent is a regular file", blocker + QStringLiteral("/pic.jpg"), patternImage(8, 8), false,
                QStringLiteral("目录不存在") },
            { "empty image", pathOf(QStringLiteral("empty.bmp")), QImage(), true, QStringLiteral("图像为空") },
            // libjpeg refuses widths beyond 65500: the encoder fails after the temporary file was opened.
            { "encoder failure", pathOf(QStringLiteral("wide.jpg")), patternImage(70000, 1), true,
                QStringLiteral("写入失败") },
            { "name is a directory", folder, patternImage(8, 8), false, QStringLiteral("文件夹") },
            // Judged by the file's mode, so that root, who may write anything, keeps it too.
            { "read-only file", readOnlyFile, patternImage(8, 8), true, QStringLiteral("原有文件是只读的") },
        };
        // The old bytes are written before the permissions change, because after that change the
        // read-only file can no longer be written here.
        for (const Case &c : cases) {
            if (c.existingTarget)
                writeBytes(c.path, oldBytes);
        }
        const QFileDevice::Permissions mode444
            = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Only read bits remain for owner, group and others, so the file's mode, not the user's
        // rights, marks it read-only.
        ASSERT_TRUE(QFile::setPermissions(readOnlyFile, mode444));

        for (const Case &c : cases) {
            SCOPED_TRACE(c.what.toStdString());
            const SaveResult result = writeImage(c.image, c.path);
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.error.contains(c.reasonContains)) << result.error.toStdString();
            // Where no file existed before, a failure must not create one at the path.
            if (c.existingTarget)
                EXPECT_EQ(fileBytes(c.path), oldBytes);
            else
                EXPECT_FALSE(QFileInfo(c.path).isFile());
        }
        const QFileDevice::Permissions modeBits(0x7077); // owner, group, other; not this user's rights
        // The failed save must leave the read-only file's mode exactly as it was set.
        EXPECT_EQ(QFile::permissions(readOnlyFile) & modeBits, mode444);
        // No temporary file survives a failed write.
        EXPECT_TRUE(QDir(m_dir.path())
                        .entryList({ QStringLiteral("*.bmp.*"), QStringLiteral("*.jpg.*") }, QDir::Files | QDir::Hidden)
                        .isEmpty());
    }

    // A full disk refuses the bytes either while the encoder writes or when the last ones are flushed.
    TEST_F(ImageWriterTest, AFullDiskIsReportedAsSuch)
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            GTEST_SKIP() << "no /dev/full on this system";
        // An 8 by 8 picture fits within the write buffer, so the error can only appear when it is
        // flushed; 869 by 689 overflows the buffer, so the encoder itself meets the error.
        for (const QByteArray &format : { QByteArrayLiteral("bmp"), QByteArrayLiteral("jpeg") }) {
            // Within and far beyond the file's write buffer.
            for (const QSize size : { QSize(8, 8), QSize(869, 689) }) {
                SCOPED_TRACE(format.toStdString() + " " + std::to_string(size.width()));
                QFile full(QStringLiteral("/dev/full"));
                ASSERT_TRUE(full.open(QIODevice::WriteOnly));
                // encodeImage takes an open device instead of a path, so /dev/full can be written
                // directly; the error must be exactly the disk-full message.
                const SaveResult result = encodeImage(patternImage(size.width(), size.height()), full, format);
                EXPECT_FALSE(result.ok);
                EXPECT_EQ(result.error, QStringLiteral("写入失败（磁盘已满）"));
            }
        }
    }

    // A real disk that runs full, as a USB stick of 256 kB: already full, or full part-way through the file with
    // 200 kB taken. The system's reason is given whatever the encoder says, and the old file is kept.
    TEST_F(ImageWriterTest, ADiskThatRunsFullIsReportedAsSuchAndKeepsTheOldFile)
    {
        // Mounting the small file system needs root, so other users skip this test.
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting the small file system for this test needs root";
        constexpr qint64 diskBytes = 256 * 1024;
        constexpr qint64 partWay = 200 * 1024;
        struct Case
        {
            const char *what;
            const char *name;
            QImage image; // written with writeImage, or else
            QByteArray bytes; // written with writeFileAtomically
            qint64 taken; // bytes taken before the write; the whole disk or less
        };
        const QImage canvas = patternImage(869, 689);
        // With 200 kB of 256 kB taken, 56 kB remain; noise keeps every format above that, so each
        // write runs out part-way through.
        const QImage noise = noiseImage(869, 689); // no format gets it below 56 kB
        // Bitmap, JPEG, PNG, SVG and PDF go through writeImage; the two rows without an image test
        // writeFileAtomically, where 300 kB exceeds the whole disk and 100 bytes are refused only
        // at the flush.
        const Case cases[] = {
            { "bitmap, full part-way", "pic.bmp", canvas, {}, partWay },
            { "bitmap, full already", "pic.bmp", canvas, {}, diskBytes },
            { "small bitmap, refused only when flushed", "pic.bmp", patternImage(8, 8), {}, diskBytes },
            { "jpeg, full part-way", "pic.jpg", noise, {}, partWay },
            { "png, full part-way", "pic.png", noise, {}, partWay },
            { "svg, full part-way", "pic.svg", noise, {}, partWay },
            { "pdf, full part-way", "pic.pdf", noise, {}, partWay },
            { "any file, full part-way", "lesson.qvl", {}, QByteArray(300 * 1024, 'l'), partWay },
            { "any small file, refused only when flushed", "lesson.qvl", {}, QByteArray(100, 'l'), diskBytes },
        };
        const QByteArray oldBytes("the old file, byte for byte");
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            // A fresh file system for each case keeps one case's leftovers from affecting the
            // next.
            const SmallFileSystem disk(diskBytes);
            ASSERT_TRUE(disk.mounted()) << disk.error().toStdString();
            const QString name = QString::fromLatin1(c.name);
            const QString path = disk.filePath(name);
            // The old file is written before the fill, so it already has its space and stays
            // readable for the final comparison.
            writeBytes(path, oldBytes);
            disk.fill(QStringLiteral("taken"), c.taken);
            // Confirms that the fill left exactly zero bytes or some bytes, as the case needs,
            // before the write is tried.
            const qint64 left = QStorageInfo(disk.path()).bytesAvailable();
            if (c.taken == diskBytes)
                ASSERT_EQ(left, 0);
            else
                ASSERT_GT(left, 0);

            const SaveResult result = c.image.isNull() ? writeFileAtomically(path, c.bytes) : writeImage(c.image, path);
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error, QStringLiteral("写入失败（磁盘已满）"));
            EXPECT_EQ(fileBytes(path), oldBytes);
            // Sorted by name, only the old file and the filler may remain, so the temporary file
            // must have been removed.
            EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                (QStringList { name, QStringLiteral("taken") }));
        }
    }

    // The temporary file cannot be made beside a file in a folder without write permission: such a file,
    // if writable, is written in place. A new file there is still refused.
    TEST_F(ImageWriterTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
    {
        if (ranAsOrdinaryUser())
            return;
        const QString folder = pathOf(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString existing = folder + QStringLiteral("/pic.bmp");
        writeBytes(existing, "an older picture");
        const QFileDevice::Permissions folderMode = QFile::permissions(folder);
        // Only the folder loses its write permission; pic.bmp inside it stays writable.
        ASSERT_TRUE(QFile::setPermissions(folder, folderMode & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser)));
        const QImage image = patternImage(20, 10);

        const SaveResult replaced = writeImage(image, existing);
        const SaveResult created = writeImage(image, folder + QStringLiteral("/new.bmp"));
        // Permissions are restored before the checks, so the temporary directory can still be
        // removed afterwards.
        QFile::setPermissions(folder, folderMode);

        EXPECT_TRUE(replaced.ok) << replaced.error.toStdString();
        EXPECT_EQ(QImageReader(existing).read().convertToFormat(QImage::Format_RGB32), image);
        EXPECT_FALSE(created.ok);
        EXPECT_TRUE(created.error.contains(QStringLiteral("没有写入权限"))) << created.error.toStdString();
        // Only the replaced file is left: no temporary file was made, and new.bmp was not created.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("pic.bmp") });
    }

} // namespace
} // namespace quelvar
