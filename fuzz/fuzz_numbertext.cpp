// The shown forms of a double: NumberText, Format and Round. The first 8 bytes are the double,
// the next one picks an extra number of places for Round.

#include "common/numbers.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

using quelvar::fuzz::require;

namespace {

bool isDecimalText(const std::string &text, std::size_t decimals)
{
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == intStart)
        return false;
    if (decimals == 0)
        return i == text.size();
    if (i == text.size() || text[i] != '.')
        return false;
    const std::size_t fraction = text.size() - i - 1;
    return fraction == decimals && text.find_first_not_of("0123456789", i + 1) == std::string::npos;
}

// The double nearest to the value rounded to that many decimals, by way of its exact decimal text.
// No double has more than 1074 fractional digits, so more places change nothing; the text then
// needs at most a sign, 309 integer digits, a point and 1074 decimals.
double exactlyRounded(double value, int places)
{
    char text[1 + 309 + 1 + 1074];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, std::min(places, 1074));
    require(error == std::errc{}, "the exact decimal text fits", std::to_string(places));
    double rounded = value;
    std::from_chars(text, end, rounded);
    return rounded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double v = 0;
    std::memcpy(&v, data, sizeof v);
    const int extraPlaces = size > sizeof(double) ? static_cast<int>(data[sizeof(double)]) * 5 - 100 : 7;

    const std::string shown = quelvar::NumberText(v);
    const std::string formatted = quelvar::Format(v, "##0.00");
    require(!shown.empty(), "NumberText is never empty", shown);
    for (const int places : {0, 1, 2, 5, 15, extraPlaces}) {
        const double r = quelvar::Round(v, places);
        require(std::isnan(v) == std::isnan(r), "Round keeps NaN, and only NaN", shown);
        if (std::isfinite(v)) {
            require(std::isfinite(r), "Round of a finite value is finite", shown);
            const double unit = std::pow(10.0, -std::max(places, 0));
            require(std::fabs(r - v) <= 0.5 * unit * (1 + 1e-9) + std::fabs(v) * 1e-15, "Round moves by half a unit at most",
                    shown);
            const double exact = exactlyRounded(v, std::max(places, 0));
            require(std::memcmp(&r, &exact, sizeof r) == 0, "Round is the exact decimal rounding", shown);
        }
    }
    require(quelvar::Fix(v) == std::trunc(v) || std::isnan(v), "Fix cuts toward zero", shown);

    if (!std::isfinite(v))
        return 0;
    require(shown.find_first_of("ni") == std::string::npos, "NumberText of a finite value is a number", shown);
    require(shown == quelvar::NumberText(quelvar::Val(shown)), "NumberText reads back through Val", shown);
    const std::optional<double> strict = quelvar::StrictNumber(shown);
    require(strict && quelvar::NumberText(*strict) == shown, "NumberText reads back through StrictNumber", shown);

    require(isDecimalText(formatted, 2), "Format(v, \"##0.00\") has digits, a point and two decimals", formatted);
    // Rounded half away on the 15-digit form, so at most half a hundredth plus that form's own error.
    const double back = quelvar::Val(formatted);
    require(std::fabs(back - v) <= 0.005 * (1 + 1e-9) + std::fabs(v) * 1e-14, "Format stays within half a hundredth",
            formatted);
    return 0;
}
