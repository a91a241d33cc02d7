#pragma once
// The terms of an exact form, as the printer and the properties read them.

#include <ginac/ex.h>
#include <ginac/numeric.h>

#include <cstdint>
#include <vector>

namespace quelvar {

// coefficient·π^piPower·√radicand, the radicand square-free (1 for none).
struct ExactTerm
{
    GiNaC::numeric coefficient;
    int piPower = 0;
    std::uint64_t radicand = 1;
};

// The terms of ExactNumber::expression(), in GiNaC's order; none for 0.
std::vector<ExactTerm> termsOfExpression(const GiNaC::ex &normalForm);

} // namespace quelvar
