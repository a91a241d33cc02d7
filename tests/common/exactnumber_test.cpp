/*
 * Tests the exact-number layer with GoogleTest. parseExact turns typed text into an ExactNumber or
 * no value, exactText and the other writers turn one back into text, and ExactNumber arithmetic
 * keeps fractions, multiples of π and square roots exact until a result has no such form. Most
 * tests are tables of input text and expected text, run through parsedText with SCOPED_TRACE so
 * that each failing row names its input. The round-trip test ties reader and writer together:
 * whatever exactText writes, parseExact must read back as an equal value.
 */
#include "common/exactnumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace quelvar {
namespace {

    // Folds the optional result into one string so that a table row can compare either outcome
    // with a single EXPECT_EQ. A text with no exact value yields "(none)", which the rejection
    // test expects.
    std::string parsedText(const char *text)
    {
        const auto x = parseExact(text);
        return x ? exactText(*x) : std::string("(none)");
    }

    // One table row: the text as typed, and the text exactText must give for the parsed value.
    // Both are literals that live for the whole test.
    struct ParseCase
    {
        const char *text;
        const char *exact;
    };

    // The expected texts show the conventions. The minus sign is written as U+2212. Equal
    // fractions reduce, so 2/6 gives 1/3. Full-width digits and ×, ÷, · are accepted. Unclosed
    // trailing parentheses close themselves. -2^2 is −4, so the power binds before the sign. Roots
    // are simplified (√8 gives 2√2) and denominators rationalised, so 1/(1+√2) is written √2 − 1.
    // √(49·1000003·1000003) gives 7·1000003 = 7000021.
    TEST(ParseExact, ReadsWhatTeachersTypeAsExactValues)
    {
        const ParseCase cases[] = {
            { "1", "1" },
            { " -7 ", "−7" },
            { "0.5", "0.5" },
            { ".25", "0.25" },
            { "1.5E-3", "0.0015" },
            { "2e3", "2000" },
            { "1/3", "1/3" },
            { "-2/3", "−2/3" },
            { "(1/3)", "1/3" },
            { "-(1/3)", "−1/3" },
            { "2/6", "1/3" },
            { "(1/3", "1/3" }, // closing parentheses may be left off at the end
            { "１／３", "1/3" },
            { "−1/2", "−1/2" },
            { "2×3", "6" },
            { "6÷4", "3/2" },
            { "1/2*3", "3/2" },
            { "2(1/3)", "2/3" },
            { "3²", "9" },
            { "10⁻²", "1/100" },
            { "2³²", "4294967296" },
            { "2^-2", "1/4" },
            { "-2^2", "−4" },
            { "π", "π" },
            { "PI", "π" },
            { "pi/3", "π/3" },
            { "π/3", "π/3" },
            { "2π", "2π" },
            { "-2π", "−2π" },
            { "2π/3", "2π/3" },
            { "π/2 + π/3", "5π/6" },
            { "1 + π", "π + 1" },
            { "π - 1", "π − 1" },
            { "√2", "√2" },
            { "√8", "2√2" },
            { "√(1/2)", "√2/2" },
            { "Sqr(12)/2", "√3" },
            { "2√3", "2√3" },
            { "2^(1/2)", "√2" },
            { "1/√2", "√2/2" },
            { "√2*√3", "√6" },
            { "√2√2", "2" },
            { "√4", "2" },
            { "(1+√5)/2", "(1 + √5)/2" },
            { "(1+√2)(1-√2)", "−1" },
            { "1/(1+√2)", "√2 − 1" },
            { "√(2·3·5·7·11·13·17·19·23·29·31·37)", "√7420738134810" },
            { "√(49·1000003·1000003)", "7000021" },
            { "(2π)/π", "2" },
            { "9223372036854775807", "9223372036854775807" },
            // beyond 64 bits, and forms that were decimals before
            { "9223372036854775808", "9223372036854775808" },
            { "4611686018427387904*4", "18446744073709551616" },
            { "1/12345678901234567890", "1/12345678901234567890" },
            { "π*π", "π²" },
            { "√2+√3", "√2 + √3" },
            { "√3 - √2", "√3 − √2" },
            { "√2 - √3", "√2 − √3" },
            { "√2·π", "√2π" },
            { "2π/√3", "2√3π/3" },
            { "(√2 + √3)/2", "(√2 + √3)/2" },
            { "1/(√2 + √3)", "√3 − √2" },
            { "1/(1 + √2 + √3)", "(2 + √2 − √6)/4" },
            { "√2*√6", "2√3" },
            { "π^2/π", "π" },
            { "π/2 + √2 - 1", "π/2 − 1 + √2" },
            { "0^0", "1" },
        };
        for (const auto &c : cases) {
            // Tags each row with its input, so a failure names the text and the loop goes on to
            // check the remaining rows.
            SCOPED_TRACE(c.text);
            EXPECT_EQ(parsedText(c.text), c.exact);
        }
    }

    TEST(ParseExact, ReadsEveryExactTextBackAsTheSameNumber)
    {
        // Covers each form the writer produces: signed fractions, π multiples, roots over a
        // denominator, decimals with exponents, numbers past 64 bits and high powers of π.
        const char *const texts[] = { "-2/3", "2π/3", "π/2 - 1", "-3√2/4", "(1-√5)/2", "7 + √3", "-π", "0", "0.3",
            "1e-9", "-2.5e-12", "1.25e16", "1 - π", "√3 - 1", "π + 0.5",
            "5555555555551 + √255/24000505", // over one denominator its numerator would pass 64 bits
            "1.5E86", "-2.5e-300", "1/(1+√2+√3)", "π^2/4 - √3", "2√3π/3 + 1/12345678901234567890", "42π^64",
            "(1+√10.3-2)^20", "(1-π)^20",
            "3E44-2(+√1*ππ-1)^25π" }; // its text, 26 powers of π, is read within the bound on the work
        for (const char *text : texts) {
            SCOPED_TRACE(text);
            const auto x = parseExact(text);
            ASSERT_TRUE(x);
            // Compares two optionals, so a written text that fails to parse again fails the check
            // instead of being dereferenced.
            EXPECT_EQ(parseExact(exactText(*x)), x);
        }
    }

    // Every one of these texts must give no value. They include text that is not a number,
    // unbalanced parentheses, division by zero, forms with no exact textbook shape (a cube root,
    // √π, π in a denominator) and a double overflow. The last three exceed the size and work
    // limits the reader keeps.
    TEST(ParseExact, HasNoValueForOtherTextsOrNumbersWithoutExactForm)
    {
        const char *const cases[] = {
            "",
            "  ",
            "abc",
            "1abc",
            "x",
            "2x",
            "1 2",
            "1..2",
            "1e",
            "(1/3))",
            ")",
            "1/",
            "*2",
            "1/0",
            "√(-1)",
            "2^(1/3)",
            "2^x",
            "π/(1+π)",
            "√π",
            "1/(π+1)",
            "1e400",
            "((((((((((((((((((((((((((((((((((((((((((((((((("
            "((((((((((((((((((((1",
            // a sum whose coefficients grow past the longest the form keeps: it was read as an exact
            // number whose value and text were 0
            "022-2^220/(1+(2+√11.3-2)^21.-9√1.-11)^20√21.-0√1211+(2+√11.3-00000000000001+(2+√11.3-2)^20√21.-9√1."
            "-11)^20+(2+√11.3-2)^20√21.-912",
            // a power of a sum of roots whose coefficients together pass the longest number kept: each
            // step of the power cost more than the last, and a few such powers in one text took a second
            // under the sanitizers
            "(1+√11.3-2(1+√10.3-2)^20)^20",
            // powers of sums, each exact on its own, that together pass the work one reading may take: a
            // box full of them took tenths of a second a keystroke
            "(√2*.3π-2)^30+(√2*.3π-2)^30",
        };
        for (const char *text : cases) {
            SCOPED_TRACE(text);
            EXPECT_EQ(parsedText(text), "(none)");
        }
    }

    // Builds values with the factory methods instead of text. sqrt(π) has no textbook form, so it
    // becomes a decimal. Once a value is decimal it stays decimal, even when rootOfPi − rootOfPi +
    // 1 would cancel to 1.
    TEST(ExactNumber, KeepsTheExactFormThroughArithmeticAndDegradesOnlyWhereItMust)
    {
        const ExactNumber half = ExactNumber::fraction(1, 2);
        const ExactNumber root5 = ExactNumber::squareRoot(5);
        EXPECT_EQ(exactText((ExactNumber(-1) + root5) * half), "(√5 − 1)/2");
        // π/3 − π/2 = (2π − 3π)/6 = −π/6, and the sign moves to the front.
        EXPECT_EQ(exactText(ExactNumber::piTimes(1) / 3 - ExactNumber::piTimes(GiNaC::numeric(1, 2))), "−π/6");
        EXPECT_EQ(exactText(ExactNumber(2) * ExactNumber::piTimes(1) / ExactNumber::piTimes(2)), "1");
        // π² and numbers beyond 64 bits stay exact
        const ExactNumber piSquared = ExactNumber::piTimes(1) * ExactNumber::piTimes(1);
        EXPECT_EQ(exactText(piSquared), "π²");
        EXPECT_EQ(exactText(piSquared - piSquared + 1), "1");
        // LONG_MAX doubled is 2·9223372036854775807 = 18446744073709551614. That passes the signed
        // 64-bit range, and both it and its reciprocal must stay exact.
        const ExactNumber big(GiNaC::numeric(std::numeric_limits<long>::max()));
        EXPECT_EQ(exactText(big + big), "18446744073709551614");
        EXPECT_EQ(exactText(ExactNumber(1) / (big + big)), "1/18446744073709551614");
        // without a textbook form: the decimal, and it stays one
        const ExactNumber rootOfPi = sqrt(ExactNumber::piTimes(1));
        EXPECT_FALSE(rootOfPi.isExact());
        EXPECT_DOUBLE_EQ(rootOfPi.value(), std::sqrt(std::numbers::pi));
        EXPECT_FALSE((rootOfPi - rootOfPi + 1).isExact());
        EXPECT_FALSE((ExactNumber(1) / (ExactNumber::piTimes(1) + 1)).isExact());
        // The sign moves into the numerator and the fraction reduces, so 4/−6 compares equal to
        // −2/3.
        EXPECT_EQ(ExactNumber::fraction(4, -6), ExactNumber::fraction(-2, 3));

        // Division by zero gives a NaN value rather than an exact form. floorOf rounds toward
        // negative infinity: −1/2 gives −1, 7/2 gives 3, and −4/2 is already whole at −2.
        EXPECT_TRUE(std::isnan((ExactNumber(1) / ExactNumber(0)).value()));
        EXPECT_EQ(floorOf(GiNaC::numeric(-1, 2)), -1);
        EXPECT_EQ(floorOf(GiNaC::numeric(7, 2)), 3);
        EXPECT_EQ(floorOf(GiNaC::numeric(-4, 2)), -2);
    }

    // The differences here are tiny but nonzero: √2 − 1.41421356 is about 2.4e-9, and 355/113 − π
    // is about 2.7e-7. The sign must therefore come from the exact forms, and π − π must give
    // exactly 0.
    TEST(ExactNumber, SignIsExactForEveryExactForm)
    {
        EXPECT_EQ((ExactNumber::squareRoot(2) - ExactNumber::fraction(141421356, 100000000)).sign(), 1);
        EXPECT_EQ((ExactNumber::piTimes(-1) + ExactNumber::fraction(355, 113)).sign(), 1);
        EXPECT_EQ(ExactNumber(ExactNumber::fraction(-1, 1000000)).sign(), -1);
        EXPECT_EQ((ExactNumber::piTimes(1) - ExactNumber::piTimes(1)).sign(), 0);
    }

    // exactCoefficient takes the text together with the double the program actually read from it.
    // It shows the exact form only when that form has the value read. Otherwise it shows what was
    // read: "1/3" read as 1 shows "1", and "pi/3" read as 0 shows "0". "2^0.3" has no exact form,
    // so it shows the decimal 1.231.
    TEST(ExactCoefficient, ShowsTheTypedValueOnlyWhereTheProgramReadsTheSame)
    {
        struct Case
        {
            const char *text;
            double valueRead;
            const char *shown;
        };
        const Case cases[] = {
            { "1/3", 1.0 / 3.0, "1/3" },
            { "1/3", 1.0, "1" }, // read by its leading number: the graph is y = x, and so is the text
            { "π/3", std::numbers::pi / 3, "π/3" },
            { "pi/3", 0.0, "0" },
            { "1abc", 1.0, "1" },
            { "", 0.0, "0" },
            { "0.1", 0.1, "0.1" },
            { "2^0.3", std::pow(2.0, 0.3), "1.231" },
            { "√2", std::sqrt(2.0), "√2" },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(exactText(exactCoefficient(c.text, c.valueRead)), c.shown);
        }
    }

    // A double whose shortest decimal is short comes back as that exact decimal. As a double, 0.1
    // + 0.2 is not 0.3, yet it comes back as 0.3. A third and 1e20 stay inexact.
    TEST(ExactNumber, FromDoubleKeepsShortDecimalsExact)
    {
        EXPECT_EQ(exactText(ExactNumber::fromDouble(0.1 + 0.2)), "0.3");
        EXPECT_EQ(exactText(ExactNumber::fromDouble(-2.5)), "−2.5");
        EXPECT_EQ(exactText(ExactNumber::fromDouble(1e15)), "1000000000000000");
        EXPECT_FALSE(ExactNumber::fromDouble(1.0 / 3.0).isExact());
        EXPECT_FALSE(ExactNumber::fromDouble(1e20).isExact());
        // read in the form a × 10ⁿ: written so, not as the 0 of rounding noise
        EXPECT_EQ(textWithApproximation(ExactNumber::fromDouble(1e-19)), "1 × 10⁻¹⁹");
        EXPECT_EQ(textWithApproximation(ExactNumber::fromDouble(-2.5e20)), "−2.5 × 10²⁰");
        // The ≈ appears only when digits were dropped: 3.14159 is cut to 3.142.
        EXPECT_EQ(textWithApproximation(ExactNumber::fromDouble(3.14159e-30)), "≈ 3.142 × 10⁻³⁰");
        // a decimal computed from one is rounded as any other
        EXPECT_EQ(exactText(ExactNumber::fromDouble(1e-19) * 3), "0");
        // Infinity gives an inexact value rather than an exact form.
        EXPECT_FALSE(ExactNumber::fromDouble(std::numeric_limits<double>::infinity()).isExact());
    }

    // A number typed with a decimal point is written back as a decimal, with trailing zeros
    // trimmed. Here 0.00002 and 1e15 move to the a × 10ⁿ form while 0.0001 does not. A decimal
    // spreads through sums and products. 0.5/3 has no finite decimal, so it is written as the
    // fraction 1/6.
    TEST(ExactFormatting, WritesANumberTypedAsADecimalAsADecimal)
    {
        const ParseCase cases[] = {
            { "0.3", "0.3" },
            { "-0.7", "−0.7" },
            { "1.0001", "1.0001" },
            { "0.999", "0.999" },
            { "1.30", "1.3" },
            { "2.0", "2" },
            { "0.0001", "0.0001" },
            { "0.00002", "2 × 10⁻⁵" },
            { "1e-9", "1 × 10⁻⁹" },
            { "-2.5e-12", "−2.5 × 10⁻¹²" },
            { "1e15", "1 × 10¹⁵" },
            { "1.25e16", "1.25 × 10¹⁶" },
            { "123456789012345", "123456789012345" }, // typed whole: stays whole
            { "0.3 + 1", "1.3" }, // a sum with a decimal is a decimal
            { "0.3*2", "0.6" },
            { "1/3", "1/3" }, // a fraction typed stays a fraction
            { "0.5/3", "1/6" }, // no decimal of its own: a fraction
            { "0.25^(1/2)", "0.5" },
            { "π + 0.5", "π + 0.5" },
            { "π - 0.25", "π − 0.25" },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(parsedText(c.text), c.exact);
        }
        // the value stays exact: 0.1 + 0.2 is 0.3, not a double near it
        const auto sum = parseExact("0.1 + 0.2");
        ASSERT_TRUE(sum);
        // rational() gives the exact fraction 3/10, not the binary value of 0.3.
        EXPECT_EQ(sum->rational(), GiNaC::numeric(3, 10));
        EXPECT_TRUE(sum->isExact());
    }

    // When a sum has a positive term, that term is written first, so −1 + √3 comes out as √3 − 1.
    // When every term is negative, the negative term leads.
    TEST(ExactFormatting, LeadsWithAPositiveTerm)
    {
        const ParseCase cases[] = {
            { "√3 - 1", "√3 − 1" },
            { "-1 + √3", "√3 − 1" },
            { "(√5 - 1)/2", "(√5 − 1)/2" },
            { "1 + √5", "1 + √5" },
            { "-1 - √3", "−1 − √3" },
            { "1 - √3", "1 − √3" },
            { "-5555555555551 + √255/24000505", "√255/24000505 − 5555555555551" },
            { "1 - π", "1 − π" },
            { "π - 1", "π − 1" },
            { "-π - 1", "−π − 1" },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(parsedText(c.text), c.exact);
        }
    }

    // distinctDecimalTexts rounds a list of values together, with enough digits that values
    // differing in the input also differ in the text. No nonzero value is rounded to 0.
    TEST(ExactFormatting, ShowsDigitsEnoughToTellValuesApart)
    {
        struct Case
        {
            std::vector<double> values;
            std::vector<std::string> expected;
        };
        // Worked out by hand: 0.000999500125 and −0.00100050012 agree in three decimals as ±0.001.
        const Case cases[] = {
            { { -1.790, 0.559 }, { "−1.79", "0.559" } }, // apart already
            { { -0.00100050012499999, 0.000999500124999 }, { "−0.001001", "0.0009995" } }, // sizes differ
            { { -0.9999999999, -1.0000000001e-10 }, { "−1", "−1 × 10⁻¹⁰" } }, // not 0
            { { 0, 3e-12 }, { "0", "3 × 10⁻¹²" } }, // only 0 shows as 0
            { { 2.0001, 2.0002 }, { "2.0001", "2.0002" } }, // five digits needed
            { { -1.4142135623730951, 1.414213562373095 }, { "−1.414", "1.414" } }, // ±√2 up to rounding
        };
        for (const Case &c : cases) {
            // Uses the row's first expected text as its name in the failure output.
            SCOPED_TRACE(c.expected.front());
            EXPECT_EQ(distinctDecimalTexts(c.values), c.expected);
        }
    }

    // exactText covers π multiples and roots. textWithApproximation adds "≈ decimal" after an
    // irrational form and uses ≈ alone for a rounded decimal. equationText puts a name before = or
    // ≈. plusMinusText writes a ± b, then the two decimal roots a − b and a + b.
    TEST(ExactFormatting, WritesTheFormsOfTheTextbook)
    {
        EXPECT_EQ(exactText(ExactNumber::piTimes(1)), "π");
        EXPECT_EQ(exactText(ExactNumber::piTimes(-1)), "−π");
        EXPECT_EQ(exactText(ExactNumber::piTimes(GiNaC::numeric(2, 3))), "2π/3");
        EXPECT_EQ(exactText(ExactNumber::piTimes(GiNaC::numeric(-2, 3))), "−2π/3");
        // √(9/8) = 3/(2√2) = 3√2/4, then negated.
        EXPECT_EQ(exactText(ExactNumber::squareRoot(GiNaC::numeric(9, 8)) * -1), "−3√2/4");

        EXPECT_EQ(textWithApproximation(ExactNumber::squareRoot(2)), "√2 ≈ 1.414");
        EXPECT_EQ(textWithApproximation(ExactNumber::decimal(1.0 / 3.0)), "≈ 0.333");
        EXPECT_EQ(textWithApproximation(ExactNumber::decimal(0.25)), "0.25");
        EXPECT_EQ(equationText("x", ExactNumber::decimal(-2.0 / 3.0)), "x ≈ −0.667");
        EXPECT_EQ(equationText("T", ExactNumber::piTimes(1)), "T = π");
        EXPECT_EQ(equationText("x", ExactNumber::squareRoot(3)), "x = √3 ≈ 1.732");

        const ExactNumber half = ExactNumber::fraction(1, 2);
        // With a = −1/2 and b = √5/2 the roots are (−1 − 2.236)/2 = −1.618 and (−1 + 2.236)/2 =
        // 0.618.
        EXPECT_EQ(plusMinusText(-half, ExactNumber::squareRoot(5) * half), "(−1 ± √5)/2 ≈ −1.618, 0.618");
        EXPECT_EQ(plusMinusText(0, ExactNumber::squareRoot(2)), "±√2 ≈ −1.414, 1.414");
        EXPECT_EQ(plusMinusText(1, ExactNumber::squareRoot(8)), "1 ± 2√2 ≈ −1.828, 3.828");
        // With only decimals there is no exact form to show, so only the ≈ part is written.
        EXPECT_EQ(plusMinusText(ExactNumber::decimal(0.1), ExactNumber::decimal(1.0)), "≈ −0.9, 1.1");

        // 0.000123456 keeps three significant digits, and −1234.56789 keeps three decimals. 1e-10
        // prints as 0, while 2e-9 prints in a × 10ⁿ form.
        EXPECT_EQ(decimalText(0.000123456), "0.000123");
        EXPECT_EQ(decimalText(-1234.56789), "−1234.568");
        EXPECT_EQ(decimalText(-0.0001), "−0.0001");
        EXPECT_EQ(decimalText(std::numeric_limits<double>::infinity()), "+∞");
        EXPECT_EQ(decimalText(1e-10), "0"); // rounding noise of a zero
        EXPECT_EQ(textWithApproximation(ExactNumber::decimal(-1e-16)), "≈ 0");
        EXPECT_EQ(decimalText(2e-9), "2 × 10⁻⁹");
        EXPECT_EQ(decimalText(1e200), "1 × 10²⁰⁰");
        EXPECT_EQ(decimalText(-1.5e15), "−1.5 × 10¹⁵");
        // decimalIsRounded tells whether digits were dropped: π loses digits, but 0.125 prints in
        // full.
        EXPECT_TRUE(decimalIsRounded(std::numbers::pi));
        EXPECT_FALSE(decimalIsRounded(0.125));
    }

} // namespace
} // namespace quelvar
