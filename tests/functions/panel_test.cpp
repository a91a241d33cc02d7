/*
 * Tests how a list index maps to a function kind, what panelSetup gives each kind for its four
 * coefficient boxes, and the formula text built from those boxes. kindFromIndex is checked against
 * fixed cases and against the order of functionListTexts, so the list and the enum must stay in
 * step. panelSetup returns enabled flags, default texts and captions per box, where an empty
 * optional leaves that box as it was. afterPick lays those defaults over earlier box contents, so
 * the formula tests see the boxes as they stand right after a pick; formulaText gives no text for
 * Unselected.
 */
#include "functions/functionkind.h"
#include "functions/panel.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace quelvar {
namespace {

// Negative indexes, 7 (one past the last of the seven entries) and the 16-bit extremes must all
// give Unselected, while 0 to 6 give the seven families in list order.
TEST(FunctionKind, ListIndexOutsideTheListIsUnselected)
{
    const struct
    {
        int index;
        FunctionKind kind;
    } cases[] = {
        { -1, FunctionKind::Unselected },
        { -2, FunctionKind::Unselected },
        { 7, FunctionKind::Unselected },
        { 32767, FunctionKind::Unselected },
        { -32768, FunctionKind::Unselected },
        { 0, FunctionKind::Quadratic },
        { 1, FunctionKind::Power },
        { 2, FunctionKind::Logarithm },
        { 3, FunctionKind::Exponential },
        { 4, FunctionKind::Sine },
        { 5, FunctionKind::Cosine },
        { 6, FunctionKind::Tangent },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(kindFromIndex(c.index), c.kind);
    }
}

TEST(FunctionKind, ListTextsInIndexOrder)
{
    const QStringList texts = functionListTexts();
    const QStringList expected { QStringLiteral("二次函数"), QStringLiteral("幂函数"), QStringLiteral("对数函数"),
        QStringLiteral("指数函数"), QStringLiteral("正弦"), QStringLiteral("余弦"), QStringLiteral("正切") };
    // Whole lists are compared, so an extra or missing entry fails as surely as a changed text.
    EXPECT_EQ(texts, expected);
    // The list index is the kind.
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(static_cast<int>(kindFromIndex(i)), i);
}

using Texts = std::array<std::optional<QString>, 4>;

TEST(PanelSetup, EachFamilyWritesItsTable)
{
    // An empty optional means "left as it was": afterPick skips such texts, and Unselected expects
    // it in every slot.
    const std::optional<QString> keep;
    const Texts trigTexts { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0") };
    // Written as UTF-8 bytes; the next test checks the code points of their letters directly.
    const Texts trigCaptions { QStringLiteral("  A="), QString::fromUtf8("  \xCF\x88="),
        QString::fromUtf8("  \xCF\x86="), QStringLiteral("  C=") };
    const struct
    {
        FunctionKind kind;
        std::array<bool, 4> enabled;
        Texts texts;
        Texts captions;
    } cases[] = {
        { FunctionKind::Quadratic, { true, true, true, false },
            { QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), keep },
            { QStringLiteral("  a="), QStringLiteral("  b="), QStringLiteral("  c="), keep } },
        { FunctionKind::Power, { true, false, false, false }, { QStringLiteral("1"), keep, keep, keep },
            { QStringLiteral("  指数="), keep, keep, keep } },
        { FunctionKind::Logarithm, { true, false, false, false }, { QStringLiteral("2"), keep, keep, keep },
            { QStringLiteral("  底="), keep, keep, keep } },
        // One blank only before this caption.
        { FunctionKind::Exponential, { true, false, false, false }, { QStringLiteral("2"), keep, keep, keep },
            { QStringLiteral(" a="), keep, keep, keep } },
        { FunctionKind::Sine, { true, true, true, true }, trigTexts, trigCaptions },
        { FunctionKind::Cosine, { true, true, true, true }, trigTexts, trigCaptions },
        { FunctionKind::Tangent, { true, true, true, true }, trigTexts, trigCaptions },
        { FunctionKind::Unselected, { false, false, false, false }, { keep, keep, keep, keep },
            { keep, keep, keep, keep } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Unselected is expected to disable every box and change no text or caption, so a pick of
        // nothing leaves the panel as it stood.
        const PanelSetup setup = panelSetup(c.kind);
        EXPECT_EQ(setup.enabled, c.enabled);
        EXPECT_EQ(setup.texts, c.texts);
        EXPECT_EQ(setup.captions, c.captions);
    }
}

TEST(PanelSetup, GreekCaptionsArePsiAndPhi)
{
    const PanelSetup setup = panelSetup(FunctionKind::Sine);
    // Asserted first so the dereferences below never touch an empty optional.
    ASSERT_TRUE(setup.captions[1] && setup.captions[2]);
    // Index 2 skips the two leading blanks every trig caption starts with.
    EXPECT_EQ(setup.captions[1]->at(2).unicode(), 0x03C8);
    EXPECT_EQ(setup.captions[2]->at(2).unicode(), 0x03C6);
}

// The texts the panel holds right after a pick: the family's defaults over what the boxes had.
std::array<QString, 4> afterPick(FunctionKind kind, std::array<QString, 4> boxes)
{
    const PanelSetup setup = panelSetup(kind);
    // Only boxes with a default are overwritten: for Power, box 0 becomes "1" and boxes 1 to 3
    // keep "8", "9" and "x" from the test below.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (setup.texts[i])
            boxes[i] = *setup.texts[i];
    return boxes;
}

TEST(FormulaText, DefaultsOfEachFamily)
{
    // Each value differs from every default, so any box a family reads without resetting would
    // show up in its formula; each expected formula holds defaults only, and Quadratic's unused
    // fourth box "x" never appears.
    const std::array<QString, 4> before { QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
        QStringLiteral("x") };
    const struct
    {
        FunctionKind kind;
        QString formula;
    } cases[] = {
        { FunctionKind::Quadratic, QStringLiteral("Y= 1X^2 + 1X + 1") },
        { FunctionKind::Power, QStringLiteral("Y= X^1") },
        { FunctionKind::Logarithm, QStringLiteral("Y= lgX / lg2") },
        { FunctionKind::Exponential, QStringLiteral("Y= 2^X") },
        { FunctionKind::Sine, QStringLiteral("Y= 1sin(1X+0) + 0") },
        { FunctionKind::Cosine, QStringLiteral("Y= 1cos(1X+0) + 0") },
        { FunctionKind::Tangent, QStringLiteral("Y= 1tan(1X+0) + 0") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        EXPECT_EQ(formulaText(c.kind, afterPick(c.kind, before)), c.formula);
    }
}

TEST(FormulaText, CoefficientsEnterAsTypedExceptTheExponentialBase)
{
    // Most boxes enter the formula as typed, blanks and non-numbers included, and Quadratic
    // ignores its fourth box. The exponential base is taken as a number: ".5" gives 0.5, "2e1"
    // gives 20, "-3abc" keeps its leading -3, text with no leading number and an underflow such as
    // 1e-400 give 0, while a base that overflows is shown as typed.
    const struct
    {
        FunctionKind kind;
        std::array<QString, 4> boxes;
        QString formula;
    } cases[] = {
        { FunctionKind::Quadratic, { "1", "-2", "1", "" }, QStringLiteral("Y= 1X^2 + -2X + 1") },
        { FunctionKind::Quadratic, { " 1 ", "abc", "", "9" }, QStringLiteral("Y=  1 X^2 + abcX + ") },
        { FunctionKind::Power, { ".5", "", "", "" }, QStringLiteral("Y= X^.5") },
        { FunctionKind::Logarithm, { "abc", "", "", "" }, QStringLiteral("Y= lgX / lgabc") },
        { FunctionKind::Exponential, { ".5", "", "", "" }, QStringLiteral("Y= 0.5^X") },
        { FunctionKind::Exponential, { "1.50", "", "", "" }, QStringLiteral("Y= 1.5^X") },
        { FunctionKind::Exponential, { "2e1", "", "", "" }, QStringLiteral("Y= 20^X") },
        { FunctionKind::Exponential, { "abc", "", "", "" }, QStringLiteral("Y= 0^X") },
        { FunctionKind::Exponential, { "", "", "", "" }, QStringLiteral("Y= 0^X") },
        { FunctionKind::Exponential, { "-3abc", "", "", "" }, QStringLiteral("Y= -3^X") },
        // A base whose number overflows shows as typed, never as "inf".
        { FunctionKind::Exponential, { "1e999", "", "", "" }, QStringLiteral("Y= 1e999^X") },
        { FunctionKind::Exponential, { "-1e999x", "", "", "" }, QStringLiteral("Y= -1e999x^X") },
        { FunctionKind::Exponential, { "1.79769313486232E+308", "", "", "" },
          QStringLiteral("Y= 1.79769313486232E+308^X") },
        { FunctionKind::Exponential, { "1" + QString(400, u'0'), "", "", "" }, "Y= 1" + QString(400, u'0') + "^X" },
        { FunctionKind::Exponential, { "1.79769313486231E+308", "", "", "" },
          QStringLiteral("Y= 1.79769313486231E+308^X") },
        { FunctionKind::Exponential, { "1e-400", "", "", "" }, QStringLiteral("Y= 0^X") },
        { FunctionKind::Sine, { "2", "0.5", "-1", "3" }, QStringLiteral("Y= 2sin(0.5X+-1) + 3") },
        { FunctionKind::Cosine, { "a", "b", "c", "d" }, QStringLiteral("Y= acos(bX+c) + d") },
        { FunctionKind::Tangent, { "", "", "", "" }, QStringLiteral("Y= tan(X+) + ") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        EXPECT_EQ(formulaText(c.kind, c.boxes), c.formula);
    }
}

// A constant expression shows as typed, in parentheses where the formula would otherwise read differently.
TEST(FormulaText, ConstantExpressionsGetParenthesesWhereTheyWouldReadDifferently)
{
    // A constant expression is wrapped where the text next to it would bind to it: "1/3" as an
    // exponent becomes "(1/3)", an already bracketed "(1/3)" is not wrapped twice, while a lone π
    // or a plain number like -2 stays bare. "1/3abc" is not an expression, so it goes in as typed.
    // Full-width digits in the exponential base come out as ASCII. A last term after "+" such as
    // "1/2" or "1+1", and a phase inside the brackets, stay unwrapped.
    const struct
    {
        FunctionKind kind;
        std::array<QString, 4> boxes;
        QString formula;
    } cases[] = {
        { FunctionKind::Power, { "1/3", "", "", "" }, QStringLiteral("Y= X^(1/3)") },
        { FunctionKind::Power, { "(1/3)", "", "", "" }, QStringLiteral("Y= X^(1/3)") },
        { FunctionKind::Power, { "-1/3", "", "", "" }, QStringLiteral("Y= X^(-1/3)") },
        { FunctionKind::Power, { "2π", "", "", "" }, QStringLiteral("Y= X^(2π)") },
        { FunctionKind::Power, { "√2", "", "", "" }, QStringLiteral("Y= X^(√2)") },
        { FunctionKind::Power, { "π", "", "", "" }, QStringLiteral("Y= X^π") },
        { FunctionKind::Power, { "-2", "", "", "" }, QStringLiteral("Y= X^-2") },
        { FunctionKind::Power, { "1/3abc", "", "", "" }, QStringLiteral("Y= X^1/3abc") },
        { FunctionKind::Exponential, { "1/2", "", "", "" }, QStringLiteral("Y= (1/2)^X") },
        { FunctionKind::Exponential, { "√2", "", "", "" }, QStringLiteral("Y= (√2)^X") },
        { FunctionKind::Exponential, { "-π", "", "", "" }, QStringLiteral("Y= (-π)^X") },
        { FunctionKind::Exponential, { "π", "", "", "" }, QStringLiteral("Y= π^X") },
        { FunctionKind::Exponential, { "０．５", "", "", "" }, QStringLiteral("Y= 0.5^X") },
        { FunctionKind::Exponential, { "２", "", "", "" }, QStringLiteral("Y= 2^X") },
        { FunctionKind::Logarithm, { "1/2", "", "", "" }, QStringLiteral("Y= lgX / lg(1/2)") },
        { FunctionKind::Logarithm, { "2π", "", "", "" }, QStringLiteral("Y= lgX / lg(2π)") },
        { FunctionKind::Logarithm, { "π", "", "", "" }, QStringLiteral("Y= lgX / lgπ") },
        { FunctionKind::Sine, { "1", "1", "π/3", "0" }, QStringLiteral("Y= 1sin(1X+π/3) + 0") },
        { FunctionKind::Cosine, { "√2", "1/2", "-π/3", "1/2" }, QStringLiteral("Y= (√2)cos((1/2)X+-π/3) + 1/2") },
        { FunctionKind::Tangent, { "2π", "π", "0", "-π" }, QStringLiteral("Y= 2πtan(πX+0) + -π") },
        { FunctionKind::Quadratic, { "1/2", "-2π", "1/3", "" }, QStringLiteral("Y= (1/2)X^2 + -2πX + 1/3") },
        { FunctionKind::Quadratic, { "1+1", "2^2", "1+1", "" }, QStringLiteral("Y= (1+1)X^2 + (2^2)X + 1+1") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula.toStdString());
        EXPECT_EQ(formulaText(c.kind, c.boxes), c.formula);
    }
}

TEST(FormulaText, UnselectedLeavesTheFormulaAlone)
{
    // Unselected gives no text at all rather than an empty one, whatever the boxes hold.
    EXPECT_EQ(formulaText(FunctionKind::Unselected, { "1", "1", "1", "1" }), std::nullopt);
}

} // namespace
} // namespace quelvar
