#include "functions/panel.h"

#include "functions/textnumbers.h"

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
        return { { true, false, false, false }, { u"1"_s, {}, {}, {} }, { u"  指数="_s, {}, {}, {} } };
    case FunctionKind::Logarithm:
        return { { true, false, false, false }, { u"2"_s, {}, {}, {} }, { u"  底="_s, {}, {}, {} } };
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

QString trigFormula(const QString &name, const std::array<QString, 4> &c)
{
    return u"Y= "_s + c[0] + name + u"("_s + c[1] + u"X+"_s + c[2] + u") + "_s + c[3];
}

} // namespace

std::optional<QString> formulaText(FunctionKind kind, const std::array<QString, 4> &c)
{
    switch (kind) {
    case FunctionKind::Quadratic:
        return u"Y= "_s + c[0] + u"X^2 + "_s + c[1] + u"X + "_s + c[2];
    case FunctionKind::Power:
        return u"Y= X^"_s + c[0];
    case FunctionKind::Logarithm:
        return u"Y= lgX / lg"_s + c[0];
    case FunctionKind::Exponential: {
        // A base beyond the range of a double has no number text ("inf"): the text as typed stands instead.
        const double base = valOf(c[0]);
        return u"Y= "_s + (std::isfinite(base) ? numberTextOf(base) : c[0]) + u"^X"_s;
    }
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
