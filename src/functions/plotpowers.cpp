#include "functions/formulas.h"
#include "functions/plotting.h"
#include "functions/samplingloop.h"
#include "functions/textnumbers.h"
#include <QCoreApplication>

namespace quelvar {

namespace {

// Samples of the power and exponential families beyond this value are left out; it is also the
// largest half-height of the frame.
constexpr double valueLimit = 200;

// x⁰ lacks the point (0, 1): the line stops this many pixels short of it on either side, so that the
// hole shows at every zoom (the open circle of the key marks fits around it).
constexpr double holeHalfWidthPixels = 3;

} // namespace

bool baseAccepted(const QString &baseText)
{
    const std::optional<double> a = strictNumberOf(baseText);
    // A number beyond the double range reads as infinite, which has no logarithm to divide by.
    return a && std::isfinite(*a) && ((*a > 0 && *a < 1) || *a > 1);
}

QString baseMessageText()
{
    return QCoreApplication::translate("Plotting", "底数必须大于0且小于1 或 大于1");
}

QString baseMessageTitle()
{
    return QCoreApplication::translate("Plotting", " 底数越界");
}

void plotPower(Surface &canvas, const PlotInput &in)
{
    const Coefficients k = coefficientsOf(in.coefficients);
    const double p = k.a;
    const auto f = [k](double x) { return powerValue(x, k); };
    const double start = sampling::rangeStart(in.rangeLeft);
    const double end = sampling::rangeEnd(in.rangeRight);
    constexpr double step = 0.05;
    if (p == 0) {
        const double halfGap = holeHalfWidthPixels * 2 * sampling::Frame(canvas).halfPixelX();
        const auto withHole = [f, halfGap](double x) {
            return std::fabs(x) < halfGap ? std::numeric_limits<double>::quiet_NaN() : f(x);
        };
        sampling::segmentsWithin(canvas, start, end, step, valueLimit, withHole, in.colour);
    } else if (p > 0) {
        sampling::segmentsWithin(canvas, start, end, step, valueLimit, f, in.colour);
    } else {
        // x = 0 has no value for a negative exponent: the two branches stay clear of it, and only the
        // added samples at their ends approach it.
        sampling::segmentsWithin(canvas, start, -0.1, step, valueLimit, f, in.colour, { .after = 0.0 });
        sampling::segmentsWithin(canvas, 0.1, end, step, valueLimit, f, in.colour, { .before = 0.0 });
    }
}

void plotLogarithm(Surface &canvas, const PlotInput &in, MessageService &messages)
{
    if (!baseAccepted(in.coefficients[0])) {
        messages.inform(baseMessageText(), baseMessageTitle());
        return;
    }
    const double a = valOf(in.coefficients[0]);
    const auto f = [a](double x) { return logarithmValue(x, a); };
    sampling::segments(canvas, 0.1, sampling::rangeEnd(in.rangeRight), 0.1, f, in.colour, { .before = 0.0 });
}

void plotExponential(Surface &canvas, const PlotInput &in, MessageService &messages)
{
    if (!baseAccepted(in.coefficients[0])) {
        messages.inform(baseMessageText(), baseMessageTitle());
        return;
    }
    const double a = valOf(in.coefficients[0]);
    const auto f = [a](double x) { return exponentialValue(x, a); };
    sampling::segmentsWithin(
        canvas, sampling::rangeStart(in.rangeLeft), sampling::rangeEnd(in.rangeRight), 0.1, valueLimit, f, in.colour);
}

} // namespace quelvar
