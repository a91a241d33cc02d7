/*
 * Keeps the scene as undoable states of shared items and keeps the canvas's picture record in step
 * with them. Each finished drawing step on the canvas reaches stepEnded through the step callback,
 * which gathers the items noted while plotting or turns the recorded marks into a DrawingItem. act
 * groups the steps of one action into an OpenAction that ends as a single Change on the undo
 * stack. Undo and redo restore a state through show, which renders it: render rebuilds the canvas
 * in full, or renderChanges splices the record parts of unchanged items with freshly drawn ones.
 * m_drawn tracks where each shown item lies in the record and is marked invalid whenever that
 * cannot be relied on.
 */
#include "scene/scenehistory.h"

#include "surface/recordrender.h"

#include <algorithm>
#include <utility>

namespace quelvar {

// One step: the scene before and after it. When pushed, the canvas already shows the after state.
class SceneHistory::Change : public QUndoCommand
{
public:
    Change(SceneHistory &history, State before, State after)
        : m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }
    // Undo always renders the earlier state.
    void undo() override { m_history.show(m_before); }
    void redo() override
    {
        if (std::exchange(m_drawn, false))
            m_history.m_state = m_after;
        else
            m_history.show(m_after);
    }

private:
    SceneHistory &m_history;
    State m_before, m_after;
    // QUndoStack::push runs redo at once; the canvas already shows the after state then, so that
    // first redo only sets m_state and every later redo renders.
    bool m_drawn = true;
};

// Every step the canvas finishes goes to stepEnded.
SceneHistory::SceneHistory(ImageSurface &canvas, std::function<FrameSettings()> frame)
    : m_canvas(canvas)
    , m_frame(std::move(frame))
{
    m_stack.setUndoLimit(undoLimit);
    m_canvas.setStepCallback(
        [this](PictureRecord::Position begin, PictureRecord::Position end) { stepEnded(begin, end); });
}

SceneHistory::~SceneHistory()
{
    // The callback is removed so the canvas cannot call into a destroyed history.
    m_canvas.setStepCallback({});
}

SceneItems SceneHistory::items() const
{
    return current().items;
}

SceneHistory::State SceneHistory::current() const
{
    // While an action is open, the state is built from the base state and what the action has
    // gathered so far.
    return m_open.depth == 0 ? m_state : withOpen(m_open);
}

SceneHistory::State SceneHistory::withOpen(const OpenAction &open) const
{
    State state;
    // A replacing action starts from no items; otherwise the base items are kept, except those
    // that one of the replaced predicates matches.
    if (!open.replaces) {
        state = m_state;
        std::erase_if(state.items, [&open](const std::shared_ptr<const SceneItem> &item) {
            return std::any_of(
                open.replaced.begin(), open.replaced.end(), [&](const auto &replaced) { return replaced(*item); });
        });
    }
    state.items.insert(state.items.end(), open.items.begin(), open.items.end());
    // Only what is still there can be hidden.
    std::erase_if(state.hidden, [&state](const std::shared_ptr<const SceneItem> &item) {
        return std::find(state.items.begin(), state.items.end(), item) == state.items.end();
    });
    return state;
}

namespace {

    PictureRecord::Position minus(PictureRecord::Position a, PictureRecord::Position b)
    {
        return { a.entries - b.entries, a.points - b.points, a.texts - b.texts };
    }

    // Positions taken before the canvas forgot the oldest part of its record, moved down with it.
    void moveDown(PictureRecord::Position &position, PictureRecord::Position shift)
    {
        // Example: if the record forgot its oldest 10 entries, the shift is 10 and a position at
        // entry 30 moves to 20.
        position = minus(position, shift);
    }

} // namespace

void SceneHistory::note(SceneItem item)
{
    // Items noted while rendering come from replays of the scene, so they are ignored.
    if (!m_rendering)
        m_noted.push_back(std::make_shared<const SceneItem>(std::move(item)));
}

void SceneHistory::noteCurve(const PlotInput &curve)
{
    // A curve the plotter refused is no curve; one outside the frame may come into view later.
    const bool hasBase = curve.kind == FunctionKind::Logarithm || curve.kind == FunctionKind::Exponential;
    // Other kinds are noted whatever their coefficients.
    if (curve.kind != FunctionKind::Unselected && (!hasBase || baseAccepted(curve.coefficients[0])))
        note(curve);
}

void SceneHistory::noteExpression(const ExpressionItem &run)
{
    note(run);
}

void SceneHistory::noteKeyMarks(const CurrentFunction &function)
{
    note(KeyMarksItem { function });
}

void SceneHistory::stepEnded(PictureRecord::Position begin, PictureRecord::Position end)
{
    // The steps made while rendering are the history's own replays.
    if (m_rendering)
        return;
    // The items noted since the last step belong to this one, and m_noted is left empty for the
    // next.
    SceneItems noted = std::exchange(m_noted, {});
    // Only what is shown is kept by the canvas: its own history is ours.
    const auto forgetCanvasHistory = [this] { m_canvas.clearHistory(); };
    // Drawings are what they drew; definitions count even where they drew nothing in this frame.
    if (begin == end && noted.empty()) {
        forgetCanvasHistory();
        return;
    }
    const PictureRecord &record = m_canvas.record();
    bool cleared = false;
    // Only a step that noted no item is taken as a drawing; noted items stand for what the step
    // drew.
    if (noted.empty()) {
        // A step that cleared the canvas keeps only what it drew after its last clear.
        PictureRecord::Position from = begin;
        // Scans backwards so the step's last Clear is found first, and from then starts at the
        // entry after it.
        for (std::size_t i = end.entries; i-- > begin.entries;) {
            const PictureRecord::Entry &entry = record.entry(i);
            if (entry.kind == PictureRecord::Kind::Clear) {
                from = { i + 1, entry.firstPoint, entry.text };
                cleared = true;
                break;
            }
        }
        DrawingItem drawing = drawingBetween(record, from, end);
        if (!drawing.marks.empty())
            noted.push_back(std::make_shared<const SceneItem>(std::move(drawing)));
    }
    const PictureRecord::Position last = record.end();
    bool clearsInside = false;
    for (std::size_t i = begin.entries; i < end.entries && end == last; ++i)
        clearsInside = clearsInside || record.entry(i).kind == PictureRecord::Kind::Clear;
    // Clearing the canvas history can forget the record's oldest part and move its end; the shift
    // passed to drawnAfter below is that difference.
    forgetCanvasHistory();
    // The usual step, one curve drawn over the scene, keeps what is known of the scene's record.
    if (m_open.depth == 0 && !cleared && !clearsInside && noted.size() == 1 && end == last)
        drawnAfter(noted.front(), begin, end, minus(last, m_canvas.record().end()));
    else
        m_drawn.valid = false;
    // A step with a clear drops the earlier items, whether of the action or of the scene, and
    // keeps only what came after the clear.
    const auto add = [&](OpenAction &open) {
        if (cleared) {
            open.replaces = true;
            open.items.clear();
        }
        open.items.insert(open.items.end(), noted.begin(), noted.end());
    };
    // Inside an act, the step's items join the open action and no undo step is made yet.
    if (m_open.depth > 0) {
        add(m_open);
        return;
    }
    OpenAction step;
    add(step);
    // A step that neither cleared nor noted anything leaves the history as it is; push does not
    // render, because the canvas already shows the step.
    if (step.replaces || !step.items.empty())
        push(withOpen(step), false);
}

void SceneHistory::act(Kind kind, const std::function<void()> &draw, std::function<bool(const SceneItem &)> replaced)
{
    // Only the outermost call starts afresh; nested acts add to the same open action.
    if (m_open.depth++ == 0)
        m_noted.clear();
    // Replaces drops the items gathered so far and starts the action from an empty scene.
    if (kind == Kind::Replaces) {
        m_open.replaces = true;
        m_open.items.clear();
    }
    if (replaced)
        m_open.replaced.push_back(std::move(replaced));
    // draw may draw on the canvas, which calls stepEnded for each step and adds to m_open.
    draw();
    // Curves plotted outside a drawing step belong to the action.
    m_open.items.insert(m_open.items.end(), m_noted.begin(), m_noted.end());
    m_noted.clear();
    // Nested calls return here; only the outermost one pushes a step.
    if (--m_open.depth > 0)
        return;
    const bool changed = m_open.replaces || !m_open.items.empty();
    bool removed = false;
    // removed tells whether any base item matches a replaced predicate, so an action that only
    // removes items still makes a step.
    if (!m_open.replaces)
        for (const auto &item : m_state.items)
            for (const auto &isReplaced : m_open.replaced)
                removed = removed || isReplaced(*item);
    // m_open is reset after withOpen has read it, so current() reads m_state again.
    State after = withOpen(m_open);
    m_open = {};
    // push renders only when something was removed: added items are already on the canvas, removed
    // ones still are.
    if (changed || removed)
        push(std::move(after), removed);
}

void SceneHistory::push(State after, bool drawNow)
{
    // An overlay follows every change of the scene.
    if (drawNow || m_overlay)
        render(after);

    // The Change takes the state before from m_state; its first redo, run by push, sets the new
    // state.
    m_stack.push(new Change(*this, m_state, std::move(after)));
    // Listeners are told once m_state holds the new state.
    changed();
}

void SceneHistory::changed()
{
    if (m_listener)
        m_listener();
}

bool SceneHistory::isHidden(const std::shared_ptr<const SceneItem> &item) const
{
    // Outside an action the base state's hidden list is read directly, without the copy current()
    // makes.
    const SceneItems &hidden = m_open.depth == 0 ? m_state.hidden : current().hidden;
    return std::find(hidden.begin(), hidden.end(), item) != hidden.end();
}

void SceneHistory::change(State after)
{
    // Not inside an action: its own step would take this one in.
    if (m_open.depth > 0)
        return;
    push(std::move(after), true);
}

void SceneHistory::setShown(const SceneItems &items, bool shown)
{
    // Items no longer in the scene are skipped, and an item already shown or hidden as asked
    // changes nothing.
    State after = m_state;
    bool differs = false;
    for (const auto &item : items) {
        if (std::find(after.items.begin(), after.items.end(), item) == after.items.end())
            continue;
        const auto at = std::find(after.hidden.begin(), after.hidden.end(), item);
        if (shown && at != after.hidden.end()) {
            after.hidden.erase(at);
            differs = true;
        } else if (!shown && at == after.hidden.end()) {
            after.hidden.push_back(item);
            differs = true;
        }
    }
    if (differs)
        change(std::move(after));
}

void SceneHistory::recolour(const SceneItems &items, Rgb colour)
{
    State after = m_state;
    bool differs = false;
    for (auto &item : after.items) {
        if (std::find(items.begin(), items.end(), item) == items.end())
            continue;
        SceneItem recoloured = *item;
        // Only curves and expression runs have a colour to change; other items, and those already
        // in that colour, are skipped.
        if (auto *curve = std::get_if<PlotInput>(&recoloured); curve && curve->colour != colour)
            curve->colour = colour;
        else if (auto *run = std::get_if<ExpressionItem>(&recoloured); run && run->colour != colour)
            run->colour = colour;
        else
            continue;
        auto replacement = std::make_shared<const SceneItem>(std::move(recoloured));
        // Items never change, so the recoloured copy is a new shared item; swapping the pointer in
        // hidden as well keeps a hidden item hidden.
        std::replace(after.hidden.begin(), after.hidden.end(), item, replacement);
        item = std::move(replacement);
        differs = true;
    }
    if (differs)
        change(std::move(after));
}

void SceneHistory::remove(const SceneItems &items)
{
    State after = m_state;
    const auto chosen = [&items](const std::shared_ptr<const SceneItem> &item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    };
    // erase_if returns how many items it removed; when none of the items is present, no step is
    // pushed.
    if (std::erase_if(after.items, chosen) == 0)
        return;
    // Removed items leave hidden too, so hidden stays within items.
    std::erase_if(after.hidden, chosen);
    change(std::move(after));
}

void SceneHistory::addIntersectionMarks(IntersectionMarksItem marks)
{
    // Marks without a point add no item.
    if (marks.points.empty())
        return;
    State after = m_state;
    after.items.push_back(std::make_shared<const SceneItem>(std::move(marks)));
    change(std::move(after));
}

void SceneHistory::show(const State &state)
{
    // Used by undo and redo: sets the state, renders it in full or by changes, and tells the
    // listener.
    m_state = state;
    render(state);
    changed();
}

void SceneHistory::redraw()
{
    render(current());
}

void SceneHistory::render(const State &state)
{
    // m_rendering makes note and stepEnded ignore the steps this drawing makes.
    m_rendering = true;
    const FrameSettings frame = m_frame();
    SceneItems shown = state.items;
    if (!state.hidden.empty())
        std::erase_if(shown, [&state](const std::shared_ptr<const SceneItem> &item) {
            return std::find(state.hidden.begin(), state.hidden.end(), item) != state.hidden.end();
        });
    // When the record can be patched, renderChanges does the whole job.
    if (renderChanges(state, frame, shown)) {
        m_rendering = false;
        return;
    }
    Drawn drawn;
    drawn.frame = frame;
    // A backdrop is loaded again only in the frame it was recorded in; in any other frame the
    // canvas is cleared and framed afresh and the backdrop is not shown.
    if (state.backdrop && state.backdrop->frame == frame) {
        m_canvas.loadRecord(state.backdrop->picture);
        setFrameScale(m_canvas, frame.zoom);
        drawn.backdrop = state.backdrop;
    } else {
        m_canvas.cls();
        drawFrame(m_canvas, frame);
    }
    // Sealing before each begin is taken and after each item keeps every item's part separate in
    // the record.
    m_canvas.sealRecord();
    drawn.backdropEnd = m_canvas.record().end();
    for (const auto &item : shown) {
        const PictureRecord::Position begin = m_canvas.record().end();
        drawItem(m_canvas, *item);
        m_canvas.sealRecord();
        // Each item's begin and end are kept so that renderChanges can copy its part later.
        drawn.items.push_back({ item, begin, m_canvas.record().end() });
    }
    if (m_overlay)
        m_overlay(m_canvas, shown);
    m_rendering = false;
    const PictureRecord::Position before = m_canvas.record().end();
    // Clearing the history can drop the record's oldest part; every stored position moves down by
    // the same shift so that it still points at the same entry.
    m_canvas.clearHistory();
    const PictureRecord::Position shift = minus(before, m_canvas.record().end());
    moveDown(drawn.backdropEnd, shift);
    for (DrawnItem &item : drawn.items) {
        moveDown(item.begin, shift);
        moveDown(item.end, shift);
    }
    drawn.end = m_canvas.record().end();
    // The version and the end let renderChanges tell whether the record has changed since.
    drawn.recordVersion = m_canvas.recordVersion();
    // An overlay draws over the items what depends on all of them.
    drawn.valid = !m_overlay;
    m_drawn = std::move(drawn);
}

bool SceneHistory::renderChanges(const State &state, const FrameSettings &frame, const SceneItems &shown)
{
    // Patching needs the record exactly as m_drawn last saw it, in the same frame, with the same
    // backdrop shown and no overlay; otherwise render draws in full.
    const bool backdropShown = state.backdrop && state.backdrop->frame == frame;
    // The record's end moves too when the canvas forgets the oldest part of it.
    if (!m_drawn.valid || m_overlay || m_drawn.recordVersion != m_canvas.recordVersion()
        || m_drawn.end != m_canvas.record().end() || !(m_drawn.frame == frame)
        || m_drawn.backdrop != (backdropShown ? state.backdrop : nullptr))
        return false;
    // Curves kept must keep their order: the record holds them in the order drawn.
    std::vector<std::ptrdiff_t> drawnAt;
    drawnAt.reserve(shown.size());
    // Example: items drawn at 0, 1 and 2 and now shown as 0, a new item, 2 give 0, −1, 2 and pass;
    // shown as 2 then 0, they fail because 0 comes after 2.
    std::ptrdiff_t last = -1;
    for (const auto &item : shown) {
        const auto found = std::find_if(m_drawn.items.begin(), m_drawn.items.end(),
            [&item](const DrawnItem &drawn) { return drawn.item == item; });
        const std::ptrdiff_t at = found == m_drawn.items.end() ? -1 : found - m_drawn.items.begin();
        if (at >= 0 && at < last)
            return false;
        last = std::max(last, at);
        drawnAt.push_back(at);
    }

    // The new record: the frame or backdrop as shown, then each curve's part, old or new.
    const PictureRecord &old = m_canvas.record();
    // The new record starts at the entry firstShown gives for the backdrop's end, with that
    // entry's colour as its background.
    const std::size_t clear = old.firstShown(m_drawn.backdropEnd);
    const PictureRecord::Entry &cleared = old.entry(clear);
    PictureRecord next(old.logicalSize(), cleared.colour);
    next.append(old, { clear, cleared.firstPoint, cleared.text }, m_drawn.backdropEnd);
    PictureRecord::Position backdropEnd = next.end();
    // changed gathers the area of items drawn anew and of items dropped, and is handed to
    // replaceRecord.
    QRectF changed;
    const auto addArea = [&changed](const PictureRecord &record, PictureRecord::Position begin,
                             PictureRecord::Position end) {
        for (std::size_t i = begin.entries; i < end.entries; ++i)
            changed |= entryArea(record, i, end);
    };
    std::vector<bool> kept(m_drawn.items.size(), false);
    std::vector<DrawnItem> items;
    items.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const PictureRecord::Position begin = next.end();
        // An item drawn before has its old part copied; a new item is drawn on a side surface and
        // its part appended.
        if (drawnAt[i] >= 0) {
            const DrawnItem &drawn = m_drawn.items[std::size_t(drawnAt[i])];
            next.append(old, drawn.begin, drawn.end);
            kept[std::size_t(drawnAt[i])] = true;
        } else {
            // Drawn alone with the pen and scale the canvas draws the scene's curves with.
            if (!m_side || m_side->pixelSize() != m_canvas.pixelSize()
                || m_side->devicePixelRatio() != m_canvas.devicePixelRatio())
                m_side = std::make_unique<ImageSurface>(m_canvas.pixelSize(), m_canvas.devicePixelRatio());
            // The side surface is kept between calls and made again only when the canvas's size or
            // pixel ratio differs.
            ImageSurface &side = *m_side;
            // Cleared, with its history dropped, so that its record holds only this item; scale,
            // pen, colour, font and position are copied from the canvas.
            side.cls();
            side.clearHistory();
            side.scale(m_canvas.scaleLeft(), m_canvas.scaleTop(), m_canvas.scaleRight(), m_canvas.scaleBottom());
            side.setDrawWidth(m_canvas.drawWidth());
            side.setForeColor(m_canvas.foreColor());
            side.setFont(m_canvas.font());
            side.setCurrentX(m_canvas.currentX());
            side.setCurrentY(m_canvas.currentY());
            side.sealRecord();
            const PictureRecord::Position from = side.record().end();
            drawItem(side, *shown[i]);
            next.append(side.record(), from, side.record().end());
            addArea(next, begin, next.end());
        }
        // Sealing separates this item's part from the next one.
        next.seal();
        items.push_back({ shown[i], begin, next.end() });
    }
    // Parts of items no longer shown are not copied, and their area is added to changed.
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i])
            addArea(old, m_drawn.items[i].begin, m_drawn.items[i].end);

    const PictureRecord::Position before = next.end();
    m_canvas.replaceRecord(std::move(next), changed);
    // replaceRecord can also forget the oldest part, so the positions are shifted as in render.
    const PictureRecord::Position shift = minus(before, m_canvas.record().end());
    moveDown(backdropEnd, shift);
    m_drawn.backdropEnd = backdropEnd;
    for (DrawnItem &item : items) {
        moveDown(item.begin, shift);
        moveDown(item.end, shift);
    }
    m_drawn.items = std::move(items);
    m_drawn.end = m_canvas.record().end();
    m_drawn.recordVersion = m_canvas.recordVersion();
    return true;
}

void SceneHistory::drawnAfter(const std::shared_ptr<const SceneItem> &item, PictureRecord::Position begin,
    PictureRecord::Position end, PictureRecord::Position shift)
{
    // The step must start an entry of its own, which the canvas has kept.
    const PictureRecord &record = m_canvas.record();
    // Example: with a shift of 5 entries, a step beginning at entry 12 must find entry 7 of the
    // current record starting at the step's first point, less the shift in points.
    const bool kept = begin.entries < end.entries && begin.entries >= shift.entries && begin.points >= shift.points
        && record.entry(begin.entries - shift.entries).firstPoint == begin.points - shift.points;
    // The step must go on exactly where the recorded scene ended, in the same frame; otherwise
    // m_drawn is dropped and the next render draws in full.
    if (!m_drawn.valid || begin != m_drawn.end || !kept || !(m_drawn.frame == m_frame())) {
        m_drawn.valid = false;
        return;
    }
    // All kept positions move by the shift that clearHistory made, as in render.
    moveDown(begin, shift);
    moveDown(end, shift);
    moveDown(m_drawn.backdropEnd, shift);
    for (DrawnItem &drawn : m_drawn.items) {
        moveDown(drawn.begin, shift);
        moveDown(drawn.end, shift);
    }
    m_drawn.items.push_back({ item, begin, end });
    m_drawn.end = end;
    m_drawn.recordVersion = m_canvas.recordVersion();
    // Sealed so that the next step starts an entry of its own.
    m_canvas.sealRecord();
}

void SceneHistory::startWith(const PictureRecord &picture, const FrameSettings &frame)
{
    // Clears the undo steps, any open action and pending notes; the picture becomes the backdrop
    // with no items, and unlike the other startWith nothing is rendered here.
    m_stack.clear();
    m_open = {};
    m_noted.clear();
    m_state = { std::make_shared<const Backdrop>(Backdrop { picture, frame }), {}, {} };
    changed();
}

void SceneHistory::startWith(
    const PictureRecord *picture, const FrameSettings &frame, SceneItems items, SceneItems hidden)
{
    m_stack.clear();
    m_open = {};
    m_noted.clear();
    // Hidden items that are not among the items are dropped, so hidden stays within items.
    std::erase_if(hidden, [&items](const std::shared_ptr<const SceneItem> &item) {
        return std::find(items.begin(), items.end(), item) == items.end();
    });
    m_state = { picture ? std::make_shared<const Backdrop>(Backdrop { *picture, frame }) : nullptr, std::move(items),
        std::move(hidden) };
    render(m_state);
    changed();
}

const PictureRecord *SceneHistory::shownBackdrop() const
{
    const State state = current();
    // The backdrop is returned only when the current frame is the one it was recorded in.
    if (state.backdrop && state.backdrop->frame == m_frame())
        return &state.backdrop->picture;
    return nullptr;
}

} // namespace quelvar
