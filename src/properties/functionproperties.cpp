/*
 * Turns a family and its coefficient boxes into FunctionProperties. describeFunction makes the
 * typed coefficients exact and passes them to describeExact. describeExact dispatches to the
 * per-family describers, then throws all results away if a coefficient, or any derived point or
 * line, is not finite. functionFormula shares that dispatch but writes only the formula.
 * propertiesHtml renders a result as escaped rich text, and FunctionProperties::value looks up an
 * item by its label.
 */
#include "properties/functionproperties.h"

#include "common/oddroot.h"
#include "properties/familyproperties.h"

#include <algorithm>
#include <cmath>

namespace quelvar {

namespace {

    // How many coefficient boxes a family reads, ta first.
    int coefficientsUsed(FunctionKind kind)
    {
        // The counts match the describers' parameters: a, b and c for the quadratic, one base or
        // exponent, and four for the trigonometric families.
        switch (kind) {
        case FunctionKind::Quadratic:
            return 3;
        case FunctionKind::Power:
        case FunctionKind::Logarithm:
        case FunctionKind::Exponential:
            return 1;
        case FunctionKind::Sine:
        case FunctionKind::Cosine:
        case FunctionKind::Tangent:
            return 4;
        case FunctionKind::Unselected:
            break;
        }
        // Zero is what describeExact reads as "no family chosen".
        return 0;
    }

    // Only &, < and > are replaced; every text is placed in element content, never in an
    // attribute, so quotes can stay as they are.
    std::string escapedHtml(const std::string &text)
    {
        std::string out;
        for (const char c : text) {
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
            }
        }
        return out;
    }

    bool isFinite(const std::optional<ExactNumber> &x)
    {
        // An absent value, such as a missing period, counts as finite.
        return !x || std::isfinite(x->value());
    }

    bool allFinite(const FunctionProperties &p)
    {
        const bool points = std::all_of(p.points.begin(), p.points.end(),
            [](const PointSeries &s) { return isFinite(s.x) && isFinite(s.y) && isFinite(s.period); });
        return points && std::all_of(p.lines.begin(), p.lines.end(), [](const LineSeries &s) {
            return isFinite(s.at) && isFinite(s.period);
        });
    }

} // namespace

// Labels are stored already translated by addItem, so the caller must pass the label in the
// properties' language; with duplicate labels the first item wins.
std::optional<std::string> FunctionProperties::value(std::string_view label) const
{
    const auto found
        = std::find_if(items.begin(), items.end(), [&](const PropertyItem &i) { return i.label == label; });
    if (found == items.end())
        return std::nullopt;
    return found->value;
}

FunctionProperties describeFunction(
    FunctionKind kind, const std::array<CoefficientReading, 4> &coefficients, const TextTranslator &translator)
{
    std::array<ExactNumber, 4> exact;
    // All four boxes are read whatever the family; the describers use only those they need.
    for (std::size_t i = 0; i < exact.size(); ++i)
        exact[i] = exactCoefficient(coefficients[i].text, coefficients[i].value);
    // The odd root counts only where the exponent is read as that fraction.
    const auto oddRoot = oddRootExponent(coefficients[0].text);
    // The text may look like an odd-root fraction while the box was read as another number. For
    // example, "1/3" read as 0.3333… agrees within 1e-12 and counts, while a mismatch does not.
    const bool oddRootRead = oddRoot && std::fabs(oddRoot->value() - coefficients[0].value) <= 1e-12;
    return describeExact(kind, exact, oddRootRead, translator);
}

std::string functionFormula(FunctionKind kind, const std::array<CoefficientReading, 4> &coefficients)
{
    using namespace properties;
    std::array<ExactNumber, 4> k;
    // Only the used boxes are converted; the rest keep their default value, and Unselected
    // converts none.
    for (int i = 0; i < coefficientsUsed(kind); ++i)
        k[i] = exactCoefficient(coefficients[i].text, coefficients[i].value);
    switch (kind) {
    case FunctionKind::Unselected:
        return {};
    case FunctionKind::Quadratic:
        return quadraticFormula(k[0], k[1], k[2]);
    case FunctionKind::Power:
        return powerFormula(k[0]);
    case FunctionKind::Logarithm:
        return logarithmFormula(k[0]);
    case FunctionKind::Exponential:
        return exponentialFormula(k[0]);
    // Covers Sine, Cosine and Tangent.
    default:
        return trigonometricFormula(kind, k[0], k[1], k[2], k[3]);
    }
}

FunctionProperties describeExact(
    FunctionKind kind, const std::array<ExactNumber, 4> &k, bool oddRootExponent, const TextTranslator &translator)
{
    using namespace properties;
    FunctionProperties p;
    p.kind = kind;
    p.translator = translator;
    const int used = coefficientsUsed(kind);
    // Only the remark is written: the formula stays empty and there are no items.
    if (used == 0) {
        p.remark
            = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "尚未选择函数：请先在「函数解析式」中选择一种函数。"));
        return p;
    }
    switch (kind) {
    case FunctionKind::Quadratic:
        describeQuadratic(p, k[0], k[1], k[2]);
        break;
    case FunctionKind::Power:
        describePower(p, k[0], oddRootExponent);
        break;
    case FunctionKind::Logarithm:
        describeLogarithm(p, k[0]);
        break;
    case FunctionKind::Exponential:
        describeExponential(p, k[0]);
        break;
    default:
        describeTrigonometric(p, kind, k[0], k[1], k[2], k[3]);
        break;
    }
    // A coefficient beyond the double range, or a vertex or period that overflows it, makes every
    // derived value meaningless.
    const bool finiteCoefficients
        = std::all_of(k.begin(), k.begin() + used, [](const ExactNumber &x) { return std::isfinite(x.value()); });
    // Finite coefficients with an overflowing result gets the "too large or too small" message; a
    // coefficient that is itself not finite gets the "not a finite number" message.
    if (!finiteCoefficients || !allFinite(p)) {
        p.remark = say(p,
            finiteCoefficients ? QT_TRANSLATE_NOOP("FunctionProperties", "系数太大或太小，函数的性质超出了计算范围。")
                               : QT_TRANSLATE_NOOP("FunctionProperties", "系数不是有限的数，无法讨论函数的性质。"));
        // The formula is kept, so the function is still named alongside the remark.
        p.items.clear();
        p.points.clear();
        p.lines.clear();
    }
    return p;
}

std::string propertiesHtml(const FunctionProperties &properties)
{
    std::string html;
    if (!properties.formula.empty())
        html += "<p><b>" + escapedHtml(properties.formula) + "</b></p>";
    if (!properties.remark.empty())
        html += "<p>" + escapedHtml(properties.remark) + "</p>";
    if (!properties.items.empty()) {
        html += "<table cellspacing=\"2\">";
        // Each label is followed by the colon in the properties' language.
        for (const PropertyItem &item : properties.items)
            html += "<tr><td>" + escapedHtml(item.label)
                + escapedHtml(properties::say(properties, QT_TRANSLATE_NOOP("FunctionProperties", "："))) + "</td><td>"
                + escapedHtml(item.value) + "</td></tr>";
        html += "</table>";
    }
    return html;
}

} // namespace quelvar
