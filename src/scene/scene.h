#pragma once
// What the canvas shows, kept as what was drawn rather than as its pixels: each curve by its definition,
// each drawing in canvas units, which are the maths coordinates of the frame it was drawn in. Drawn
// again in any frame, the curves are sampled afresh and the drawings land at their maths positions.

#include "frame/drawframe.h"
#include "functions/plotting.h"
#include "properties/keymarksdrawing.h"
#include "surface/picturerecord.h"

#include <QFont>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

namespace quelvar {

class ExpressionSamples;

// The values of a run, kept with it for the frames it is drawn in again, and the text they belong to.
struct KeptExpressionSamples
{
    QString text;
    std::shared_ptr<const ExpressionSamples> samples;
};

// A run of the expression window drawn at once.
struct ExpressionItem
{
    QString text;
    Rgb colour = 0;
    // Filled at the first drawing; an item copied with another text does not use it.
    mutable std::shared_ptr<const KeptExpressionSamples> kept = nullptr;
};

// The key points of a function marked from 函数性质; they are found again in each frame.
struct KeyMarksItem
{
    CurrentFunction function;
};

// Where two curves meet, marked as the key points are: a dot and a label at each point inside the frame,
// the labels placed again in each frame. Points are maths coordinates.
struct IntersectionMarksItem
{
    struct Point
    {
        double x = 0, y = 0;
        QString label; // "(2, 4)"
    };
    Rgb colour = 0;
    int lineWidth = 1; // the dots are sized as for a curve of this width
    bool axisNumbers = true; // whether the frame showed its tick labels, which the labels keep clear of
    bool piTicks = false;
    std::vector<Point> points;
};

// Freehand strokes, dots, segments and labels, as drawn.
struct DrawingItem
{
    struct Mark
    {
        PictureRecord::Kind kind = PictureRecord::Kind::Lines; // Lines, Dots or Text
        Rgb colour = 0;
        int width = 1;
        std::vector<PictureRecord::Point> points; // a polyline, dots, or a label's top-left corner
        QString text;
        QFont font;
    };
    std::vector<Mark> marks;
};

// A curve is the plot input as it was plotted: the coefficient texts keep exact values exact.
using SceneItem = std::variant<PlotInput, ExpressionItem, KeyMarksItem, DrawingItem, IntersectionMarksItem>;
// Items are shared between the states of the history, which differ only in a few of them.
using SceneItems = std::vector<std::shared_ptr<const SceneItem>>;

// What the record drew from `begin` to `end`, the steps of one user action; Clear entries are left out.
DrawingItem drawingBetween(const PictureRecord &record, PictureRecord::Position begin, PictureRecord::Position end);
// Whether the record holds a Clear between the two states.
bool clearedBetween(const PictureRecord &record, PictureRecord::Position begin, PictureRecord::Position end);

// Draws the item over what is there, in the surface's frame; no message box (a curve was accepted when it
// was first plotted). The surface's pen, font, colour and position are left as they were.
void drawItem(Surface &canvas, const SceneItem &item);

// Clears the surface, draws the frame, then every item in order.
void drawScene(Surface &canvas, const FrameSettings &frame, const SceneItems &items);

} // namespace quelvar
