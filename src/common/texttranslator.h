#pragma once
// Texts of the plain C++ libraries that a user reads as language: marked for Qt's lupdate with
// QT_TRANSLATE_NOOP and looked up through a translator that the Qt side passes in, so that these
// libraries stay free of Qt.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// The same marker as Qt's (an identical definition, so either header may come first).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace quelvar {

// A source text of `context` in the interface's language.
using TextTranslator = std::function<std::string(const char *context, const char *source)>;

// `source` through `translator`; the Chinese source itself where there is no translator.
inline std::string translated(const TextTranslator &translator, const char *context, const char *source)
{
    return translator ? translator(context, source) : std::string(source);
}

// `pattern` with %1 … %9 replaced by `arguments`, so that a translation may put them in its own order.
std::string withArguments(std::string_view pattern, std::initializer_list<std::string_view> arguments);

} // namespace quelvar
