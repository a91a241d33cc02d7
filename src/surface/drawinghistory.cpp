/*
 * Turns nested begin and end calls into steps, each a pair of record positions, and undoes or
 * redoes by moving the record's shown end to a step's begin or end. m_done counts the steps
 * currently applied. Whenever steps are dropped, forgetUnreachable trims the record and shifts
 * every stored position down.
 */
#include "surface/drawinghistory.h"

namespace quelvar {

namespace {

    PictureRecord::Position movedDown(PictureRecord::Position p, const PictureRecord::Position &by)
    {
        // Shifts a position by what forgetBefore removed: {10, 40, 2} less {4, 15, 1} is {6, 25,
        // 1}.
        return { p.entries - by.entries, p.points - by.points, p.texts - by.texts };
    }

} // namespace

DrawingHistory::DrawingHistory(PictureRecord &record)
    : m_record(record)
{
}

void DrawingHistory::beginStep()
{
    // Only the outermost begin marks where the step starts.
    if (m_open++ == 0)
        m_openBegin = m_record.end();
}

void DrawingHistory::endStep()
{
    // An end with no step open is ignored, and inner ends only close a nesting level.
    if (m_open == 0 || --m_open > 0)
        return;
    const PictureRecord::Position end = m_record.end();
    if (end == m_openBegin)
        return;
    // A new step drops every undone step beyond m_done.
    m_steps.resize(m_done);
    m_steps.push_back({ m_openBegin, end });
    m_done = m_steps.size();
    if (m_steps.size() > maxSteps) {
        m_steps.erase(m_steps.begin());
        m_done = m_steps.size();
        forgetUnreachable();
    }
}

bool DrawingHistory::undo()
{
    if (!canUndo())
        return false;
    Step &last = m_steps[m_done - 1];
    // Drawing after the step that belonged to no step goes and comes back with it.
    last.end = m_record.end();
    m_record.moveEnd(last.begin);
    --m_done;
    return true;
}

bool DrawingHistory::redo()
{
    if (!canRedo())
        return false;
    m_record.moveEnd(m_steps[m_done++].end);
    return true;
}

void DrawingHistory::clear()
{
    m_steps.clear();
    m_done = 0;
    m_openBegin = m_record.end();
    forgetUnreachable();
}

void DrawingHistory::pictureCleared()
{
    if (m_steps.empty() && m_open == 0)
        forgetUnreachable();
}

// Keeps the record from the oldest state a step or the open step can return to.
void DrawingHistory::forgetUnreachable()
{
    PictureRecord::Position oldest = m_open > 0 ? m_openBegin : m_record.end();
    if (!m_steps.empty() && m_steps.front().begin.entries < oldest.entries)
        oldest = m_steps.front().begin;
    const PictureRecord::Position gone = m_record.forgetBefore(oldest);
    for (Step &step : m_steps) {
        step.begin = movedDown(step.begin, gone);
        step.end = movedDown(step.end, gone);
    }
    if (m_open > 0)
        m_openBegin = movedDown(m_openBegin, gone);
}

} // namespace quelvar
