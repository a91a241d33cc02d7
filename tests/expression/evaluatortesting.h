#pragma once
#include <string>
#include <vector>
// Small helpers shared by the evaluator tests.

#include "expression/evaluator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quelvar::expr::testing {

// The compiled expression, or a test failure that names the error.
inline std::optional<Expression> compiled(std::string_view text)
{
    auto result = Expression::compile(text);
    if (const auto *error = std::get_if<CompileError>(&result)) {
        ADD_FAILURE() << "\"" << text << "\" does not compile: " << errorMessage(*error);
        return std::nullopt;
    }
    return std::get<Expression>(std::move(result));
}

// The compile error, or a test failure when the text compiles.
inline std::optional<CompileError> compileError(std::string_view text)
{
    auto result = Expression::compile(text);
    if (const auto *error = std::get_if<CompileError>(&result))
        return *error;
    ADD_FAILURE() << "\"" << text << "\" compiles, an error was expected";
    return std::nullopt;
}

struct ValueCase
{
    const char *text;
    double x;
    double expected;
};

// Every value must match to the last bit or within a few units in the last place where libm rounds.
inline void expectValues(const std::vector<ValueCase> &cases)
{
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" at x = " + std::to_string(c.x));
        const auto e = compiled(c.text);
        if (!e)
            continue;
        const std::optional<double> y = e->evaluate(c.x);
        ASSERT_TRUE(y.has_value());
        EXPECT_DOUBLE_EQ(*y, c.expected);
    }
}

} // namespace quelvar::expr::testing
