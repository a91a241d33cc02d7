/*
 * Pins down how oddRootExponent reads typed fraction texts and how oddRootPower raises numbers to
 * the result. The first table maps each text to the exponent it must give, or to none; accepted
 * exponents are reduced to lowest terms with the sign on the numerator. The second table checks
 * real powers of negative bases, exactly where the root is whole and within a tolerance elsewhere.
 */
#include "common/oddroot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace quelvar {
namespace {

    // A fraction counts only when its reduced denominator is odd: " 2 / 6 " becomes 1/3, while
    // "3/6" reduces to 1/2 and is refused. Decimals, a bare integer, a zero denominator and
    // trailing text are refused too.
    TEST(OddRootExponent, OnlyFractionsTypedWithAnOddDenominatorInLowestTerms)
    {
        struct Case
        {
            const char *text;
            std::optional<OddRootExponent> exponent;
        };
        const Case cases[] = {
            { "1/3", OddRootExponent { 1, 3 } },
            { "2/3", OddRootExponent { 2, 3 } },
            { "-1/3", OddRootExponent { -1, 3 } },
            { "5/3", OddRootExponent { 5, 3 } },
            { "(1/3)", OddRootExponent { 1, 3 } },
            { "-(1/3)", OddRootExponent { -1, 3 } },
            { "(-1/3)", OddRootExponent { -1, 3 } },
            { " 2 / 6 ", OddRootExponent { 1, 3 } },
            { "1/-5", OddRootExponent { -1, 5 } },
            { "－１／３", OddRootExponent { -1, 3 } },
            { "−2/5", OddRootExponent { -2, 5 } },
            { "6/3", OddRootExponent { 2, 1 } },
            { "1/2", std::nullopt },
            { "3/6", std::nullopt },
            { "0.333", std::nullopt },
            { "0.6", std::nullopt }, // 3/5 as a decimal: a number, not a root
            { "1.5/3", std::nullopt },
            { "3", std::nullopt },
            { "1/3/1", std::nullopt },
            { "1/0", std::nullopt },
            { "π/3", std::nullopt },
            { "1/3abc", std::nullopt },
            { "", std::nullopt },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(oddRootExponent(c.text), c.exponent);
        }
    }

    TEST(OddRootPower, GivesRealValuesForNegativeX)
    {
        struct Case
        {
            double x;
            OddRootExponent p;
            double expected;
        };
        const Case cases[] = {
            { -8, { 1, 3 }, -2 },
            { -8, { 2, 3 }, 4 },
            { -8, { -1, 3 }, -0.5 },
            { -8, { 5, 3 }, -32 },
            { -8, { -2, 3 }, 0.25 },
            { 8, { 1, 3 }, 2 },
            { -27, { 1, 3 }, -3 },
            { -32, { 1, 5 }, -2 },
            { -32, { 2, 5 }, 4 },
            { -2, { 3, 1 }, -8 },
            { 0, { 1, 3 }, 0 },
            { 0, { 0, 1 }, 1 },
            { 1, { 7, 9 }, 1 },
            { -1, { 7, 9 }, -1 },
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << " ^ " << c.p.numerator << "/" << c.p.denominator);
            EXPECT_EQ(oddRootPower(c.x, c.p), c.expected);
        }
        // Zero to a negative exponent and a NaN base both give NaN rather than a number.
        EXPECT_TRUE(std::isnan(oddRootPower(0, { -1, 3 })));
        EXPECT_TRUE(std::isnan(oddRootPower(std::nan(""), { 1, 3 })));
        // Roots that are not whole are compared within a tolerance of 1e-15 instead of exactly.
        EXPECT_NEAR(oddRootPower(-2, { 1, 3 }), -std::cbrt(2.0), 1e-15);
        EXPECT_NEAR(oddRootPower(-10, { 1, 7 }), -std::pow(10.0, 1.0 / 7), 1e-15);
    }

} // namespace
} // namespace quelvar
