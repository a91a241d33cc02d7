#include "app/lessonfile.h"

#include "common/qttexttranslator.h"
#include "lesson/jsonreader.h"
#include "save/imagewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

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

} // namespace

std::variant<Lesson, QString> readLessonFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QCoreApplication::translate("LessonFile", "文件不存在");
    if (info.isDir())
        return QCoreApplication::translate("LessonFile", "这是一个文件夹，不是课件文件");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("LessonFile", "无法读取文件（%1）").arg(file.errorString());
    // The size is known before anything is read, except for a pipe or a device: of those, one byte more
    // than the limit is enough to refuse.
    const auto limit = static_cast<qint64>(lessonlimits::fileBytes);
    if (file.size() > limit) {
        return messageOf({ LessonError::Kind::FileTooLarge, {}, 0, 0,
            "文件有 " + json::megabytes(static_cast<std::size_t>(file.size())) + "，超过了课件文件的上限 "
                + json::megabytes(lessonlimits::fileBytes) });
    }
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return QCoreApplication::translate("LessonFile", "无法读取文件（%1）").arg(file.errorString());
    auto read
        = readLesson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), qtTextTranslator());
    if (const auto *error = std::get_if<LessonError>(&read))
        return messageOf(*error);
    return std::move(std::get<Lesson>(read));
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
