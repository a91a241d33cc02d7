#pragma once
// The table of values: x from a first to a last value by a step, and y as the calculator shows it,
// for the current family or for a typed expression.

#include "functions/functionkind.h"

#include <QString>
#include <array>
#include <vector>

namespace quelvar {

// The three boxes as typed, each read like a coefficient box.
struct ValueTableRange
{
    QString first;
    QString last;
    QString step;
};

struct ValueTableRow
{
    QString x;
    QString y;
    friend bool operator==(const ValueTableRow &, const ValueTableRow &) = default;
};

// Either rows or, where there is no table, the message that says why (the rows then empty).
struct ValueTable
{
    std::vector<ValueTableRow> rows;
    QString message;
};

inline constexpr int maxValueTableRows = 10000;

// The x values from first towards last by step, last included where a step lands on it. A step of 0,
// a step pointing away from last, more than maxValueTableRows values, or a bound beyond the double
// range give the message instead.
struct ValueTableXs
{
    std::vector<double> xs;
    QString message;
};
ValueTableXs valueTableXs(const ValueTableRange &range);

// The rows for a family and its four coefficient texts, ta to td; y as calculatorText shows it.
ValueTable familyValueTable(
    const ValueTableRange &range, FunctionKind kind, const std::array<QString, 4> &coefficients);

// The rows for an expression as the expression window reads it; a text that does not compile gives
// the evaluator's message.
ValueTable expressionValueTable(const ValueTableRange &range, const QString &expressionText);

// A header row "x<TAB>y" and one line per row, each ending in a newline, for pasting into a spreadsheet.
QString valueTableCopyText(const ValueTable &table);

} // namespace quelvar
