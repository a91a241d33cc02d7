// The canvas's picture as files and on the clipboard: SVG and PDF as vector drawings of what was drawn,
// PNG at the canvas's device resolution, and the clipboard's image and SVG.
#include "frame/drawframe.h"
#include "save/clipboardpicture.h"
#include "save/imagewriter.h"
#include "surface/imagesurface.h"
#include "testimage.h"
#include "widgets/songfont.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace quelvar {
namespace pictureformats_tests {

    constexpr QSize canvasSize(869, 689);
    constexpr Rgb red = RGB(255, 0, 0);

    // A curve of width 5 across the canvas with a label, on a tinted background.
    void drawPicture(ImageSurface &canvas)
    {
        canvas.scale(-12, 10, 12, -10);
        canvas.setFont(songFont(10.5));
        canvas.setBackColor(RGB(250, 250, 235));
        canvas.setDrawWidth(5);
        for (double x = -12; x < 12; x += 0.05)
            canvas.line(x, 6 * std::sin(x), x + 0.05, 6 * std::sin(x + 0.05), red);
        canvas.setCurrentX(-2);
        canvas.setCurrentY(8);
        canvas.print(QStringLiteral("抛物线 y=x^2"));
    }

    QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The content streams of a PDF, inflated.
    QByteArray pdfContents(const QByteArray &pdf)
    {
        QByteArray contents;
        const QRegularExpression streams(QStringLiteral("stream\\r?\\n"));
        const QString text = QString::fromLatin1(pdf);
        for (auto it = streams.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            const qsizetype start = match.capturedEnd();
            const qsizetype end = pdf.indexOf("endstream", start);
            // Only zlib streams (0x78 first), as Qt writes content streams.
            if (end < 0 || pdf.at(start) != '\x78')
                continue;
            // qUncompress wants zlib data behind a four-byte size, a first guess it grows from.
            QByteArray sized(4, '\0');
            qToBigEndian<quint32>(quint32((end - start) * 20), sized.data());
            contents += qUncompress(sized + pdf.mid(start, end - start));
        }
        return contents;
    }

    class PictureFormats : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(m_dir.isValid());
            drawPicture(m_canvas);
        }
        QString pathOf(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

        QTemporaryDir m_dir;
        ImageSurface m_canvas { canvasSize };
    };

    TEST_F(PictureFormats, SvgIsAVectorDrawingOfTheCanvas)
    {
        const QString path = pathOf("pic.svg");
        const SaveResult result = writePicture(m_canvas, path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        QSvgRenderer renderer(path);
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.viewBox(), QRect(QPoint(0, 0), canvasSize));

        const QString svg = QString::fromUtf8(fileBytes(path));
        // The curve is one stroked path in its colour and width, the label text.
        const QRegularExpression curve(
            QStringLiteral("stroke=\"#ff0000\"[^>]*stroke-width=\"5\"[^>]*>\\s*<path[^>]* d=\"M[^\"]{2000,}\""));
        EXPECT_TRUE(svg.contains(curve));
        // Text as text, in runs of one script each.
        EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral(">抛物线 ?</text>"))));
        EXPECT_TRUE(svg.contains(QRegularExpression(QStringLiteral("> ?y=x\\^2</text>"))));
        EXPECT_FALSE(svg.contains(QStringLiteral("<image")));

        // Drawn, it shows the curve where the picture has it.
        QImage drawn(canvasSize, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        renderer.render(&painter);
        painter.end();
        const QPointF top = m_canvas.toPixel(M_PI / 2, 6);
        EXPECT_EQ(m_canvas.image().pixel(top.toPoint()), qRgb(255, 0, 0));
        EXPECT_EQ(drawn.pixel(top.toPoint() + QPoint(0, 1)), qRgb(255, 0, 0));
        EXPECT_EQ(drawn.pixel(5, 5), qRgb(250, 250, 235));
    }

    TEST_F(PictureFormats, PdfIsOnePageOfTheCanvasShapeWithTheCurveAsLines)
    {
        const QString path = pathOf("pic.pdf");
        const SaveResult result = writePicture(m_canvas, path);
        ASSERT_TRUE(result.ok) << result.error.toStdString();
        const QByteArray pdf = fileBytes(path);
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 1);

        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const auto match = box.match(QString::fromLatin1(pdf));
        ASSERT_TRUE(match.hasMatch());
        EXPECT_NEAR(match.captured(1).toDouble() / match.captured(2).toDouble(), 869.0 / 689, 0.002);

        const QByteArray contents = pdfContents(pdf);
        // Stroked in red at width 5 with round ends, as several hundred line segments; the text as text in
        // an embedded font.
        EXPECT_TRUE(contents.contains("1 0 0 SCN\n5 w 1 J 1 j"));
        EXPECT_GT(contents.count(" l\n"), 400);
        EXPECT_TRUE(contents.contains("Tj") || contents.contains("TJ"));
        EXPECT_TRUE(pdf.contains("/FontFile"));
    }

    TEST_F(PictureFormats, PngIsLosslessAtTheCanvasDeviceResolution)
    {
        struct Case
        {
            double ratio;
            QSize pixels;
        };
        // Never below the canvas's logical size.
        const Case cases[]
            = { { 1, canvasSize }, { 2, QSize(1738, 1378) }, { 1650.0 / 869, QSize(1650, 1308) }, { 0.75, canvasSize } };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.ratio);
            m_canvas.setDevicePixelRatio(c.ratio);
            const QString path = pathOf("pic.png");
            ASSERT_TRUE(writePicture(m_canvas, path).ok);
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "png");
            const QImage back = reader.read().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(back.size(), c.pixels);
            QImage expected = m_canvas.renderImage(std::max(1.0, c.ratio));
            expected.setDevicePixelRatio(1);
            EXPECT_TRUE(back == expected);
        }
    }

    TEST_F(PictureFormats, VectorFilesAreWrittenAtomicallyAndReportFailures)
    {
        for (const char *name : { "pic.svg", "pic.pdf" }) {
            SCOPED_TRACE(name);
            const QString missing = m_dir.filePath(QStringLiteral("missing/") + QString::fromLatin1(name));
            const SaveResult failed = writePicture(m_canvas, missing);
            EXPECT_FALSE(failed.ok);
            EXPECT_TRUE(failed.error.contains(QStringLiteral("目录不存在")));

            const QString path = pathOf(name);
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("older");
            old.close();
            ASSERT_TRUE(writePicture(m_canvas, path).ok);
            EXPECT_GT(fileBytes(path).size(), 1000);
        }
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList { QStringLiteral("pic.pdf"), QStringLiteral("pic.svg") }));
    }

    TEST_F(PictureFormats, APlainImageGoesIntoVectorFilesAsAPicture)
    {
        const QImage image = test::patternImage(40, 30);
        const QString svgPath = pathOf("image.svg");
        ASSERT_TRUE(writeImage(image, svgPath).ok);
        QSvgRenderer renderer(svgPath);
        EXPECT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 40, 30));
        EXPECT_TRUE(fileBytes(svgPath).contains("<image"));
        const QString pdfPath = pathOf("image.pdf");
        ASSERT_TRUE(writeImage(image, pdfPath).ok);
        EXPECT_TRUE(fileBytes(pdfPath).startsWith("%PDF-"));
    }

    TEST_F(PictureFormats, ClipboardHoldsTheImageAtTwiceTheCanvasAndSvg)
    {
        // Twice the logical canvas, whatever the canvas shows at now.
        m_canvas.setDevicePixelRatio(1650.0 / 869);
        const std::unique_ptr<QMimeData> data = clipboardPicture(m_canvas);
        ASSERT_TRUE(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), QSize(1738, 1378));
        QImage expected = m_canvas.renderImage(2);
        expected.setDevicePixelRatio(1);
        EXPECT_TRUE(image == expected);

        ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
        const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
        QSvgRenderer renderer(svg);
        EXPECT_TRUE(renderer.isValid());
        EXPECT_TRUE(QString::fromUtf8(svg).contains(QStringLiteral("y=x^2</text>")));
    }

    // The π ticks' labels are text in the file, each in one piece at its tick.
    TEST(PictureFormatsOfTheFrame, PiTickLabelsAreTextInTheSvg)
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ImageSurface canvas(canvasSize);
        canvas.setFont(songFont(10.5));
        drawFrame(canvas, { 10, true, true, true });
        const QString path = dir.filePath(QStringLiteral("pi.svg"));
        ASSERT_TRUE(writePicture(canvas, path).ok);
        const QString svg = QString::fromUtf8(fileBytes(path));
        QStringList texts;
        const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
        for (auto it = text.globalMatch(svg); it.hasNext();)
            texts << it.next().captured(1).trimmed();
        // Zoom 10: from −7π/2 to 7π/2 by π/2.
        for (const char *label :
            { "−7π/2", "−3π", "−5π/2", "−2π", "−3π/2", "−π", "−π/2", "π/2", "π", "3π/2", "2π", "5π/2", "3π", "7π/2" }) {
            SCOPED_TRACE(label);
            EXPECT_EQ(texts.count(QString::fromUtf8(label)), 1);
        }
        // The y axis keeps its whole numbers; the x axis has none.
        EXPECT_EQ(texts.count(QStringLiteral("5")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("-5")), 1);
    }

} // namespace pictureformats_tests
} // namespace quelvar
