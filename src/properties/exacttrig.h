#pragma once
// Sine, cosine and tangent at the angles of the unit circle's table (multiples of π/6 and π/4), and
// their inverses at the table's values, exactly; elsewhere the decimal value.

#include "common/exactnumber.h"

#include <optional>

namespace quelvar::properties {

ExactNumber sinOf(const ExactNumber &angle);
ExactNumber cosOf(const ExactNumber &angle);
// No value where the cosine is exactly 0.
std::optional<ExactNumber> tanOf(const ExactNumber &angle);

// In [−π/2, π/2]: exact for 0, ±1/2, ±√2/2, ±√3/2, ±1; v must lie in [−1, 1].
ExactNumber arcsinOf(const ExactNumber &v);
// In (−π/2, π/2): exact for 0, ±√3/3, ±1, ±√3.
ExactNumber arctanOf(const ExactNumber &v);

// Whether the angle is exactly a whole multiple of step·π (0 counts).
bool isMultipleOfPi(const ExactNumber &angle, const GiNaC::numeric &step);

} // namespace quelvar::properties
