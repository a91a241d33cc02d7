#include "save/imagewriter.h"
#include "testimage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace quelvar {
namespace {

    using test::gradientImage;
    using test::patternImage;

    QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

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
            const QString path = pathOf(QStringLiteral("pic%1.bmp").arg(int(format)));

            const SaveResult result = writeImage(image, path);
            ASSERT_TRUE(result.ok) << result.error.toStdString();
            EXPECT_TRUE(result.error.isEmpty());

            EXPECT_TRUE(fileBytes(path).startsWith("BM"));
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "bmp");
            const QImage back = reader.read();
            ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(back.size(), QSize(37, 23));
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
            EXPECT_TRUE(fileBytes(path).startsWith(c.magic));

            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QImageReader reader(&file); // from a device, so the name cannot hint the format
            EXPECT_EQ(reader.format(), c.format);
            const QImage back = reader.read();
            ASSERT_FALSE(back.isNull());
            EXPECT_EQ(back.size(), image.size());
        }
    }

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
        const QString blocker = pathOf(QStringLiteral("notadir"));
        writeBytes(blocker, "a plain file");
        const QString readOnlyDir = pathOf(QStringLiteral("readonly"));
        ASSERT_TRUE(QDir().mkdir(readOnlyDir));

        struct Case
        {
            QString what;
            QString path;
            QImage image;
            bool existingTarget;
            QString reasonContains;
        };
        std::vector<Case> cases = {
            { "missing directory", pathOf(QStringLiteral("missing/pic.bmp")), patternImage(8, 8), false,
                QStringLiteral("目录不存在") },
            { "parent is a regular file", blocker + QStringLiteral("/pic.jpg"), patternImage(8, 8), false,
                QStringLiteral("目录不存在") },
            { "empty image", pathOf(QStringLiteral("empty.bmp")), QImage(), true, QStringLiteral("图像为空") },
            // libjpeg refuses widths beyond 65500: the encoder fails after the temporary file was opened.
            { "encoder failure", pathOf(QStringLiteral("wide.jpg")), patternImage(70000, 1), true,
                QStringLiteral("写入失败") },
            { "name is a directory", readOnlyDir, patternImage(8, 8), false, QStringLiteral("文件夹") },
        };
        // Permissions do not stop root, so the read-only case is meaningful only for other users.
        const bool root = ::geteuid() == 0;
        if (!root) {
            cases.push_back({ "read-only directory", readOnlyDir + QStringLiteral("/pic.bmp"), patternImage(8, 8), true,
                QStringLiteral("没有写入权限") });
        }
        for (const Case &c : cases) {
            if (c.existingTarget)
                writeBytes(c.path, oldBytes);
        }
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        ASSERT_TRUE(QFile::setPermissions(readOnlyDir, readOnly));

        for (const Case &c : cases) {
            SCOPED_TRACE(c.what.toStdString());
            const SaveResult result = writeImage(c.image, c.path);
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.error.contains(c.reasonContains)) << result.error.toStdString();
            if (c.existingTarget)
                EXPECT_EQ(fileBytes(c.path), oldBytes);
            else
                EXPECT_FALSE(QFileInfo(c.path).isFile());
        }
        QFile::setPermissions(readOnlyDir, readOnly | QFileDevice::WriteOwner);
        // No temporary file survives a failed write.
        EXPECT_TRUE(QDir(m_dir.path())
                        .entryList({ QStringLiteral("*.bmp.*"), QStringLiteral("*.jpg.*") }, QDir::Files | QDir::Hidden)
                        .isEmpty());
    }

} // namespace
} // namespace quelvar
