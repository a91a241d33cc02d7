#pragma once
// Lesson files on disk: read with a size limit and checked whole, written atomically.

#include "lesson/lesson.h"
#include "scene/scene.h"

#include <QString>
#include <QStringList>
#include <variant>

namespace quelvar {

// The lesson in the file, or why it cannot be opened, in the interface's language (lessonErrorMessage for a fault in
// it). No more than the size limit allows is ever read, and nothing but a regular file (symbolic links followed)
// is opened, so that a pipe or a device can neither block nor flood the program.
std::variant<Lesson, QString> readLessonFile(const QString &path);

// Whether nothing is at path any more (as opposed to a file that is there but cannot be reached or read).
bool lessonFileIsGone(const QString &path);

// Writes the lesson to path (".qvl" added where the name lacks it); returns why not, or an empty text.
// A failure leaves any existing file as it was.
QString writeLessonFile(const Lesson &lesson, const QString &path);

// The scene's items as a lesson keeps them and back; one lesson item a mark, so that a drawing step of
// several marks comes back as several items that draw the same.
// Those of `hidden` are kept as hidden; reading back, the hidden ones are added to `hidden`.
std::vector<LessonItem> lessonItems(const SceneItems &items, const SceneItems &hidden = {});
SceneItems sceneItems(const std::vector<LessonItem> &items, SceneItems *hidden = nullptr);

// The name a lesson is saved under: the one given, with ".qvl" where it lacks it.
QString lessonFileName(const QString &path);

// The filter of the lesson file dialogs.
QString lessonFileFilter();

// The last lessons opened or saved, newest first, kept in the remembered settings.
inline constexpr int recentLessonCount = 5;
QStringList recentLessons();
// The list with path (made absolute) in front, once, cut to recentLessonCount.
QStringList withRecentLesson(QStringList list, const QString &path);
void rememberRecentLesson(const QString &path);
void forgetRecentLesson(const QString &path);

} // namespace quelvar
