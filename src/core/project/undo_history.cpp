/*
 * Keeps the undo steps in one list with a cursor, m_done, that undo moves down and redo moves up.
 * m_stepBytes runs parallel to the steps and m_bytes is its sum, so the three must change
 * together. A step is measured again after it runs, and then the limits are applied.
 */
#include "core/project/undo_history.h"

#include <numeric>

qint64 CellBytes(const std::vector<CellText>& cells)
{
    return std::accumulate(
        cells.begin(), cells.end(), qint64(cells.size() * sizeof(CellText)),
        [](qint64 sum, const CellText& cell) { return sum + qint64(cell.heapBytes()); });
}

void UndoHistory::setByteLimit(qint64 bytes)
{
    m_byteLimit = std::max<qint64>(bytes, 0);
    keepWithinLimits();
}

void UndoHistory::clear()
{
    m_steps.clear();
    m_stepBytes.clear();
    m_done = 0;
    m_saved = kNoSavedPoint;
    m_bytes = 0;
}

void UndoHistory::push(std::unique_ptr<UndoStep> step)
{
    // With 5 steps of which 3 are done, the last 2 go. A saved point of 4 or 5 goes with them; 3
    // or less stays valid.
    while (int(m_steps.size()) > m_done) {
        m_bytes -= m_stepBytes.back();
        m_steps.pop_back();
        m_stepBytes.pop_back();
    }
    if (m_saved > m_done)
        m_saved = kNoSavedPoint; // the saved state was among the steps undone
    m_stepBytes.push_back(step->bytes());
    m_bytes += m_stepBytes.back();
    m_steps.push_back(std::move(step));
    ++m_done;
    keepWithinLimits();
}

const UndoStep* UndoHistory::nextUndo() const
{
    return canUndo() ? m_steps[std::size_t(m_done - 1)].get() : nullptr;
}

const UndoStep* UndoHistory::nextRedo() const
{
    return canRedo() ? m_steps[std::size_t(m_done)].get() : nullptr;
}

TableChange UndoHistory::undo(UndoTarget& target)
{
    if (!canUndo())
        return TableChange::none();
    // A step the user cancels throws, and stays the next one to undo.
    const TableChange change = m_steps[std::size_t(m_done - 1)]->undo(target);
    --m_done;
    // m_done was just lowered, so it is now the index of the step that was undone.
    remeasure(std::size_t(m_done));
    keepWithinLimits();
    return change;
}

TableChange UndoHistory::redo(UndoTarget& target)
{
    if (!canRedo())
        return TableChange::none();
    // The cursor moves only after the step returns, so a step that throws stays the next one to
    // redo.
    const TableChange change = m_steps[std::size_t(m_done)]->redo(target);
    remeasure(std::size_t(m_done));
    ++m_done;
    keepWithinLimits();
    return change;
}

void UndoHistory::remeasure(std::size_t index)
{
    const qint64 now = m_steps[index]->bytes();
    // Only the difference is added: a step shrinking from 100 to 40 bytes lowers the sum by 60.
    m_bytes += now - m_stepBytes[index];
    m_stepBytes[index] = now;
}

void UndoHistory::keepWithinLimits()
{
    while (!m_steps.empty() && (int(m_steps.size()) > kMaxSteps || m_bytes > m_byteLimit)) {
        // The front step is now the next to redo and the later ones build on its result, so it
        // cannot be dropped alone.
        if (m_done == 0) {
            // Only undone steps are left to drop, and they alone are too large.
            clear();
            return;
        }
        dropOldest();
    }
}

void UndoHistory::dropOldest()
{
    m_bytes -= m_stepBytes.front();
    m_steps.pop_front();
    m_stepBytes.pop_front();
    // Indexes shift down with the front step gone: 5 done steps become 4, and a saved point of 3
    // becomes 2.
    --m_done;
    // The state before the dropped step can no longer be reached.
    m_saved = m_saved > 0 ? m_saved - 1 : kNoSavedPoint;
}
