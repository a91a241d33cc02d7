#include "save/imagewriter.h"

#include "surface/imagesurface.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <functional>

namespace quelvar {

namespace {

    constexpr int jpegQuality = 95;
    // Vector files measure the canvas at the screen's usual 96 logical pixels an inch.
    constexpr double logicalDpi = 96;
    constexpr int pdfResolution = 1200;

    enum class FileKind { Jpeg, Png, Bitmap, Svg, Pdf };

    FileKind kindOf(const QString &path)
    {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
            return FileKind::Jpeg;
        if (suffix == QLatin1String("png"))
            return FileKind::Png;
        if (suffix == QLatin1String("svg"))
            return FileKind::Svg;
        if (suffix == QLatin1String("pdf"))
            return FileKind::Pdf;
        return FileKind::Bitmap;
    }

    SaveResult failure(const QString &reason)
    {
        return { false, reason };
    }

    // A file whose owner may not write it is kept, whoever runs the program: the mode, not the process's
    // rights, says so (root may write anything).
    bool markedReadOnly(const QFileInfo &file)
    {
        return file.isFile() && !(file.permissions() & QFileDevice::WriteOwner);
    }

    // The temporary file goes beside the target, so a folder without write permission refuses it. A writable
    // picture there can still be replaced, only in place: that is the one case written directly, although a
    // failure part-way then damages the old file.
    bool writeInPlace(const QFileInfo &target)
    {
        const QFileInfo folder(target.absolutePath());
        return target.isFile() && target.isWritable() && folder.isDir() && !folder.isWritable();
    }

    // The system's reason for a failed write where the file has one: an encoder knows only that it failed.
    QString writeFailureReason(const QFileDevice &file, const QString &otherwise)
    {
        // Qt reports a write refused for want of space (ENOSPC) as a resource error.
        if (file.error() == QFileDevice::ResourceError)
            return QCoreApplication::translate("ImageWriter", "磁盘已满");
        if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
            return file.errorString();
        return otherwise;
    }

    // A file system short of space takes what fits and reports the shortfall only on the next write, so
    // the rest is written again until the system says why it refuses. Qt does not treat the short write
    // as an error: its buffer and QSaveFile would pass it over, or leave the reason "Unknown error".
    QString writeAll(QFileDevice &file, const QByteArray &bytes)
    {
        for (qint64 done = 0; done < bytes.size();) {
            const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
            if (written <= 0)
                return writeFailureReason(file, file.errorString());
            done += written;
        }
        if (!file.flush())
            return writeFailureReason(file, file.errorString());
        return {};
    }

    // Why the temporary file next to the target could not be created, in the user's terms.
    QString openFailureReason(const QString &path, const QString &qtError)
    {
        const QFileInfo target(path);
        const QFileInfo parent(target.absolutePath());
        if (!parent.exists() || !parent.isDir())
            return QCoreApplication::translate("ImageWriter", "目录不存在");
        if (target.isDir())
            return QCoreApplication::translate("ImageWriter", "已有同名的文件夹");
        // A writable file there still cannot be replaced safely: the new one must be made beside it.
        if (!parent.isWritable())
            return QCoreApplication::translate("ImageWriter", "文件夹没有写入权限");
        if (target.exists() && !target.isWritable())
            return QCoreApplication::translate("ImageWriter", "没有写入权限");
        return QCoreApplication::translate("ImageWriter", "无法创建文件（%1）").arg(qtError);
    }

    enum class InPlace { Refused, WhereUnavoidable };

    // The file's bytes, or why they could not be made.
    using Producer = std::function<QString(QByteArray &)>;

    // The bytes are made whole before they go to the file, so that writeAll() alone meets the disk.
    SaveResult writeAtomically(const QString &path, const Producer &produce, InPlace inPlace)
    {
        if (path.isEmpty())
            return failure(QCoreApplication::translate("ImageWriter", "没有文件名"));
        const QFileInfo target(path);
        if (markedReadOnly(target))
            return failure(QCoreApplication::translate("ImageWriter", "原有文件是只读的"));
        QSaveFile file(path);
        // Everywhere else a failed write must not touch the old file.
        file.setDirectWriteFallback(inPlace == InPlace::WhereUnavoidable && writeInPlace(target));
        // Unbuffered, so that a write the disk cuts short shows as such to writeAll().
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return failure(openFailureReason(path, file.errorString()));
        QByteArray bytes;
        QString error = produce(bytes);
        if (error.isEmpty())
            error = writeAll(file, bytes);
        if (!error.isEmpty()) {
            file.cancelWriting();
            return failure(QCoreApplication::translate("ImageWriter", "写入失败（%1）").arg(error));
        }
        if (!file.commit()) {
            if (QFileInfo(path).isDir())
                return failure(QCoreApplication::translate("ImageWriter", "已有同名的文件夹"));
            return failure(QCoreApplication::translate("ImageWriter", "写入失败（%1）")
                               .arg(writeFailureReason(file, file.errorString())));
        }
        return { true, {} };
    }

    // The image encoded into bytes; why it could not be, or nothing.
    QString encode(const QImage &image, QByteArray &bytes, const QByteArray &format)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (format == "jpeg")
            writer.setQuality(jpegQuality);
        if (!writer.write(image))
            return writer.errorString();
        return {};
    }

    QByteArray rasterFormat(FileKind kind)
    {
        return kind == FileKind::Jpeg ? QByteArrayLiteral("jpeg")
            : kind == FileKind::Png   ? QByteArrayLiteral("png")
                                      : QByteArrayLiteral("bmp");
    }

    // Draws a picture of the canvas's logical size into the target rectangle of a painter.
    using Drawing = std::function<void(QPainter &, const QRectF &)>;

    QString paintSvg(QSize size, const Drawing &draw, QIODevice &device)
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setResolution(static_cast<int>(logicalDpi));
        QPainter painter;
        if (!painter.begin(&svg))
            return QCoreApplication::translate("ImageWriter", "无法生成 SVG");
        draw(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        return {};
    }

    QString paintPdf(QSize size, const Drawing &draw, QIODevice &device)
    {
        const QSizeF points = QSizeF(size) * (72 / logicalDpi);
        QPdfWriter pdf(&device);
        pdf.setResolution(pdfResolution);
        pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setCreator(QStringLiteral("Quelvar"));
        QPainter painter;
        if (!painter.begin(&pdf))
            return QCoreApplication::translate("ImageWriter", "无法生成 PDF");
        draw(painter, QRectF(0, 0, pdf.width(), pdf.height()));
        painter.end();
        return {};
    }

    SaveResult writeDrawing(QSize size, const Drawing &draw, FileKind kind, const QString &path)
    {
        return writeAtomically(
            path,
            [&](QByteArray &bytes) {
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                return kind == FileKind::Svg ? paintSvg(size, draw, buffer) : paintPdf(size, draw, buffer);
            },
            InPlace::WhereUnavoidable);
    }

    Drawing vectorDrawing(const ImageSurface &picture)
    {
        return [&picture](QPainter &painter, const QRectF &target) { picture.paint(painter, target); };
    }

} // namespace

SaveResult encodeImage(const QImage &image, QFileDevice &file, const QByteArray &format)
{
    QByteArray bytes;
    QString error = encode(image, bytes, format);
    if (error.isEmpty())
        error = writeAll(file, bytes);
    return error.isEmpty() ? SaveResult { true, {} }
                           : failure(QCoreApplication::translate("ImageWriter", "写入失败（%1）").arg(error));
}

SaveResult writeImage(const QImage &image, const QString &path)
{
    if (image.isNull())
        return failure(QCoreApplication::translate("ImageWriter", "图像为空"));
    const FileKind kind = kindOf(path);
    if (kind == FileKind::Svg || kind == FileKind::Pdf) {
        // Given only an image, the SVG or PDF file holds that image.
        const QSize size = image.deviceIndependentSize().toSize();
        return writeDrawing(
            size, [&image](QPainter &painter, const QRectF &target) { painter.drawImage(target, image); }, kind, path);
    }
    return writeAtomically(
        path, [&](QByteArray &bytes) { return encode(image, bytes, rasterFormat(kind)); }, InPlace::WhereUnavoidable);
}

SaveResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return writeAtomically(
        path,
        [&bytes](QByteArray &out) {
            out = bytes;
            return QString();
        },
        InPlace::Refused);
}

QImage savedRaster(const ImageSurface &picture)
{
    if (picture.devicePixelRatio() >= 1)
        return picture.image();
    return picture.renderImage(1);
}

SaveResult writePicture(const ImageSurface &picture, const QString &path)
{
    const FileKind kind = kindOf(path);
    if (kind == FileKind::Svg || kind == FileKind::Pdf)
        return writeDrawing(picture.pixelSize(), vectorDrawing(picture), kind, path);
    return writeImage(savedRaster(picture), path);
}

QByteArray svgDocument(const ImageSurface &picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    paintSvg(picture.pixelSize(), vectorDrawing(picture), buffer);
    return buffer.data();
}

} // namespace quelvar
