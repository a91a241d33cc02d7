#include "common/typedchars.h"

namespace quelvar {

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
