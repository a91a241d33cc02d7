#pragma once
// Cuts the typed text into tokens. Full-width forms and a few other characters an input method or a
// word processor produces read as their ASCII meaning; positions stay those of the text as typed.

#include "expression/evaluator.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quelvar::expr {

enum class TokenKind {
    End,
    Number, // value
    Name, // name: letters in lower case (Pi typed as π arrives as "pi")
    Plus,
    Minus,
    Star,
    StarStar,
    Slash,
    Backslash,
    Caret,
    Mod,
    LeftParen,
    RightParen,
    Comma,
    Superscript, // ² or ³; value is 2 or 3
    Root, // √
    Equals, // only the "=" of a leading "y=" has a meaning
    Invalid, // error says what is wrong
};

struct Token
{
    TokenKind kind = TokenKind::End;
    int position = 0; // code points before the token
    std::string_view text; // the token as typed
    double value = 0;
    std::string name;
    ErrorKind error = ErrorKind::UnexpectedCharacter;
};

class Scanner
{
public:
    explicit Scanner(std::string_view utf8)
        : m_text(utf8)
    {
    }

    // The next token; End (again and again) once the text is used up.
    Token next();

private:
    struct Char
    {
        char c = 0; // the ASCII meaning, 0 when there is none
        int bytes = 0; // 0 at the end of the text
    };
    Char at(std::size_t offset) const;
    void take(Char ch)
    {
        m_offset += static_cast<std::size_t>(ch.bytes);
        ++m_position;
    }
    void scanDecimal(Token &token);
    void scanBased(Token &token, int base);

    std::string_view m_text;
    std::size_t m_offset = 0;
    int m_position = 0;
};

} // namespace quelvar::expr
