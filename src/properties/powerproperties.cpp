// The power, logarithmic and exponential families.

#include "properties/familyproperties.h"
#include "properties/propertytext.h"

namespace quelvar::properties {

namespace {

    // A valid base is positive and not 1; the test against 1 uses the double value.
    bool isValidBase(const ExactNumber &base)
    {
        return base.sign() > 0 && base.value() != 1;
    }

    // The message shown in place of the properties, quoting the base as an equation in a.
    std::string baseRemark(const FunctionProperties &p, const ExactNumber &base)
    {
        return say(p, QT_TRANSLATE_NOOP("FunctionProperties", "底数 %1 不合要求：底数必须大于0且小于1 或 大于1。"),
            { equationText("a", base) });
    }

    // A missing lower bound prints −∞ and a missing upper bound +∞, which gives (−∞, 0) ∪ (0, +∞).
    std::string unionOfHalfLines()
    {
        return intervalText({}, { ExactNumber(0), false }) + " ∪ " + intervalText({ ExactNumber(0), false }, {});
    }

    // A negative exponent makes |y| grow without bound near 0, on both sides when negative x have
    // values. Otherwise the exponent compared with 1 decides: above 1 (e.g. 2) the curve touches
    // the x axis at the origin, exactly 1 gives a straight line, and between 0 and 1 (e.g. 1/2) it
    // touches the y axis. A zero exponent returns before this is called.
    const char *nearZeroText(const ExactNumber &exponent, bool negativeX)
    {
        if (exponent.sign() < 0)
            return negativeX ? QT_TRANSLATE_NOOP("FunctionProperties", "x 趋近于 0 时 |y| 无限增大")
                             : QT_TRANSLATE_NOOP("FunctionProperties", "x 从右侧趋近于 0 时 y 无限增大");
        const int aboveOne = (exponent - 1).sign();
        if (aboveOne > 0)
            return QT_TRANSLATE_NOOP("FunctionProperties", "图像过原点，在原点处与 x 轴相切");
        if (aboveOne == 0)
            return QT_TRANSLATE_NOOP("FunctionProperties", "图像是过原点的直线");
        return QT_TRANSLATE_NOOP("FunctionProperties", "图像过原点，在原点处与 y 轴相切");
    }

} // namespace

// Exponent 1 is written y = x rather than with ¹. Other whole exponents take superscripts: 3 gives
// y = x³ and −2 gives y = x⁻². Any other exponent is written after x^ with the number wrapped, and
// with ≈ when it is a rounded decimal.
std::string powerFormula(const ExactNumber &exponent)
{
    if (exponent == ExactNumber(1))
        return "y = x";
    if (const std::string script = superscriptText(exponent); !script.empty())
        return "y = x" + script;
    const Approx piece = numberPiece(exponent);
    return formulaText({ "x^" + wrappedNumber(exponent), piece.rounded });
}

// Base 10 is written lg. A positive rational gets a subscript, so 2 gives y = log₂x. Any other
// base, e.g. √2, is written after log_ in parentheses, with ≈ when it is rounded.
std::string logarithmFormula(const ExactNumber &base)
{
    if (base == ExactNumber(10))
        return "y = lg x";
    if (const std::string subscript = subscriptText(base); !subscript.empty())
        return "y = log" + subscript + "x";
    return std::string(isApproximate(base) ? "y ≈ " : "y = ") + "log_" + wrappedNumber(base) + " x";
}

std::string exponentialFormula(const ExactNumber &base)
{
    // The base is parenthesised when it is signed or compound, and the superscript x follows it.
    return std::string(isApproximate(base) ? "y ≈ " : "y = ") + wrappedNumber(base) + "ˣ";
}

void describePower(FunctionProperties &p, const ExactNumber &exponent, bool oddRootExponent)
{
    p.formula = powerFormula(exponent);
    const char *fixedPointLabel = QT_TRANSLATE_NOOP("FunctionProperties", "过定点");
    // x⁰ is 1 everywhere except at 0, so the graph is a line with a hole. The marks are the fixed
    // point (1, 1) and the excluded point (0, 1), matching the items.
    if (exponent.isZero()) {
        p.remark = say(p,
            QT_TRANSLATE_NOOP("FunctionProperties", "指数为 0：y = x⁰ = 1（x ≠ 0），图像是直线 y = 1 去掉点 (0, 1)。"));
        addItem(p, kDomain, unionOfHalfLines());
        addItem(p, kRange, "{1}");
        addItem(p, kZeros, say(p, kNoZeros));
        addItem(p, kYIntercept, say(p, kNone));
        addItem(p, kMonotonic, say(p, QT_TRANSLATE_NOOP("FunctionProperties", "无（常数函数不单调）")));
        addItem(p, kParity, say(p, kEven));
        addItem(p, fixedPointLabel, "(1, 1)");
        p.points.push_back({ PointRole::FixedPoint, 1, std::nullopt, 1 });
        p.points.push_back({ PointRole::Excluded, 0, std::nullopt, 1 });
        return;
    }

    const auto r = exponent.rational();
    // rational() is empty for a non-rational exponent. Such an exponent then has no negative x, no
    // even numerator, and its parity is neither.
    const bool oddDenominator = r && r->denom().is_odd();
    // Negative x have a value for a whole exponent, and for a fraction typed with an odd denominator.
    const bool negativeX = r && (r->is_integer() || (oddRootExponent && oddDenominator));
    // Examples: 2/3 typed as a fraction has an odd denominator and an even numerator, giving
    // domain the whole line, range [0, +∞) and an even function. 1/2 has an even denominator, so
    // it stays on x ≥ 0. 3 is whole with an odd numerator, so the function is odd and its range is
    // the whole line.
    const bool evenNumerator = r && r->numer().is_even();
    const bool positive = exponent.sign() > 0;
    // Only a non-whole rational with an odd denominator that came without the fraction flag gets
    // this remark. A whole exponent never does, because negativeX is set for it.
    if (oddDenominator && !negativeX)
        p.remark = say(p,
            QT_TRANSLATE_NOOP("FunctionProperties",
                "指数不是以分数形式输入的，只讨论 x ≥ 0；写成分数（如 1/3）时，负数 x 也有函数值。"));

    const ExactNumber zero;
    // Positive exponents pass through the origin and negative ones have no value at 0. Within each
    // case, negativeX and an even numerator choose the domain, range and monotonic intervals. For
    // example, −2 gives domain (−∞, 0) ∪ (0, +∞), range (0, +∞), increasing then decreasing.
    if (positive) {
        if (negativeX) {
            addItem(p, kDomain, std::string(kWholeLine));
            addItem(p, kRange, evenNumerator ? intervalText({ zero, true }, {}) : std::string(kWholeLine));
        } else {
            addItem(p, kDomain, intervalText({ zero, true }, {}));
            addItem(p, kRange, intervalText({ zero, true }, {}));
        }
        addItem(p, kZeros, "x = 0");
        addItem(p, kYIntercept, "(0, 0)");
        if (negativeX && evenNumerator)
            addItem(
                p, kMonotonic, say(p, QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 (−∞, 0]，递增区间 [0, +∞)")));
        else
            addItem(p, kMonotonic,
                say(p,
                    negativeX ? QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 (−∞, +∞)")
                              : QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 [0, +∞)")));
    } else {
        if (negativeX) {
            addItem(p, kDomain, unionOfHalfLines());
            addItem(p, kRange, evenNumerator ? intervalText({ zero, false }, {}) : unionOfHalfLines());
        } else {
            addItem(p, kDomain, intervalText({ zero, false }, {}));
            addItem(p, kRange, intervalText({ zero, false }, {}));
        }
        addItem(p, kZeros, say(p, kNoZeros));
        addItem(p, kYIntercept, say(p, kNone));
        if (negativeX && evenNumerator)
            addItem(
                p, kMonotonic, say(p, QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 (−∞, 0)，递减区间 (0, +∞)")));
        else
            addItem(p, kMonotonic,
                say(p,
                    negativeX ? QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 (−∞, 0) 和 (0, +∞)")
                              : QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 (0, +∞)")));
    }
    // Without negative x the domain is not symmetric, so the function is neither odd nor even.
    // Otherwise the parity of the numerator is the parity of the function.
    addItem(p, kParity, say(p, !negativeX ? kNeither : evenNumerator ? kEven : kOdd));
    addItem(p, fixedPointLabel, positive ? "(0, 0), (1, 1)" : "(1, 1)");
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "在 x = 0 附近"), say(p, nearZeroText(exponent, negativeX)));

    // The marks follow the items: (1, 1) for every non-zero exponent, the zero at the origin for
    // positive exponents, and for negative ones the two asymptotes named in the text.
    p.points.push_back({ PointRole::FixedPoint, 1, std::nullopt, 1 });
    if (positive) {
        p.points.push_back({ PointRole::Zero, 0, std::nullopt, 0 });
    } else {
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "渐近线"),
            say(p, QT_TRANSLATE_NOOP("FunctionProperties", "x = 0（y 轴），y = 0（x 轴）")));
        p.lines.push_back({ LineRole::Asymptote, true, 0, std::nullopt });
        p.lines.push_back({ LineRole::Asymptote, false, 0, std::nullopt });
    }
}

void describeLogarithm(FunctionProperties &p, const ExactNumber &base)
{
    p.formula = logarithmFormula(base);
    // An invalid base leaves only the formula and the remark, with no items, points or lines.
    if (!isValidBase(base)) {
        p.remark = baseRemark(p, base);
        return;
    }
    // The direction comes from the double value of the base.
    const bool increasing = base.value() > 1;
    addItem(p, kDomain, "(0, +∞)");
    addItem(p, kRange, std::string(kWholeLine));
    addItem(p, kZeros, "x = 1");
    addItem(p, kYIntercept, say(p, kNone));
    addItem(p, kMonotonic,
        say(p,
            increasing ? QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 (0, +∞)（a > 1）")
                       : QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 (0, +∞)（0 < a < 1）")));
    addItem(p, kParity, say(p, kNeither));
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "过定点"), "(1, 0)");
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "渐近线"),
        say(p, QT_TRANSLATE_NOOP("FunctionProperties", "x = 0（y 轴）")));
    // The marks are the fixed point (1, 0) and the asymptote x = 0 listed in the items.
    p.points.push_back({ PointRole::FixedPoint, 1, std::nullopt, 0 });
    p.lines.push_back({ LineRole::Asymptote, true, 0, std::nullopt });
}

void describeExponential(FunctionProperties &p, const ExactNumber &base)
{
    p.formula = exponentialFormula(base);
    // As for the logarithm, an invalid base stops after the formula and the remark.
    if (!isValidBase(base)) {
        p.remark = baseRemark(p, base);
        return;
    }
    const bool increasing = base.value() > 1;
    addItem(p, kDomain, std::string(kWholeLine));
    addItem(p, kRange, "(0, +∞)");
    addItem(p, kZeros, say(p, kNoZeros));
    addItem(p, kYIntercept, "(0, 1)");
    // %1 is filled with the whole line, (−∞, +∞).
    addItem(p, kMonotonic,
        say(p,
            increasing ? QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 %1（a > 1）")
                       : QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 %1（0 < a < 1）"),
            { kWholeLine }));
    addItem(p, kParity, say(p, kNeither));
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "过定点"), "(0, 1)");
    addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "渐近线"),
        say(p, QT_TRANSLATE_NOOP("FunctionProperties", "y = 0（x 轴）")));
    // The marks are the fixed point (0, 1) and the asymptote y = 0 listed above.
    p.points.push_back({ PointRole::FixedPoint, 0, std::nullopt, 1 });
    p.lines.push_back({ LineRole::Asymptote, false, 0, std::nullopt });
}

} // namespace quelvar::properties
