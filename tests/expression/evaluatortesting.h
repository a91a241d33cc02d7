#pragma once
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

} // namespace quelvar::expr::testing
