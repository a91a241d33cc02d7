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

    // A file whose owner may not write it is kept, whoever runs the program: the mode, not the process's
    // rights, says so (root may write anything).
    bool markedReadOnly(const QFileInfo &file)
    {
        return file.isFile() && !(file.permissions() & QFileDevice::WriteOwner);
    }

    // The temporary file goes beside the target, so a folder without write permission refuses it. A writable
    // file there can still be replaced, only in place: that is the one case written directly, although a
    // failure part-way then damages the old file.
    bool writeInPlace(const QFileInfo &target)
    {
        const QFileInfo folder(target.absolutePath());
        return target.isFile() && target.isWritable() && folder.isDir() && !folder.isWritable();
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
        if (!parent.isWritable() || (target.exists() && !target.isWritable()))
            return QStringLiteral("没有写入权限");
        return QStringLiteral("无法创建文件（%1）").arg(qtError);
    }

    // The system's reason for a failed write where the file has one: the encoder knows only that it failed.
    SaveResult writeFailure(const QFileDevice &file, const QString &otherwise)
    {
        QString reason = otherwise;
        // Qt reports a write refused for want of space (ENOSPC) as a resource error.
        if (file.error() == QFileDevice::ResourceError)
            reason = QStringLiteral("磁盘已满");
        else if (file.error() != QFileDevice::NoError && !file.errorString().isEmpty())
            reason = file.errorString();
        return failure(QStringLiteral("写入失败（%1）").arg(reason));
    }

} // namespace

SaveResult encodeImage(const QImage &image, QFileDevice &file, const QByteArray &format)
{
    QImageWriter writer(&file, format);
    if (format == "jpeg")
        writer.setQuality(jpegQuality);
    // The last bytes wait in the file's buffer: a full disk often shows only when they are flushed.
    if (!writer.write(image) || !file.flush())
        return writeFailure(file, writer.errorString());
    return { true, {} };
}

SaveResult writeImage(const QImage &image, const QString &path)
{
    if (image.isNull())
        return failure(QStringLiteral("图像为空"));
    if (path.isEmpty())
        return failure(QStringLiteral("没有文件名"));
    const QFileInfo target(path);
    if (markedReadOnly(target))
        return failure(QStringLiteral("原有文件是只读的"));

    QSaveFile file(path);
    // Everywhere else a failed write must not touch the old file.
    file.setDirectWriteFallback(writeInPlace(target));
    if (!file.open(QIODevice::WriteOnly))
        return failure(openFailureReason(path, file.errorString()));

    const SaveResult encoded = encodeImage(image, file, formatFor(path));
    if (!encoded.ok) {
        file.cancelWriting();
        return encoded;
    }
    if (!file.commit()) {
        if (QFileInfo(path).isDir())
            return failure(QStringLiteral("已有同名的文件夹"));
        return writeFailure(file, file.errorString());
    }
    return { true, {} };
}

} // namespace quelvar
