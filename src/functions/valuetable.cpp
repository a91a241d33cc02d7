#include "functions/valuetable.h"
#include "common/qttexttranslator.h"

#include "expression/evaluator.h"
#include "functions/calculator.h"
#include "functions/formulas.h"
#include "functions/textnumbers.h"

#include <QCoreApplication>
#include <cmath>
#include <variant>

namespace quelvar {

namespace {

    // A step that lands on last up to rounding ((1 - 0) / 0.1 = 9.999...) still reaches it.
    constexpr double landingTolerance = 1e-9;

    // y is taken at the x as shown, read back as the calculator reads its box: a row agrees with the
    // calculator, and a residue of the stepping (-2.9 + 7 * 0.7 = 1.9999999999999996) does not make
    // Int(x) 1 on a row that shows 2.
    template <typename YText> ValueTable tableOf(const ValueTableRange &range, YText yText)
    {
        ValueTableXs xs = valueTableXs(range);
        ValueTable table;
        table.message = std::move(xs.message);
        table.rows.reserve(xs.xs.size());
        for (const double x : xs.xs) {
            const QString shown = numberTextOf(Round(x, 12));
            table.rows.push_back({ shown, yText(shown) });
        }
        return table;
    }

} // namespace

ValueTableXs valueTableXs(const ValueTableRange &range)
{
    const double first = valOf(range.first);
    const double last = valOf(range.last);
    const double step = valOf(range.step);
    if (!std::isfinite(first) || !std::isfinite(last) || !std::isfinite(step))
        return { {}, QCoreApplication::translate("ValueTable", "起始 x、终止 x 或步长数值太大。") };
    if (step == 0)
        return { {}, QCoreApplication::translate("ValueTable", "步长不能为 0。") };
    // Infinite where the span overflows or the step is tiny; NaN cannot occur, the step being nonzero.
    const double steps = (last - first) / step;
    if (steps < 0)
        return { {}, QCoreApplication::translate("ValueTable", "步长的方向不对：从起始 x 按这个步长走不到终止 x。") };
    if (!(steps + landingTolerance < maxValueTableRows))
        return { {},
            QCoreApplication::translate("ValueTable", "表格会超过 %1 行，请加大步长或缩小 x 的范围。")
                .arg(maxValueTableRows) };
    const int count = static_cast<int>(std::floor(steps + landingTolerance)) + 1;
    ValueTableXs result;
    result.xs.reserve(static_cast<std::size_t>(count));
    // Each x from first afresh, so the errors of a running sum do not pile up.
    for (int i = 0; i < count; ++i)
        result.xs.push_back(first + i * step);
    return result;
}

ValueTable familyValueTable(const ValueTableRange &range, FunctionKind kind, const std::array<QString, 4> &coefficients)
{
    if (kind == FunctionKind::Unselected)
        return { {}, QCoreApplication::translate("ValueTable", "尚未选择函数：请在函数列表中选择一个函数。") };
    const CalculatorCoefficients k = calculatorCoefficientsOf(coefficients);
    return tableOf(range, [&](const QString &x) { return calculatorValueText(kind, k, x); });
}

ValueTable expressionValueTable(const ValueTableRange &range, const QString &expressionText)
{
    const QByteArray utf8 = expressionText.toUtf8();
    auto compiled = expr::Expression::compile(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    if (const auto *error = std::get_if<expr::CompileError>(&compiled))
        return { {},
            QCoreApplication::translate("ValueTable", "任意函数：")
                + QString::fromStdString(expr::errorMessage(*error, qtTextTranslator())) };
    const expr::Expression &expression = std::get<expr::Expression>(compiled);
    return tableOf(range, [&](const QString &x) {
        const std::optional<double> y = expression.evaluate(valOf(x));
        // The evaluator does not tell an overflow from a missing value; both show as no value.
        return y ? calculatorNumberText(*y) : undefinedValueText();
    });
}

QString valueTableCopyText(const ValueTable &table)
{
    QString text = QStringLiteral("x\ty\n");
    for (const ValueTableRow &row : table.rows)
        text += row.x + u'\t' + row.y + u'\n';
    return text;
}

} // namespace quelvar
