#pragma once
// The number helpers on the texts of the widgets (QString), which the helpers read as UTF-8.

#include "common/numbers.h"

#include <QString>
#include <optional>

namespace quelvar {

inline double valOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Val(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

inline std::optional<double> strictNumberOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return StrictNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

inline QString numberTextOf(double value)
{
    return QString::fromStdString(NumberText(value));
}

} // namespace quelvar
