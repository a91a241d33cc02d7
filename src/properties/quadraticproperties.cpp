// The quadratic family, and the linear and constant functions it becomes with a = 0.

#include "properties/familyproperties.h"
#include "properties/propertytext.h"

namespace quelvar::properties {

namespace {

    void describeLinear(FunctionProperties &p, const ExactNumber &slope, const ExactNumber &intercept)
    {
        const ExactNumber zero = -intercept / slope;
        addItem(p, kDomain, std::string(kWholeLine));
        addItem(p, kRange, std::string(kWholeLine));
        addItem(p, kZeros, equationText("x", zero));
        addItem(p, kYIntercept, pointText(0, intercept));
        addItem(p, kMonotonic,
            say(p,
                slope.sign() > 0 ? QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 %1")
                                 : QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 %1"),
                { kWholeLine }));
        addItem(p, kParity, say(p, intercept.isZero() ? kOdd : kNeither));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "斜率"), textWithApproximation(slope));
        p.points.push_back({ PointRole::Zero, zero, std::nullopt, 0 });
        p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, intercept });
    }

    // The zeros h ± offset of a parabola whose discriminant has the sign deltaSign.
    std::string zerosText(const FunctionProperties &p, const ExactNumber &h, const ExactNumber &offset, int deltaSign)
    {
        if (deltaSign < 0)
            return say(p, kNoZeros);
        if (deltaSign == 0)
            return equationText("x", h);
        if (h.isRational() && offset.isExact() && offset.unit() == ExactNumber::Unit::Root
            && offset.rationalPart().isZero())
            return "x = " + plusMinusText(h, offset);
        return equationText("x", h - offset) + ", " + equationText("x", h + offset);
    }

} // namespace

void describeConstant(FunctionProperties &p, const ExactNumber &c)
{
    addItem(p, kDomain, std::string(kWholeLine));
    addItem(p, kRange, std::string("{").append(textWithApproximation(c)).append("}"));
    addItem(p, kZeros, say(p, c.isZero() ? QT_TRANSLATE_NOOP("FunctionProperties", "每个实数都是零点") : kNoZeros));
    addItem(p, kYIntercept, pointText(0, c));
    addItem(p, kMonotonic, say(p, QT_TRANSLATE_NOOP("FunctionProperties", "无（常数函数不单调）")));
    addItem(p, kParity, say(p, c.isZero() ? kOddAndEven : kEven));
    p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, c });
}

void describeQuadratic(FunctionProperties &p, const ExactNumber &a, const ExactNumber &b, const ExactNumber &c)
{
    p.formula = formulaText(sumText({ { a, "x²" }, { b, "x" }, { c, "" } }));
    if (a.isZero() && b.isZero()) {
        p.remark = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "a = 0 且 b = 0：这不是二次函数，而是常数函数。"));
        describeConstant(p, c);
        return;
    }
    if (a.isZero()) {
        p.remark = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "a = 0：这不是二次函数，而是一次函数。"));
        describeLinear(p, b, c);
        return;
    }

    const ExactNumber h = -b / (2 * a);
    const ExactNumber k = c - b * b / (4 * a);
    const ExactNumber delta = b * b - 4 * a * c;
    const int deltaSign = delta.sign();
    const ExactNumber offset = deltaSign > 0 ? sqrt(delta) / (2 * a).abs() : ExactNumber();
    const bool upward = a.sign() > 0;
    const std::string atVertex
        = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "，当 %1 时"), { equationText("x", h) });

    addItem(p, kDomain, std::string(kWholeLine));
    addItem(p, kRange, upward ? intervalText({ k, true }, {}) : intervalText({}, { k, true }));
    addItem(p, kZeros, zerosText(p, h, offset, deltaSign));
    addItem(p, kYIntercept, pointText(0, c));
    const std::string left = intervalText({}, { h, true });
    const std::string right = intervalText({ h, true }, {});
    addItem(p, kMonotonic,
        say(p,
            upward ? QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 %1，递增区间 %2")
                   : QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 %1，递减区间 %2"),
            { left, right }));
    addItem(p, kParity, say(p, b.isZero() ? kEven : kNeither));
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "开口方向"),
        say(p,
            upward ? QT_TRANSLATE_NOOP("FunctionProperties", "向上")
                   : QT_TRANSLATE_NOOP("FunctionProperties", "向下")));
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "顶点"), pointText(h, k));
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "对称轴"), equationText("x", h));
    addItem(p,
        upward ? QT_TRANSLATE_NOOP("FunctionProperties", "最小值") : QT_TRANSLATE_NOOP("FunctionProperties", "最大值"),
        textWithApproximation(k) + atVertex);
    const char *meaning = deltaSign < 0 ? QT_TRANSLATE_NOOP("FunctionProperties", "%1 < 0，无零点")
        : deltaSign == 0 ? QT_TRANSLATE_NOOP("FunctionProperties", "%1，有一个零点（两个相等的实数根）")
                         : QT_TRANSLATE_NOOP("FunctionProperties", "%1 > 0，有两个零点");
    addItem(
        p, QT_TRANSLATE_NOOP("FunctionProperties", "判别式"), say(p, meaning, { equationText("Δ = b² − 4ac", delta) }));

    p.points.push_back({ PointRole::Vertex, h, std::nullopt, k });
    if (deltaSign > 0) {
        p.points.push_back({ PointRole::Zero, h - offset, std::nullopt, 0 });
        p.points.push_back({ PointRole::Zero, h + offset, std::nullopt, 0 });
    }
    p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, c });
    p.lines.push_back({ LineRole::SymmetryAxis, true, h, std::nullopt });
}

} // namespace quelvar::properties
