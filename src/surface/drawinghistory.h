#pragma once
// Undo and redo over the picture record. A step is one user action: the record's state before it and
// after it. As the record only grows between undos, a step costs two positions, and undoing shows an
// earlier state of the same record.

#include "surface/picturerecord.h"

#include <vector>

namespace quelvar {

class DrawingHistory
{
public:
    // Steps beyond this many are forgotten, oldest first, with what only they could show.
    static constexpr std::size_t maxSteps = 100;

    explicit DrawingHistory(PictureRecord &record);

    // Everything recorded between the outermost begin and end is one step; a step that drew nothing is
    // no step.
    void beginStep();
    void endStep();
    bool stepOpen() const { return m_open > 0; }

    bool canUndo() const { return m_open == 0 && m_done > 0; }
    bool canRedo() const { return m_open == 0 && m_done < m_steps.size(); }
    // Each moves the record's shown state; false when there was nothing to do.
    bool undo();
    bool redo();
    // Forgets every step, and what only they could bring back.
    void clear();

    // To be told after each addition to the record: it replaces what an undo had set aside for redo.
    void recorded()
    {
        if (m_done < m_steps.size())
            m_steps.resize(m_done);
    }
    // To be told after a Clear was recorded: without a step that needs it, the past goes.
    void pictureCleared();

private:
    struct Step
    {
        PictureRecord::Position begin, end;
    };
    void forgetUnreachable();

    PictureRecord &m_record;
    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    int m_open = 0;
    PictureRecord::Position m_openBegin;
};

} // namespace quelvar
