/*
 * Draws the marks chosen by keyMarks onto a Surface. It draws dashed key lines across the frame,
 * then dots with a white rim (or open circles for excluded points), then coordinate labels placed
 * by placeLabels so they keep clear of dots, axis numbers, the frame edge and the curve.
 * curvePieces samples the function once per pixel column to give the curve as polylines for that
 * placement, and visibleWindow clips the scale to the function's x range. markKeyPoints ties these
 * together, and drawKeyMarks restores the surface's draw width, fore colour and current position
 * at the end.
 */
#include "properties/keymarksdrawing.h"

#include "common/qttexttranslator.h"
#include "properties/labelplacement.h"
#include "surface/surface.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quelvar {

namespace {

    // Dashes from `from` to `to` along one axis, each handed to `segment` as its two ends.
    template <typename Segment> void dashes(double from, double to, double unitsPerPixel, Segment segment)
    {
        // The lengths are converted from pixels to graph units, so the dash pattern looks the same
        // at any zoom.
        const double dash = kDashPixels * unitsPerPixel;
        const double period = (kDashPixels + kGapPixels) * unitsPerPixel;
        // A period that is zero, negative or NaN would never advance the loop.
        if (!(period > 0))
            return;
        for (double at = from; at < to; at += period)
            segment(at, std::min(at + dash, to));
    }

    // A ring around the point with the background inside, so that the curve visibly stops short of it.
    void openCircle(Surface &pic, double x, double y, double unitsPerPixelX, double unitsPerPixelY, Rgb colour)
    {
        // A background-coloured dot nearly the ring's diameter is painted first over the curve,
        // and the ring is then traced as a polygon.
        pic.setDrawWidth(2 * kOpenCircleRadius - 1);
        pic.pset(x, y, pic.backColor());
        pic.setDrawWidth(1);
        // The radius is scaled separately along x and y, so the ring stays round on screen when
        // the axes have different scales; side kOpenCircleSides comes back to angle 2π and closes
        // the ring.
        const auto ringAt = [&](int side) {
            const double turn = 2 * std::numbers::pi * side / kOpenCircleSides;
            return QPointF(x + kOpenCircleRadius * unitsPerPixelX * std::cos(turn),
                y + kOpenCircleRadius * unitsPerPixelY * std::sin(turn));
        };
        for (int side = 0; side < kOpenCircleSides; ++side) {
            const QPointF from = ringAt(side);
            const QPointF to = ringAt(side + 1);
            pic.line(from.x(), from.y(), to.x(), to.y(), colour);
        }
    }

    // Each point's label rectangle in pixels, placed around its dot.
    std::vector<std::pair<const KeyPoint *, QRectF>> labelPlaces(const Surface &pic, const KeyMarks &marks,
        int rimWidth, const std::vector<TickLabel> &axisNumbers, const CurvePieces &curve)
    {
        const QFontMetricsF metrics(pic.font());
        std::vector<QRectF> keepClear;
        for (const TickLabel &number : axisNumbers)
            keepClear.emplace_back(
                pic.toPixel(number.x, number.y), QSizeF(metrics.horizontalAdvance(number.text), metrics.height()));
        std::vector<LabelToPlace> labels;
        std::vector<QRectF> dots;
        std::vector<const KeyPoint *> points;
        for (const KeyPoint &point : marks.points) {
            const QPointF pixel = pic.toPixel(point.x, point.y);
            // Points whose pixel is not finite are skipped; `points` stays parallel to `labels`
            // and `dots`.
            if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y()))
                continue;
            const QString text = QString::fromStdString(point.label);
            labels.push_back({ pixel, QSizeF(metrics.horizontalAdvance(text), metrics.height()) });
            // Each dot is a rim-width square centred on its pixel.
            dots.emplace_back(pixel - QPointF(rimWidth / 2.0, rimWidth / 2.0), QSizeF(rimWidth, rimWidth));
            points.push_back(&point);
        }
        const QSize size = pic.pixelSize();
        // One pixel in from the edges, so that no label touches the frame.
        const QRectF frame(1, 1, size.width() - 2, size.height() - 2);
        std::vector<QLineF> segments;
        for (const std::vector<QPointF> &piece : curve) {
            for (std::size_t i = 1; i < piece.size(); ++i)
                segments.emplace_back(
                    pic.toPixel(piece[i - 1].x(), piece[i - 1].y()), pic.toPixel(piece[i].x(), piece[i].y()));
        }
        // The distance passed is half the rim plus 2 pixels; rects[i] belongs to points[i].
        const std::vector<QRectF> rects = placeLabels(labels, rimWidth / 2.0 + 2, dots, keepClear, frame, segments);
        std::vector<std::pair<const KeyPoint *, QRectF>> places;
        for (std::size_t i = 0; i < rects.size(); ++i)
            places.emplace_back(points[i], rects[i]);
        return places;
    }

} // namespace

int keyPointDotWidth(int lineWidth)
{
    // The dot grows with the curve's width so that it stays visible over it; for example, line
    // width 2 gives at least 11.
    return std::max(kKeyPointDotWidth, 4 * lineWidth + 3);
}

int keyPointRimWidth(int lineWidth)
{
    // The rim is 4 pixels wider, leaving a 2-pixel white ring on each side.
    return keyPointDotWidth(lineWidth) + 4;
}

void drawKeyMarks(Surface &pic, const KeyMarks &marks, Rgb colour, int lineWidth,
    const std::vector<TickLabel> &axisNumbers, const CurvePieces &curve)
{
    // The width, position and fore colour are saved here and put back at the end.
    const int width = pic.drawWidth();
    const double x0 = pic.currentX();
    const double y0 = pic.currentY();
    const Rgb foreColor = pic.foreColor();

    // The scale may run either way, so min and max give the frame's true bounds.
    const double left = std::min(pic.scaleLeft(), pic.scaleRight());
    const double right = std::max(pic.scaleLeft(), pic.scaleRight());
    const double bottom = std::min(pic.scaleTop(), pic.scaleBottom());
    const double top = std::max(pic.scaleTop(), pic.scaleBottom());
    // The units per pixel come from mapping pixels (0, 0) and (1, 1).
    const QPointF origin = pic.toUnits(QPointF(0, 0));
    const QPointF oneOne = pic.toUnits(QPointF(1, 1));
    const double unitsPerPixelX = std::fabs(oneOne.x() - origin.x());
    const double unitsPerPixelY = std::fabs(oneOne.y() - origin.y());

    pic.setDrawWidth(1);
    for (const KeyLine &line : marks.lines) {
        if (line.vertical)
            dashes(bottom, top, unitsPerPixelY, [&](double a, double b) { pic.line(line.at, a, line.at, b, colour); });
        else
            dashes(left, right, unitsPerPixelX, [&](double a, double b) { pic.line(a, line.at, b, line.at, colour); });
    }

    const int dotWidth = keyPointDotWidth(lineWidth);
    const int rimWidth = keyPointRimWidth(lineWidth);
    for (const KeyPoint &point : marks.points) {
        if (point.role == PointRole::Excluded) {
            openCircle(pic, point.x, point.y, unitsPerPixelX, unitsPerPixelY, colour);
            continue;
        }
        // The white rim goes down first, then the smaller coloured dot on top.
        pic.setDrawWidth(rimWidth);
        pic.pset(point.x, point.y, RGB(255, 255, 255));
        pic.setDrawWidth(dotWidth);
        pic.pset(point.x, point.y, colour);
    }

    // print writes in the fore colour, starting at each label's top-left converted back to units.
    pic.setForeColor(colour);
    for (const auto &[point, rect] : labelPlaces(pic, marks, rimWidth, axisNumbers, curve)) {
        const QPointF at = pic.toUnits(rect.topLeft());
        pic.setCurrentX(at.x());
        pic.setCurrentY(at.y());
        pic.print(QString::fromStdString(point->label));
    }

    pic.setForeColor(foreColor);
    pic.setDrawWidth(width);
    pic.setCurrentX(x0);
    pic.setCurrentY(y0);
}

CurvePieces curvePieces(const Surface &pic, FunctionKind kind, const Coefficients &k, double xFrom, double xTo)
{
    // The curve is clipped to both the frame and the function's own x range.
    const double left = std::max(std::min(pic.scaleLeft(), pic.scaleRight()), xFrom);
    const double right = std::min(std::max(pic.scaleLeft(), pic.scaleRight()), xTo);
    const double bottom = std::min(pic.scaleTop(), pic.scaleBottom());
    const double top = std::max(pic.scaleTop(), pic.scaleBottom());
    const int columns = std::max(1, pic.pixelSize().width());
    // The step comes from the full frame width rather than the clipped range, so sampling stays at
    // one column per pixel. For example, a frame from −12 to 12 that is 600 pixels wide gives a
    // step of 0.04.
    const double step
        = (std::max(pic.scaleLeft(), pic.scaleRight()) - std::min(pic.scaleLeft(), pic.scaleRight())) / columns;
    CurvePieces pieces;
    // An x range lying outside the frame gives no pieces.
    if (!(step > 0) || !(left <= right))
        return pieces;
    std::vector<QPointF> piece;
    auto endPiece = [&] {
        // A single point cannot form a segment, so it is dropped.
        if (piece.size() > 1)
            pieces.push_back(std::move(piece));
        piece.clear();
    };
    for (int i = 0;; ++i) {
        // The last sample is clamped to exactly `right`, then the loop stops.
        const double x = std::min(left + i * step, right);
        const double y = functionValue(kind, k, x);
        // Beyond the frame the curve is cut, so no piece joins two branches across an asymptote.
        if (std::isfinite(y) && y >= bottom && y <= top)
            piece.emplace_back(x, y);
        else
            endPiece();
        if (x >= right)
            break;
    }
    // This flushes the piece still open at the right edge.
    endPiece();
    return pieces;
}

ViewWindow visibleWindow(const Surface &pic, double xFrom, double xTo)
{
    return { std::max(std::min(pic.scaleLeft(), pic.scaleRight()), xFrom),
        std::min(std::max(pic.scaleLeft(), pic.scaleRight()), xTo), std::min(pic.scaleTop(), pic.scaleBottom()),
        std::max(pic.scaleTop(), pic.scaleBottom()) };
}

void markKeyPoints(Surface &pic, const CurrentFunction &function)
{
    // The Qt translator writes the labels in the interface's language.
    const FunctionProperties properties = describeFunction(function.kind, function.coefficients, qtTextTranslator());
    std::array<QString, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = QString::fromStdString(function.coefficients[i].text);
    // The curve is sampled from the typed texts through coefficientsOf, separately from the
    // properties.
    const CurvePieces curve = curvePieces(pic, function.kind, coefficientsOf(texts), function.xFrom, function.xTo);
    // When axis numbers are off, nothing has to be kept clear of them.
    drawKeyMarks(pic, keyMarks(properties, visibleWindow(pic, function.xFrom, function.xTo)), function.colour,
        function.lineWidth, function.axisNumbers ? tickLabelsOf(pic, function.piTicks) : std::vector<TickLabel> {}, curve);
}

} // namespace quelvar
