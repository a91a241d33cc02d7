/*
 * Measures, places and draws the canvas legend through the Surface. measure sets the legend font
 * just long enough to size each entry's text, then turns the tallest height into proportional
 * metrics and a box size. legendBox puts a box of that size inside a corner's margins, and
 * emptiestCorner scores each corner with coveredLength, which adds the clipped pixel lengths of
 * polylines and counts the dots inside the box. drawLegend runs these in order, then paints the
 * background, frame, colour strokes and texts, and puts the surface's pen width, font, colour and
 * position back.
 */
#include "scene/legend.h"

#include "widgets/songfont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace quelvar {

namespace {

    constexpr Rgb frameColour = RGB(120, 120, 120);
    constexpr Rgb textColour = RGB(40, 40, 40);
    constexpr double legendPointSize = 14;
    // From the canvas's edges, in pixels; below, clear of the pointer's read-out in the corner of the screen.
    constexpr double sideMargin = 10, bottomMargin = 26;

    struct Metrics
    {
        // padding surrounds the rows, mark is the length of a colour stroke, gap separates stroke
        // and text, row is the step from one row's top to the next, and text is the text height,
        // all in pixels.
        double padding, mark, gap, row, text;
    };

    // Everything in proportion to the text, so that the box keeps its shape at any font size.
    Metrics metricsFor(double textHeight)
    {
        // Example: a text 20 pixels high gives padding 8, mark 32, gap 8 and row 23.
        return { std::round(textHeight * 0.4), std::round(textHeight * 1.6), std::round(textHeight * 0.4),
            std::round(textHeight * 1.15), textHeight };
    }

    // The part of the segment a-b inside the box (Liang and Barsky), as a length; 0 where it misses.
    double clippedLength(QPointF a, QPointF b, const QRectF &box)
    {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        // t0 and t1 bound the part of the segment still inside, from a at 0 to b at 1; each edge
        // narrows them.
        double t0 = 0, t1 = 1;
        const double p[] = { -dx, dx, -dy, dy };
        const double q[] = { a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y() };
        for (int i = 0; i < 4; ++i) {
            // A segment parallel to this edge is either wholly outside it (q negative) or not
            // limited by it.
            if (p[i] == 0) {
                if (q[i] < 0)
                    return 0;
                continue;
            }
            const double t = q[i] / p[i];
            // With negative p the segment crosses this edge going in, so the crossing raises t0;
            // with positive p it crosses going out, so it lowers t1.
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1)
                return 0;
        }
        // Example: a segment from (0,0) to (10,0) against a box from x 4 to 8 that spans y 0
        // leaves t0 0.4 and t1 0.8, so 4 pixels.
        return (t1 - t0) * std::hypot(dx, dy);
    }

    bool finite(QPointF p)
    {
        return std::isfinite(p.x()) && std::isfinite(p.y());
    }

} // namespace

QString familyLegendText(FunctionKind kind, const std::array<CoefficientReading, 4> &coefficients)
{
    return QString::fromStdString(functionFormula(kind, coefficients));
}

QString expressionLegendText(const QString &typed)
{
    return QStringLiteral("y = ") + typed.trimmed();
}

QString traceLegendText(const QString &first, const QString &last)
{
    if (first == last)
        return first;
    return first + QStringLiteral(" … ") + last;
}

QRectF legendBox(QSize canvasPixels, QSizeF legendPixels, LegendCorner corner)
{
    const bool left = corner == LegendCorner::TopLeft || corner == LegendCorner::BottomLeft;
    const bool top = corner == LegendCorner::TopLeft || corner == LegendCorner::TopRight;
    // Right and bottom boxes are measured from the last pixel: on a canvas 800 wide, a legend 100
    // wide starts at 800 − 1 − 10 − 100 = 689.
    const double x = left ? sideMargin : canvasPixels.width() - 1 - sideMargin - legendPixels.width();
    const double y = top ? sideMargin : canvasPixels.height() - 1 - bottomMargin - legendPixels.height();
    return { QPointF(std::round(x), std::round(y)), legendPixels };
}

double coveredLength(const Surface &canvas, const std::vector<DrawnPoints> &drawn, const QRectF &box)
{
    double covered = 0;
    for (const DrawnPoints &part : drawn) {
        QPointF previous;
        // joins is false at the start of each part and after a point that is not finite, so no
        // segment is counted across a break.
        bool joins = false;
        for (const QPointF &point : part.points) {
            if (!finite(point)) {
                joins = false;
                continue;
            }
            const QPointF pixel = canvas.toPixel(point.x(), point.y());
            // A dot inside the box adds 1; a polyline point adds the clipped length of the segment
            // from the previous finite point.
            if (!part.joined)
                covered += box.contains(pixel) ? 1 : 0;
            else if (joins)
                covered += clippedLength(previous, pixel, box);
            previous = pixel;
            joins = true;
        }
    }
    return covered;
}

LegendCorner emptiestCorner(const Surface &canvas, QSizeF legendPixels, const std::vector<DrawnPoints> &drawn)
{
    // Only a strictly smaller cover replaces the choice, so ties go to the earlier corner in this
    // list, and an empty drawing gives TopRight.
    LegendCorner best = LegendCorner::TopRight;
    double least = std::numeric_limits<double>::infinity();
    for (const LegendCorner corner :
        { LegendCorner::TopRight, LegendCorner::TopLeft, LegendCorner::BottomRight, LegendCorner::BottomLeft }) {
        const double covered = coveredLength(canvas, drawn, legendBox(canvas.pixelSize(), legendPixels, corner));
        if (covered < least) {
            least = covered;
            best = corner;
        }
    }
    return best;
}

QFont legendFont()
{
    return songFont(legendPointSize);
}

namespace {

    struct Measured
    {
        // The metrics are kept with the size, so drawing uses the same proportions the size was
        // worked out from.
        Metrics metrics;
        QSizeF size;
    };

    Measured measure(Surface &canvas, const std::vector<LegendEntry> &entries)
    {
        const QFont before = canvas.font();
        canvas.setFont(legendFont());
        double widest = 0, tallest = 0;
        for (const LegendEntry &entry : entries) {
            const QSizeF size = canvas.printSize(entry.text);
            widest = std::max(widest, size.width());
            tallest = std::max(tallest, size.height());
        }
        // With no entries, or only empty texts, the height of a sample letter sizes the rows.
        if (tallest == 0)
            tallest = canvas.printSize(QStringLiteral("y")).height();
        canvas.setFont(before);
        // Example for height: text 20 and two rows give 16 + 46 − (23 − 20) = 59 pixels, because
        // the last row does not need its spacing below the text.
        const Metrics m = metricsFor(std::ceil(tallest));
        const double rows = static_cast<double>(entries.size());
        return { m,
            QSizeF(
                std::ceil(2 * m.padding + m.mark + m.gap + widest), 2 * m.padding + rows * m.row - (m.row - m.text)) };
    }

} // namespace

QSizeF legendSize(Surface &canvas, const std::vector<LegendEntry> &entries)
{
    return measure(canvas, entries).size;
}

DrawnLegend drawLegend(Surface &canvas, const std::vector<LegendEntry> &entries, const std::vector<DrawnPoints> &drawn,
    std::optional<LegendCorner> corner)
{
    // The default DrawnLegend has the TopRight corner and an empty box.
    if (entries.empty())
        return {};
    const Measured measured = measure(canvas, entries);
    const Metrics &m = measured.metrics;
    // A given corner skips the cover scoring.
    const LegendCorner chosen = corner ? *corner : emptiestCorner(canvas, measured.size, drawn);
    const QRectF box = legendBox(canvas.pixelSize(), measured.size, chosen);

    // Each of these is changed below and restored before returning.
    const int widthBefore = canvas.drawWidth();
    const QFont fontBefore = canvas.font();
    const Rgb colourBefore = canvas.foreColor();
    const double xBefore = canvas.currentX(), yBefore = canvas.currentY();
    // The layout is worked out in canvas pixels; every point is converted to units because the
    // surface draws in maths units.
    const auto units = [&canvas](double x, double y) { return canvas.toUnits(QPointF(x, y)); };
    const auto lineTo = [&](double x, double y, Rgb colour) {
        const QPointF to = units(x, y);
        canvas.lineTo(to.x(), to.y(), colour);
    };
    const auto moveTo = [&](double x, double y) {
        const QPointF to = units(x, y);
        canvas.setCurrentX(to.x());
        canvas.setCurrentY(to.y());
    };

    // The box is filled with the background row by row, one line running to and fro: the surface has no
    // filled shapes, and one line is one path in a vector file.
    canvas.setDrawWidth(2);
    const Rgb background = canvas.backColor();
    moveTo(box.left() + 1, box.top() + 1);
    // Each pass covers two pixel rows with the 2-pixel pen: right along y, down one, back left,
    // down one more; the min keeps the last pass within the frame.
    for (double y = box.top() + 1; y <= box.bottom() - 1; y += 2) {
        lineTo(box.right() - 1, y, background);
        lineTo(box.right() - 1, std::min(y + 1, box.bottom() - 1), background);
        lineTo(box.left() + 1, std::min(y + 1, box.bottom() - 1), background);
        lineTo(box.left() + 1, std::min(y + 2, box.bottom() - 1), background);
    }

    // The frame goes on after the fill so the fill cannot cover it.
    canvas.setDrawWidth(1);
    moveTo(box.left(), box.top());
    lineTo(box.right(), box.top(), frameColour);
    lineTo(box.right(), box.bottom(), frameColour);
    lineTo(box.left(), box.bottom(), frameColour);
    lineTo(box.left(), box.top(), frameColour);

    canvas.setFont(legendFont());
    canvas.setForeColor(textColour);
    const double markLeft = box.left() + m.padding;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double rowTop = box.top() + m.padding + static_cast<double>(i) * m.row;
        // The stroke sits at the rounded middle of the text height and is inset 2 pixels at each
        // end of the mark's length.
        const double middle = std::round(rowTop + m.text / 2);
        canvas.setDrawWidth(4);
        moveTo(markLeft + 2, middle);
        lineTo(markLeft + m.mark - 2, middle, entries[i].colour);
        // The text starts after the mark and the gap, level with the row's top.
        moveTo(markLeft + m.mark + m.gap, rowTop);
        canvas.print(entries[i].text);
    }

    canvas.setDrawWidth(widthBefore);
    canvas.setFont(fontBefore);
    canvas.setForeColor(colourBefore);
    canvas.setCurrentX(xBefore);
    canvas.setCurrentY(yBefore);
    // The corner is returned whether it was given or chosen, with the box in canvas pixels.
    return { chosen, box };
}

} // namespace quelvar
