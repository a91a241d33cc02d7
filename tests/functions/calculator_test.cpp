/*
 * Checks calculatorText, which turns a function family, its four coefficient box texts and an x
 * text into the line the calculator shows, or into nothing for an unselected family. A value shows
 * after "Y= ", rounded to 12 decimals, or in exponent form such as 1E+20 or 1E-13; otherwise one
 * of four messages appears, for no value, too large, too small or a base out of range. The tables
 * cover how texts are read, each family's domain and overflow, and the rule on tiny results. A
 * near-zero residue shows as 0, while a power or exponential that truly has a tiny value keeps its
 * digits.
 */
#include "functions/calculator.h"
#include "functions/panel.h"

#include "qstringprinter.h"

#include <gtest/gtest.h>

namespace quelvar {
namespace {

// A box with no default gets the text "junk", which is no number, instead of an empty text.
std::array<QString, 4> defaultsOf(FunctionKind kind)
{
    std::array<QString, 4> texts;
    const PanelSetup setup = panelSetup(kind);
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = setup.texts[i].value_or(QStringLiteral("junk"));
    return texts;
}

TEST(Calculator, DefaultsAtOne)
{
    const struct
    {
        FunctionKind kind;
        QString shown;
    } cases[] = {
        { FunctionKind::Quadratic, QStringLiteral("Y= 3") },
        { FunctionKind::Power, QStringLiteral("Y= 1") },
        { FunctionKind::Logarithm, QStringLiteral("Y= 0") },
        { FunctionKind::Exponential, QStringLiteral("Y= 2") },
        { FunctionKind::Sine, QStringLiteral("Y= 0.841470984808") },
        { FunctionKind::Cosine, QStringLiteral("Y= 0.540302305868") },
        { FunctionKind::Tangent, QStringLiteral("Y= 1.557407724655") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        // At x = 1, for example, the sine default shows sin 1 = 0.841470984808 to 12 decimals.
        EXPECT_EQ(calculatorText(c.kind, defaultsOf(c.kind), QStringLiteral("1")), c.shown);
    }
}

TEST(Calculator, UnselectedLeavesTheResultAlone)
{
    // For an unselected family the answer is nullopt rather than any text, whatever the boxes
    // hold.
    EXPECT_EQ(calculatorText(FunctionKind::Unselected, { "1", "1", "1", "1" }, QStringLiteral("1")), std::nullopt);
}

TEST(Calculator, Values)
{
    // Used where no real value exists, e.g. log of a negative x or of 0, a base of 0, 1 or below
    // 0, the square root of a negative, or 0 to a negative power.
    const QString undefined = QStringLiteral("Y= 无定义");
    // Inputs beyond the double range count as too large even where the result would fit, e.g. log₂
    // of 1e400 or sine with ψ = 1e400. Values that overflow count too, such as 200¹⁰⁰, and so does
    // a quadratic whose parts become infinite and cancel.
    const QString tooLarge = QStringLiteral("Y= 数值太大");
    // A base beyond the double range gives this message for the logarithm and the exponential
    // whatever x is, even at x = 0, where a⁰ would be 1.
    const QString badBase = QStringLiteral("Y= 底数越界");
    const struct
    {
        const char *name;
        FunctionKind kind;
        // The boxes hold the coefficients in order: a, b, c for ax² + bx + c, and A, ψ, φ, C for
        // A·sin(ψx + φ) + C and its cosine and tangent forms. The power xᵃ, the exponential aˣ and
        // the logarithm log_a x read the first box only, so "abc", "1e400" and "-" in the others
        // change nothing.
        std::array<QString, 4> coefficients;
        // x is read like Val: spaces are skipped and the number prefix counts, so " 1 .5e1xyz" is
        // 15 and 2·15² − 3·15 + 0.5 = 405.5. A text with no number in front, or an empty one,
        // reads as 0.
        QString x;
        // sin(3.1415926535898) is a tiny negative that rounds to 0, and it shows as "0", never
        // "-0".
        QString shown;
    } cases[] = {
        { "x that is no number is 0", FunctionKind::Quadratic, { "1", "1", "1", "" }, "abc", "Y= 1" },
        { "empty x is 0", FunctionKind::Quadratic, { "1", "1", "1", "" }, "", "Y= 1" },
        { "x read with Val", FunctionKind::Quadratic, { "2", "-3", "0.5", "" }, " 1 .5e1xyz", "Y= 405.5" },
        { "negative x squared", FunctionKind::Quadratic, { "1", "0", "0", "" }, "-3", "Y= 9" },
        { "sine at pi rounds to 0", FunctionKind::Sine, { "1", "1", "0", "0" }, "3.14159265358979", "Y= 0" },
        { "sine just past pi shows no -0", FunctionKind::Sine, { "1", "1", "0", "0" }, "3.1415926535898", "Y= 0" },
        { "log base 10 of 1000", FunctionKind::Logarithm, { "10", "", "", "" }, "1000", "Y= 3" },
        { "log base 2 of 10", FunctionKind::Logarithm, { "2", "", "", "" }, "10", "Y= 3.321928094887" },
        { "log base one half", FunctionKind::Logarithm, { "0.5", "", "", "" }, "8", "Y= -3" },
        { "power ignores the other boxes", FunctionKind::Power, { "2", "abc", "1e400", "-" }, "3", "Y= 9" },
        { "negative base, whole exponent", FunctionKind::Power, { "3", "", "", "" }, "-2", "Y= -8" },
        { "square root", FunctionKind::Power, { "0.5", "", "", "" }, "2", "Y= 1.414213562373" },
        { "exponential, negative x", FunctionKind::Exponential, { "2", "", "", "" }, "-2", "Y= 0.25" },
        { "exponential base read with Val", FunctionKind::Exponential, { "1.5e1z", "", "", "" }, "2", "Y= 225" },
        { "large value keeps 15 digits", FunctionKind::Exponential, { "10", "", "", "" }, "20", "Y= 1E+20" },
        { "cosine offset", FunctionKind::Cosine, { "2", "1", "0", "1" }, "0", "Y= 3" },
        // An x the calculator's 12 decimals cannot tell from 0 (a residue of arithmetic that should give 0)
        // is 0 where x itself has no value; where it has one, that value stands.
        { "root of a residue of 0", FunctionKind::Power, { "0.5", "", "", "" }, "-1e-14", "Y= 0" },
        { "root of a residue of 0 with 1.5", FunctionKind::Power, { "1.5", "", "", "" }, "-4e-13", "Y= 0" },
        { "log of a tiny x", FunctionKind::Logarithm, { "10", "", "", "" }, "1e-13", "Y= -13" },
        { "reciprocal of a tiny x", FunctionKind::Power, { "-1", "", "", "" }, "1e-13", "Y= 10000000000000" },
        { "root of a small negative", FunctionKind::Power, { "0.5", "", "", "" }, "-1e-12", undefined },
        { "odd root of a negative x", FunctionKind::Power, { "1/3", "", "", "" }, "-8", "Y= -2" },
        { "odd root squared", FunctionKind::Power, { "2/3", "", "", "" }, "-8", "Y= 4" },
        { "reciprocal odd root", FunctionKind::Power, { "-1/3", "", "", "" }, "-8", "Y= -0.5" },
        { "a decimal exponent is no root", FunctionKind::Power, { "0.3333333333333333", "", "", "" }, "-8", undefined },
        // Full-width forms read like ASCII, and constant expressions as their value, in every box.
        { "full-width x", FunctionKind::Quadratic, { "1", "1", "1", "" }, "２", "Y= 7" },
        { "full-width boxes", FunctionKind::Quadratic, { "２", "－３", "０.５", "" }, "１。５", "Y= 0.5" },
        { "x as a constant", FunctionKind::Sine, { "1", "1", "0", "0" }, "π/2", "Y= 1" },
        { "phase of pi thirds", FunctionKind::Sine, { "1", "1", "π/3", "0" }, "0", "Y= 0.866025403784" },
        { "exponent one half", FunctionKind::Power, { "1/2", "", "", "" }, "9", "Y= 3" },
        { "root coefficient", FunctionKind::Quadratic, { "√2", "0", "0", "" }, "√2", "Y= 2.828427124746" },
        { "coefficient without a value", FunctionKind::Quadratic, { "1/0", "0", "0", "" }, "1", undefined },
        // No real value, or none a double can hold.
        { "log of a negative x", FunctionKind::Logarithm, { "2", "", "", "" }, "-1", undefined },
        { "log of 0", FunctionKind::Logarithm, { "2", "", "", "" }, "0", undefined },
        { "log base 1", FunctionKind::Logarithm, { "1", "", "", "" }, "2", undefined },
        { "log base 1 of 1", FunctionKind::Logarithm, { "1", "", "", "" }, "1", undefined },
        { "log base 0", FunctionKind::Logarithm, { "0", "", "", "" }, "2", undefined },
        { "log base that is no number", FunctionKind::Logarithm, { "abc", "", "", "" }, "2", undefined },
        { "log negative base", FunctionKind::Logarithm, { "-2", "", "", "" }, "4", undefined },
        { "square root of a negative", FunctionKind::Power, { "0.5", "", "", "" }, "-8", undefined },
        { "0 to a negative power", FunctionKind::Power, { "-1", "", "", "" }, "0", undefined },
        { "negative base, fractional x", FunctionKind::Exponential, { "-8", "", "", "" }, "0.5", undefined },
        { "base 0, negative x", FunctionKind::Exponential, { "0", "", "", "" }, "-1", undefined },
        { "square root of a negative beyond the double range", FunctionKind::Power, { "0.5", "", "", "" }, "-1e400",
            undefined },
        // A real value that a double cannot hold, or an input beyond the double range.
        { "10 to the 400", FunctionKind::Exponential, { "10", "", "", "" }, "400", tooLarge },
        { "below minus the double range", FunctionKind::Power, { "3", "", "", "" }, "-1e200", tooLarge },
        { "power overflow", FunctionKind::Power, { "200", "", "", "" }, "100", tooLarge },
        { "quadratic overflow", FunctionKind::Quadratic, { "1e308", "0", "0", "" }, "10", tooLarge },
        { "quadratic infinite minus infinite", FunctionKind::Quadratic, { "1e308", "-1e308", "0", "" }, "1e160",
            tooLarge },
        { "x beyond the double range", FunctionKind::Quadratic, { "1", "1", "1", "" }, "1e400", tooLarge },
        { "log of an x beyond the double range", FunctionKind::Logarithm, { "2", "", "", "" }, "1e400", tooLarge },
        { "sine of an infinite angle", FunctionKind::Sine, { "1", "1e400", "0", "0" }, "1", tooLarge },
        { "tangent with infinite offset", FunctionKind::Tangent, { "1", "1", "0", "1e999" }, "1", tooLarge },
        // A base beyond the double range is refused as the plotters refuse it, whatever x is.
        { "log base 1e400", FunctionKind::Logarithm, { "1e400", "", "", "" }, "10", badBase },
        { "log base of 32,000 digits", FunctionKind::Logarithm, { QString(32000, u'9'), "", "", "" }, "10", badBase },
        { "log base -1e400", FunctionKind::Logarithm, { "-1e400", "", "", "" }, "10", badBase },
        { "exponential base 1e400 at 0", FunctionKind::Exponential, { "1e400", "", "", "" }, "0", badBase },
        { "exponential base 1e400 at -1", FunctionKind::Exponential, { "1e400", "", "", "" }, "-1", badBase },
        { "exponential base -1e400", FunctionKind::Exponential, { "-1e400", "", "", "" }, "2", badBase },
    };
    // An exponent typed as a fraction with an odd denominator acts as an odd root of a negative x,
    // so (-8)^(2/3) = 4 and (-8)^(-1/3) = -0.5. The same exponent typed as a decimal leaves
    // (-8)^0.333… undefined.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // -1e-14 and -4e-13 are 0 at 12 decimals, so their square root and their 1.5 power show 0.
        // -1e-12 is not 0 at 12 decimals, and its square root stays undefined.
        EXPECT_EQ(calculatorText(c.kind, c.coefficients, c.x), c.shown);
    }
}

// Where ψx + φ is π/2 + kπ the tangent has no value: exactly where the boxes hold exact numbers, and
// within rounding where they hold decimals. Values worked out with 300-bit arithmetic on the doubles read.
TEST(Calculator, TangentHasNoValueAtItsAsymptotes)
{
    const QString undefined = QStringLiteral("Y= 无定义");
    const struct
    {
        const char *name;
        std::array<QString, 4> coefficients;
        QString x;
        // With A = 0 the function is the constant C and is defined everywhere. With A = 2 and
        // offset 1 it stays undefined at the asymptote, so only ψx + φ decides the gap. Far from
        // an asymptote even x = 1e17 gives a value.
        QString shown;
    } cases[] = {
        { "tan πx at 1/2", { "1", "π", "0", "0" }, "0.5", undefined },
        { "tan πx at 3/2", { "1", "π", "0", "0" }, "1.5", undefined },
        { "tan πx at -1/2", { "1", "π", "0", "0" }, "-0.5", undefined },
        { "tan πx at 201/2", { "1", "π", "0", "0" }, "100.5", undefined },
        { "tan πx at 1/2 as a fraction", { "1", "π", "0", "0" }, "1/2", undefined },
        { "tan πx at 1/4", { "1", "π", "0", "0" }, "0.25", "Y= 1" },
        { "tan πx at 0.4", { "1", "π", "0", "0" }, "0.4", "Y= 3.077683537175" },
        { "tan πx at 1", { "1", "π", "0", "0" }, "1", "Y= 0" },
        { "tan x at π/2", { "1", "1", "0", "0" }, "π/2", undefined },
        { "tan x at -π/2", { "1", "1", "0", "0" }, "-π/2", undefined },
        { "tan x at 3π/2", { "1", "1", "0", "0" }, "3π/2", undefined },
        { "tan x at 1.5", { "1", "1", "0", "0" }, "1.5", "Y= 14.101419947172" },
        { "tan x at 1e17, a whole number far from any asymptote", { "1", "1", "0", "0" }, "1e17", "Y= 0.524562430903" },
        { "tan x at the double nearest π/2", { "1", "1", "0", "0" }, "1.5707963267948966", undefined },
        { "tan x 16 units in the last place past π/2", { "1", "1", "0", "0" }, "1.5707963267949",
            "Y= -286411383293069" },
        { "tan(x + π/2) at 0", { "1", "1", "π/2", "0" }, "0", undefined },
        { "tan(x + π/2) at π", { "1", "1", "π/2", "0" }, "π", undefined },
        { "tan(x + π/2) at 1", { "1", "1", "π/2", "0" }, "1", "Y= -0.642092615934" },
        { "tan(2x - π/6) at π/3", { "1", "2", "-π/6", "0" }, "π/3", undefined },
        { "amplitude and offset do not fill the gap", { "2", "π", "0", "1" }, "0.5", undefined },
        { "with A = 0 the function is the constant C", { "0", "π", "0", "5" }, "0.5", "Y= 5" },
        { "ψ = 0 with φ = π/2 has no value anywhere", { "1", "0", "π/2", "0" }, "7", undefined },
        // Typed with 16 digits, more than a double holds, π is the double of π; with 15 it is an exact
        // number 7 units in the last place away from it, whose tangent is a value like any other.
        { "π to 16 digits", { "1", "3.141592653589793", "0", "0" }, "0.5", undefined },
        { "π to 15 digits", { "1", "3.14159265358979", "0", "0" }, "0.5", "Y= 618986325617924" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Just off an asymptote the value can be huge but still shows, e.g. -286411383293069 at 16
        // units in the last place past π/2.
        EXPECT_EQ(calculatorText(FunctionKind::Tangent, c.coefficients, c.x), c.shown);
    }
}

// y = x⁰ is the line y = 1 without the point (0, 1).
TEST(Calculator, ExponentZeroHasNoValueAtZero)
{
    const QString undefined = QStringLiteral("Y= 无定义");
    const struct
    {
        // An empty exponent, "-0" and "0/3" all read as 0, and so does "abc" as x, so each lands
        // on the missing point. A tiny x such as 1e-14 or -1e-300 is not 0, and x⁰ there gives 1.
        QString exponent;
        QString x;
        QString shown;
    } cases[] = {
        { "0", "0", undefined },
        { "0", "-0", undefined },
        { "0", "abc", undefined },
        { "-0", "0", undefined },
        { "0/3", "0", undefined },
        { "", "0", undefined },
        { "0", "-3", "Y= 1" },
        { "0", "1e-14", "Y= 1" },
        { "0", "-1e-300", "Y= 1" },
        { "0.5", "0", "Y= 0" },
        { "1/3", "0", "Y= 0" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exponent.toStdString() + " at " + c.x.toStdString());
        // The exponent goes in the first box, with the other three left empty.
        EXPECT_EQ(calculatorText(FunctionKind::Power, { c.exponent, "", "", "" }, c.x), c.shown);
    }
}

// A power or an exponential is never 0 where it has a value: a value below 0.5e-12 shows its digits, and
// one below the range of a double (2^-1022) says so. Values worked out with 200-bit arithmetic.
TEST(Calculator, TinyPowersAreNeverShownAsZero)
{
    // Below 2^-1022 the message appears, even for a subnormal double such as 0.5^1074. 0.5^1022 =
    // 2^-1022 still shows in exponent form, and (1e200)^-2 = 1e-400 does not.
    const QString tooSmall = QStringLiteral("Y= 数值太小");
    const struct
    {
        const char *name;
        FunctionKind kind;
        QString a;
        QString x;
        // 0^5 and x² at 0 are exact zeros and show as 0, not as underflow.
        QString shown;
    } cases[] = {
        { "(1/2)^2000", FunctionKind::Exponential, "1/2", "2000", tooSmall },
        { "0.5^2000", FunctionKind::Exponential, "0.5", "2000", tooSmall },
        { "0.5^1074, the smallest double", FunctionKind::Exponential, "0.5", "1074", tooSmall },
        { "0.5^1023, below the full precision", FunctionKind::Exponential, "0.5", "1023", tooSmall },
        { "0.5^1022", FunctionKind::Exponential, "0.5", "1022", "Y= 2.2250738585072E-308" },
        { "0.5^50", FunctionKind::Exponential, "0.5", "50", "Y= 8.88178419700125E-16" },
        { "10^-13", FunctionKind::Exponential, "10", "-13", "Y= 1E-13" },
        { "(1e200)^-1", FunctionKind::Exponential, "1e200", "-1", "Y= 1E-200" },
        { "(1e200)^-1.5", FunctionKind::Exponential, "1e200", "-1.5", "Y= 1E-300" },
        { "(1e200)^-2", FunctionKind::Exponential, "1e200", "-2", tooSmall },
        { "(-0.5)^2001", FunctionKind::Exponential, "-0.5", "2001", tooSmall },
        { "0^5 is 0", FunctionKind::Exponential, "0", "5", "Y= 0" },
        { "x² at 1e-7", FunctionKind::Power, "2", "1e-7", "Y= 1E-14" },
        { "x² at 1e-200", FunctionKind::Power, "2", "1e-200", tooSmall },
        { "x³ at -1e-120", FunctionKind::Power, "3", "-1e-120", tooSmall },
        { "1/x at 1e300", FunctionKind::Power, "-1", "1e300", "Y= 1E-300" },
        { "1/x at 1e308", FunctionKind::Power, "-1", "1e308", tooSmall },
        { "√x at 1e-30", FunctionKind::Power, "0.5", "1e-30", "Y= 1E-15" },
        { "x² at 0 is 0", FunctionKind::Power, "2", "0", "Y= 0" },
        { "√x at a residue of 0 is 0", FunctionKind::Power, "0.5", "-1e-14", "Y= 0" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first box is filled, since the power and the exponential read no other.
        EXPECT_EQ(calculatorText(c.kind, { c.a, "", "", "" }, c.x), c.shown);
    }
}

// In the other families a value that rounds to 0 at 12 decimals is 0 as shown: there the residue of a 0
// (sin π = 1.2e-16) cannot be told from a true tiny value.
TEST(Calculator, SumsKeepTheirTwelveDecimals)
{
    const struct
    {
        const char *name;
        FunctionKind kind;
        std::array<QString, 4> coefficients;
        QString x;
        // x² at 1e-7 is 1e-14 here just as in the power family, yet it shows 0, because the
        // quadratic keeps its 12-decimal rounding.
        QString shown;
    } cases[] = {
        { "x² at 1e-7", FunctionKind::Quadratic, { "1", "0", "0", "" }, "1e-7", "Y= 0" },
        { "a tiny quadratic", FunctionKind::Quadratic, { "1e-300", "0", "0", "" }, "1e-10", "Y= 0" },
        { "a tiny cosine at π/2", FunctionKind::Cosine, { "1e-300", "1", "0", "0" }, "π/2", "Y= 0" },
        { "sine at π", FunctionKind::Sine, { "1", "1", "0", "0" }, "π", "Y= 0" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A tiny cosine at π/2 and the sine at π both come out as 0 this way.
        EXPECT_EQ(calculatorText(c.kind, c.coefficients, c.x), c.shown);
    }
}

} // namespace
} // namespace quelvar
