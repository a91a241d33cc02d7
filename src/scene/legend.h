#pragma once
// The legend of the canvas: a framed box in the corner the curves cover least, a row for each curve with a
// mark in its colour and its formula. It is drawn through the Surface, in canvas units, so that it is part
// of the picture: it grows with a fitted canvas and goes into every file, the clipboard and print.

#include "common/numbers.h"
#include "functions/functionkind.h"
#include "properties/functionproperties.h"
#include "surface/surface.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace quelvar {

struct LegendEntry
{
    Rgb colour = 0;
    QString text; // "y = 3sin(2x + π/3)"
};

// The formula of a family as 函数性质 writes it ("y = 3sin(2x + π/3)", "y = log₂x"); empty for none.
QString familyLegendText(FunctionKind kind, const std::array<CoefficientReading, 4> &coefficients);
// An expression as typed, as the formula of y.
QString expressionLegendText(const QString &typed);
// A trace by its first and last formula with "…" between; one formula when the two are the same.
QString traceLegendText(const QString &first, const QString &last);

// What is drawn on the canvas, in canvas units: a polyline (a point that is not finite breaks it), or
// separate dots.
struct DrawnPoints
{
    std::vector<QPointF> points;
    bool joined = true;
};

// In the order the legend prefers them when two are covered alike.
enum class LegendCorner { TopRight, TopLeft, BottomRight, BottomLeft };

// The box of each corner, in pixels of the canvas, for a legend of this size.
QRectF legendBox(QSize canvasPixels, QSizeF legendPixels, LegendCorner corner);
// How much of the drawing lies in a box: the length in pixels of the lines in it, and a pixel for each dot.
double coveredLength(const Surface &canvas, const std::vector<DrawnPoints> &drawn, const QRectF &box);
// The corner whose box the drawing covers least.
LegendCorner emptiestCorner(const Surface &canvas, QSizeF legendPixels, const std::vector<DrawnPoints> &drawn);

// The legend's font: the canvas's own faces, larger than the tick labels, so that it reads across a classroom.
QFont legendFont();
// The size of the legend of these entries, in pixels of the canvas, with the surface's measure of text.
QSizeF legendSize(Surface &canvas, const std::vector<LegendEntry> &entries);

struct DrawnLegend
{
    LegendCorner corner = LegendCorner::TopRight;
    QRectF box; // pixels of the canvas
};

// Draws the legend of `entries` in `corner`, or where none is given in the corner `drawn` covers least;
// nothing when there are no entries. Pen width, font, colour and position of the surface are as before.
DrawnLegend drawLegend(Surface &canvas, const std::vector<LegendEntry> &entries, const std::vector<DrawnPoints> &drawn,
    std::optional<LegendCorner> corner = {});

} // namespace quelvar
