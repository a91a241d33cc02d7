/*
 * Tests the plain-double number helpers. NumberText writes a value with 15 significant digits. Val
 * reads the leading number of a text. StrictNumber reads a text only when it is wholly a number.
 * Round, Fix and Format round and lay out values, RGB packs colour components, and realPower takes
 * real powers. Val and StrictNumber are tied to NumberText: any finite value's text must read back
 * to a value with the same text. Round is checked both on chosen cases and against a reference
 * built from std::to_chars and std::from_chars.
 */
#include "common/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar {
namespace {

// NaN never compares equal, so tables that hold kNaN are checked through expectSame.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- NumberText -------------------------------------------------------------------------------

struct TextCase
{
    double value;
    const char *text;
};

// NumberText rounds to 15 significant digits, drops trailing zeros, and writes −0 as 0. Rounding
// happens before the form is chosen, so 999999999999999.5 becomes 1E+15. At 15 digits,
// 1.7976931348623157e308 would round to 1.79769313486232E+308, which is above the largest double.
// It is therefore written as 1.79769313486231E+308.
TEST(NumberText, FifteenDigitsWithoutTrailingZeros)
{
    const TextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {100.0, "100"},
        {-7.0, "-7"},
        {1.5, "1.5"},
        {-12345.678, "-12345.678"},
        {0.0001, "0.0001"},
        {-0.00012345, "-0.00012345"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        // exponent form from 15 upward and below -4
        {1e15, "1E+15"},
        {1e15 + 1, "1E+15"},
        {1.5e-7, "1.5E-07"},
        {1e-5, "1E-05"},
        {-1e-5, "-1E-05"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {-2.5e20, "-2.5E+20"},
        {1e100, "1E+100"},
        // the largest doubles would round past the double range: they keep the digits below it
        {1.7976931348623157e308, "1.79769313486231E+308"},
        {-1.7976931348623157e308, "-1.79769313486231E+308"},
        {1.797693134862315e308, "1.79769313486231E+308"},
        {1.7976931348623149e308, "1.79769313486231E+308"},
        {1.797693134862314e308, "1.79769313486231E+308"},
        {1.7976931348623e308, "1.7976931348623E+308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        // the rounding to 15 digits carries into the exponent
        {9.999999999999999e14, "1E+15"},
        {999999999999999.5, "1E+15"},
        {9.9999999999999999e-5, "0.0001"},
        {0.99999999999999999, "1"},
        {9.9999999999999995e-6, "1E-05"},
    };
    for (const auto &c : cases) {
        // Prints the value in hexadecimal floating point, which shows its exact bits where a
        // decimal print could hide a one-ulp difference.
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << c.value);
        EXPECT_EQ(NumberText(c.value), c.text);
    }
}

TEST(NumberText, NonFiniteValuesHaveStableText)
{
    EXPECT_EQ(NumberText(kInf), "inf");
    EXPECT_EQ(NumberText(-kInf), "-inf");
    EXPECT_EQ(NumberText(kNaN), "nan");
    // The sign of a NaN is ignored.
    EXPECT_EQ(NumberText(-kNaN), "nan");
}

// What the program shows it must be able to read again: the text of every finite value reads back
// through Val and StrictNumber as the same text, at the edges of the double range too.
TEST(NumberText, ReadsBackAsTheSameText)
{
    // The edge values are the largest doubles, whose text is cut rather than rounded up; the
    // smallest normal and subnormal values; and values whose rounding carries into the exponent.
    const double values[] = {
        std::numeric_limits<double>::max(),
        std::nextafter(std::numeric_limits<double>::max(), 0.0),
        -std::numeric_limits<double>::max(),
        1e308,
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        1.0 / 3.0,
        999999999999999.5,
        9.9999999999999995e-6,
    };
    for (const double value : values) {
        SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << value);
        const std::string text = NumberText(value);
        // Only the text must survive the round trip, not the double: 1.0/3.0 loses every digit
        // past the fifteenth.
        EXPECT_EQ(NumberText(Val(text)), text);
        const std::optional<double> strict = StrictNumber(text);
        ASSERT_TRUE(strict.has_value());
        EXPECT_EQ(NumberText(*strict), text);
    }
}

// A coefficient read with Val and written back as number text after each step: the errors of the
// double sums never show, and 1E+15 stepped by 1 stays 1E+15.
TEST(NumberText, SteppingThroughTextDoesNotAccumulateErrors)
{
    // Each step adds to the value read from text and then writes it back. Added ten times as plain
    // doubles, 0.1 gives 0.9999999999999999, but the text steps stay on exact tenths.
    std::string up = "0";
    std::string down = "1";
    for (int i = 1; i <= 10; ++i) {
        up = NumberText(Val(up) + 0.1);
        down = NumberText(Val(down) - 0.1);
        SCOPED_TRACE(i);
        EXPECT_EQ(up, i == 10 ? std::string("1") : "0." + std::to_string(i));
        EXPECT_EQ(down, i == 10 ? std::string("0") : "0." + std::to_string(10 - i));
    }
    // 1E+15 + 1 is 1000000000000001, which rounds back to 1E+15 at 15 digits.
    EXPECT_EQ(NumberText(Val("1E+15") + 1), "1E+15");
}

// A running sum of 0.001 keeps its binary error, and the 15-digit text shows it.
TEST(NumberText, RunningSumShowsItsRounding)
{
    // 7994 additions of 0.001 should give exactly −8 + 7.994 = −0.006 and 0.005 + 7.994 = 7.999.
    // The doubles drift by about 1e-12, and the 15-digit text keeps that drift visible.
    double left = -8.0;
    double right = 0.005;
    for (int i = 1; i < 7995; ++i) {
        left += 0.001;
        right += 0.001;
    }
    EXPECT_EQ(NumberText(left), "-0.00599999999899403");
    EXPECT_EQ(NumberText(right), "7.99900000000101");
}

// ---- Val ----------------------------------------------------------------------------------------

struct ValCase
{
    std::string text;
    double value;
};

// A NaN expectation is checked with isnan, because NaN never equals itself. Other values are
// compared exactly, and since 0.0 == −0.0 the sign of a zero goes unchecked.
void expectSame(double actual, double expected)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << actual;
    else
        EXPECT_EQ(actual, expected);
}

// head, then count times fill, then tail
std::string run(std::string_view head, std::size_t count, char fill, std::string_view tail = {})
{
    std::string text(head);
    text.append(count, fill);
    text.append(tail);
    return text;
}

// Val skips whitespace anywhere, even between sign, digits and exponent, and reads D as an
// exponent letter like E. It stops at the first character that cannot continue the number, so
// "1,5" gives 1 and "1e-x" drops the unfinished exponent and gives 1. Text with no leading number,
// inf and nan included, gives 0. Exponents past the double range give ±infinity, or 0 for tiny
// values.
TEST(Val, LeadingDecimalNumber)
{
    const ValCase cases[] = {
        {"  -1.5e3xyz", -1500},
        {".5", 0.5},
        {"5.", 5},
        {"1.e2", 100},
        {"+5", 5},
        {"1 2 3", 123},
        {"\t-\n1 . 5\r", -1.5},
        {"1 e 5", 1e5},
        {"12abc", 12},
        {"1,5", 1},
        {"1.5.5", 1.5},
        {"1e5e5", 1e5},
        {"0x10", 0},
        {"3中", 3},
        {"\xef\xbc\x91", 0}, // a full-width digit is not a digit
        {"1d3", 1000},
        {"1D-3", 0.001},
        {"2E+2", 200},
        {"1e", 1},
        {"1e+", 1},
        {"1e-x", 1},
        // no leading number
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"--1", 0},
        {"+-1", 0},
        {"-", 0},
        {".", 0},
        {"-.e5", 0},
        {"e5", 0},
        {"inf", 0},
        {"nan", 0},
        // beyond the range of a double
        {"1e999999999", kInf},
        {"-1e999999999", -kInf},
        {"1e99999999999999999999999", kInf},
        {"1e-999999999", 0},
        {"0e999999999", 0},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        expectSame(Val(c.text), c.value);
    }
}

// After &H or &O, the digits of that base are read up to the first non-digit, so &O78 gives 7. A
// value up to FFFF reads as a signed 16-bit integer, so &H8000 gives 32768 − 65536 = −32768. A
// value up to FFFFFFFF reads as a signed 32-bit integer. A sign before the ampersand gives 0.
TEST(Val, HexadecimalAndOctalReadAsSixteenOrThirtyTwoBitIntegers)
{
    const ValCase cases[] = {
        {"&H1F", 31},
        {"&h1f", 31},
        {" & H 1F", 31},
        {"&O17", 15},
        {"&o17", 15},
        {"&H7FFF", 32767},
        {"&H8000", -32768},
        {"&HFFFF", -1},
        {"&H0000FFFF", -1},
        {"&H10000", 65536},
        {"&H7FFFFFFF", 2147483647},
        {"&H80000000", -2147483648.0},
        {"&HFFFFFFFF", -1},
        {"&O177777", -1},
        {"&O100000", -32768},
        {"&O37777777777", -1},
        {"&O8", 0},
        {"&O78", 7},
        {"&H1G", 1},
        // wider than 32 bits: the plain positive value
        {"&H100000000", 4294967296.0},
        {"&HFFFFFFFFFFFFFFFF", 18446744073709551615.0},
        {"&H10000000000000000", 18446744073709551616.0},
        {run("&H", 400, 'F'), kInf},
        // no digits, or not at the start
        {"&H", 0},
        {"&", 0},
        {"&HG", 0},
        {"&X1", 0},
        {"-&H10", 0},
        {"1&H10", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        expectSame(Val(c.text), c.value);
    }
}

// 100,000-digit texts: read exactly, not digit by digit into a double.
TEST(Val, LongDigitStringsAreExact)
{
    // The results prove the reading is exact. 100000 ones times 10^-99999 is 1.111…, which is
    // 10/9. A point, 100000 zeros and then 1e100005 gives 10^-100001 · 10^100005 = 10^4. 10^500 ·
    // 10^-100 overflows to infinity. The 100000 spaces between 1 and 2 are skipped, which gives
    // 12.
    const ValCase cases[] = {
        {run("0.", 100000, '3'), 1.0 / 3.0},
        {run("", 100000, '1', "e-99999"), 10.0 / 9.0},
        {run("1", 99999, '0', "e-99999"), 1.0},
        {run("0.", 100000, '0', "1e100005"), 1e4},
        {run("1", 500, '0', "e-100"), kInf},
        {run("-", 100000, '1'), -kInf},
        {run("0.", 400, '0', "1e+50"), 0},
        {run("0.", 100000, '0', "1"), 0},
        {run("1", 100000, ' ', "2"), 12},
        {run("1e", 100000, '9'), kInf},
        {run("", 100000, '0', "5"), 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text of " + std::to_string(c.text.size()) + " characters starting " + c.text.substr(0, 12));
        expectSame(Val(c.text), c.value);
    }
}

// ---- StrictNumber -------------------------------------------------------------------------------

struct StrictCase
{
    std::string text;
    std::optional<double> value;
};

TEST(StrictNumber, WholeTextMustBeTheNumber)
{
    // Only leading and trailing whitespace is allowed, and a hex or octal value with &H or &O
    // reads as Val reads it. Any other leftover character, an inner space, an incomplete exponent,
    // a sign before &H, or an embedded NUL gives no value. Out-of-range exponents still give
    // ±infinity or 0.
    const StrictCase cases[] = {
        {" 2 ", 2},
        {"\t2.5\r\n", 2.5},
        {"-3", -3},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1.5e3", 1500},
        {"1D2", 100},
        {"&H10", 16},
        {" &hFFFF ", -1},
        {"&O17", 15},
        {"1e999", kInf},
        {"-1e999", -kInf},
        {"1e-999", 0},
        // not wholly a number
        {"2a", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"1 2", std::nullopt},
        {"- 2", std::nullopt},
        {"1,000", std::nullopt},
        {"1,5", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"--1", std::nullopt},
        {"&H", std::nullopt},
        {"&H1G", std::nullopt},
        {"-&H1", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {std::string("2\0", 2), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(StrictNumber(c.text), c.value);
    }
}

// ---- Round and Fix ------------------------------------------------------------------------------

struct RoundCase
{
    double value;
    int places;
    double expected;
};

TEST(Round, TiesGoToTheEvenNeighbour)
{
    // Ties exist only where the double is exactly halfway, as 0.125 is, and they go to the even
    // digit. 2^52 − 0.5 rounds up to the even 4503599627370496, and 4503599627370494.5 rounds down
    // to the even 4503599627370494. A value that is already exact at that scale, or too large to
    // scale, comes back unchanged. Negative places act as 0, and infinities and NaN pass through.
    const RoundCase cases[] = {
        {4.5, 0, 4},
        {5.5, 0, 6},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {0.5, 0, 0},
        {2.4999999999999996, 0, 2},
        {4503599627370495.5, 0, 4503599627370496.0},
        {4503599627370494.5, 0, 4503599627370494.0},
        {0.125, 2, 0.12},
        {0.375, 2, 0.38},
        {-0.125, 2, -0.12},
        // no tie: the double lies below the written decimal
        {1.005, 2, 1.0},
        {2.675, 2, 2.67},
        {1.45, 1, 1.4},
        // one ulp off a tie, which scaling by 10 in doubles would turn into a tie
        {0.85000000000000009, 1, 0.9},
        {3.3499999999999996, 1, 3.3},
        {123.456, 1, 123.5},
        {std::sin(1.0), 12, 0.841470984808},
        {5e-324, 2, 0},
        // already exact at that scale, or too large to scale: unchanged
        {1e300, 12, 1e300},
        {-1e300, 12, -1e300},
        {4503599627370496.0, 3, 4503599627370496.0},
        {0.1, 400, 0.1},
        {5e-324, 1074, 5e-324},
        {5e-324, 2000000000, 5e-324},
        // negative places count as 0
        {15.5, -1, 16},
        {15.5, -2000000000, 16},
        {kInf, 2, kInf},
        {-kInf, 0, -kInf},
        {kNaN, 2, kNaN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "Round(" << c.value << ", " << c.places << ")");
        expectSame(Round(c.value, c.places), c.expected);
    }
}

// Round must give the double nearest to the exact value rounded in decimal, whichever way it gets
// there: here against that definition spelt out with to_chars and from_chars, on many values and
// on the doubles at and next to decimal ties, where a shortcut would go wrong.
TEST(Round, AgreesWithRoundingTheExactDecimal)
{
    // The reference writes the value in fixed notation with the given places, then reads it back,
    // so its result is the library's decimal rounding of the exact binary value. 1200 characters
    // hold the longest case here: 1073 places plus the integer digits of values below about 1e16.
    // If reading fails, the value itself is returned.
    const auto reference = [](double value, int places) {
        char buf[1200];
        const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, places).ptr;
        double rounded = value;
        std::from_chars(buf, end, rounded);
        return rounded;
    };
    // A fixed seed makes the same values come up on every run, so a failure repeats.
    std::mt19937_64 random(20240611);
    std::vector<double> values { 0.0, -0.0, 5e-324, -5e-324, 0x1p-1022, 0x1p-60, 1.0, 0x1.fffffffffffffp51 };
    // 20000 values spread by powers of two from 2^-60 up to 2^50, then 2000 more going down into
    // the subnormals.
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-10, 10)(random);
        values.push_back(std::ldexp(mantissa, std::uniform_int_distribution<int>(-60, 50)(random)));
    }
    for (int i = 0; i < 2000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-10, 10)(random);
        values.push_back(std::ldexp(mantissa, std::uniform_int_distribution<int>(-1080, -60)(random)));
    }
    // For p places, each text is up to six digits followed by 5e-(p+1), a decimal exactly halfway
    // at place p. For example, 123 with p = 2 gives "1235e-3" = 1.235. Its nearest double is
    // stepped three ulps down, and then seven neighbours are pushed, from three below to three
    // above.
    for (const int places : { 0, 1, 2, 3, 5, 8, 12, 15, 22, 23, 25, 30, 40, 60, 100, 200, 300, 310, 320 }) {
        for (int i = 0; i < 300; ++i) {
            const std::string half = std::to_string(std::uniform_int_distribution<int>(-999999, 999999)(random)) + "5e-"
                + std::to_string(places + 1);
            double tie = 0; // the double nearest to a decimal tie at that place
            std::from_chars(half.data(), half.data() + half.size(), tie);
            for (int step = 0; step < 3; ++step)
                tie = std::nextafter(tie, -kInf);
            for (int step = 0; step < 7; ++step, tie = std::nextafter(tie, kInf))
                values.push_back(tie);
        }
    }
    int checked = 0;
    std::vector<int> placesToTry { 30, 40, 60, 100, 200, 300, 310, 320, 330, 400, 1000, 1073 };
    for (int places = 0; places <= 24; ++places)
        placesToTry.push_back(places);
    // Results are compared bit for bit with memcmp, so +0 against −0 counts as a difference. The
    // test returns at the first mismatch so that one fault does not flood the output.
    for (const double value : values) {
        for (const int places : placesToTry) {
            const double expected = reference(value, places);
            const double actual = Round(value, places);
            if (std::memcmp(&actual, &expected, sizeof actual) != 0) {
                ADD_FAILURE() << std::hexfloat << "Round(" << value << ", " << places << ") = " << actual
                              << ", exactly rounded " << expected;
                return;
            }
            ++checked;
        }
    }
    // Guards that the loops really ran. About 62000 values times 37 places gives over two million
    // checks.
    EXPECT_GT(checked, 1'000'000);
}

TEST(Fix, DropsTheFractionTowardZero)
{
    // Fix drops the fraction toward zero. 128/255·100 is 50.196…, which gives 50, and 255/255·100
    // is exactly 100.
    const RoundCase cases[] = {
        {2.7, 0, 2},
        {-2.7, 0, -2},
        {0.5, 0, 0},
        {-0.5, 0, 0},
        {-3.0, 0, -3},
        {255.0 / 255.0 * 100, 0, 100},
        {128.0 / 255.0 * 100, 0, 50},
        {1e300, 0, 1e300},
        {kInf, 0, kInf},
        {-kInf, 0, -kInf},
        {kNaN, 0, kNaN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "Fix(" << c.value << ")");
        expectSame(Fix(c.value), c.expected);
    }
}

// ---- Format -------------------------------------------------------------------------------------

struct FormatCase
{
    double value;
    const char *pattern;
    std::string text;
};

TEST(Format, DigitPatterns)
{
    // 0 marks a required digit and # an optional one, so #.00 writes .25 with no leading zero.
    // Halves round away from zero: 2.5 gives 3 and −0.005 gives −0.01. 2.675 gives 2.68 where
    // Round gives 2.67, and 123456789012345678 keeps only 15 significant digits, so the digits
    // follow the value's 15-digit text. A zero result drops its minus sign. An empty pattern gives
    // the plain number text.
    const FormatCase cases[] = {
        {3.14159, "##0.00", "3.14"},
        {-2.5, "##0.00", "-2.50"},
        {0, "##0.00", "0.00"},
        {-0.0, "##0.00", "0.00"},
        {-0.001, "##0.00", "0.00"},
        {0.0049, "##0.00", "0.00"},
        {0.0051, "##0.00", "0.01"},
        {0.005, "##0.00", "0.01"},
        {-0.005, "##0.00", "-0.01"},
        {2.675, "##0.00", "2.68"},
        {1234567.891, "##0.00", "1234567.89"},
        {0.999, "##0.00", "1.00"},
        {9.995, "##0.00", "10.00"},
        {-99.999, "##0.00", "-100.00"},
        {123456789012345678.0, "##0.00", "123456789012346000.00"},
        {1e20, "##0.00", "100000000000000000000.00"},
        {1e-300, "##0.00", "0.00"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {-0.4, "0", "0"},
        {0.04, "0", "0"},
        {1e300, "0", run("1", 300, '0')},
        {1.7976931348623157e308, "0", run("179769313486231", 294, '0')},
        {123.456, "000.0", "123.5"},
        {1.5, "000.000", "001.500"},
        {0.25, "#.00", ".25"},
        {0.5, "0.0000000000000000000000000", "0.5000000000000000000000000"},
        {0.1 + 0.2, "", "0.3"},
        {kInf, "##0.00", "inf"},
        {-kInf, "##0.00", "-inf"},
        {kNaN, "##0.00", "nan"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "Format(" << c.value << ", \"" << c.pattern << "\")");
        EXPECT_EQ(Format(c.value, c.pattern), c.text);
    }
}

// ---- RGB ----------------------------------------------------------------------------------------

static_assert(RGB(17, 33, 241) == 17 + 256 * 33 + 65536 * 241);

// Red sits in the low byte, green in the next and blue in the third: 17 + 256·33 + 65536·241.
TEST(Rgb, PacksAndUnpacksComponents)
{
    struct Case
    {
        int r, g, b;
        Rgb packed;
    };
    const Case cases[] = {
        {17, 33, 241, 17 + 256 * 33 + 65536 * 241},
        {0, 0, 0, 0},
        {255, 0, 0, 0x0000ff},
        {0, 255, 0, 0x00ff00},
        {0, 0, 255, 0xff0000},
        {255, 255, 255, 16777215},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "RGB(" << c.r << ", " << c.g << ", " << c.b << ")");
        EXPECT_EQ(RGB(c.r, c.g, c.b), c.packed);
        EXPECT_EQ(redOf(c.packed), c.r);
        EXPECT_EQ(greenOf(c.packed), c.g);
        EXPECT_EQ(blueOf(c.packed), c.b);
    }
}

// ---- realPower ----------------------------------------------------------------------------------

struct PowerCase
{
    double base;
    double exponent;
    double expected;
};

// A negative base gives a real value only for a whole exponent. 1e300 is even, so (−1)^1e300 is 1.
// Zero to a negative power, a negative base with a fractional or infinite exponent, and any NaN
// operand give NaN, even where std::pow returns 1 for pow(1, NaN) and pow(NaN, 0).
TEST(realPower, RealValuesOnly)
{
    const PowerCase cases[] = {
        {-2, 3, -8},
        {-2, 2, 4},
        {-2, -1, -0.5},
        {-1, 1e300, 1},
        {2, 10, 1024},
        {4, -0.5, 0.5},
        {2, 0.5, std::sqrt(2.0)},
        {8, 1.0 / 3.0, 2},
        {5, 0, 1},
        {-5, 0, 1},
        {0, 2, 0},
        {-0.0, 3, 0},
        {0, 0.5, 0},
        {0, 0, 1},
        // overflow and underflow
        {10, 400, kInf},
        {-10, 401, -kInf},
        {2, -1100, 0},
        {2, -kInf, 0},
        // no real value
        {0, -1, kNaN},
        {-0.0, -2, kNaN},
        {-8, 1.0 / 3.0, kNaN},
        {-2, 0.5, kNaN},
        {-2, kInf, kNaN},
        {-0.5, -kInf, kNaN},
        {kNaN, 0, kNaN},
        {1, kNaN, kNaN},
        {0, kNaN, kNaN},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "RealPower(" << c.base << ", " << c.exponent << ")");
        const double v = realPower(c.base, c.exponent);
        // NaN, infinities and zero are compared exactly. Other results get EXPECT_DOUBLE_EQ's
        // few-ulp tolerance, since 8^(1/3) may miss 2 by rounding.
        if (std::isnan(c.expected) || std::isinf(c.expected) || c.expected == 0)
            expectSame(v, c.expected);
        else
            EXPECT_DOUBLE_EQ(v, c.expected);
    }
    // expectSame cannot tell −0 from +0, so the sign is checked on its own: here (−0)^3 must give
    // +0.
    EXPECT_FALSE(std::signbit(realPower(-0.0, 3))) << "a zero base gives +0";
}

} // namespace
} // namespace quelvar
