#include "save/savepath.h"

#include <QDir>

namespace quelvar {

QStringList saveExtensions()
{
    return { QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".png"), QStringLiteral(".svg"),
        QStringLiteral(".pdf") };
}

QString composeSavePath(const QString &directory, const QString &name, int extensionIndex)
{
    const QStringList extensions = saveExtensions();
    // Anything but a listed entry, nothing selected included, is ".bmp" as it has always been.
    const QString extension = extensionIndex >= 0 && extensionIndex < extensions.size() ? extensions[extensionIndex]
                                                                                        : QStringLiteral(".bmp");
    const QString typed = QDir::fromNativeSeparators(name);
    // A whole path typed as the name says where the picture goes; joined to the folder it would become a path
    // nobody meant (/home/t//home/t/out/graph). A leading ':' is no path a user means: Qt reads it as a resource.
    if (QDir::isAbsolutePath(typed) && !typed.startsWith(QLatin1Char(':')))
        return QDir::toNativeSeparators(typed + extension);
    // cleanPath drops trailing and repeated separators but keeps a root's own ("/", "C:/"),
    // so exactly one separator stands between the directory and the name.
    QString path = QDir::cleanPath(QDir::fromNativeSeparators(directory));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QDir::toNativeSeparators(path + name + extension);
}

} // namespace quelvar
