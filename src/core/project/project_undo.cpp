// Undo and Redo: moving through the history the operations record.
#include "core/project/project.h"

#include "core/project/undo_cell_steps.h"
#include "core/settings/text_lookup.h"

namespace {

// With no step, the plain text is used. Otherwise the pattern and the step's name are looked up
// separately and joined at %1, so a step named "Read Disk" gives "Undo Read Disk" in English.
QString Caption(const TextLookup& texts, const char* alone, const char* withName,
                const UndoStep* step)
{
    if (!step)
        return texts.LookupText(QString::fromLatin1(alone));
    return texts.LookupText(QString::fromLatin1(withName)).arg(texts.LookupText(step->nameKey()));
}

} // namespace

TableChange Project::Undo()
{
    return moveThroughHistory(false);
}

TableChange Project::Redo()
{
    return moveThroughHistory(true);
}

TableChange Project::moveThroughHistory(bool forward)
{
    const UndoStep* step = forward ? m_history.nextRedo() : m_history.nextUndo();
    // With nothing to undo or redo, no signal is sent and the modified flag stays as it is.
    if (!step)
        return TableChange::none();
    // The step may be dropped while it runs (it can grow past the memory
    // limit), so what it tells is read first.
    const CellPosition where = forward ? step->where() : step->cellBefore();
    const bool settingsToo = step->changesSettings();
    // The step can change m_title through the target, so comparing with the old text decides
    // whether titleChanged is sent.
    const QString titleBefore = m_title;
    UndoTarget target{m_table, m_settings, m_statusLongWork, m_fileName, m_title};
    const TableChange change = changed(forward ? m_history.redo(target) : m_history.undo(target));
    if (m_title != titleBefore)
        emit titleChanged(m_title);
    // This comes before historyChanged because RecoveryKeeper answers that signal by checking
    // isModified().
    setModified(!m_history.atSavedState());
    if (settingsToo)
        emit settingsChanged();
    // A negative column or row keeps the current one, each on its own: (-1, 5) with column 3
    // current gives (3, 5).
    m_table.setCurrentCell(where.column >= 0 ? where.column : m_table.currentColumn(),
                           where.row >= 0 ? where.row : m_table.currentRow());
    emit currentCellRequested(m_table.currentColumn(), m_table.currentRow());
    emit historyChanged();
    return change;
}

QString Project::undoCaption() const
{
    return Caption(m_texts, "Undo", "Undo %1", m_history.nextUndo());
}

QString Project::redoCaption() const
{
    return Caption(m_texts, "Redo", "Redo %1", m_history.nextRedo());
}

void Project::StartNewHistory()
{
    m_history.clear();
    emit historyChanged();
}

// Takes ownership of the step. The cell to return to on Undo is set before the push gives the step
// away.
void Project::record(std::unique_ptr<UndoStep> step)
{
    // Steps recorded outside a command (Read Disk, the fonts) leave the
    // current cell where it was.
    step->setCellBefore(m_cellBeforeChange.isFound()
                            ? m_cellBeforeChange
                            : CellPosition{m_table.currentColumn(), m_table.currentRow()});
    m_history.push(std::move(step));
    emit historyChanged();
}

// The step is built before write() runs and completed by done() afterwards, so it meets the table
// in both states. If write() reports no change, the step is dropped and the history gains no empty
// entry.
TableChange Project::recordCells(const char* nameKey, const CellRect& cells,
                                 const std::function<TableChange()>& write)
{
    auto step = std::make_unique<CellsStep>(nameKey, m_table, cells);
    const TableChange change = write();
    step->done(m_table);
    if (!change.isNone())
        record(std::move(step));
    return change;
}
