/*
 * Fills a pattern's placeholders in one left-to-right pass, copying other bytes as they are.
 */
#include "common/texttranslator.h"

namespace quelvar {

std::string withArguments(std::string_view pattern, std::initializer_list<std::string_view> arguments)
{
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        // %3 with two arguments, %0 or a lone trailing % is copied as written.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            out += *(arguments.begin() + index);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace quelvar
