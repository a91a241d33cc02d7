#include "common/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quelvar {

DecodedChar decodeUtf8(std::string_view s, std::size_t i)
{
    if (i >= s.size())
        return {};
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80)
        return { b0, 1 };
    constexpr DecodedChar malformed { 0xfffd, 1 };
    int extra = 0;
    char32_t c = 0;
    if (b0 >= 0xc2 && b0 <= 0xdf) {
        extra = 1;
        c = b0 & 0x1f;
    } else if (b0 >= 0xe0 && b0 <= 0xef) {
        extra = 2;
        c = b0 & 0x0f;
    } else if (b0 >= 0xf0 && b0 <= 0xf4) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        return malformed;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size())
        return malformed;
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xc0) != 0x80)
            return malformed;
        c = c << 6 | (b & 0x3f);
    }
    const char32_t smallest[] = { 0, 0x80, 0x800, 0x10000 };
    if (c < smallest[extra] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)
        return malformed;
    return { c, extra + 1 };
}

std::size_t firstInvalidUtf8(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // Plain ASCII dominates a lesson file: pass it eight bytes at a time.
        while (text.size() - at >= 8) {
            std::uint64_t block;
            std::memcpy(&block, text.data() + at, 8);
            if (block & 0x8080808080808080ull)
                break;
            at += 8;
        }
        if (at >= text.size())
            break;
        const DecodedChar decoded = decodeUtf8(text, at);
        if (decoded.malformed())
            return at;
        at += static_cast<std::size_t>(decoded.bytes);
    }
    return text.size();
}

bool endsInsideCharacter(std::string_view text, std::size_t at)
{
    const std::string_view rest = text.substr(std::min(at, text.size()));
    if (rest.empty() || rest.size() > 3)
        return false;
    // Cut short, it becomes well formed once the missing bytes are added: each continuation byte may be
    // 0x80, except that a second byte may have to lie at the top of its range (after E0 or F0).
    for (std::size_t missing = 1; rest.size() + missing <= 4; ++missing) {
        for (const char secondByte : { '\x80', '\xBF' }) {
            std::string whole(rest);
            for (std::size_t i = 0; i < missing; ++i)
                whole += whole.size() == 1 ? secondByte : '\x80';
            const DecodedChar decoded = decodeUtf8(whole, 0);
            if (!decoded.malformed() && static_cast<std::size_t>(decoded.bytes) == whole.size())
                return true;
        }
    }
    return false;
}

std::size_t utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte starts one unit; the lead of a four-byte sequence, beyond U+FFFF, a second one.
        units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
    }
    return units;
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string snippet(std::string_view utf8, std::size_t characters)
{
    std::size_t end = 0;
    for (std::size_t kept = 0; end < utf8.size(); ++end) {
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && kept++ == characters)
            return std::string(utf8.substr(0, end)) + "…";
    }
    return std::string(utf8);
}

} // namespace quelvar
