// The exact reading of coefficient texts on any bytes: it never fails, what it reads is exact and
// its textbook form reads back as the same number, and the odd-root test agrees with it.

#include "common/exactnumber.h"
#include "common/numbers.h"
#include "common/oddroot.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using quelvar::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);

    const auto exact = quelvar::parseExact(text);
    if (exact) {
        require(exact->isExact(), "a value read is exact", text);
        require(std::isfinite(exact->value()), "an exact value is finite", text);
        const std::string written = quelvar::exactText(*exact);
        require(quelvar::parseExact(written) == exact, "the exact text reads back as the same number", written);
    }

    if (const auto odd = quelvar::oddRootExponent(text)) {
        require(odd->denominator > 0 && odd->denominator % 2 == 1, "an odd root has an odd denominator", text);
        const auto r = exact ? exact->rational() : std::nullopt;
        require(r && r->numer() == GiNaC::numeric(odd->numerator) && r->denom() == GiNaC::numeric(odd->denominator),
            "an odd root is the fraction the text reads as", text);
        const double power = quelvar::oddRootPower(-8.0, *odd);
        require(!std::isnan(power) || odd->numerator < 0, "a negative base has a value", text);
    }

    // A coefficient is drawn with the value read from its box and shown in its exact form: the two must
    // agree, and what is shown must read back as the same number.
    const double read = quelvar::Val(text);
    const auto coefficient = quelvar::exactCoefficient(text, read);
    if (std::isfinite(read)) {
        require(std::fabs(coefficient.value() - read) <= 1e-12 * std::max(1.0, std::fabs(read)),
            "a coefficient has the value read from its box", text);
    }
    if (coefficient.isExact()) {
        const std::string shown = quelvar::exactText(coefficient);
        require(quelvar::parseExact(shown) == coefficient, "a coefficient's exact text reads back as it", shown);
    }
    return 0;
}
