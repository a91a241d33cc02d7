// Extreme but legal inputs on the real window: each plot must come to an end and draw nothing but
// points of the function. The recording surface shows every vertex exactly; the canvas picture shows
// what reaches the screen.

#include "frame/drawframe.h"
#include "functions/formulas.h"
#include "functions/functionkind.h"
#include "functions/plotting.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "surface/recordingsurface.h"

#include "functions/qstringprinter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

using namespace quelvar;
using namespace quelvar::test;
using Kind = RecordingSurface::Kind;

namespace {

const QRgb curveColour = qRgb(17, 33, 241);

struct Setting
{
    FunctionKind kind;
    QStringList coefficients; // typed over the family's defaults, from ta on
    int zoom = 10;
    int rangeLeft = 10;
    int rangeRight = 10;
    int width = 1;
};

std::string describe(const Setting &s)
{
    return QStringLiteral("family %1 [%2] zoom %3 range -%4..%5 width %6")
        .arg(int(s.kind))
        .arg(s.coefficients.join(u' '))
        .arg(s.zoom)
        .arg(s.rangeLeft)
        .arg(s.rangeRight)
        .arg(s.width)
        .toStdString();
}

// The distance between neighbouring samples of each family.
double sampleStep(FunctionKind kind)
{
    switch (kind) {
    case FunctionKind::Power:
        return 0.05;
    case FunctionKind::Tangent:
        return 0.01;
    default:
        return 0.1;
    }
}

class Plotted
{
public:
    explicit Plotted(const Setting &s)
        : m_setting(s)
    {
        // The view first, while no family is chosen, so that nothing is drawn yet.
        bar(&m_w, "cx")->setValue(s.width);
        bar(&m_w, "sf")->setValue(s.zoom);
        bar(&m_w, "fw1")->setValue(s.rangeLeft);
        bar(&m_w, "fw2")->setValue(s.rangeRight);
        pickFamily(&m_w, static_cast<int>(s.kind));
        const char *boxes[] = { "ta", "tb", "tc", "td" };
        for (int i = 0; i < s.coefficients.size(); ++i)
            edit(&m_w, boxes[i])->setText(s.coefficients[i]);
        button(&m_w, "qp")->click();
        button(&m_w, "ht")->click();
    }

    const MainWindow &window() const { return m_w; }
    QImage picture() const { return m_w.canvas()->image(); }
    const FakeMessages &messages() const { return m_messages; }

    std::array<QString, 4> texts()
    {
        return { edit(&m_w, "ta")->text(), edit(&m_w, "tb")->text(), edit(&m_w, "tc")->text(),
            edit(&m_w, "td")->text() };
    }
    Coefficients coefficients() { return coefficientsOf(texts()); }

    // The same command on a recording surface with the same scale.
    std::vector<RecordingSurface::Op> recordedSegments()
    {
        RecordingSurface canvas;
        drawFrame(canvas, { m_setting.zoom, true, true });
        canvas.reset();
        PlotInput input;
        input.kind = m_setting.kind;
        input.coefficients = texts();
        input.rangeLeft = m_setting.rangeLeft;
        input.rangeRight = m_setting.rangeRight;
        input.width = m_setting.width;
        input.colour = RGB(17, 33, 241);
        FakeMessages quiet;
        plotCurrent(canvas, input, quiet);
        return canvas.ofKind(Kind::Segment);
    }

private:
    Setting m_setting;
    FakeMessages m_messages;
    MainWindow m_w { m_messages, QStringLiteral("quartzmoped") };
};

// The families written out plainly, apart from the program's own formulas; NaN or an infinity where
// the function has no value.
double value(const Setting &s, const Coefficients &k, double x)
{
    switch (s.kind) {
    case FunctionKind::Quadratic:
        return k.a * x * x + k.b * x + k.c;
    case FunctionKind::Power:
        return std::pow(x, k.a);
    case FunctionKind::Logarithm:
        return std::log(x) / std::log(k.a);
    case FunctionKind::Exponential:
        return std::pow(k.a, x);
    case FunctionKind::Sine:
        return k.a * std::sin(k.b * x + k.c) + k.d;
    case FunctionKind::Cosine:
        return k.a * std::cos(k.b * x + k.c) + k.d;
    case FunctionKind::Tangent:
        return k.a * std::tan(k.b * x + k.c) + k.d;
    case FunctionKind::Unselected:
        break;
    }
    return std::nan("");
}

// The tangent term without the offset: its sign tells the side of an asymptote.
double tangentPart(const Coefficients &k, double x)
{
    return k.a * std::tan(k.b * x + k.c);
}

// Every segment joins two neighbouring samples (x, f(x)) of the plotting grid, as narrowed to the
// canvas units: no vertex off the function, no line across a gap. (A polyline that goes on from a
// fresh segment may repeat its end point, a segment of length 0, which shows as a dot on the curve.)
void expectSegmentsJoinSamples(
    const Setting &s, const Coefficients &k, const std::vector<RecordingSurface::Op> &segments)
{
    // x as the plotters reach it, narrowed, with the true y there.
    std::multimap<double, double> samples;
    for (const double start : { -double(s.rangeLeft), 0.1 }) {
        for (const double step : { 0.1, 0.05, 0.01 }) {
            // Advanced by a running sum, as the plotters do, so that the doubles are the same.
            for (double x = start; x <= s.rangeRight + 2 * step; x += step)
                samples.emplace(Surface::toSingle(x), value(s, k, x));
        }
    }
    // The program computes y its own way: a few units in the last place of a single apart is the same y.
    const auto isSample = [&samples](double x, double y) {
        const auto [from, to] = samples.equal_range(x);
        return std::any_of(from, to,
            [y](const auto &sample) { return std::abs(sample.second - y) <= 1e-6 * std::abs(sample.second) + 1e-12; });
    };
    const double step = sampleStep(s.kind);
    int wrong = 0;
    for (const auto &segment : segments) {
        const bool fine = isSample(segment.x1, segment.y1) && isSample(segment.x2, segment.y2)
            && (std::abs(segment.x2 - segment.x1 - step) < 1e-4
                || (segment.x1 == segment.x2 && segment.y1 == segment.y2));
        // One report is enough to find the case; thousands would bury it.
        if (!fine && wrong++ == 0)
            ADD_FAILURE() << "segment (" << segment.x1 << ", " << segment.y1 << ") - (" << segment.x2 << ", "
                          << segment.y2 << ") does not join two neighbouring samples";
    }
    EXPECT_EQ(wrong, 0);
}

// No segment of the tangent joins the two sides of an asymptote, where psi x + phi = pi/2 + k pi.
void expectNoLineAcrossAnAsymptote(const Coefficients &k, const std::vector<RecordingSurface::Op> &segments)
{
    const double pi = std::acos(-1.0);
    int across = 0;
    for (const auto &segment : segments) {
        const double a1 = (k.b * segment.x1 + k.c) / pi - 0.5;
        const double a2 = (k.b * segment.x2 + k.c) / pi - 0.5;
        // An asymptote within the narrowing error of an end point decides nothing.
        const auto clear = [](double a) { return std::abs(a - std::round(a)) > 1e-5; };
        if (clear(a1) && clear(a2) && std::floor(a1) != std::floor(a2) && across++ == 0)
            ADD_FAILURE() << "segment (" << segment.x1 << ", " << segment.y1 << ") - (" << segment.x2 << ", "
                          << segment.y2 << ") crosses an asymptote";
    }
    EXPECT_EQ(across, 0);
}

// The part of a segment inside a rectangle (Liang-Barsky), in canvas units.
std::optional<std::pair<QPointF, QPointF>> clipped(
    double x1, double y1, double x2, double y2, double left, double bottom, double right, double top)
{
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[] = { -dx, dx, -dy, dy };
    const double q[] = { x1 - left, right - x1, y1 - bottom, top - y1 };
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::pair { QPointF(x1 + t0 * dx, y1 + t0 * dy), QPointF(x1 + t1 * dx, y1 + t1 * dy) };
}

// Where the curve may show: a broad band along the true graph over the x range, sampled far more
// finely than the plotters do. It is broad enough for the pen and for the chords between samples.
QImage allowedArea(const Surface &canvas, const Setting &s, const Coefficients &k)
{
    QImage mask(canvas.pixelSize(), QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setPen(QPen(Qt::white, s.width + 10, Qt::SolidLine, Qt::RoundCap));
    const double left = canvas.scaleLeft(), right = canvas.scaleRight(), top = canvas.scaleTop(), bottom = canvas.scaleBottom();
    const double marginX = (right - left) / 10, marginY = (top - bottom) / 10;
    const double from = -s.rangeLeft, to = s.rangeRight + sampleStep(s.kind);
    const int count = static_cast<int>((to - from) / 0.001);
    double previousX = from, previousY = value(s, k, from);
    for (int i = 1; i <= count; ++i) {
        const double x = from + (to - from) * i / count;
        const double y = value(s, k, x);
        // The tangent's branches are not joined across an asymptote.
        const bool asymptote
            = s.kind == FunctionKind::Tangent && tangentPart(k, previousX) > 0 && tangentPart(k, x) < 0;
        if (std::isfinite(previousY) && std::isfinite(y) && !asymptote) {
            if (const auto part
                = clipped(previousX, previousY, x, y, left - marginX, bottom - marginY, right + marginX, top + marginY))
                painter.drawLine(
                    canvas.toPixel(part->first.x(), part->first.y()), canvas.toPixel(part->second.x(), part->second.y()));
        }
        previousX = x;
        previousY = y;
    }
    return mask;
}

void expectNothingOutside(const QImage &picture, const QImage &allowed)
{
    int outside = 0;
    QPoint first;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xffffff) == (curveColour & 0xffffff) && qGray(allowed.pixel(x, y)) == 0)
                if (outside++ == 0)
                    first = { x, y };
    EXPECT_EQ(outside, 0) << "curve pixels away from the graph, the first at (" << first.x() << ", " << first.y()
                          << ")";
}

bool curveNear(const QImage &picture, QPoint at, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (picture.rect().contains(p) && (picture.pixel(p) & 0xffffff) == (curveColour & 0xffffff))
                return true;
        }
    return false;
}

// Points of the graph well inside the frame and the x range must show; returns how many were looked at.
int expectCurveWhereVisible(const QImage &picture, const Surface &canvas, const Setting &s, const Coefficients &k)
{
    const double unitX = (canvas.scaleRight() - canvas.scaleLeft()) / (canvas.pixelSize().width() - 1);
    const double unitY = (canvas.scaleTop() - canvas.scaleBottom()) / (canvas.pixelSize().height() - 1);
    // The logarithm is drawn from 0.1 on; the power and exponential plotters leave out values beyond 200.
    const double from = std::max({ s.kind == FunctionKind::Logarithm ? 0.1 : -s.rangeLeft, canvas.scaleLeft() + 8 * unitX });
    const double to = std::min(s.rangeRight - sampleStep(s.kind), canvas.scaleRight() - 8 * unitX);
    int looked = 0;
    for (int i = 0; i <= 80; ++i) {
        const double x = from + (to - from) * i / 80;
        const double y = value(s, k, x);
        if (!std::isfinite(y) || y > canvas.scaleTop() - 8 * unitY || y < canvas.scaleBottom() + 8 * unitY)
            continue;
        ++looked;
        const QPoint at = canvas.toPixel(x, y).toPoint();
        EXPECT_TRUE(curveNear(picture, at, 3)) << "no curve near x = " << x << ", y = " << y;
    }
    return looked;
}

} // namespace

TEST(Extremes, ExtremeCoefficientsDrawOnlyPointsOfTheFunction)
{
    struct Case
    {
        const char *what;
        Setting setting;
        bool graphShows; // the graph is wide enough for the samples to find it
        double leftmost = -1e9; // no segment reaches left of this x
    };
    const Case cases[] = {
        { "quadratic a = 1e300 at full range", { FunctionKind::Quadratic, { "1e300" }, 10, 200, 200, 5 }, false },
        { "quadratic a = -1e300 at full range", { FunctionKind::Quadratic, { "-1e300" }, 10, 200, 200, 5 }, false },
        { "quadratic a = 1e308 at full range", { FunctionKind::Quadratic, { "1e308" }, 10, 200, 200, 5 }, false },
        { "exponential base 1e-300", { FunctionKind::Exponential, { "1e-300" }, 10, 10, 10, 5 }, true },
        { "exponential base 1e300", { FunctionKind::Exponential, { "1e300" }, 10, 10, 10, 5 }, true },
        { "exponential base 1e300 at full range", { FunctionKind::Exponential, { "1e300" }, 200, 200, 200, 5 }, true },
        { "power 0.5 over negative x", { FunctionKind::Power, { "0.5" }, 10, 10, 10, 5 }, true, 0 },
        { "power 0.5 at full range", { FunctionKind::Power, { "0.5" }, 200, 200, 200, 1 }, true, 0 },
        { "power -0.5 at full range", { FunctionKind::Power, { "-0.5" }, 10, 200, 200, 1 }, true, 0.1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Plotted plotted(c.setting);
        const Coefficients k = plotted.coefficients();
        EXPECT_TRUE(plotted.messages().messages.empty());
        const auto segments = plotted.recordedSegments();
        expectSegmentsJoinSamples(c.setting, k, segments);
        const auto leftOf = std::count_if(segments.begin(), segments.end(),
            [&c](const auto &segment) { return segment.x1 < c.leftmost || segment.x2 < c.leftmost; });
        EXPECT_EQ(leftOf, 0) << "segments left of x = " << c.leftmost;

        const QImage picture = plotted.picture();
        ASSERT_EQ(picture.size(), CanvasWidget::canvasSize);
        const Surface &canvas = plotted.window().surface();
        expectNothingOutside(picture, allowedArea(canvas, c.setting, k));
        if (c.graphShows) {
            EXPECT_GT(expectCurveWhereVisible(picture, canvas, c.setting, k), 5);
        } else {
            // The graph is a needle at x = 0 that no sample meets: nothing may be drawn.
            EXPECT_EQ(countPixels(picture, curveColour), 0);
        }
    }
}

TEST(Extremes, AWildTangentJoinsOnlyItsOwnSamples)
{
    for (const int range : { 10, 200 }) {
        const Setting setting { FunctionKind::Tangent, { "1", "1e10", "0", "0" }, 10, range, range, 5 };
        SCOPED_TRACE(describe(setting));
        Plotted plotted(setting);
        EXPECT_EQ(plotted.picture().size(), CanvasWidget::canvasSize);
        EXPECT_GT(countPixels(plotted.picture(), curveColour), 0);
        const auto segments = plotted.recordedSegments();
        EXPECT_FALSE(segments.empty());
        expectSegmentsJoinSamples(setting, plotted.coefficients(), segments);
    }
}

TEST(Extremes, EveryFamilyAtTheSmallestAndLargestZoomDrawsItsGraphOnly)
{
    const FunctionKind families[] = { FunctionKind::Quadratic, FunctionKind::Power, FunctionKind::Logarithm,
        FunctionKind::Exponential, FunctionKind::Sine, FunctionKind::Cosine, FunctionKind::Tangent };
    for (const int zoom : { 1, 200 }) {
        for (const FunctionKind kind : families) {
            const Setting setting { kind, {}, zoom, 10, 10, 5 };
            SCOPED_TRACE(describe(setting));
            Plotted plotted(setting);
            const Coefficients k = plotted.coefficients();
            EXPECT_TRUE(plotted.messages().messages.empty());
            const auto segments = plotted.recordedSegments();
            expectSegmentsJoinSamples(setting, k, segments);
            if (kind == FunctionKind::Tangent)
                expectNoLineAcrossAnAsymptote(k, segments);
            const QImage picture = plotted.picture();
            ASSERT_EQ(picture.size(), CanvasWidget::canvasSize);
            const Surface &canvas = plotted.window().surface();
            expectNothingOutside(picture, allowedArea(canvas, setting, k));
            EXPECT_GT(expectCurveWhereVisible(picture, canvas, setting, k), 5);
        }
    }
}

TEST(Extremes, SteppingAtTheTopOfTheDoubleRangeNeverShowsInfinity)
{
    struct Case
    {
        FunctionKind kind;
        QString start;
        const char *button;
        std::optional<QString> after; // ta after every press; none: whatever the first press wrote
    };
    const Case cases[] = {
        { FunctionKind::Quadratic, "1E+308", "jia", "1E+308" },
        { FunctionKind::Quadratic, "-1E+308", "jian", "-1E+308" },
        { FunctionKind::Exponential, "1E+308", "jia", "1E+308" },
        { FunctionKind::Exponential, "1.79769313486231E+308", "jia", "1.79769313486231E+308" },
        { FunctionKind::Sine, "1.79769313486231E+308", "jia", "1.79769313486231E+308" },
        { FunctionKind::Tangent, "-1.79769313486231E+308", "jian", "-1.79769313486231E+308" },
        // The largest double, whose 15-digit text lies at the very edge of the range.
        { FunctionKind::Exponential, "1.7976931348623157E+308", "jia", std::nullopt },
        { FunctionKind::Quadratic, "1.7976931348623157E+308", "jia", std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.start.toStdString() + " " + c.button + " under family " + std::to_string(int(c.kind)));
        FakeMessages messages;
        MainWindow w(messages, QStringLiteral("quartzmoped"));
        bar(&w, "fw1")->setValue(200);
        bar(&w, "fw2")->setValue(200);
        pickFamily(&w, static_cast<int>(c.kind));
        edit(&w, "ta")->setText(c.start);
        edit(&w, "tj")->setText(QStringLiteral("100"));
        check(&w, "cha")->setChecked(true);
        QString first;
        for (int press = 0; press < 4; ++press) {
            button(&w, c.button)->click();
            const QString formula = child<QPlainTextEdit>(&w, "shs")->toPlainText();
            if (press == 0)
                first = edit(&w, "ta")->text();
            EXPECT_EQ(edit(&w, "ta")->text(), c.after.value_or(first)) << "press " << press;
            for (const QString &text : { edit(&w, "ta")->text(), formula }) {
                EXPECT_FALSE(text.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << text.toStdString();
                EXPECT_FALSE(text.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << text.toStdString();
            }
        }
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(w.canvas()->image().size(), CanvasWidget::canvasSize);
    }
}
