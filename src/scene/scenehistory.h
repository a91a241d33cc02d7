#pragma once
// The canvas's undo history over the scene. Each user action that draws is one step (a Qt undo command);
// undoing or redoing one draws the scene of that moment again in the frame shown now, so that the
// history goes on across changes of the view.

#include "scene/scene.h"
#include "surface/imagesurface.h"

#include <QUndoStack>
#include <functional>
#include <memory>
#include <optional>

namespace quelvar {

class SceneHistory
{
public:
    // Steps beyond this many are forgotten, oldest first.
    static constexpr int undoLimit = 100;

    // frame: the frame the window's controls ask for now.
    SceneHistory(ImageSurface &canvas, std::function<FrameSettings()> frame);
    ~SceneHistory();
    SceneHistory(const SceneHistory &) = delete;
    SceneHistory &operator=(const SceneHistory &) = delete;

    // Its canUndoChanged and canRedoChanged drive the menu; undo() and redo() draw the canvas again.
    QUndoStack &undoStack() { return m_stack; }
    // What the canvas shows now, oldest first (an action under way included).
    SceneItems items() const;

    // What the drawing step under way draws, by its definition, kept even where nothing of it is in the
    // frame; a step that notes nothing is kept as the drawing it made, and is no step if it drew nothing.
    // A curve the plotter refuses (Unselected, a base that is no base) is not noted.
    void noteCurve(const PlotInput &curve);
    void noteExpression(const ExpressionItem &run);
    void noteKeyMarks(const CurrentFunction &function);

    // What `draw` draws, on the canvas when it returns, is one step. An action that clears the canvas
    // replaces the scene: undone, what it cleared comes back. Curves for which `replaced` holds are taken
    // out of what was there before. Actions inside an action belong to it.
    enum class Kind { Adds, Replaces };
    void act(Kind kind, const std::function<void()> &draw, std::function<bool(const SceneItem &)> replaced = {});

    // Curves (and other items) kept in the scene but not drawn, nor in the legend.
    bool isHidden(const std::shared_ptr<const SceneItem> &item) const;
    SceneItems hiddenItems() const { return current().hidden; }

    // Each one step over those of `items` the scene holds, drawn at once; no step where nothing changes.
    void setShown(const SceneItems &items, bool shown);
    // Curves and expression runs take the colour; they keep their place and whether they are shown.
    void recolour(const SceneItems &items, Rgb colour);
    void remove(const SceneItems &items);
    // Marks added over the scene as one step; none without points.
    void addIntersectionMarks(IntersectionMarksItem marks);

    // Told after every change of the scene: a step done, undone or redone, a start afresh.
    void setChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // Draws the scene again in the frame shown now (a view changed, the picture kept); no step.
    void redraw();
    // Drawn over the scene each time it is drawn again, knowing its items (a legend of its curves); while
    // there is one, the scene is drawn again after every step.
    using Overlay = std::function<void(Surface &canvas, const SceneItems &items)>;
    void setOverlay(Overlay overlay) { m_overlay = std::move(overlay); }

    // A picture opened whole (a lesson's drawings, frame included): shown under what is drawn afterwards
    // while the frame is the one it was drawn in. The history starts afresh.
    void startWith(const PictureRecord &picture, const FrameSettings &frame);
    // The same with the scene's items drawn over it (a version-2 lesson), drawn at once; without a
    // picture the items are drawn in the frame shown now, afresh. Those of `hidden` are kept undrawn.
    void startWith(const PictureRecord *picture, const FrameSettings &frame, SceneItems items, SceneItems hidden = {});
    // The opened picture while it is shown under the scene (its frame is the one shown now), else null.
    const PictureRecord *shownBackdrop() const;

private:
    class Change;
    struct Backdrop
    {
        PictureRecord picture;
        FrameSettings frame;
    };
    struct State
    {
        std::shared_ptr<const Backdrop> backdrop;
        SceneItems items;
        SceneItems hidden; // of items
    };
    struct OpenAction
    {
        int depth = 0;
        bool replaces = false;
        std::vector<std::function<bool(const SceneItem &)>> replaced;
        SceneItems items;
    };

    // A step the scene's own operations make: drawn now.
    void change(State after);
    void changed();
    void stepEnded(PictureRecord::Position begin, PictureRecord::Position end);
    void note(SceneItem item);
    void push(State after, bool drawNow);
    void show(const State &state);
    void render(const State &state);
    // Draws `shown` again from what the last render left in the record: only the curves shown anew are
    // computed, and only the pixels that they and the curves gone cover are drawn. false where the
    // canvas has changed since, or the frame, or an overlay follows the scene.
    bool renderChanges(const State &state, const FrameSettings &frame, const SceneItems &shown);
    // A step that drew one more item right after what the last render left: the item's part of the
    // record is known too. `shift`: how far the canvas has moved its record down since.
    void drawnAfter(const std::shared_ptr<const SceneItem> &item, PictureRecord::Position begin,
        PictureRecord::Position end, PictureRecord::Position shift);
    // The scene as it stands with what an action drew so far.
    State current() const;
    State withOpen(const OpenAction &open) const;

    ImageSurface &m_canvas;
    std::function<FrameSettings()> m_frame;
    QUndoStack m_stack;
    State m_state;
    OpenAction m_open;
    SceneItems m_noted; // by the step under way
    bool m_rendering = false;
    Overlay m_overlay;
    std::function<void()> m_listener;

    // Where each item shown lies in the canvas's record since the last render, a run of whole entries.
    struct DrawnItem
    {
        std::shared_ptr<const SceneItem> item;
        PictureRecord::Position begin, end;
    };
    struct Drawn
    {
        bool valid = false;
        std::uint64_t recordVersion = 0;
        FrameSettings frame;
        std::shared_ptr<const Backdrop> backdrop; // if it was shown
        PictureRecord::Position backdropEnd; // the frame or backdrop ends here
        std::vector<DrawnItem> items;
        PictureRecord::Position end; // of the record as left
    };
    Drawn m_drawn;
    // Where a curve shown anew is drawn alone, for its part of the record.
    std::unique_ptr<ImageSurface> m_side;
};

} // namespace quelvar
