// The lesson reader on any bytes as a file: a refusal says what and, for a fault inside the file, where;
// a lesson it accepts is written, and the file reads back as the same lesson and writes as the same bytes.

#include "fuzzcheck.h"
#include "lesson/jsonreader.h"
#include "lesson/lesson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

using quelvar::fuzz::require;

namespace {

bool isUtf8(std::string_view text)
{
    return quelvar::firstInvalidUtf8(text) == text.size();
}

// Faults that belong to the whole file rather than to a place in it.
bool wholeFile(quelvar::LessonError::Kind kind)
{
    using Kind = quelvar::LessonError::Kind;
    return kind == Kind::FileTooLarge || kind == Kind::NotLesson || kind == Kind::NewerVersion;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const auto read = quelvar::readLesson(bytes);

    if (const auto *error = std::get_if<quelvar::LessonError>(&read)) {
        const std::string message = quelvar::lessonErrorMessage(*error);
        require(!error->what.empty(), "every refusal says what is wrong", bytes);
        require(isUtf8(message), "the message is UTF-8, whatever the file holds", message);
        require(wholeFile(error->kind) || (error->line > 0 && error->column > 0), "a fault in the file has a place",
            message);
        return 0;
    }

    const auto &lesson = std::get<quelvar::Lesson>(read);
    const auto written = quelvar::writeLesson(lesson);
    const auto *file = std::get_if<std::string>(&written);
    require(file != nullptr, "an accepted lesson can be written",
        file ? std::string_view() : std::get<quelvar::LessonError>(written).what);
    const auto again = quelvar::readLesson(*file);
    require(std::holds_alternative<quelvar::Lesson>(again), "the written file reads", *file);
    require(std::get<quelvar::Lesson>(again) == lesson, "the written file holds the same lesson", *file);
    const auto rewritten = quelvar::writeLesson(std::get<quelvar::Lesson>(again));
    require(std::get_if<std::string>(&rewritten) && std::get<std::string>(rewritten) == *file,
        "writing the lesson read back gives the same bytes", *file);
    return 0;
}
