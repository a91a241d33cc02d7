#include "functions/panel.h"

#include "functions/textnumbers.h"

#include <QCoreApplication>

#include <cmath>

using namespace Qt::StringLiterals;

namespace quelvar {

PanelSetup panelSetup(FunctionKind kind)
{
    switch (kind) {
    case FunctionKind::Quadratic:
        return { { true, true, true, false }, { u"1"_s, u"1"_s, u"1"_s, std::nullopt },
            { u"  a="_s, u"  b="_s, u"  c="_s, std::nullopt } };
    case FunctionKind::Power:
        return { { true, false, false, false }, { u"1"_s, {}, {}, {} },
            { QCoreApplication::translate("Panel", "  指数="), {}, {}, {} } };
    case FunctionKind::Logarithm:
        return { { true, false, false, false }, { u"2"_s, {}, {}, {} },
            { QCoreApplication::translate("Panel", "  底="), {}, {}, {} } };
    case FunctionKind::Exponential:
        return { { true, false, false, false }, { u"2"_s, {}, {}, {} }, { u" a="_s, {}, {}, {} } };
    case FunctionKind::Sine:
    case FunctionKind::Cosine:
    case FunctionKind::Tangent:
        return { { true, true, true, true }, { u"1"_s, u"1"_s, u"0"_s, u"0"_s },
            { u"  A="_s, u"  \u03C8="_s, u"  \u03C6="_s, u"  C="_s } };
    case FunctionKind::Unselected:
        break;
    }
    return {};
}

namespace {

// Where a coefficient stands in a formula: what may stand there bare without reading differently.
enum class Slot {
    Factor, // before X or a function: "2πX", but "(1/2)X"
    Addend, // after a plus sign at the end or before ")": anything
    Unit, // an exponent, a base or the argument of lg: "X^π", but "X^(1/3)" and "(1/2)^X"
};

// The text as typed, in parentheses when it is a constant expression that would read otherwise there.
QString inSlot(const QString &text, Slot slot)
{
    using expr::ConstantShape;
    const std::optional<expr::ConstantText> constant = constantOf(text);
    if (!constant || constant->shape == ConstantShape::Number)
        return text;
    bool bare = true;
    switch (slot) {
    case Slot::Factor:
        bare = constant->shape == ConstantShape::Primary || constant->shape == ConstantShape::Product;
        break;
    case Slot::Addend:
        break;
    case Slot::Unit:
        bare = constant->shape == ConstantShape::Primary;
        break;
    }
    return bare ? text : u'(' + text + u')';
}

QString trigFormula(const QString &name, const std::array<QString, 4> &c)
{
    return u"Y= "_s + inSlot(c[0], Slot::Factor) + name + u"("_s + inSlot(c[1], Slot::Factor) + u"X+"_s
        + inSlot(c[2], Slot::Addend) + u") + "_s + inSlot(c[3], Slot::Addend);
}

// The base as its number (as typed where that overflows), a constant expression as typed.
QString exponentialBase(const QString &text)
{
    const std::optional<expr::ConstantText> constant = constantOf(text);
    if (constant && constant->shape != expr::ConstantShape::Number)
        return inSlot(text, Slot::Unit);
    const double base = valOf(text);
    return std::isfinite(base) ? numberTextOf(base) : text;
}

} // namespace

std::optional<QString> formulaText(FunctionKind kind, const std::array<QString, 4> &c)
{
    switch (kind) {
    case FunctionKind::Quadratic:
        return u"Y= "_s + inSlot(c[0], Slot::Factor) + u"X^2 + "_s + inSlot(c[1], Slot::Factor) + u"X + "_s
            + inSlot(c[2], Slot::Addend);
    case FunctionKind::Power:
        return u"Y= X^"_s + inSlot(c[0], Slot::Unit);
    case FunctionKind::Logarithm:
        return u"Y= lgX / lg"_s + inSlot(c[0], Slot::Unit);
    case FunctionKind::Exponential:
        return u"Y= "_s + exponentialBase(c[0]) + u"^X"_s;
    case FunctionKind::Sine:
        return trigFormula(u"sin"_s, c);
    case FunctionKind::Cosine:
        return trigFormula(u"cos"_s, c);
    case FunctionKind::Tangent:
        return trigFormula(u"tan"_s, c);
    case FunctionKind::Unselected:
        break;
    }
    return std::nullopt;
}

} // namespace quelvar
