#pragma once
// Describing a family from coefficient texts, each read as the coefficient boxes will read it: its
// exact value where it has one, else its leading number.

#include "common/numbers.h"
#include "properties/functionproperties.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace quelvar::testing {

inline CoefficientReading readingOf(const std::string &text)
{
    const auto exact = parseExact(text);
    return { text, exact ? exact->value() : Val(text) };
}

inline FunctionProperties describe(FunctionKind kind, const std::array<std::string, 4> &texts)
{
    return describeFunction(
        kind, { readingOf(texts[0]), readingOf(texts[1]), readingOf(texts[2]), readingOf(texts[3]) });
}

// One expected item of the properties of a family with its coefficient texts.
struct ItemCase
{
    FunctionKind kind;
    std::array<std::string, 4> texts;
    std::string label; // "formula" and "remark" name those two texts
    std::string expected;
};

inline std::string itemOf(const FunctionProperties &p, const std::string &label)
{
    if (label == "formula")
        return p.formula;
    if (label == "remark")
        return p.remark;
    return p.value(label).value_or("(no such item)");
}

// Each case's item, with the case in the failure message. A formula must also come out the same from
// the path that writes nothing else (the legend's and the list's).
inline void expectItems(const std::vector<ItemCase> &cases)
{
    for (const ItemCase &c : cases) {
        SCOPED_TRACE(c.texts[0] + " | " + c.texts[1] + " | " + c.texts[2] + " | " + c.texts[3] + " : " + c.label);
        EXPECT_EQ(itemOf(describe(c.kind, c.texts), c.label), c.expected);
        if (c.label == "formula") {
            EXPECT_EQ(functionFormula(c.kind,
                          { readingOf(c.texts[0]), readingOf(c.texts[1]), readingOf(c.texts[2]), readingOf(c.texts[3]) }),
                c.expected);
        }
    }
}

} // namespace quelvar::testing
