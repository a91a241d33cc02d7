// The expression evaluator on any bytes as typed text: compile, evaluate at a few x one by one and all
// at once, or word the error; and the same text read as a number box reads it.

#include "common/numbers.h"
#include "common/typedchars.h"
#include "common/utf8.h"
#include "expression/boxnumbers.h"
#include "expression/evaluator.h"
#include "fuzzcheck.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using quelvar::fuzz::require;
namespace expr = quelvar::expr;

namespace {

// The number of code points when the text is well-formed UTF-8, -1 otherwise.
int codePoints(std::string_view text)
{
    if (quelvar::firstInvalidUtf8(text) != text.size())
        return -1;
    return static_cast<int>(quelvar::characterCount(text));
}

// A number box's reading: the strict one, where there is one, is the loose one; a text that is no
// constant expression reads as its leading number.
void checkBoxReading(std::string_view text)
{
    const double loose = expr::boxNumber(text);
    const std::optional<double> strict = expr::strictBoxNumber(text);
    require(!strict || *strict == loose, "the strict box reading agrees with the loose one", text);
    if (!expr::constantText(text))
        require(loose == quelvar::Val(quelvar::asciiFormsOf(text)), "any other text reads as its leading number", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const int length = codePoints(text);
    checkBoxReading(text);

    auto compiled = expr::Expression::compile(text);
    if (const auto *error = std::get_if<expr::CompileError>(&compiled)) {
        const std::string message = expr::errorMessage(*error);
        require(!message.empty(), "every error has a message", text);
        require(error->position >= 0, "error positions are not negative", text);
        if (length >= 0) {
            require(error->position <= length, "an error lies within the text", text);
            require(codePoints(message) >= 0, "the message of well-formed text is well-formed UTF-8", message);
        }
        const auto again = expr::Expression::compile(text);
        require(std::holds_alternative<expr::CompileError>(again) && std::get<expr::CompileError>(again) == *error,
            "compiling is repeatable", text);
        return 0;
    }

    const auto &expression = std::get<expr::Expression>(compiled);
    require(expression.suppliedParentheses() >= 0, "supplied parentheses are counted from 0", text);
    const expr::Expression copy = expression;
    // More than one block of samples evaluated side by side, and some left over.
    const std::vector<double> xs { -8.0, -0.006, 0.0, 0.005, 1.0, 7.999, 1e300, -2.5, 0.5, 3.0, -1e-300 };
    std::vector<double> ys(xs.size());
    expression.evaluate(xs, ys);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const std::optional<double> y = expression.evaluate(xs[i]);
        require(!y || std::isfinite(*y), "a value is finite", text);
        const std::optional<double> z = copy.evaluate(xs[i]);
        require(y.has_value() == z.has_value() && (!y || *y == *z), "a copy evaluates alike", text);
        require(y ? ys[i] == *y : std::isnan(ys[i]), "all at once evaluates alike", text);
    }
    return 0;
}
