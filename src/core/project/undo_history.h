#pragma once

#include "core/project/undo_step.h"

#include <deque>
#include <memory>

// The steps that can be undone and redone, oldest first, and the point of
// the history that matches the project file. It keeps at most kMaxSteps
// steps and at most byteLimit() bytes, dropping the oldest steps first; a
// single step larger than the limit clears the history.
class UndoHistory
{
public:
    static constexpr int kMaxSteps = 100;
    static constexpr qint64 kDefaultByteLimit = qint64(256) << 20;

    qint64 byteLimit() const { return m_byteLimit; }
    void setByteLimit(qint64 bytes);

    // A new history: nothing to undo or redo, the saved point unknown.
    void clear();
    // A step just done: the steps undone before it can no longer be redone.
    void push(std::unique_ptr<UndoStep> step);

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < int(m_steps.size()); }
    // The step Undo (Redo) would run; nullptr when there is none.
    const UndoStep* nextUndo() const;
    const UndoStep* nextRedo() const;
    // Takes the last done step back (does the next undone one again);
    // returns what it changed, none when there was nothing to do.
    TableChange undo(UndoTarget& target);
    TableChange redo(UndoTarget& target);

    // The present state is the one in the project file.
    void markSaved() { m_saved = m_done; }
    bool atSavedState() const { return m_saved == m_done; }

    int stepCount() const { return int(m_steps.size()); }
    qint64 bytes() const { return m_bytes; }

private:
    static constexpr int kNoSavedPoint = -1;

    // Drops the oldest steps past the limits.
    void keepWithinLimits();
    void dropOldest();
    // A step's size changes as it is undone and redone (it then holds the
    // other side of the change): only that step is measured again, since
    // measuring all of them would walk every cell they hold at each edit.
    void remeasure(std::size_t index);

    std::deque<std::unique_ptr<UndoStep>> m_steps;
    std::deque<qint64> m_stepBytes; // the size of each step, as last measured
    int m_done = 0;                 // the steps before this index are done, the rest undone
    int m_saved = kNoSavedPoint;
    qint64 m_bytes = 0;
    qint64 m_byteLimit = kDefaultByteLimit;
};
