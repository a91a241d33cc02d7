/*
 * Checks x–y tables built from a range of first x, last x and step, for a chosen function family
 * or a typed expression. familyValueTable and expressionValueTable return either rows of x and y
 * texts, or no rows and a message. Each y is worked out for the x as displayed, not for the
 * stepping residue. valueTableCopyText turns a table into tab-separated text.
 */
#include "functions/valuetable.h"

#include "functions/panel.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace quelvar {
namespace {

    // Arguments follow the range's own order of first x, last x, step, so full-width text can be
    // passed.
    ValueTableRange range(const char *first, const char *last, const char *step)
    {
        return { QString::fromUtf8(first), QString::fromUtf8(last), QString::fromUtf8(step) };
    }

    std::vector<QString> xsOf(const ValueTable &table)
    {
        std::vector<QString> xs;
        for (const ValueTableRow &row : table.rows)
            xs.push_back(row.x);
        return xs;
    }

    // Every family's rows, y worked out apart from the program (to 40 digits, rounded to 12 decimals). Where
    // the stepping leaves a residue (-0.3 + 3 * 0.1 = 5.6e-17), y is that of the x the row shows: 1/x has no
    // value at the 0 shown, while at the residue it would be 1.8E+16.
    TEST(ValueTable, RowsShowTheFamilysValueAtEachXShown)
    {
        // y texts are rounded to 12 decimals with trailing zeros dropped, as in 1 + cos 3 =
        // 0.0100075034. The cases include a downward range (3 to -1 by -2), 1e308·x² overflowing
        // at x = ±2, a base of -8 defined only at whole x, and a logarithm base of 1e400 that
        // fails at every x.
        const struct
        {
            FunctionKind kind;
            std::array<QString, 4> coefficients;
            ValueTableRange range;
            std::vector<ValueTableRow> rows;
        } cases[] = {
            { FunctionKind::Quadratic, { "1", "-2", "-3", "" }, range("-1", "3", "1"),
                { { "-1", "0" }, { "0", "-3" }, { "1", "-4" }, { "2", "-3" }, { "3", "0" } } },
            { FunctionKind::Quadratic, { "1", "-2", "-3", "" }, range("3", "-1", "-2"),
                { { "3", "0" }, { "1", "-4" }, { "-1", "0" } } },
            { FunctionKind::Quadratic, { "1e308", "0", "0", "" }, range("-2", "2", "1"),
                { { "-2", "数值太大" }, { "-1", "1E+308" }, { "0", "0" }, { "1", "1E+308" }, { "2", "数值太大" } } },
            { FunctionKind::Power, { "0.5", "", "", "" }, range("-4", "4", "4"),
                { { "-4", "无定义" }, { "0", "0" }, { "4", "2" } } },
            { FunctionKind::Power, { "-1", "", "", "" }, range("-0.3", "0.3", "0.1"),
                { { "-0.3", "-3.333333333333" }, { "-0.2", "-5" }, { "-0.1", "-10" }, { "0", "无定义" },
                    { "0.1", "10" }, { "0.2", "5" }, { "0.3", "3.333333333333" } } },
            { FunctionKind::Logarithm, { "2", "", "", "" }, range("-1", "8", "4.5"),
                { { "-1", "无定义" }, { "3.5", "1.807354922058" }, { "8", "3" } } },
            { FunctionKind::Logarithm, { "1e400", "", "", "" }, range("-1", "1", "1"),
                { { "-1", "底数越界" }, { "0", "底数越界" }, { "1", "底数越界" } } },
            { FunctionKind::Exponential, { "10", "", "", "" }, range("-2", "400", "201"),
                { { "-2", "0.01" }, { "199", "1E+199" }, { "400", "数值太大" } } },
            { FunctionKind::Exponential, { "-8", "", "", "" }, range("-1", "1", "0.5"),
                { { "-1", "-0.125" }, { "-0.5", "无定义" }, { "0", "1" }, { "0.5", "无定义" }, { "1", "-8" } } },
            { FunctionKind::Sine, { "2", "2", "1.0471975511966", "0" }, range("0", "1", "0.5"),
                { { "0", "1.732050807569" }, { "0.5", "1.777302030018" }, { "1", "0.188509962517" } } },
            { FunctionKind::Cosine, { "1", "1", "0", "1" }, range("0", "3", "1"),
                { { "0", "2" }, { "1", "1.540302305868" }, { "2", "0.583853163453" }, { "3", "0.0100075034" } } },
            { FunctionKind::Tangent, { "1", "1", "0", "0" }, range("-1", "1", "1"),
                { { "-1", "-1.557407724655" }, { "0", "0" }, { "1", "1.557407724655" } } },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(functionListTexts().value(static_cast<int>(c.kind)).toStdString()
                + " a=" + c.coefficients[0].toStdString() + " from " + c.range.first.toStdString());
            const ValueTable table = familyValueTable(c.range, c.kind, c.coefficients);
            // A non-empty message means the whole table was refused, so it is printed on failure.
            EXPECT_TRUE(table.message.isEmpty()) << table.message.toStdString();
            EXPECT_EQ(table.rows, c.rows);
        }
    }

    TEST(ValueTable, ShowsTheCalculatorsTexts)
    {
        // Log base 2 gives the same text at -1 and at 0, and 10^400 gives one row whose y is a
        // text rather than a number.
        const ValueTable log2 = familyValueTable(range("-1", "2", "1"), FunctionKind::Logarithm, { "2", "", "", "" });
        const std::vector<ValueTableRow> expected
            = { { "-1", "无定义" }, { "0", "无定义" }, { "1", "0" }, { "2", "1" } };
        EXPECT_EQ(log2.rows, expected);
        const ValueTable big
            = familyValueTable(range("400", "400", "1"), FunctionKind::Exponential, { "10", "", "", "" });
        ASSERT_EQ(big.rows.size(), 1u);
        EXPECT_EQ(big.rows[0].y, QStringLiteral("数值太大"));
    }

    TEST(ValueTable, StepsAndBounds)
    {
        // y = x throughout, so only the x column matters. Steps of 0.3 from 0 stop at 0.9, since
        // the next one would pass 1. Tenths still end exactly on 1. When first equals last, one
        // row appears whatever the step.
        const struct
        {
            const char *name;
            ValueTableRange range;
            std::vector<QString> xs;
        } cases[] = {
            { "whole steps", range("-2", "2", "1"), { "-2", "-1", "0", "1", "2" } },
            { "a step that does not land on last stops before it", range("0", "1", "0.3"),
                { "0", "0.3", "0.6", "0.9" } },
            { "tenths land on last despite rounding", range("0", "1", "0.1"),
                { "0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1" } },
            { "downwards", range("1", "-0.5", "-0.5"), { "1", "0.5", "0", "-0.5" } },
            { "no -0 from a residue", range("-0.3", "0.3", "0.1"),
                { "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3" } },
            { "first equal to last is one row whatever the step's sign", range("3", "3", "-1"), { "3" } },
            { "read like a coefficient box", range(" 1xyz", "2.5e0", "0.5abc"), { "1", "1.5", "2", "2.5" } },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const ValueTable table = familyValueTable(c.range, FunctionKind::Power, { "1", "", "", "" });
            EXPECT_EQ(xsOf(table), c.xs);
            // A table has rows exactly when it has no message.
            EXPECT_EQ(table.message.isEmpty(), !c.xs.empty()) << table.message.toStdString();
        }
    }

    TEST(ValueTable, RefusesWithAMessage)
    {
        // An empty step reads as 0. A span of 2e308 overflows to more than 10,000 rows, while a
        // bound that cannot be read as a double (1e400) gets its own message.
        const struct
        {
            const char *name;
            ValueTableRange range;
            QString message;
        } cases[] = {
            { "step 0", range("0", "1", "0"), "步长不能为 0。" },
            { "empty step", range("0", "1", ""), "步长不能为 0。" },
            { "step away from last", range("0", "1", "-0.1"), "步长的方向不对：从起始 x 按这个步长走不到终止 x。" },
            { "step away downwards", range("5", "-5", "2"), "步长的方向不对：从起始 x 按这个步长走不到终止 x。" },
            { "10,001 rows", range("0", "10000", "1"), "表格会超过 10000 行，请加大步长或缩小 x 的范围。" },
            { "a tiny step", range("0", "1", "1e-300"), "表格会超过 10000 行，请加大步长或缩小 x 的范围。" },
            { "a span beyond the double range", range("-1e308", "1e308", "1e300"),
                "表格会超过 10000 行，请加大步长或缩小 x 的范围。" },
            { "a bound beyond the double range", range("0", "1e400", "1"), "起始 x、终止 x 或步长数值太大。" },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const ValueTable table = familyValueTable(c.range, FunctionKind::Quadratic, { "1", "0", "0", "" });
            EXPECT_TRUE(table.rows.empty());
            EXPECT_EQ(table.message, c.message);
        }
        // 0 to 9999 by 1 is 10,000 rows and equals maxValueTableRows, so a table exactly at the
        // limit is still built.
        EXPECT_EQ(familyValueTable(range("0", "9999", "1"), FunctionKind::Quadratic, { "1", "0", "0", "" }).rows.size(),
            std::size_t(maxValueTableRows));
        EXPECT_EQ(familyValueTable(range("0", "2", "1"), FunctionKind::Unselected, {}).message,
            QStringLiteral("尚未选择函数：请在函数列表中选择一个函数。"));
    }

    TEST(ValueTable, Expressions)
    {
        // The 0.5 and 1 rows (2.707106781187 and 2) match sqr as a square root. Negative x and x =
        // 0 give no value.
        const ValueTable table = expressionValueTable(range("-1", "1", "0.5"), QStringLiteral("sqr(x) + 1/x"));
        ASSERT_TRUE(table.message.isEmpty());
        const std::vector<ValueTableRow> expected = { { "-1", "无定义" }, { "-0.5", "无定义" }, { "0", "无定义" },
            { "0.5", "2.707106781187" }, { "1", "2" } };
        EXPECT_EQ(table.rows, expected);
        // A residue of 0 (0.3 - 3 * 0.1 < 0) is the 0 shown.
        const ValueTable residue = expressionValueTable(range("0.3", "-0.3", "-0.1"), QStringLiteral("sqr(x)"));
        // The fourth row's stepping residue lies just below 0, yet its y is the square root of the
        // 0 shown.
        ASSERT_EQ(residue.rows.size(), 7u);
        EXPECT_EQ(residue.rows[3], (ValueTableRow { "0", "0" }));
        // y belongs to the x shown, not to the residue of the stepping just below it.
        const ValueTable whole = expressionValueTable(range("-2.9", "2", "0.7"), QStringLiteral("int(x)"));
        // -2.9 plus seven steps of 0.7 lands just below 2. The row shows 2 with int(x) = 2, where
        // the residue would give 1.
        ASSERT_EQ(whole.rows.size(), 8u);
        EXPECT_EQ(whole.rows.back(), (ValueTableRow { "2", "2" }));

        // A malformed expression gives no rows and a message that starts with the expression
        // prefix and carries further text.
        const ValueTable wrong = expressionValueTable(range("0", "1", "1"), QStringLiteral("2+"));
        EXPECT_TRUE(wrong.rows.empty());
        EXPECT_TRUE(wrong.message.startsWith(QStringLiteral("任意函数：")));
        EXPECT_GT(wrong.message.size(), 6);
        EXPECT_EQ(
            expressionValueTable(range("0", "1", "1"), QString()).message, QStringLiteral("任意函数：请输入解析式"));
    }

    TEST(ValueTable, CopyTextHasAHeaderAndTabs)
    {
        // 1/x gives 2 at 0.5 and 1 at 1. The copy text is a header line, then one tab-separated
        // line per row, each ending in a newline, the last one included.
        const ValueTable table = familyValueTable(range("0", "1", "0.5"), FunctionKind::Power, { "-1", "", "", "" });
        EXPECT_EQ(valueTableCopyText(table), QStringLiteral("x\ty\n0\t无定义\n0.5\t2\n1\t1\n"));
    }

} // namespace
} // namespace quelvar
