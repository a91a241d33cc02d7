// The quadratic family, and the linear and constant functions it becomes with a = 0.

#include "properties/familyproperties.h"
#include "properties/propertytext.h"

#include <algorithm>
#include <cmath>

namespace quelvar::properties {

namespace {

    // Describes y = slope·x + intercept. describeQuadratic calls it only when a = 0 and b ≠ 0, so
    // slope is never zero and the division below is defined.
    void describeLinear(FunctionProperties &p, const ExactNumber &slope, const ExactNumber &intercept)
    {
        // The single zero solves slope·x + intercept = 0: for y = 2x − 4 it is −(−4)/2 = 2.
        const ExactNumber zero = -intercept / slope;
        addItem(p, kDomain, std::string(kWholeLine));
        addItem(p, kRange, std::string(kWholeLine));
        addItem(p, kZeros, equationText("x", zero));
        addItem(p, kYIntercept, pointText(0, intercept));
        // A nonzero slope makes the line strictly monotonic on the whole line: increasing for a
        // positive slope, decreasing for a negative one.
        addItem(p, kMonotonic,
            say(p,
                slope.sign() > 0 ? QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 %1")
                                 : QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 %1"),
                { kWholeLine }));
        // Only a line through the origin is odd, and with a nonzero slope it is never even.
        addItem(p, kParity, say(p, intercept.isZero() ? kOdd : kNeither));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "斜率"), textWithApproximation(slope));
        p.points.push_back({ PointRole::Zero, zero, std::nullopt, 0 });
        p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, intercept });
    }

    // The two zeros of a parabola with a positive discriminant, lower first, with their decimals
    // computed without cancellation: the root of larger size from −b − sign(b)·√Δ, the other from
    // the product c/a of the two.
    struct TwoZeros
    {
        ExactNumber lower;
        ExactNumber upper;
        // Doubles from the cancellation-free formula, with lowerValue ≤ upperValue. They supply
        // the shown decimals and stand in for an exact form that cannot be kept.
        double lowerValue = 0;
        double upperValue = 0;
    };

    // Needs Δ > 0 and a ≠ 0, so q is never 0: b = 0 gives q = −√Δ/2, and c = 0 gives q = −b.
    // Example a = 1, b = −1000, c = 1: q ≈ −0.5·(−1000 − 999.998) = 999.999, so the roots are q/a
    // ≈ 999.999 and c/q ≈ 0.001000001.
    TwoZeros zerosOf(const ExactNumber &a, const ExactNumber &b, const ExactNumber &c, const ExactNumber &delta,
        const ExactNumber &h, const ExactNumber &offset)
    {
        const double q = -0.5 * (b.value() + std::copysign(std::sqrt(delta.value()), b.value()));
        const double first = q / a.value();
        const double second = c.value() / q;
        // offset = √Δ/|2a| is never negative, so h − offset is the lower exact zero. The quotients
        // need min and max because the sign of a decides which one is smaller.
        TwoZeros zeros { h - offset, h + offset, std::min(first, second), std::max(first, second) };
        // An inexact form takes the stable decimal rather than the value of h ∓ offset, which can
        // lose digits to cancellation.
        if (!zeros.lower.isExact())
            zeros.lower = ExactNumber::decimal(zeros.lowerValue);
        if (!zeros.upper.isExact())
            zeros.upper = ExactNumber::decimal(zeros.upperValue);
        return zeros;
    }

    // "x = 2", "x = √3 ≈ 1.732", "x ≈ 0.0009995": a zero with the decimal chosen for it.
    std::string zeroText(const ExactNumber &zero, const std::string &decimal)
    {
        // An exact zero without a square root shows only its exact text. An exact zero with a root
        // adds its decimal. An inexact zero shows only the decimal.
        if (zero.isExact() && !hasSquareRoot(zero))
            return "x = " + exactText(zero);
        if (zero.isExact())
            return "x = " + exactText(zero) + " ≈ " + decimal;
        return "x ≈ " + decimal;
    }

    std::string zerosText(const FunctionProperties &p, const ExactNumber &h, const ExactNumber &offset,
        const TwoZeros &zeros, int deltaSign)
    {
        if (deltaSign < 0)
            return say(p, kNoZeros);
        // A zero discriminant gives the double zero at the vertex: x² − 2x + 1 has h = 1, so the
        // text is x = 1.
        if (deltaSign == 0)
            return equationText("x", h);
        if (hasPlusMinusForm(h, offset))
            return "x = " + plusMinusText(h, offset, zeros.lowerValue, zeros.upperValue);
        const std::vector<std::string> decimals = distinctDecimalTexts({ zeros.lowerValue, zeros.upperValue });
        return zeroText(zeros.lower, decimals[0]) + ", " + zeroText(zeros.upper, decimals[1]);
    }

} // namespace

// Describes y = c. It serves the a = b = 0 quadratic and the trigonometric families that reduce to
// a constant. Zero is the only constant that is both odd and even and has every real as a zero.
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

std::string quadraticFormula(const ExactNumber &a, const ExactNumber &b, const ExactNumber &c)
{
    return formulaText(sumText({ { a, "x²" }, { b, "x" }, { c, "" } }));
}

void describeQuadratic(FunctionProperties &p, const ExactNumber &a, const ExactNumber &b, const ExactNumber &c)
{
    p.formula = quadraticFormula(a, b, c);
    // This test must come before the a = 0 test, since describeLinear divides by b.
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

    // Vertex (h, k) from completing the square. Example a = 1, b = −4, c = 3: h = 4/2 = 2, k = 3 −
    // 16/4 = −1, and Δ = 16 − 12 = 4.
    const ExactNumber h = -b / (2 * a);
    const ExactNumber k = c - b * b / (4 * a);
    const ExactNumber squareOfB = b * b;
    const ExactNumber fourAC = 4 * a * c;
    const ExactNumber delta = squareOfB - fourAC;
    // With inexact coefficients a discriminant within rounding of 0 is 0: a double zero.
    const int deltaSign = signWithinRounding(delta, std::max(squareOfB.abs().value(), fourAC.abs().value()));
    // This is half the distance between the zeros. In the example √4/2 = 1, giving zeros 2 ∓ 1 = 1
    // and 3. Otherwise it stays default and is never read.
    const ExactNumber offset = deltaSign > 0 ? sqrt(delta) / (2 * a).abs() : ExactNumber();
    // zerosOf needs Δ > 0. For other signs the empty TwoZeros is passed along but never read.
    const TwoZeros zeros = deltaSign > 0 ? zerosOf(a, b, c, delta, h, offset) : TwoZeros {};
    const bool upward = a.sign() > 0;
    const std::string atVertex
        = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "，当 %1 时"), { equationText("x", h) });

    addItem(p, kDomain, std::string(kWholeLine));
    // An upward parabola's values are bounded below by k at the vertex, and a downward one's are
    // bounded above by k.
    addItem(p, kRange, upward ? intervalText({ k, true }, {}) : intervalText({}, { k, true }));
    addItem(p, kZeros, zerosText(p, h, offset, zeros, deltaSign));
    addItem(p, kYIntercept, pointText(0, c));
    // Both monotonic pieces meet at the axis x = h. Which piece increases depends only on the sign
    // of a.
    const std::string left = intervalText({}, { h, true });
    const std::string right = intervalText({ h, true }, {});
    addItem(p, kMonotonic,
        say(p,
            upward ? QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 %1，递增区间 %2")
                   : QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 %1，递减区间 %2"),
            { left, right }));
    // The parabola is even exactly when its axis is x = 0, that is when b = 0. It is never odd,
    // since a ≠ 0.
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
    // When rounding made deltaSign 0 but delta holds a tiny nonzero value, the text says ≈ 0 so it
    // agrees with the one-zero meaning.
    const std::string deltaText
        = deltaSign == 0 && !delta.isZero() ? std::string("Δ = b² − 4ac ≈ 0") : equationText("Δ = b² − 4ac", delta);
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "判别式"), say(p, meaning, { deltaText }));

    p.points.push_back({ PointRole::Vertex, h, std::nullopt, k });
    if (deltaSign > 0) {
        p.points.push_back({ PointRole::Zero, zeros.lower, std::nullopt, 0 });
        p.points.push_back({ PointRole::Zero, zeros.upper, std::nullopt, 0 });
    }
    p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, c });
    // The axis of symmetry x = h, stored with no repeat period, unlike the tangent's asymptotes.
    p.lines.push_back({ LineRole::SymmetryAxis, true, h, std::nullopt });
}

} // namespace quelvar::properties
