/*
 * Reads, writes and converts lesson files and keeps the list of recent ones. readLessonFile checks
 * with stat, and again with fstat after opening, that the name is a regular file, reads at most
 * one byte past the size limit and hands the bytes to readLesson. writeLessonFile serialises with
 * writeLesson and writes atomically under a name ending in .qvl. lessonItems and sceneItems
 * translate between shared scene items and flat lesson items, carrying the hidden set along. The
 * recent list lives in QSettings under one key, as absolute paths, newest first, with at most
 * recentLessonCount entries.
 */
#include "app/lessonfile.h"

#include "common/qttexttranslator.h"
#include "functions/textnumbers.h"
#include "lesson/jsonreader.h"
#include "lesson/lessoncanvas.h"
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

    // The one settings key that every function here reads and writes the recent list under.
    const QString recentKey = QStringLiteral("recentLessons");

    // Makes the path absolute and removes "." and ".." parts, so two spellings of one file give
    // one entry: "lessons/../a.qvl" run from /work becomes "/work/a.qvl".
    QString absolute(const QString &path)
    {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    }

    // Turns a lesson error into text in the interface's language, through the Qt translator.
    QString messageOf(const LessonError &error)
    {
        return QString::fromStdString(lessonErrorMessage(error, qtTextTranslator()));
    }

    // Why a file could not be found or opened, from the system's error number.
    QString systemFault(int error)
    {
        // EACCES and EPERM share one message; any other number is shown with the system's own
        // text, decoded from the local encoding.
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

    // Closes the descriptor when the scope ends, so every return after a successful open releases
    // it; it is built only after the open succeeded, so -1 is never passed to close.
    struct ClosedAtEnd
    {
        int descriptor;
        ~ClosedAtEnd() { ::close(descriptor); }
    };

    // Names the kind of file from its mode bits, testing directory, pipe, device and socket in
    // that order, with a general message for anything else.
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
    // An empty encoded name cannot name a file; it is reported as missing without calling stat.
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return systemFault(ENOENT);
    // Only a regular file is opened at all: opening a pipe waits for a writer, and a device may never end.
    struct stat status = {};
    // stat follows symbolic links, so a link to a regular file passes this check.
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
    // A file already larger than the limit on disk is refused before any byte is read.
    if (static_cast<std::size_t>(status.st_size) > limit)
        return messageOf(tooLargeLessonFile(static_cast<std::size_t>(status.st_size), qtTextTranslator()));
    // One byte more than the size: a file that has not grown fills all but the last byte, and the
    // next read returns 0. With st_size 100 the string holds 101 bytes, 100 are read, the end is
    // reached and the string is cut to 100.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer means the file grew. It then doubles, but never past limit + 1, and once
        // it holds limit + 1 bytes, reading stops. With st_size 100 and a growing file the sizes
        // go 101, 202, 404 and so on, up to limit + 1.
        if (filled == bytes.size()) {
            if (bytes.size() > limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        // A read interrupted by a signal is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFault(errno);
        // Zero bytes means the end of the file.
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    // Drops the unfilled tail, so readLesson sees only the bytes actually read.
    bytes.resize(filled);
    auto read = readLesson(bytes, qtTextTranslator());
    if (const auto *error = std::get_if<LessonError>(&read))
        return messageOf(*error);
    // Moves the lesson out of the variant instead of copying it.
    return std::move(std::get<Lesson>(read));
}

bool lessonFileIsGone(const QString &path)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    // Only a missing entry, or a part of the path that is not a folder, counts as gone. A stat
    // failing for any other reason, permission for one, counts the file as still there. An empty
    // encoded name counts as gone.
    return name.isEmpty() || (::stat(name.constData(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR));
}

QString writeLessonFile(const Lesson &lesson, const QString &path)
{
    // The lesson is serialised before the file is touched, so an error here leaves the disk
    // unchanged.
    const auto written = writeLesson(lesson, qtTextTranslator());
    if (const auto *error = std::get_if<LessonError>(&written))
        return messageOf(*error);
    const std::string &bytes = std::get<std::string>(written);
    const SaveResult result
        = writeFileAtomically(lessonFileName(path), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return result.ok ? QString() : result.error;
}

std::vector<LessonItem> lessonItems(const SceneItems &items, const SceneItems &hidden)
{
    using K = LessonItem::Kind;
    std::vector<LessonItem> out;
    for (const auto &shared : items) {
        const SceneItem &item = *shared;
        // Hidden items are found by shared pointer identity, not by equal contents, with a linear
        // search for each item.
        const bool isHidden = std::find(hidden.begin(), hidden.end(), shared) != hidden.end();
        if (const auto *curve = std::get_if<PlotInput>(&item)) {
            LessonItem &to = out.emplace_back();
            to.kind = K::Curve;
            to.family = static_cast<int>(curve->kind);
            // All four coefficient texts are kept, whether the family uses them or not.
            for (std::size_t i = 0; i < 4; ++i)
                to.coefficients[i] = curve->coefficients[i].toStdString();
            to.rangeLeft = curve->rangeLeft;
            to.rangeRight = curve->rangeRight;
            to.width = curve->width;
            to.colour = curve->colour;
            to.traceStep = curve->traceStep;
            to.hidden = isHidden;
        } else if (const auto *run = std::get_if<ExpressionItem>(&item)) {
            LessonItem &to = out.emplace_back();
            to.kind = K::Expression;
            to.text = run->text.toStdString();
            to.colour = run->colour;
            to.hidden = isHidden;
        } else if (const auto *marks = std::get_if<KeyMarksItem>(&item)) {
            const CurrentFunction &function = marks->function;
            LessonItem &to = out.emplace_back();
            to.kind = K::KeyMarks;
            to.family = static_cast<int>(function.kind);
            for (std::size_t i = 0; i < 4; ++i)
                to.coefficients[i] = function.coefficients[i].text;
            // The range comes from the scroll bars: whole numbers.
            to.rangeLeft = static_cast<int>(-function.xFrom);
            to.rangeRight = static_cast<int>(function.xTo);
            to.width = function.lineWidth;
            to.colour = function.colour;
            to.axisNumbers = function.axisNumbers;
            to.piTicks = function.piTicks;
        } else if (const auto *drawing = std::get_if<DrawingItem>(&item)) {
            // A drawing item becomes one lesson item per mark; a drawing with no marks adds
            // nothing.
            for (const DrawingItem::Mark &mark : drawing->marks) {
                LessonItem &to = out.emplace_back();
                // Any mark that is neither text nor dots is stored as lines.
                to.kind = mark.kind == PictureRecord::Kind::Text ? K::Text
                    : mark.kind == PictureRecord::Kind::Dots     ? K::Dots
                                                                 : K::Lines;
                to.colour = mark.colour;
                // The width is kept between 1 and 5: 0 becomes 1 and 9 becomes 5.
                to.width = std::clamp(mark.width, 1, 5);
                for (const PictureRecord::Point &point : mark.points)
                    to.points.push_back({ point.x, point.y });
                if (to.kind == K::Text) {
                    to.text = mark.text.toStdString();
                    to.font = lessonFontOf(mark.font);
                }
            }
        } else if (const auto *meets = std::get_if<IntersectionMarksItem>(&item)) {
            LessonItem &to = out.emplace_back();
            to.kind = K::Intersections;
            to.colour = meets->colour;
            to.width = std::clamp(meets->lineWidth, 1, 5);
            to.axisNumbers = meets->axisNumbers;
            to.piTicks = meets->piTicks;
            // Points and labels are pushed together, so the two lists always have the same length.
            for (const IntersectionMarksItem::Point &point : meets->points) {
                to.points.push_back({ static_cast<float>(point.x), static_cast<float>(point.y) });
                to.labels.push_back(point.label.toStdString());
            }
        }
    }
    // Kinds a family does not use (an unselected one) cannot be read back: they drew nothing.
    std::erase_if(out, [](const LessonItem &item) {
        // A curve or key marks with family -1 or 7 is dropped; items of the other kinds are kept
        // whatever their family.
        return (item.kind == K::Curve || item.kind == K::KeyMarks) && (item.family < 0 || item.family > 6);
    });
    return out;
}

// Each lesson item gives at most one shared scene item, so a drawing comes back as one DrawingItem
// per mark.
SceneItems sceneItems(const std::vector<LessonItem> &items, SceneItems *hidden)
{
    using K = LessonItem::Kind;
    SceneItems out;
    for (const LessonItem &item : items) {
        // The size before the item is compared after the switch, so only an item that actually
        // added something can be marked hidden; a null hidden pointer leaves nothing marked.
        const std::size_t before = out.size();
        const auto coefficient = [&](std::size_t i) { return QString::fromStdString(item.coefficients[i]); };
        switch (item.kind) {
        case K::Curve: {
            PlotInput curve;
            curve.kind = static_cast<FunctionKind>(item.family);
            for (std::size_t i = 0; i < 4; ++i)
                curve.coefficients[i] = coefficient(i);
            curve.rangeLeft = item.rangeLeft;
            curve.rangeRight = item.rangeRight;
            curve.width = item.width;
            curve.colour = item.colour;
            curve.traceStep = item.traceStep;
            out.push_back(std::make_shared<const SceneItem>(curve));
            break;
        }
        case K::Expression:
            out.push_back(
                std::make_shared<const SceneItem>(ExpressionItem { QString::fromStdString(item.text), item.colour }));
            break;
        case K::KeyMarks: {
            CurrentFunction function;
            function.kind = static_cast<FunctionKind>(item.family);
            for (std::size_t i = 0; i < 4; ++i)
                function.coefficients[i] = { item.coefficients[i], valOf(coefficient(i)) };
            // The left range is stored as a positive number and negated again, the reverse of
            // lessonItems: a stored 10 becomes an xFrom of -10.
            function.xFrom = -item.rangeLeft;
            function.xTo = item.rangeRight;
            function.colour = item.colour;
            function.lineWidth = item.width;
            function.axisNumbers = item.axisNumbers;
            function.piTicks = item.piTicks;
            out.push_back(std::make_shared<const SceneItem>(KeyMarksItem { function }));
            break;
        }
        case K::Lines:
        case K::Dots:
        case K::Text: {
            DrawingItem::Mark mark;
            mark.kind = item.kind == K::Text ? PictureRecord::Kind::Text
                : item.kind == K::Dots       ? PictureRecord::Kind::Dots
                                             : PictureRecord::Kind::Lines;
            mark.colour = item.colour;
            mark.width = item.width;
            for (const LessonDrawing::Point &point : item.points)
                mark.points.push_back({ point.x, point.y });
            if (item.kind == K::Text) {
                mark.text = QString::fromStdString(item.text);
                mark.font = lessonFont(item.font);
            }
            out.push_back(std::make_shared<const SceneItem>(DrawingItem { { std::move(mark) } }));
            break;
        }
        case K::Intersections: {
            IntersectionMarksItem meets;
            meets.colour = item.colour;
            meets.lineWidth = item.width;
            meets.axisNumbers = item.axisNumbers;
            meets.piTicks = item.piTicks;
            // Only as many points come back as there are both points and labels: 3 points and 2
            // labels give 2 marks.
            for (std::size_t i = 0; i < item.points.size() && i < item.labels.size(); ++i)
                meets.points.push_back({ item.points[i].x, item.points[i].y, QString::fromStdString(item.labels[i]) });
            out.push_back(std::make_shared<const SceneItem>(std::move(meets)));
            break;
        }
        }
        if (item.hidden && hidden && out.size() > before)
            hidden->push_back(out.back());
    }
    return out;
}

QString lessonFileName(const QString &path)
{
    // The test ignores case, so "a.QVL" stays as it is; an empty path stays empty and does not
    // become ".qvl".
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
    // A stored list longer than recentLessonCount is cut when it is read.
    return QSettings().value(recentKey).toStringList().mid(0, recentLessonCount);
}

QStringList withRecentLesson(QStringList list, const QString &path)
{
    // With recentLessonCount 5, the list [a,b,c,d,e] and path c give [c,a,b,d,e], and path f gives
    // [f,a,b,c,d]. Removing the path before prepending keeps each path in the list once.
    const QString entry = absolute(path);
    list.removeAll(entry);
    list.prepend(entry);
    return list.mid(0, recentLessonCount);
}

void rememberRecentLesson(const QString &path)
{
    // The whole list is read, the path moved to the front, and the result written back under the
    // same key.
    QSettings().setValue(recentKey, withRecentLesson(recentLessons(), path));
}

void forgetRecentLesson(const QString &path)
{
    QStringList list = recentLessons();
    // The path is made absolute the same way it was when stored, so a relative path still removes
    // the matching entry.
    list.removeAll(absolute(path));
    QSettings().setValue(recentKey, list);
}

} // namespace quelvar
