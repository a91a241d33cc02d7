#pragma once
// A broken property ends the fuzz run like a crash, so that libFuzzer keeps the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace quelvar::fuzz {

inline void require(bool holds, const char *property, std::string_view detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s [%.*s]\n", property, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

} // namespace quelvar::fuzz
