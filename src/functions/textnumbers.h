#pragma once
// The number helpers on the texts of the widgets (QString), which the helpers read as UTF-8.
// Every box that holds a number is read through here (the two-point dialog through boxNumber itself).

#include "common/numbers.h"
#include "expression/boxnumbers.h"

#include <QString>
#include <optional>

namespace quelvar {

inline std::optional<expr::ConstantText> constantOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return expr::constantText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// A plain number, a constant expression's value (NaN where it has none) or the leading number.
inline double valOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return expr::boxNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// A plain number or a constant expression that has a value; none for any other text.
inline std::optional<double> strictNumberOf(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return expr::strictBoxNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

inline QString numberTextOf(double value)
{
    return QString::fromStdString(NumberText(value));
}

} // namespace quelvar
