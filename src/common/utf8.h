#pragma once
// UTF-8 for the whole program: one decoder, and what is measured with it (well-formedness, characters,
// the UTF-16 units a text box counts, a beginning for a message).

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvar {

// The code point at text[offset] and its length in bytes (0 at the end of the text). A malformed byte
// (an overlong form, a surrogate, a value past U+10FFFF or a sequence cut short included) is a character
// of its own, U+FFFD, one byte long.
struct DecodedChar
{
    char32_t code = 0;
    int bytes = 0;
    bool malformed() const { return bytes == 1 && code == 0xfffd; }
};
DecodedChar decodeUtf8(std::string_view text, std::size_t offset);

// The first byte that does not belong to a well-formed UTF-8 sequence, or text.size().
std::size_t firstInvalidUtf8(std::string_view text);
// Whether the text from `at` to its end is the beginning of a well-formed UTF-8 sequence cut short.
bool endsInsideCharacter(std::string_view text, std::size_t at);
// Characters (code points) of well-formed UTF-8.
std::size_t characterCount(std::string_view utf8);
// The length of well-formed UTF-8 in UTF-16 units, as the window's text boxes count it: a character beyond
// U+FFFF, such as an emoji, counts twice.
std::size_t utf16Length(std::string_view utf8);
// At most `characters` characters of well-formed UTF-8, with "…" where more were left out.
std::string snippet(std::string_view utf8, std::size_t characters);

} // namespace quelvar
