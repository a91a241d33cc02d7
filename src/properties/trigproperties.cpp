// The sine, cosine and tangent families y = A·t(ψx + φ) + C.

#include "properties/exacttrig.h"
#include "properties/familyproperties.h"
#include "properties/propertytext.h"

#include <algorithm>

namespace quelvar::properties {

namespace {

    // A rational multiple p/q of π, kept exact: piTimes(1, 2) is π/2.
    ExactNumber piTimes(long p, long q)
    {
        return ExactNumber::piTimes(GiNaC::numeric(p, q));
    }

    std::string functionName(FunctionKind kind)
    {
        return kind == FunctionKind::Sine ? "sin" : kind == FunctionKind::Cosine ? "cos" : "tan";
    }

    // "2sin(2x + π/3) − 1", "sin x", "−cos 2x"
    Approx trigonometricSum(FunctionKind kind, const ExactNumber &amplitude, const ExactNumber &factor,
        const ExactNumber &phase, const ExactNumber &offset)
    {
        const Approx argument = sumText({ { factor, "x" }, { phase, "" } });
        // The argument goes without brackets only when φ = 0 and its text has no space, bracket,
        // slash or root and does not start with a minus. So factor 2 gives sin 2x, and factor −1
        // gives sin(−x).
        const bool bare = phase.isZero() && argument.text.find_first_of(" (/") == std::string::npos
            && argument.text.rfind("−", 0) != 0 && argument.text.find("√") == std::string::npos;
        const std::string term = functionName(kind) + (bare ? " " + argument.text : "(" + argument.text + ")");
        Approx sum = sumText({ { amplitude, term }, { offset, "" } });
        sum.rounded = sum.rounded || argument.rounded;
        return sum;
    }

    // "{x | x ≠ kπ + π/2, k ∈ Z}"
    std::string domainWithout(const ExactNumber &base, const ExactNumber &period)
    {
        // familyPiece builds the base + k·period text. A rounded piece marks the whole set as
        // approximate.
        const Approx piece = familyPiece(base, period);
        const std::string set = "{x | x ≠ " + piece.text + ", k ∈ Z}";
        return piece.rounded ? "≈ " + set : set;
    }

    std::string extremeText(
        const FunctionProperties &p, const ExactNumber &value, const ExactNumber &at, const ExactNumber &period)
    {
        return textWithApproximation(value)
            + say(p, QT_TRANSLATE_NOOP("FunctionProperties", "，当 %1 时"), { familyEquation("x", { at }, period) });
    }

    // y = A·t(ψx + φ) + C rewritten with A > 0, ψ > 0 and φ in (−π, π], the form whose φ is the
    // initial phase: sin(−u) = −sin u, cos(−u) = cos u, −t(u) = t(u + π).
    struct PhaseForm
    {
        ExactNumber amplitude;
        ExactNumber factor;
        ExactNumber phase;
    };

    // Example y = −sin(−2x + π/3): the negative factor gives factor 2 and phase −π/3, and for sine
    // the amplitude becomes 1. The result is sin(2x − π/3), with no π shift needed.
    PhaseForm phaseForm(bool cosine, const ExactNumber &amplitude, const ExactNumber &factor, const ExactNumber &phase)
    {
        PhaseForm form { amplitude, factor, phase };
        if (form.factor.sign() < 0) {
            form.factor = -form.factor;
            form.phase = -form.phase;
            // Cosine is even, so only sine moves the argument's sign into its amplitude.
            if (!cosine)
                form.amplitude = -form.amplitude;
        }
        if (form.amplitude.sign() < 0) {
            form.amplitude = -form.amplitude;
            form.phase = form.phase + piTimes(1, 1);
        }
        form.phase = reducedModulo(form.phase, piTimes(2, 1));
        return form;
    }

    std::string initialPhaseText(const FunctionProperties &p, bool cosine, const ExactNumber &amplitude,
        const ExactNumber &factor, const ExactNumber &phase, const ExactNumber &offset)
    {
        const PhaseForm form = phaseForm(cosine, amplitude, factor, phase);
        const std::string text = equationText("φ", form.phase);
        // If the rewrite changed nothing, the given φ is already the initial phase. Otherwise the
        // rewritten formula is shown after it.
        if (form.amplitude == amplitude && form.factor == factor && form.phase == phase)
            return text;
        const FunctionKind kind = cosine ? FunctionKind::Cosine : FunctionKind::Sine;
        return say(p, QT_TRANSLATE_NOOP("FunctionProperties", "%1（化为 %2）"),
            { text, formulaText(trigonometricSum(kind, form.amplitude, form.factor, form.phase, offset)) });
    }

    // Works on the sine form u = ψx + sinePhase. Example y = 2sin(2x + π/3) − 1: the period is π
    // and the top is 1 at x = (π/2 − π/3)/2 = π/12. The bottom is −3 at (3π/2 − π/3)/2 = 7π/12
    // before reduction modulo the period.
    void describeSinusoid(FunctionProperties &p, bool cosine, const ExactNumber &amplitude, const ExactNumber &factor,
        const ExactNumber &phase, const ExactNumber &offset)
    {
        // cos u = sin(u + π/2): the cosine is a sine with its phase moved on by a quarter turn.
        const ExactNumber quarterTurn = piTimes(1, 2);
        const ExactNumber sinePhase = cosine ? phase + quarterTurn : phase;
        const ExactNumber period = piTimes(2, 1) / factor.abs();
        const ExactNumber halfPeriod = period / 2;
        const ExactNumber top = offset + amplitude.abs();
        const ExactNumber bottom = offset - amplitude.abs();
        // A·sin u is largest at u = π/2 when A > 0, and at u = −π/2 when A < 0.
        const ExactNumber angleAtTop = amplitude.sign() > 0 ? quarterTurn : -quarterTurn;
        // Solves ψx + sinePhase = angle for x, then reduces x modulo the given period, so one base
        // point names each family of solutions.
        const auto xAt = [&](const ExactNumber &angle, const ExactNumber &modulus) {
            return reducedModulo((angle - sinePhase) / factor, modulus);
        };
        const ExactNumber xTop = xAt(angleAtTop, period);
        const ExactNumber xBottom = xAt(angleAtTop + piTimes(1, 1), period);

        // Zeros: sin u = −C/A.
        const ExactNumber sine = -offset / amplitude;
        // From inexact coefficients, an extremum within rounding of 0 touches the axis.
        const int beyondOne = signWithinRounding(sine.abs() - 1, 1);
        std::vector<ExactNumber> zeros;
        ExactNumber zeroPeriod = period;
        // With C = 0, sin u = 0 at u = kπ, so a single base zero repeats every half period.
        if (sine.isZero()) {
            zeros = { xAt(0, halfPeriod) };
            zeroPeriod = halfPeriod;
        } else if (beyondOne == 0) {
            // When −C/A is within rounding of ±1, the curve touches the axis once per period at an
            // extremum, where u = ±π/2.
            zeros = { xAt(sine.sign() > 0 ? quarterTurn : -quarterTurn, period) };
        } else if (beyondOne < 0) {
            // When |−C/A| < 1 there are two zeros per period, at u = α and π − α. For y = 2sin x +
            // 1, α = −π/6 and the other is 7π/6. When beyondOne > 0 the list stays empty.
            const ExactNumber alpha = arcsinOf(sine);
            zeros = { xAt(alpha, period), xAt(piTimes(1, 1) - alpha, period) };
            std::sort(zeros.begin(), zeros.end(),
                [](const ExactNumber &a, const ExactNumber &b) { return a.value() < b.value(); });
        }
        const ExactNumber yIntercept = amplitude * sinOf(sinePhase) + offset;
        // sin(ψx + kπ) = ±sin ψx, which is odd when there is no vertical shift.
        const bool odd = offset.isZero() && isMultipleOfPi(sinePhase, 1);
        // sin(ψx + π/2 + kπ) = ±cos ψx, which is even whatever C is.
        const bool even = isMultipleOfPi(sinePhase - quarterTurn, 1);

        addItem(p, kDomain, std::string(kWholeLine));
        addItem(p, kRange, intervalText({ bottom, true }, { top, true }));
        addItem(p, kZeros, zeros.empty() ? say(p, kNoZeros) : familyEquation("x", zeros, zeroPeriod, say(p, kOr)));
        addItem(p, kYIntercept, pointText(0, yIntercept));
        // Each rising piece starts at a minimum and each falling piece at a maximum. Each piece is
        // half a period long and repeats every period.
        addItem(p, kMonotonic,
            say(p, QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 %1；递减区间 %2"),
                { familyIntervalText(xBottom, halfPeriod, period, true),
                    familyIntervalText(xTop, halfPeriod, period, true) }));
        addItem(p, kParity, say(p, odd ? kOdd : even ? kEven : kNeither));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "振幅"), textWithApproximation(amplitude.abs()));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "最小正周期"), equationText("T", period));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "初相"),
            initialPhaseText(p, cosine, amplitude, factor, phase, offset));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "最大值"), extremeText(p, top, xTop, period));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "最小值"), extremeText(p, bottom, xBottom, period));
        // Every maximum and minimum lies on an axis, and they alternate every half period. So one
        // axis, reduced modulo half a period, names them all.
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "对称轴"),
            familyEquation("x", { reducedModulo(xTop, halfPeriod) }, halfPeriod));
        // Centres sit where u = kπ, on the midline y = C, one every half period.
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "对称中心"),
            familyPointText(xAt(0, halfPeriod), halfPeriod, offset));

        p.points.push_back({ PointRole::Maximum, xTop, period, top });
        p.points.push_back({ PointRole::Minimum, xBottom, period, bottom });
        for (const ExactNumber &zero : zeros)
            p.points.push_back({ PointRole::Zero, zero, zeroPeriod, 0 });
        p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, yIntercept });
    }

    // Example y = tan 2x: the period is π/2, the asymptote at u = π/2 gives x = π/4, and the zero
    // is at x = 0. tan increases in u, so the sign of A·ψ decides the direction.
    void describeTangent(FunctionProperties &p, const ExactNumber &amplitude, const ExactNumber &factor,
        const ExactNumber &phase, const ExactNumber &offset)
    {
        const ExactNumber period = piTimes(1, 1) / factor.abs();
        const ExactNumber halfPeriod = period / 2;
        const auto xAt = [&](const ExactNumber &angle, const ExactNumber &modulus) {
            return reducedModulo((angle - phase) / factor, modulus);
        };
        const ExactNumber asymptote = xAt(piTimes(1, 2), period);
        // tan u = −C/A has one solution per period, u = arctan(−C/A).
        const ExactNumber zero = xAt(arctanOf(-offset / amplitude), period);
        // Empty when tan φ is undefined, that is when x = 0 lies on an asymptote. The y-intercept
        // is then reported as none and is not marked as a point.
        const auto tangent = tanOf(phase);
        const bool increasing = amplitude.sign() * factor.sign() > 0;
        // tan(ψx + kπ/2) is tan ψx or −cot ψx, and both are odd. So a zero shift and a phase that
        // is a multiple of π/2 suffice.
        const bool odd = offset.isZero() && isMultipleOfPi(phase, GiNaC::numeric(1, 2));

        addItem(p, kDomain, domainWithout(asymptote, period));
        addItem(p, kRange, std::string(kWholeLine));
        addItem(p, kZeros, familyEquation("x", { zero }, period));
        addItem(p, kYIntercept, tangent ? pointText(0, amplitude * *tangent + offset) : say(p, kNone));
        // The monotonic piece lies between neighbouring asymptotes, is one period wide and repeats
        // each period.
        addItem(p, kMonotonic,
            say(p,
                increasing ? QT_TRANSLATE_NOOP("FunctionProperties", "递增区间 %1")
                           : QT_TRANSLATE_NOOP("FunctionProperties", "递减区间 %1"),
                { familyIntervalText(asymptote, period, period, false) }));
        addItem(p, kParity, say(p, odd ? kOdd : kNeither));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "最小正周期"), equationText("T", period));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "最大值、最小值"), say(p, kNone));
        // Centres lie on y = C every half period, at u = kπ/2. This includes the points where the
        // asymptotes cross the midline.
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "对称中心"),
            familyPointText(xAt(0, halfPeriod), halfPeriod, offset));
        addItem(p, QT_TRANSLATE_NOOP("FunctionProperties", "渐近线"), familyEquation("x", { asymptote }, period));

        p.points.push_back({ PointRole::Zero, zero, period, 0 });
        if (tangent)
            p.points.push_back({ PointRole::YIntercept, 0, std::nullopt, amplitude * *tangent + offset });
        p.lines.push_back({ LineRole::Asymptote, true, asymptote, period });
    }

} // namespace

std::string trigonometricFormula(FunctionKind kind, const ExactNumber &amplitude, const ExactNumber &factor,
    const ExactNumber &phase, const ExactNumber &offset)
{
    return formulaText(trigonometricSum(kind, amplitude, factor, phase, offset));
}

// Degenerate cases go first: A = 0 gives y = C, and ψ = 0 gives the constant A·t(φ) + C. Only then
// is the curve described by its kind.
void describeTrigonometric(FunctionProperties &p, FunctionKind kind, const ExactNumber &amplitude,
    const ExactNumber &factor, const ExactNumber &phase, const ExactNumber &offset)
{
    p.formula = trigonometricFormula(kind, amplitude, factor, phase, offset);
    const bool tangent = kind == FunctionKind::Tangent;
    if (amplitude.isZero()) {
        p.remark = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "A = 0：y = C 是常数函数。"));
        describeConstant(p, offset);
        return;
    }
    if (factor.isZero()) {
        const auto atPhase = kind == FunctionKind::Sine ? std::optional(sinOf(phase))
            : kind == FunctionKind::Cosine              ? std::optional(cosOf(phase))
                                                        : tanOf(phase);
        if (!atPhase) {
            p.remark = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "ψ = 0 且 tan φ 没有意义：函数处处没有定义。"));
            // Returns with only the formula and this remark set, and with no items or points.
            return;
        }
        const ExactNumber term = amplitude * *atPhase;
        const ExactNumber sum = term + offset;
        // A sum of inexact terms within their rounding of 0 is 0.
        const bool roundedZero
            = !sum.isZero() && signWithinRounding(sum, std::max(term.abs().value(), offset.abs().value())) == 0;
        // A sum within rounding of 0 becomes an exact 0. describeConstant then treats it as the
        // zero function: odd and even, with every real as a zero.
        const ExactNumber value = roundedZero ? ExactNumber() : sum;
        p.remark = say(p, QT_TRANSLATE_NOOP("FunctionProperties", "ψ = 0：y = A·%1 φ + C %2%3，是常数函数。"),
            { functionName(kind), roundedZero || isApproximate(value) ? "≈ " : "= ", exactText(value) });
        describeConstant(p, value);
        return;
    }
    if (tangent)
        describeTangent(p, amplitude, factor, phase, offset);
    else
        describeSinusoid(p, kind == FunctionKind::Cosine, amplitude, factor, phase, offset);
}

} // namespace quelvar::properties
