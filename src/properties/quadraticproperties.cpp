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
        addItem(p, kMonotonic, std::string(slope.sign() > 0 ? "递增区间 " : "递减区间 ") + std::string(kWholeLine));
        addItem(p, kParity, std::string(intercept.isZero() ? kOdd : kNeither));
        addItem(p, "斜率", textWithApproximation(slope));
        p.points.push_back({ PointRole::Zero, zero, std::nullopt, 0 });
        p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, intercept });
    }

    // The zeros h ± offset of a parabola whose discriminant has the sign deltaSign.
    std::string zerosText(const ExactNumber &h, const ExactNumber &offset, int deltaSign)
    {
        if (deltaSign < 0)
            return std::string(kNoZeros);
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
    addItem(p, kZeros, c.isZero() ? "每个实数都是零点" : std::string(kNoZeros));
    addItem(p, kYIntercept, pointText(0, c));
    addItem(p, kMonotonic, "无（常数函数不单调）");
    addItem(p, kParity, std::string(c.isZero() ? kOddAndEven : kEven));
    p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, c });
}

void describeQuadratic(FunctionProperties &p, const ExactNumber &a, const ExactNumber &b, const ExactNumber &c)
{
    p.formula = formulaText(sumText({ { a, "x²" }, { b, "x" }, { c, "" } }));
    if (a.isZero() && b.isZero()) {
        p.remark = "a = 0 且 b = 0：这不是二次函数，而是常数函数。";
        describeConstant(p, c);
        return;
    }
    if (a.isZero()) {
        p.remark = "a = 0：这不是二次函数，而是一次函数。";
        describeLinear(p, b, c);
        return;
    }

    const ExactNumber h = -b / (2 * a);
    const ExactNumber k = c - b * b / (4 * a);
    const ExactNumber delta = b * b - 4 * a * c;
    const int deltaSign = delta.sign();
    const ExactNumber offset = deltaSign > 0 ? sqrt(delta) / (2 * a).abs() : ExactNumber();
    const bool upward = a.sign() > 0;
    const std::string atVertex = "，当 " + equationText("x", h) + " 时";

    addItem(p, kDomain, std::string(kWholeLine));
    addItem(p, kRange, upward ? intervalText({ k, true }, {}) : intervalText({}, { k, true }));
    addItem(p, kZeros, zerosText(h, offset, deltaSign));
    addItem(p, kYIntercept, pointText(0, c));
    const std::string left = intervalText({}, { h, true });
    const std::string right = intervalText({ h, true }, {});
    addItem(p, kMonotonic,
        upward ? "递减区间 " + left + "，递增区间 " + right : "递增区间 " + left + "，递减区间 " + right);
    addItem(p, kParity, std::string(b.isZero() ? kEven : kNeither));
    addItem(p, "开口方向", upward ? "向上" : "向下");
    addItem(p, "顶点", pointText(h, k));
    addItem(p, "对称轴", equationText("x", h));
    addItem(p, upward ? "最小值" : "最大值", textWithApproximation(k) + atVertex);
    const char *meaning = deltaSign < 0 ? " < 0，无零点"
        : deltaSign == 0                ? "，有一个零点（两个相等的实数根）"
                                        : " > 0，有两个零点";
    addItem(p, "判别式", equationText("Δ = b² − 4ac", delta) + meaning);

    p.points.push_back({ PointRole::Vertex, h, std::nullopt, k });
    if (deltaSign > 0) {
        p.points.push_back({ PointRole::Zero, h - offset, std::nullopt, 0 });
        p.points.push_back({ PointRole::Zero, h + offset, std::nullopt, 0 });
    }
    p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, c });
    p.lines.push_back({ LineRole::SymmetryAxis, true, h, std::nullopt });
}

} // namespace quelvar::properties
