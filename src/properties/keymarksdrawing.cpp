#include "properties/keymarksdrawing.h"

#include "surface/surface.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quelvar {

namespace {

    // Dashes from `from` to `to` along one axis, each handed to `segment` as its two ends.
    template <typename Segment> void dashes(double from, double to, double unitsPerPixel, Segment segment)
    {
        const double dash = kDashPixels * unitsPerPixel;
        const double period = (kDashPixels + kGapPixels) * unitsPerPixel;
        if (!(period > 0))
            return;
        for (double at = from; at < to; at += period)
            segment(at, std::min(at + dash, to));
    }

    // A ring around the point with the background inside, so that the curve visibly stops short of it.
    void openCircle(Surface &pic, double x, double y, double unitsPerPixelX, double unitsPerPixelY, Rgb colour)
    {
        pic.setDrawWidth(2 * kOpenCircleRadius - 1);
        pic.pset(x, y, pic.backColor());
        pic.setDrawWidth(1);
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

} // namespace

void drawKeyMarks(Surface &pic, const KeyMarks &marks, Rgb colour)
{
    const int width = pic.drawWidth();
    const double x0 = pic.currentX();
    const double y0 = pic.currentY();
    const Rgb foreColor = pic.foreColor();

    const double left = std::min(pic.scaleLeft(), pic.scaleRight());
    const double right = std::max(pic.scaleLeft(), pic.scaleRight());
    const double bottom = std::min(pic.scaleTop(), pic.scaleBottom());
    const double top = std::max(pic.scaleTop(), pic.scaleBottom());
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

    // The label stands right of the dot, its lower edge at the dot's height.
    const double labelHeight = QFontMetricsF(pic.font()).height() * unitsPerPixelY;
    pic.setForeColor(colour);
    for (const KeyPoint &point : marks.points) {
        if (point.role == PointRole::Excluded) {
            openCircle(pic, point.x, point.y, unitsPerPixelX, unitsPerPixelY, colour);
        } else {
            pic.setDrawWidth(kKeyPointDotWidth);
            pic.pset(point.x, point.y, colour);
        }
        pic.setCurrentX(point.x + kKeyPointDotWidth * unitsPerPixelX);
        pic.setCurrentY(point.y + labelHeight);
        pic.print(QString::fromStdString(point.label));
    }

    pic.setForeColor(foreColor);
    pic.setDrawWidth(width);
    pic.setCurrentX(x0);
    pic.setCurrentY(y0);
}

ViewWindow visibleWindow(const Surface &pic, double xFrom, double xTo)
{
    return { std::max(std::min(pic.scaleLeft(), pic.scaleRight()), xFrom),
        std::min(std::max(pic.scaleLeft(), pic.scaleRight()), xTo), std::min(pic.scaleTop(), pic.scaleBottom()),
        std::max(pic.scaleTop(), pic.scaleBottom()) };
}

} // namespace quelvar
