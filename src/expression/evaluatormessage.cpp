// The Chinese messages for compile errors, written for pupils: what is wrong, where, and if we can
// guess it, what was meant.

#include "common/texttranslator.h"
#include "expression/evaluator.h"
#include "expression/scanner.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

using namespace quelvar::expr;

// Names longer than this many code points are cut here and end in "…". A name of exactly 20 is
// shown whole, because the loop ends on the text's end before the count check runs again.
constexpr int kShownNameLength = 20;

// The same twelve names as kFunctions in the parser, in lower case. suggestion() splits typed
// names into these words, so keep both lists in step.
constexpr std::array<std::string_view, 12> kFunctionNames { "abs", "atn", "cos", "exp", "fix", "int", "log", "sgn",
    "sin", "sqr", "tan", "round" };

// Exact, case-sensitive comparison, so a caller must pass the lower-case form the scanner
// produces.
bool isFunctionName(std::string_view word)
{
    for (const std::string_view f : kFunctionNames) {
        if (f == word)
            return true;
    }
    return false;
}

// Writes one code point as 1 to 4 UTF-8 bytes, chosen by its range. Example: U+00B2 (²) is below
// 0x800, so it gives 0xC0|(0xB2>>6) = 0xC2, then 0x80|(0xB2&0x3F) = 0xB2. The only caller,
// shown(), passes no surrogates and nothing above U+10FFFF.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

// The text as it may be shown: valid UTF-8, control characters as U+XXXX, long names cut short.
std::string shown(std::string_view text)
{
    std::string out;
    int count = 0;
    // count counts code points handled so far, one per pass. i moves by bytes, so the two differ
    // for anything beyond ASCII.
    for (std::size_t i = 0; i < text.size(); ++count) {
        if (count == kShownNameLength) {
            out += "…";
            break;
        }
        const auto b0 = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length. A stray continuation byte (0x80 to 0xBF) gives
        // 0 and is treated as invalid.
        const int length = b0 < 0x80 ? 1 : b0 >= 0xf0 ? 4 : b0 >= 0xe0 ? 3 : b0 >= 0xc0 ? 2 : 0;
        // Keeps only the payload bits of the lead byte: 5, 4 or 3 bits for sequences of 2, 3 or 4
        // bytes.
        char32_t c = length == 1 ? b0 : (length == 2 ? b0 & 0x1f : length == 3 ? b0 & 0x0f : b0 & 0x07);
        // A sequence cut short by the end of the text is invalid.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (b & 0xc0) == 0x80;
            c = c << 6 | (b & 0x3f);
        }
        // A bad sequence, a value above U+10FFFF or a surrogate becomes U+FFFD, and only one byte
        // is skipped. The following bytes are then read again as possible starts of a new
        // sequence.
        if (!valid || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            c = 0xfffd;
            i += 1;
        } else {
            i += static_cast<std::size_t>(length);
        }
        // Control characters would be invisible in a message, so they are written as their code: a
        // tab becomes "U+0009".
        if (c < 0x20 || c == 0x7f) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            out += code;
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

// What an unknown name probably meant: a usual name from elsewhere (sqrt, ln), or known names run
// together ("xsin" as x*sin, "sinx" as sin(x)). Empty when there is no good guess.
std::string suggestion(std::string_view typed)
{
    // The name is scanned again so that the comparisons below use the scanner's token.name. Text
    // that is not exactly one name token, such as "a+b", gets no guess.
    Scanner scanner(typed);
    const Token token = scanner.next();
    if (token.kind != TokenKind::Name || scanner.next().kind != TokenKind::End)
        return {};
    const std::string &name = token.name;

    struct Alias
    {
        std::string_view from;
        std::string_view to;
    };
    // Only a whole-name match counts, and it is checked before any splitting: "ln" gives "log",
    // while "lnx" falls through to the split.
    static constexpr std::array kAliases { Alias { "sqrt", "sqr" }, Alias { "ln", "log" }, Alias { "atan", "atn" },
        Alias { "arctan", "atn" }, Alias { "sign", "sgn" }, Alias { "e", "exp(1)" }, Alias { "floor", "int" } };
    for (const Alias &alias : kAliases) {
        if (alias.from == name)
            return std::string(alias.to);
    }

    // Longer names get no guess; this bounds the split's work at name length × word count.
    constexpr std::size_t kLongest = 40;
    if (name.size() > kLongest)
        return {};
    std::vector<std::string_view> words(kFunctionNames.begin(), kFunctionNames.end());
    words.insert(words.end(), { "x", "pi", "mod" });

    // Fewest known words that make up the name, by dynamic programming over its prefixes.
    constexpr int kNone = 1000;
    // pieces[i] is the fewest words that exactly cover the first i characters, or kNone if none
    // do; last[i] is the final word of that cover. Example "xsin": pieces[1] = 1 (x), and "sin"
    // ends at 4 on top of it, so pieces[4] = 2. Because of the strict <, a tie keeps the word
    // found first in list order.
    std::vector<int> pieces(name.size() + 1, kNone);
    std::vector<std::string_view> last(name.size() + 1);
    pieces[0] = 0;
    for (std::size_t end = 1; end <= name.size(); ++end) {
        for (const std::string_view w : words) {
            if (w.size() <= end && pieces[end - w.size()] + 1 < pieces[end]
                && std::string_view(name).substr(end - w.size(), w.size()) == w) {
                pieces[end] = pieces[end - w.size()] + 1;
                last[end] = w;
            }
        }
    }
    // A name that no words cover, or that is one known word alone, gets no guess.
    if (pieces[name.size()] == kNone || pieces[name.size()] < 2)
        return {};
    std::vector<std::string_view> split;
    // Walks back through last[], putting each word in front, so split lists the words from left to
    // right.
    for (std::size_t end = name.size(); end > 0; end -= last[end].size())
        split.insert(split.begin(), last[end]);

    std::string out;
    std::string_view separator;
    // Joins the words with "*". "mod" must have a word on each side and stands without "*"
    // ("xmodx" gives "x mod x"). A function takes the next word as its argument only if that word
    // is x or pi, so "sinx" gives "sin(x)". A function at the end stays bare, so "xsin" gives
    // "x*sin", and "sinsin" gives no guess.
    for (std::size_t i = 0; i < split.size(); ++i) {
        const std::string_view w = split[i];
        const bool hasNext = i + 1 < split.size();
        if (w == "mod") {
            if (i == 0 || !hasNext)
                return {};
            out += " mod ";
            separator = {};
            continue;
        }
        out += separator;
        separator = "*";
        if (isFunctionName(w) && hasNext) {
            const std::string_view argument = split[i + 1];
            if (argument != "x" && argument != "pi")
                return {};
            out += std::string(w) + "(" + std::string(argument) + ")";
            ++i;
        } else {
            out += w;
        }
    }
    return out;
}

// The context passed to translated(). It equals the first argument of every QT_TRANSLATE_NOOP
// below, which is the context the marked strings are listed under.
constexpr const char *kContext = "EvaluatorMessage";

} // namespace

namespace quelvar::expr {

std::string errorMessage(const CompileError &error, const TextTranslator &translator)
{
    const auto say = [&translator](const char *source) { return translated(translator, kContext, source); };
    // place is "末尾" when the fault is the end of the text; otherwise it is the 1-based position,
    // so position 4 reads "第 5 个字符处".
    const std::string place = error.atEnd ? say(QT_TRANSLATE_NOOP("EvaluatorMessage", "末尾"))
                                          : withArguments(say(QT_TRANSLATE_NOOP("EvaluatorMessage", "第 %1 个字符处")),
                                              { std::to_string(error.position + 1) });
    const std::string name = withArguments(say(QT_TRANSLATE_NOOP("EvaluatorMessage", "“%1”")), { shown(error.name) });
    // Every pattern below gets the same three arguments: %1 the place, %2 the quoted and shown
    // name, %3 the name as stored (functions in lower case).
    const auto at = [&](const char *pattern) { return withArguments(say(pattern), { place, name, error.name }); };
    switch (error.kind) {
    case ErrorKind::Empty:
        return say(QT_TRANSLATE_NOOP("EvaluatorMessage", "请输入解析式"));
    case ErrorKind::UnexpectedCharacter:
        // Unlike the other kinds, this one names the position as a bare number, not through place.
        return withArguments(say(QT_TRANSLATE_NOOP("EvaluatorMessage", "第 %1 个字符 %2 不能用在解析式里")),
            { std::to_string(error.position + 1), name });
    case ErrorKind::BadNumber:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1的 %2 后面缺少数字"));
    case ErrorKind::NumberTooLarge:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1的数太大了"));
    case ErrorKind::MissingOperand:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1缺少数或式子"));
    case ErrorKind::MissingOperator:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1缺少运算符（例如 *）"));
    case ErrorKind::DoubleStar:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1的 “**” 不能用，乘方请写 ^"));
    case ErrorKind::UnmatchedRightParen:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1多了一个右括号"));
    case ErrorKind::MisplacedComma:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1不该有逗号"));
    case ErrorKind::UnknownName: {
        std::string message = at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1有不认识的名称 %2"));
        // The guess is added only when suggestion() finds one, so most unknown names get the plain
        // message.
        if (const std::string guess = suggestion(error.name); !guess.empty())
            message += withArguments(say(QT_TRANSLATE_NOOP("EvaluatorMessage", "，是不是要写成 %1？")), { guess });
        return message;
    }
    case ErrorKind::MissingParenthesis:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1的 %3 后面要有括号，例如 %3(x)"));
    case ErrorKind::MissingArgument:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1缺少 %3 的参数"));
    case ErrorKind::TooManyArguments:
        // round is the only function with two arguments (maxArguments 2 in the parser), so it gets
        // its own wording.
        return at(error.name == "round" ? QT_TRANSLATE_NOOP("EvaluatorMessage", "%1多了参数，%3 最多有 2 个参数")
                                        : QT_TRANSLATE_NOOP("EvaluatorMessage", "%1多了参数，%3 只有 1 个参数"));
    case ErrorKind::TooDeep:
        return at(QT_TRANSLATE_NOOP("EvaluatorMessage", "%1嵌套太深"));
    }
    // Reached only for a kind value outside the listed enumerators; gives an empty string.
    return {};
}

} // namespace quelvar::expr
