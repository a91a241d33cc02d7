#pragma once
// The characters a Chinese input method or a word processor types in place of ASCII ones: full-width
// forms, the ideographic space and full stop, the minus sign, × and ÷. Plain C++ on UTF-8 text; the
// expression scanner and the number boxes read them alike through these functions.

#include "common/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvar {

// The ASCII character a typed character stands for: itself for printable ASCII, a blank for tabs,
// line breaks and the wide and no-break spaces, "+" for "＋", "." for "。", "-" for "−", "*" for "×",
// "/" for "÷"; 0 when it stands for none.
char asciiFormOf(char32_t code);

// The text with every character that has an ASCII form replaced by it; the others stay as they are.
std::string asciiFormsOf(std::string_view utf8);

} // namespace quelvar
