#include "app/lessonfile.h"

#include "common/qttexttranslator.h"
#include "lesson/jsonreader.h"
#include "save/imagewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quelvar {

namespace {

    const QString recentKey = QStringLiteral("recentLessons");

    QString absolute(const QString &path)
    {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    }

    QString messageOf(const LessonError &error)
    {
        return QString::fromStdString(lessonErrorMessage(error, qtTextTranslator()));
    }

    // Why a file could not be found or opened, from the system's error number.
    QString systemFault(int error)
    {
        switch (error) {
        case ENOENT:
            return QCoreApplication::translate("LessonFile", "文件不存在");
        case ENOTDIR:
            return QCoreApplication::translate("LessonFile", "路径中有一段不是文件夹");
        case ENAMETOOLONG:
            return QCoreApplication::translate("LessonFile", "路径太长");
        case ELOOP:
            return QCoreApplication::translate("LessonFile", "路径中的符号链接太多或绕成了圈");
        case EACCES:
        case EPERM:
            return QCoreApplication::translate("LessonFile", "没有读取这个文件的权限");
        default:
            return QCoreApplication::translate("LessonFile", "无法读取文件（%1）")
                .arg(QString::fromLocal8Bit(std::strerror(error)));
        }
    }

    struct ClosedAtEnd
    {
        int descriptor;
        ~ClosedAtEnd() { ::close(descriptor); }
    };

    QString notRegularFile(mode_t mode)
    {
        if (S_ISDIR(mode))
            return QCoreApplication::translate("LessonFile", "这是一个文件夹，不是课件文件");
        if (S_ISFIFO(mode))
            return QCoreApplication::translate("LessonFile", "这是一个管道，不是课件文件");
        if (S_ISCHR(mode) || S_ISBLK(mode))
            return QCoreApplication::translate("LessonFile", "这是一个设备，不是课件文件");
        if (S_ISSOCK(mode))
            return QCoreApplication::translate("LessonFile", "这是一个套接字，不是课件文件");
        return QCoreApplication::translate("LessonFile", "这不是普通文件，不是课件文件");
    }

} // namespace

std::variant<Lesson, QString> readLessonFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return systemFault(ENOENT);
    // Only a regular file is opened at all: opening a pipe waits for a writer, and a device may never end.
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        return systemFault(errno);
    if (!S_ISREG(status.st_mode))
        return notRegularFile(status.st_mode);
    // The name may have been given to a pipe since: O_NONBLOCK keeps the open from waiting, and the file
    // actually opened is checked again.
    const int descriptor = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return systemFault(errno);
    const ClosedAtEnd closer { descriptor };
    if (::fstat(descriptor, &status) != 0)
        return systemFault(errno);
    if (!S_ISREG(status.st_mode))
        return notRegularFile(status.st_mode);
    // The size is known before anything is read; a file growing meanwhile is cut one byte past the limit,
    // which is enough to refuse it.
    constexpr std::size_t limit = lessonlimits::fileBytes;
    if (static_cast<std::size_t>(status.st_size) > limit)
        return messageOf(tooLargeLessonFile(static_cast<std::size_t>(status.st_size), qtTextTranslator()));
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFault(errno);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    auto read = readLesson(bytes, qtTextTranslator());
    if (const auto *error = std::get_if<LessonError>(&read))
        return messageOf(*error);
    return std::move(std::get<Lesson>(read));
}

bool lessonFileIsGone(const QString &path)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    return name.isEmpty() || (::stat(name.constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR));
}

QString writeLessonFile(const Lesson &lesson, const QString &path)
{
    const auto written = writeLesson(lesson, qtTextTranslator());
    if (const auto *error = std::get_if<LessonError>(&written))
        return messageOf(*error);
    const std::string &bytes = std::get<std::string>(written);
    const SaveResult result
        = writeFileAtomically(lessonFileName(path), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return result.ok ? QString() : result.error;
}

QString lessonFileName(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QStringLiteral(".qvl"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".qvl");
}

QString lessonFileFilter()
{
    return QCoreApplication::translate("LessonFile", "课件 (*.qvl)");
}

QStringList recentLessons()
{
    return QSettings().value(recentKey).toStringList().mid(0, recentLessonCount);
}

QStringList withRecentLesson(QStringList list, const QString &path)
{
    const QString entry = absolute(path);
    list.removeAll(entry);
    list.prepend(entry);
    return list.mid(0, recentLessonCount);
}

void rememberRecentLesson(const QString &path)
{
    QSettings().setValue(recentKey, withRecentLesson(recentLessons(), path));
}

void forgetRecentLesson(const QString &path)
{
    QStringList list = recentLessons();
    list.removeAll(absolute(path));
    QSettings().setValue(recentKey, list);
}

} // namespace quelvar
