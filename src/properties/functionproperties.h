#pragma once
// The properties of the current function as a school textbook states them: its formula in textbook
// notation and, per family, domain, range, zeros, monotonicity, parity and the family's own items,
// exact where the coefficients allow it. Also the key points and lines that can be marked on the graph.

#include "common/exactnumber.h"
#include "common/texttranslator.h"
#include "functions/functionkind.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar {

// A coefficient box as the plotters read it: the text as typed and the number read from it.
struct CoefficientReading
{
    std::string text;
    double value = 0;
};

struct PropertyItem
{
    std::string label; // "顶点"
    std::string value; // "(−1/2, 3/4)"
    friend bool operator==(const PropertyItem &, const PropertyItem &) = default;
};

// Excluded: a point the curve runs up to but does not contain (x⁰ at x = 0), marked as an open circle.
enum class PointRole { Zero, Vertex, YIntercept, FixedPoint, Maximum, Minimum, Excluded };
enum class LineRole { Asymptote, SymmetryAxis };

// Points x = x + k·period (k ∈ Z) at height y; a single point when there is no period.
struct PointSeries
{
    PointRole role = PointRole::Zero;
    ExactNumber x;
    std::optional<ExactNumber> period;
    ExactNumber y;
};

// Vertical lines x = at + k·period, or one horizontal line y = at.
struct LineSeries
{
    LineRole role = LineRole::Asymptote;
    bool vertical = true;
    ExactNumber at;
    std::optional<ExactNumber> period;
};

struct FunctionProperties
{
    FunctionKind kind = FunctionKind::Unselected;
    std::string formula; // "y = x² − 2x − 3"; empty when no family is chosen
    std::string remark; // what the function is when a coefficient makes it degenerate, or why nothing is said
    std::vector<PropertyItem> items;
    std::vector<PointSeries> points;
    std::vector<LineSeries> lines;
    // The language the texts above are written in: Chinese where empty.
    TextTranslator translator;

    // The value of the item with this label, if there is one.
    std::optional<std::string> value(std::string_view label) const;
};

// The properties of the family with its four coefficient boxes (ta to td; the family uses those it
// needs, as the plotters do).
FunctionProperties describeFunction(
    FunctionKind kind, const std::array<CoefficientReading, 4> &coefficients, const TextTranslator &translator = {});

// The same with the coefficients already exact. oddRootExponent: for the power family, whether the
// exponent was typed as a fraction with an odd denominator, so that negative x have values.
FunctionProperties describeExact(FunctionKind kind, const std::array<ExactNumber, 4> &coefficients,
    bool oddRootExponent = false, const TextTranslator &translator = {});

// The formula alone, as describeFunction writes it: without the properties it is much cheaper.
std::string functionFormula(FunctionKind kind, const std::array<CoefficientReading, 4> &coefficients);

// A small rich text: the formula in bold, the remark, then a table of the items.
std::string propertiesHtml(const FunctionProperties &properties);

} // namespace quelvar
