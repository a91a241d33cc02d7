#include "save/imagewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

namespace quelvar {

namespace {

    constexpr int jpegQuality = 95;

    QByteArray formatFor(const QString &path)
    {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
            return QByteArrayLiteral("jpeg");
        return QByteArrayLiteral("bmp");
    }

    SaveResult failure(const QString &reason)
    {
        return { false, reason };
    }

    // Why the temporary file next to the target could not be created, in the user's terms.
    QString openFailureReason(const QString &path, const QString &qtError)
    {
        const QFileInfo target(path);
        const QFileInfo parent(target.absolutePath());
        if (!parent.exists() || !parent.isDir())
            return QStringLiteral("目录不存在");
        if (target.isDir())
            return QStringLiteral("已有同名的文件夹");
        if (target.exists() && !target.isWritable())
            return QStringLiteral("原有文件是只读的");
        if (!parent.isWritable())
            return QStringLiteral("没有写入权限");
        return QStringLiteral("无法创建文件（%1）").arg(qtError);
    }

} // namespace

SaveResult writeImage(const QImage &image, const QString &path)
{
    if (image.isNull())
        return failure(QStringLiteral("图像为空"));
    if (path.isEmpty())
        return failure(QStringLiteral("没有文件名"));

    QSaveFile file(path);
    // Never fall back to writing the target in place: a failed write must not touch the old file.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failure(openFailureReason(path, file.errorString()));

    const QByteArray format = formatFor(path);
    QImageWriter writer(&file, format);
    if (format == "jpeg")
        writer.setQuality(jpegQuality);
    if (!writer.write(image)) {
        file.cancelWriting();
        // A device error (disk full) reads better from the file than from the encoder.
        const QString reason = writer.error() == QImageWriter::DeviceError && !file.errorString().isEmpty()
            ? file.errorString()
            : writer.errorString();
        return failure(QStringLiteral("写入失败（%1）").arg(reason));
    }
    if (!file.commit()) {
        if (QFileInfo(path).isDir())
            return failure(QStringLiteral("已有同名的文件夹"));
        return failure(QStringLiteral("写入失败（%1）").arg(file.errorString()));
    }
    return { true, {} };
}

} // namespace quelvar
