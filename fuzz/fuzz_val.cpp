// Val and StrictNumber on any bytes as text.

#include "common/numbers.h"
#include "fuzzcheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using quelvar::fuzz::require;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Blanks between two other characters; those around the text are allowed by both readers.
bool blanksInside(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\n\r");
    if (first == std::string_view::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t\n\r");
    for (std::size_t i = first; i <= last; ++i) {
        if (isBlank(text[i]))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const double loose = quelvar::Val(text);
    require(!std::isnan(loose), "Val never gives NaN", text);

    const std::optional<double> strict = quelvar::StrictNumber(text);
    if (strict) {
        require(!std::isnan(*strict), "StrictNumber never gives NaN", text);
        require(!blanksInside(text), "StrictNumber refuses blanks inside the number", text);
        // Both readers share one syntax: where the strict one takes the whole text, Val agrees.
        require(*strict == loose && std::signbit(*strict) == std::signbit(loose), "StrictNumber(t) == Val(t)", text);
    }
    return 0;
}
