#pragma once
#include "common/texttranslator.h"

#include <QCoreApplication>

namespace quelvar {

// The plain libraries' texts through the translators installed in the application.
inline TextTranslator qtTextTranslator()
{
    return [](const char *context, const char *source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
}

} // namespace quelvar
