#include "functions/formulas.h"
#include "functions/plotting.h"
#include "functions/samplingloop.h"
#include "functions/textnumbers.h"

namespace quelvar {

namespace {

// Samples of the power and exponential families beyond this value are left out; it is also the
// largest half-height of the frame.
constexpr double valueLimit = 200;

} // namespace

bool baseAccepted(const QString &baseText)
{
    const std::optional<double> a = strictNumberOf(baseText);
    // A number beyond the double range reads as infinite, which has no logarithm to divide by.
    return a && std::isfinite(*a) && ((*a > 0 && *a < 1) || *a > 1);
}

QString baseMessageText()
{
    return QStringLiteral("底数必须大于0且小于1 或 大于1");
}

QString baseMessageTitle()
{
    return QStringLiteral(" 底数越界");
}

void PlotPower(Surface &pic, const PlotInput &in)
{
    const double p = valOf(in.coefficients[0]);
    const auto f = [p](double x) { return powerValue(x, p); };
    const double start = sampling::rangeStart(in.fw1);
    const double end = sampling::rangeEnd(in.fw2);
    constexpr double step = 0.05;
    if (p >= 0) {
        sampling::segmentsWithin(pic, start, end, step, valueLimit, f, in.colour);
    } else {
        // x = 0 has no value for a negative exponent: the two branches stay clear of it.
        sampling::segmentsWithin(pic, start, -0.1, step, valueLimit, f, in.colour);
        sampling::segmentsWithin(pic, 0.1, end, step, valueLimit, f, in.colour);
    }
}

void PlotLogarithm(Surface &pic, const PlotInput &in, MessageService &messages)
{
    if (!baseAccepted(in.coefficients[0])) {
        messages.inform(baseMessageText(), baseMessageTitle());
        return;
    }
    const double a = valOf(in.coefficients[0]);
    const auto f = [a](double x) { return logarithmValue(x, a); };
    sampling::segments(pic, 0.1, sampling::rangeEnd(in.fw2), 0.1, f, in.colour);
}

void PlotExponential(Surface &pic, const PlotInput &in, MessageService &messages)
{
    if (!baseAccepted(in.coefficients[0])) {
        messages.inform(baseMessageText(), baseMessageTitle());
        return;
    }
    const double a = valOf(in.coefficients[0]);
    const auto f = [a](double x) { return exponentialValue(x, a); };
    sampling::segmentsWithin(
        pic, sampling::rangeStart(in.fw1), sampling::rangeEnd(in.fw2), 0.1, valueLimit, f, in.colour);
}

} // namespace quelvar
