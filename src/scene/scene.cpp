/*
 * Draws stored scene items back onto a Surface and turns a stretch of a PictureRecord into a
 * DrawingItem. drawItem picks the item's variant alternative and draws it inside a KeptPen, so
 * each item leaves the pen, colour, font and position as it found them. Curves go through the
 * plotter with messages silenced, expression runs go through a replay host that reuses or rebuilds
 * their cached samples, and drawings replay their recorded marks. drawingBetween and
 * clearedBetween read the record's entries between two positions, and drawScene clears and frames
 * the canvas before drawing every item in order.
 */
#include "scene/scene.h"
#include "scene/intersectionmarks.h"

#include "expression/evaluator.h"
#include "expression/expressionplot.h"

#include <algorithm>

namespace quelvar {

namespace {

    // Drawn again, a curve was accepted the first time: a refusal is not shown twice.
    class NoMessages : public MessageService
    {
    public:
        void inform(const QString &, const QString &) override { }
    };

    // The expression plotter's view of the window, for a run drawn again: its own colour, no side effects.
    class ReplayHost : public ExpressionHost
    {
    public:
        ReplayHost(Surface &canvas, Rgb colour)
            : m_canvas(canvas)
            , m_colour(colour)
        {
        }
        Surface &plotSurface() override { return m_canvas; }
        Rgb curveColour() const override { return m_colour; }
        // Only the surface and the colour are supplied; the other hooks do nothing, so a replay
        // leaves the grid, the read-out and the letter alone.
        void switchOffGridAndTicks() override { }
        void hidePointerReadout() override { }
        void revealLetter() override { }

    private:
        Surface &m_canvas;
        Rgb m_colour;
    };

    // The pen, font, colour and position a drawing changes, put back when it is done.
    class KeptPen
    {
    public:
        // The surface's state is captured here, and the destructor restores it on any way out of
        // the drawing.
        explicit KeptPen(Surface &canvas)
            : m_canvas(canvas)
            , m_width(canvas.drawWidth())
            , m_colour(canvas.foreColor())
            , m_font(canvas.font())
            , m_x(canvas.currentX())
            , m_y(canvas.currentY())
        {
        }
        ~KeptPen()
        {
            m_canvas.setDrawWidth(m_width);
            m_canvas.setForeColor(m_colour);
            m_canvas.setFont(m_font);
            m_canvas.setCurrentX(m_x);
            m_canvas.setCurrentY(m_y);
        }
        // It cannot be copied, so each capture is restored only once.
        KeptPen(const KeptPen &) = delete;
        KeptPen &operator=(const KeptPen &) = delete;

    private:
        Surface &m_canvas;
        int m_width;
        Rgb m_colour;
        QFont m_font;
        double m_x, m_y;
    };

    void drawMarks(Surface &canvas, const DrawingItem &drawing)
    {
        for (const DrawingItem::Mark &mark : drawing.marks) {
            canvas.setDrawWidth(mark.width);
            switch (mark.kind) {
            case PictureRecord::Kind::Lines:
                // A polyline of n points draws n − 1 segments; one point or none draws nothing.
                for (std::size_t i = 1; i < mark.points.size(); ++i)
                    canvas.line(
                        mark.points[i - 1].x, mark.points[i - 1].y, mark.points[i].x, mark.points[i].y, mark.colour);
                break;
            case PictureRecord::Kind::Dots:
                for (const PictureRecord::Point &p : mark.points)
                    canvas.pset(p.x, p.y, mark.colour);
                break;
            case PictureRecord::Kind::Text:
                canvas.setFont(mark.font);
                canvas.setForeColor(mark.colour);
                // A Text mark must hold at least one point, its top-left corner.
                canvas.setCurrentX(mark.points.front().x);
                canvas.setCurrentY(mark.points.front().y);
                canvas.print(mark.text, true);
                break;
            case PictureRecord::Kind::Clear:
                break;
            }
        }
    }

    void drawExpression(Surface &canvas, const ExpressionItem &run)
    {
        // Samples are compiled again only when there are none or when they belong to another text,
        // as in an item copied with a changed text; otherwise the cached samples serve every
        // frame.
        if (!run.kept || run.kept->text != run.text) {
            auto compiled = expr::Expression::compile(run.text.toStdString());
            auto *expression = std::get_if<expr::Expression>(&compiled);
            // A text that does not compile draws nothing.
            if (!expression)
                return;
            // kept is mutable, so the cache is filled through a const item, and copies of the item
            // share the same pointer.
            run.kept = std::make_shared<const KeptExpressionSamples>(
                KeptExpressionSamples { run.text, std::make_shared<const ExpressionSamples>(std::move(*expression)) });
        }
        ReplayHost host(canvas, run.colour);
        plotExpression(run.kept->samples, host);
    }

} // namespace

DrawingItem drawingBetween(const PictureRecord &record, PictureRecord::Position begin, PictureRecord::Position end)
{
    DrawingItem drawing;
    // The entry open when the action began may have been continued by it.
    const std::size_t first = begin.entries > 0 ? begin.entries - 1 : 0;
    for (std::size_t i = first; i < end.entries; ++i) {
        const PictureRecord::Entry &entry = record.entry(i);
        // Clear entries are dropped, and so is a Text entry from before begin, because only its
        // points could be continued.
        if (entry.kind == PictureRecord::Kind::Clear || (entry.kind == PictureRecord::Kind::Text && i < begin.entries))
            continue;
        const std::span<const PictureRecord::Point> points = record.pointsOf(i, end);
        std::size_t from = 0;
        // Points from before begin belong to an earlier action.
        if (entry.firstPoint < begin.points) {
            const std::size_t before = begin.points - entry.firstPoint;
            // An entry with no point added since begin is left out.
            if (before >= points.size())
                continue;
            // A continued polyline goes on from the point it had reached.
            from = entry.kind == PictureRecord::Kind::Lines ? before - 1 : before;
        }
        DrawingItem::Mark mark;
        mark.kind = entry.kind;
        mark.colour = entry.colour;
        mark.width = entry.width;
        // Example: a Lines entry whose first point is 10 with begin at point 14 gives before 4 and
        // from 3, so the new segments start at point 13, which had been reached before the action.
        mark.points.assign(points.begin() + static_cast<std::ptrdiff_t>(from), points.end());
        if (entry.kind == PictureRecord::Kind::Text) {
            mark.text = record.textOf(entry).text;
            mark.font = record.textOf(entry).font;
        }
        drawing.marks.push_back(std::move(mark));
    }
    return drawing;
}

bool clearedBetween(const PictureRecord &record, PictureRecord::Position begin, PictureRecord::Position end)
{
    // Only entries added after begin are checked.
    for (std::size_t i = begin.entries; i < end.entries; ++i)
        if (record.entry(i).kind == PictureRecord::Kind::Clear)
            return true;
    return false;
}

void drawItem(Surface &canvas, const SceneItem &item)
{
    // Restores the surface when this function returns, whatever the item drew.
    const KeptPen kept(canvas);
    if (const auto *curve = std::get_if<PlotInput>(&item)) {
        NoMessages silent;
        plotCurrent(canvas, *curve, silent);
    } else if (const auto *run = std::get_if<ExpressionItem>(&item)) {
        drawExpression(canvas, *run);
    } else if (const auto *marks = std::get_if<KeyMarksItem>(&item)) {
        markKeyPoints(canvas, marks->function);
    } else if (const auto *drawing = std::get_if<DrawingItem>(&item)) {
        drawMarks(canvas, *drawing);
    } else if (const auto *meets = std::get_if<IntersectionMarksItem>(&item)) {
        drawIntersectionMarks(canvas, *meets);
    }
}

void drawScene(Surface &canvas, const FrameSettings &frame, const SceneItems &items)
{
    // cls first, so the items are drawn over a fresh frame and not over the earlier picture.
    canvas.cls();
    drawFrame(canvas, frame);
    for (const std::shared_ptr<const SceneItem> &item : items)
        drawItem(canvas, *item);
}

} // namespace quelvar
