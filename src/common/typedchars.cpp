#include "common/typedchars.h"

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

char asciiFormOf(char32_t c)
{
    if (c == '\t' || c == '\r' || c == '\n')
        return ' ';
    if (c >= 0x20 && c < 0x7f)
        return static_cast<char>(c);
    if (c >= 0xff01 && c <= 0xff5e) // full-width forms of ! to ~
        return static_cast<char>(c - 0xff01 + 0x21);
    switch (c) {
    case 0x3000: // ideographic space
    case 0x00a0: // no-break space
        return ' ';
    case 0x00d7: // ×
        return '*';
    case 0x00f7: // ÷
        return '/';
    case 0x2212: // minus sign
        return '-';
    case 0x3002: // 。 the full stop of a Chinese input method, typed for the decimal point
        return '.';
    default:
        return 0;
    }
}

std::string asciiFormsOf(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const DecodedChar ch = decodeUtf8(utf8, i);
        const char ascii = asciiFormOf(ch.code);
        if (ascii != 0)
            out += ascii;
        else
            out.append(utf8, i, static_cast<std::size_t>(ch.bytes));
        i += static_cast<std::size_t>(ch.bytes);
    }
    return out;
}

} // namespace quelvar
