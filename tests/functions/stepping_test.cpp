/*
 * Checks the step-box rules: which step texts are accepted, the message shown on refusal, how a
 * coefficient text moves up or down by a step, and the captions of the step buttons.
 * steppedCoefficient reads both of its texts leniently. It keeps an exact form where either text
 * holds a constant expression, and otherwise writes a decimal of at most 15 significant digits. It
 * returns no value when the result falls outside the double range.
 */
#include "functions/stepping.h"

#include "qstringprinter.h"
#include <QStringList>

#include <gtest/gtest.h>

namespace quelvar {
namespace {

TEST(Stepping, StepBounds)
{
    // Accepted steps run from 0.1 to 100 inclusive, with the text read as a whole. Surrounding
    // spaces, exponent form, full-width digits and constant expressions pass. Trailing junk,
    // overflow such as 1e400, and 1/20 (0.05, below the bound) fail.
    const struct
    {
        QString step;
        bool accepted;
    } cases[] = {
        { "0.1", true },
        { "100", true },
        { "1", true },
        { "0.5", true },
        { " 2 ", true },
        { "1e2", true },
        { "0.09", false },
        { "100.5", false },
        { "0", false },
        { "-1", false },
        { "", false },
        { "abc", false },
        { "2a", false },
        { "1 0", false },
        { "1e400", false },
        { "-0.1", false },
        { "100.0000001", false },
        { "０.５", true },
        { "１", true },
        { "1/2", true },
        { "π", true },
        { "1/20", false },
        { "1/0", false },
        { "２ａ", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        EXPECT_EQ(stepAccepted(c.step), c.accepted);
    }
}

TEST(Stepping, Message)
{
    EXPECT_EQ(stepMessage(), QStringLiteral("步长请不要小于0.1或大于100。"));
}

TEST(Stepping, TenTenthsUpAndDownLeaveNoStrayDigits)
{
    // Ten steps of 0.1 from 0 reach 1, and ten back return to 0. Each text must be the short
    // decimal, so a binary residue such as 0.30000000000000004 must never show.
    QString text = QStringLiteral("0");
    const QStringList up { "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1" };
    for (const QString &expected : up) {
        // Each result becomes the next input, so any residue would build up across the ten steps.
        const auto next = steppedCoefficient(text, QStringLiteral("0.1"), +1);
        ASSERT_TRUE(next);
        EXPECT_EQ(*next, expected);
        text = *next;
    }
    const QStringList down { "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0" };
    for (const QString &expected : down) {
        const auto next = steppedCoefficient(text, QStringLiteral("0.1"), -1);
        ASSERT_TRUE(next);
        EXPECT_EQ(*next, expected);
        text = *next;
    }
}

TEST(Stepping, SteppedCoefficient)
{
    // Each text is read up to its first non-number character, and an empty or unreadable text
    // counts as 0, so "abc" minus "2.5x" gives -2.5. 1E+15 plus 1 stays 1E+15, because 15 digits
    // cannot show the added unit.
    const struct
    {
        QString coefficient, step;
        int sign;
        std::optional<QString> result;
    } cases[] = {
        { "1", "1", +1, "2" },
        { "1", "1", -1, "0" },
        { "0", "0.5", -1, "-0.5" },
        { "1abc", "1", +1, "2" },
        { "", "1", +1, "1" },
        { "abc", "2.5x", -1, "-2.5" },
        { "1E+15", "1", +1, "1E+15" },
        { "0.2", "0.1", +1, "0.3" },
        { "-1.5e-7", "0", +1, "-1.5E-07" },
        { "999999999999999", "1", +1, "1E+15" },
        // Beyond the range of a double the box keeps its text.
        { "1.7976931348623157E+308", "1e308", +1, std::nullopt },
        { "-1.7976931348623157E+308", "1e308", -1, std::nullopt },
        { "1e400", "1", -1, std::nullopt },
        { "1", "1e999", +1, std::nullopt },
        // Where the box or the step holds a constant expression, the result is written exactly, as typed.
        { "π/3", "π/6", +1, "π/2" },
        { "π/3", "π/6", -1, "π/6" },
        { "π/2", "π/6", +1, "2π/3" },
        { "0", "π/6", -1, "-π/6" },
        { "-π/6", "π/6", +1, "0" },
        { "2π", "π", -1, "π" },
        { "1/3", "1", +1, "4/3" },
        { "1/3", "0.1", +1, "13/30" },
        { "1/2", "1/2", +1, "1" },
        { "π", "1/2", -1, "π - 1/2" },
        { "π/3", "0.5", +1, "π/3 + 0.5" },
        { "√2", "1", +1, "1 + √2" },
        // without an exact form it is a number again
        { "sin(1)", "1", +1, "1.8414709848079" },
        // plain numbers and full-width digits stay numbers
        { "２", "１", +1, "3" },
        { "1", "1", +1, "2" },
        { "1/0", "1", +1, std::nullopt },
        // The largest double shows with the digits that still read back as a double.
        { "1.7976931348623157E+308", "1", +1, "1.79769313486231E+308" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.coefficient + ' ' + c.step).toStdString());
        EXPECT_EQ(steppedCoefficient(c.coefficient, c.step, c.sign), c.result);
    }
}

TEST(Stepping, CaptionsTakeTheStepTextVerbatim)
{
    const struct
    {
        // The caption is the sign followed by the step text unchanged, so " abc" keeps its space
        // and an empty step gives a bare sign.
        QString step, down, up;
    } cases[] = { { "1", "-1", "+1" }, { "0.5", "-0.5", "+0.5" }, { "", "-", "+" }, { " abc", "- abc", "+ abc" } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        EXPECT_EQ(stepDownCaption(c.step), c.down);
        EXPECT_EQ(stepUpCaption(c.step), c.up);
    }
}

} // namespace
} // namespace quelvar
