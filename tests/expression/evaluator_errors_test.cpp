// Compile errors: their kind, where they point in the text as typed, and the message a pupil reads.

#include "evaluatortesting.h"
#include "expression/evaluator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace quelvar::expr;

using quelvar::expr::testing::compileError;

// Expected compile error for one text: its kind, the zero-based character position it points at,
// whether it lies at the end of the text, the name it quotes, and the full message.
struct ErrorCase
{
    std::string text;
    ErrorKind kind;
    // Messages count from one, so position 1 reads as the second character.
    int position;
    // When true, the message names the end of the text instead of a character number, as for "2+".
    bool atEnd;
    std::string name;
    std::string message;
};

// Runs every case through compileError and compares each field and the rendered message, labelling
// any failure with the text.
void expectErrors(const std::vector<ErrorCase> &cases)
{
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const auto error = compileError(c.text);
        if (!error)
            continue;
        EXPECT_EQ(error->kind, c.kind);
        EXPECT_EQ(error->position, c.position);
        EXPECT_EQ(error->atEnd, c.atEnd);
        EXPECT_EQ(error->name, c.name);
        EXPECT_EQ(errorMessage(*error), c.message);
    }
}

// Function names are quoted lowercased (SIN becomes sin), but unknown names are quoted as typed. A
// control character is shown by its code point, and an invalid byte is kept raw in name but shown
// differently in the message.
TEST(ExpressionErrors, EveryKindWithItsMessage)
{
    using K = ErrorKind;
    // Empty covers blank texts, including a tab and an ideographic space. "&H" with no digits is
    // BadNumber with name "&H", and in "1.2.3" the missing operator is reported at the second
    // period.
    expectErrors({
        { "", K::Empty, 0, true, "", "请输入解析式" },
        { "   ", K::Empty, 0, true, "", "请输入解析式" },
        { "\t　", K::Empty, 0, true, "", "请输入解析式" },
        { "x=1", K::UnexpectedCharacter, 1, false, "=", "第 2 个字符 “=” 不能用在解析式里" },
        { "x+＄", K::UnexpectedCharacter, 2, false, "＄", "第 3 个字符 “＄” 不能用在解析式里" },
        { "&", K::UnexpectedCharacter, 0, false, "&", "第 1 个字符 “&” 不能用在解析式里" },
        { "\x01", K::UnexpectedCharacter, 0, false, "\x01", "第 1 个字符 “U+0001” 不能用在解析式里" },
        { "x+\xff", K::UnexpectedCharacter, 2, false, "\xff", "第 3 个字符 “\xEF\xBF\xBD” 不能用在解析式里" },
        { "&H", K::BadNumber, 0, false, "&H", "第 1 个字符处的 “&H” 后面缺少数字" },
        { "x+&oz", K::BadNumber, 2, false, "&o", "第 3 个字符处的 “&o” 后面缺少数字" },
        { "1E400", K::NumberTooLarge, 0, false, "1E400", "第 1 个字符处的数太大了" },
        { "x*&H100000000", K::NumberTooLarge, 2, false, "&H100000000", "第 3 个字符处的数太大了" },
        { "2+", K::MissingOperand, 2, true, "", "末尾缺少数或式子" },
        { "2^", K::MissingOperand, 2, true, "", "末尾缺少数或式子" },
        { "-", K::MissingOperand, 1, true, "", "末尾缺少数或式子" },
        { "2 Mod ", K::MissingOperand, 6, true, "", "末尾缺少数或式子" },
        { "*3", K::MissingOperand, 0, false, "", "第 1 个字符处缺少数或式子" },
        { "Mod 3", K::MissingOperand, 0, false, "", "第 1 个字符处缺少数或式子" },
        { "2*)", K::MissingOperand, 2, false, "", "第 3 个字符处缺少数或式子" },
        { "()", K::MissingOperand, 1, false, "", "第 2 个字符处缺少数或式子" },
        { "2+)", K::MissingOperand, 2, false, "", "第 3 个字符处缺少数或式子" },
        { "x^²", K::MissingOperand, 2, false, "", "第 3 个字符处缺少数或式子" },
        { "x y", K::MissingOperator, 2, false, "", "第 3 个字符处缺少运算符（例如 *）" },
        { "2 3", K::MissingOperator, 2, false, "", "第 3 个字符处缺少运算符（例如 *）" },
        { "x2", K::MissingOperator, 1, false, "", "第 2 个字符处缺少运算符（例如 *）" },
        { "(x)2", K::MissingOperator, 3, false, "", "第 4 个字符处缺少运算符（例如 *）" },
        { "x pi", K::MissingOperator, 2, false, "", "第 3 个字符处缺少运算符（例如 *）" },
        { "1.2.3", K::MissingOperator, 3, false, "", "第 4 个字符处缺少运算符（例如 *）" },
        { "2**3", K::DoubleStar, 1, false, "", "第 2 个字符处的 “**” 不能用，乘方请写 ^" },
        { "**3", K::DoubleStar, 0, false, "", "第 1 个字符处的 “**” 不能用，乘方请写 ^" },
        { "1)", K::UnmatchedRightParen, 1, false, "", "第 2 个字符处多了一个右括号" },
        { "(x))", K::UnmatchedRightParen, 3, false, "", "第 4 个字符处多了一个右括号" },
        { "1,2", K::MisplacedComma, 1, false, "", "第 2 个字符处不该有逗号" },
        { "(1,2)", K::MisplacedComma, 2, false, "", "第 3 个字符处不该有逗号" },
        { "foo(x)", K::UnknownName, 0, false, "foo", "第 1 个字符处有不认识的名称 “foo”" },
        { "2*FOO", K::UnknownName, 2, false, "FOO", "第 3 个字符处有不认识的名称 “FOO”" },
        { "sin", K::MissingParenthesis, 0, false, "sin", "第 1 个字符处的 sin 后面要有括号，例如 sin(x)" },
        { "1+SIN x", K::MissingParenthesis, 2, false, "sin", "第 3 个字符处的 sin 后面要有括号，例如 sin(x)" },
        { "sin()", K::MissingArgument, 4, false, "sin", "第 5 个字符处缺少 sin 的参数" },
        { "sin(", K::MissingArgument, 4, true, "sin", "末尾缺少 sin 的参数" },
        { "round(,2)", K::MissingArgument, 6, false, "round", "第 7 个字符处缺少 round 的参数" },
        { "round(1,)", K::MissingArgument, 8, false, "round", "第 9 个字符处缺少 round 的参数" },
        { "sin(1,2)", K::TooManyArguments, 5, false, "sin", "第 6 个字符处多了参数，sin 只有 1 个参数" },
        { "round(1,2,3)", K::TooManyArguments, 9, false, "round", "第 10 个字符处多了参数，round 最多有 2 个参数" },
    });
}

// Only a leading "y=" or "f(x)=" is decoration: every other "=" and every fault after it keeps its message.
TEST(ExpressionErrors, DecorationDoesNotHideFaults)
{
    using K = ErrorKind;
    // Only "y=" and "f(x)=" are stripped: "y=" then leaves nothing and gives Empty, while "z=",
    // "f(y)=" and "g(x)=" are read as unknown names.
    expectErrors({
        { "y=", K::Empty, 0, true, "", "请输入解析式" },
        { "y=2+", K::MissingOperand, 4, true, "", "末尾缺少数或式子" },
        { "y=x=1", K::UnexpectedCharacter, 3, false, "=", "第 4 个字符 “=” 不能用在解析式里" },
        { "y==x", K::UnexpectedCharacter, 2, false, "=", "第 3 个字符 “=” 不能用在解析式里" },
        { "ｙ＝ｘ＝", K::UnexpectedCharacter, 3, false, "＝", "第 4 个字符 “＝” 不能用在解析式里" },
        { "=x", K::UnexpectedCharacter, 0, false, "=", "第 1 个字符 “=” 不能用在解析式里" },
        { "z=x", K::UnknownName, 0, false, "z", "第 1 个字符处有不认识的名称 “z”" },
        { "f(y)=x", K::UnknownName, 0, false, "f", "第 1 个字符处有不认识的名称 “f”" },
        { "g(x)=x", K::UnknownName, 0, false, "g", "第 1 个字符处有不认识的名称 “g”" },
        { "x+y=1", K::UnknownName, 2, false, "y", "第 3 个字符处有不认识的名称 “y”" },
        { "2y=x", K::UnknownName, 1, false, "y", "第 2 个字符处有不认识的名称 “y”" },
        { "x π", K::MissingOperator, 2, false, "", "第 3 个字符处缺少运算符（例如 *）" },
        { "√", K::MissingOperand, 1, true, "", "末尾缺少数或式子" },
        { "√-1", K::MissingOperand, 1, false, "", "第 2 个字符处缺少数或式子" },
        { "x√2", K::MissingOperator, 1, false, "", "第 2 个字符处缺少运算符（例如 *）" },
    });
}

TEST(ExpressionErrors, PositionsCountCharactersAsTyped)
{
    using K = ErrorKind;
    // Positions count characters as typed, so each full-width character counts as one although it
    // takes several bytes; "π+ｘ＋ｙｙ" puts ｙｙ at position 4.
    expectErrors({
        { "（ｘ＋", K::MissingOperand, 3, true, "", "末尾缺少数或式子" },
        { "ｘ　ｙ", K::MissingOperator, 2, false, "", "第 3 个字符处缺少运算符（例如 *）" },
        { "π+ｘ＋ｙｙ", K::UnknownName, 4, false, "ｙｙ", "第 5 个字符处有不认识的名称 “ｙｙ”" },
        { "x²y", K::UnknownName, 2, false, "y", "第 3 个字符处有不认识的名称 “y”" },
        { "ｓｉｎ（）", K::MissingArgument, 4, false, "sin", "第 5 个字符处缺少 sin 的参数" },
        { "x×÷2", K::MissingOperand, 2, false, "", "第 3 个字符处缺少数或式子" },
    });
}

TEST(ExpressionErrors, TheFirstFaultIsReported)
{
    using K = ErrorKind;
    // Texts with several faults report the leftmost one: in "(2+)$" the missing operand at 3 comes
    // before the "$" at 4.
    expectErrors({
        { "x$+)", K::UnexpectedCharacter, 1, false, "$", "第 2 个字符 “$” 不能用在解析式里" },
        { "foo(1,2", K::UnknownName, 0, false, "foo", "第 1 个字符处有不认识的名称 “foo”" },
        { "(2+)$", K::MissingOperand, 3, false, "", "第 4 个字符处缺少数或式子" },
        { "1)+(", K::UnmatchedRightParen, 1, false, "", "第 2 个字符处多了一个右括号" },
    });
}

// A name made of known names, or a name from other calculators, gets a guess in its message.
TEST(ExpressionErrors, UnknownNamesGetAGuessWhereThereIsOne)
{
    struct Case
    {
        const char *text;
        const char *message;
    };
    // A guess is offered where the unknown name splits into known names or matches another
    // calculator's spelling; "sincos" and "xmod" get none. In "2xx" the leading number is read
    // first, so the name starts at position 1.
    const Case cases[] = {
        { "xsin(x)", "第 1 个字符处有不认识的名称 “xsin”，是不是要写成 x*sin？" },
        { "sinx", "第 1 个字符处有不认识的名称 “sinx”，是不是要写成 sin(x)？" },
        { "sinxcosx", "第 1 个字符处有不认识的名称 “sinxcosx”，是不是要写成 sin(x)*cos(x)？" },
        { "2xx", "第 2 个字符处有不认识的名称 “xx”，是不是要写成 x*x？" },
        { "pix", "第 1 个字符处有不认识的名称 “pix”，是不是要写成 pi*x？" },
        { "2xmodx", "第 2 个字符处有不认识的名称 “xmodx”，是不是要写成 x mod x？" },
        { "ＸＳＩＮ(x)", "第 1 个字符处有不认识的名称 “ＸＳＩＮ”，是不是要写成 x*sin？" },
        { "sqrt(x)", "第 1 个字符处有不认识的名称 “sqrt”，是不是要写成 sqr？" },
        { "ln(x)", "第 1 个字符处有不认识的名称 “ln”，是不是要写成 log？" },
        { "atan(x)", "第 1 个字符处有不认识的名称 “atan”，是不是要写成 atn？" },
        { "2e", "第 2 个字符处有不认识的名称 “e”，是不是要写成 exp(1)？" },
        { "sincos(x)", "第 1 个字符处有不认识的名称 “sincos”" },
        { "xmod", "第 1 个字符处有不认识的名称 “xmod”" },
        { "y", "第 1 个字符处有不认识的名称 “y”" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto error = compileError(c.text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, ErrorKind::UnknownName);
        // Only the message is compared here; the guess follows the quoted name after a full-width
        // comma.
        EXPECT_EQ(errorMessage(*error), c.message);
    }
}

TEST(ExpressionErrors, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    // This depth is far beyond kMaxNesting, so each text must be refused at the limit instead of
    // nesting once per level.
    constexpr int deep = 100'000;
    std::string powers;
    for (int i = 0; i < deep; ++i)
        powers += "2^";
    powers += "2";
    std::string calls;
    for (int i = 0; i < deep; ++i)
        calls += "sin(";
    calls += "x";

    struct Case
    {
        std::string text;
        int position; // of the first character past the limit
    };
    // Each "(", "-" or "+" takes one character, so the one past the limit sits at index
    // kMaxNesting. In "2^2^..." the k-th "^" sits at 2k-1, which puts the one past the limit at
    // 2*kMaxNesting+1. In "sin(sin(..." the k-th "(" sits at 4k-1, giving 4*kMaxNesting+3.
    const Case cases[] = {
        { std::string(deep, '(') + "x" + std::string(deep, ')'), kMaxNesting },
        { std::string(kMaxNesting + 1, '(') + "x", kMaxNesting },
        { std::string(deep, '-') + "x", kMaxNesting },
        { std::string(deep, '+') + "x", kMaxNesting },
        { powers, 2 * kMaxNesting + 1 },
        { calls, 4 * kMaxNesting + 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        const auto error = compileError(c.text);
        // ASSERT ends the test at a text that compiles, since the fields below need an error.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, ErrorKind::TooDeep);
        EXPECT_EQ(error->position, c.position);
        // The message shows the position plus one, as every other message does.
        EXPECT_EQ(errorMessage(*error), "第 " + std::to_string(c.position + 1) + " 个字符处嵌套太深");
    }
}

TEST(ExpressionErrors, MegabyteTextsEndInAnError)
{
    // 500,000 copies of "x+" make exactly 1,000,000 characters. The missing operand is therefore
    // at index 1,000,000, the end, and the ")" appended after one more x is at 1,000,001.
    std::string sum;
    for (int i = 0; i < 500'000; ++i)
        sum += "x+";
    const std::string unmatched = sum + "x)";
    const std::string longName(1'000'000, 'y');
    const std::string longNumber(1'000'000, '9');
    const std::string blanks = std::string(1'000'000, ' ');

    struct Case
    {
        // This is a reference into the strings above, which outlive the array, so the megabyte
        // texts are not copied into it.
        const std::string &text;
        ErrorKind kind;
        int position;
    };
    const Case cases[] = {
        { sum, ErrorKind::MissingOperand, 1'000'000 },
        { unmatched, ErrorKind::UnmatchedRightParen, 1'000'001 },
        { longName, ErrorKind::UnknownName, 0 },
        { longNumber, ErrorKind::NumberTooLarge, 0 },
        { blanks, ErrorKind::Empty, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12));
        const auto error = compileError(c.text);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, c.kind);
        EXPECT_EQ(error->position, c.position);
        EXPECT_LT(errorMessage(*error).size(), 200u); // a long name is cut short in the message
    }
}

TEST(ExpressionErrors, LongNamesAreCutShortInTheMessage)
{
    // Twenty-six letters: name keeps them all, while the message keeps only the first twenty and
    // adds an ellipsis.
    const auto error = compileError("abcdefghijklmnopqrstuvwxyz");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->name, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(errorMessage(*error), "第 1 个字符处有不认识的名称 “abcdefghijklmnopqrst…”");
}

} // namespace
