// The editing commands of the project: the table work is in the table
// operations, the change flag and status text come from the effects table.
#include "core/project/project.h"

#include "core/app/questions.h"
#include "core/document/row_column_edits.h"
#include "core/document/table_sort.h"
#include "core/project/undo_row_steps.h"
#include "core/settings/text_lookup.h"

#include <QScopeGuard>

// Runs the work of one edit command between its precondition and its after-effects. The effects
// entry found for the command and entry point decides whether it runs at all, when the project
// counts as modified and whether the status text is emptied. The commands below hand in their
// table change together with its history step as the work, so a refused command changes and
// records nothing.
TableChange Project::runEditCommand(EditCommand command, EntryPoint entry,
                                    const std::function<TableChange()>& work)
{
    const EditCommandEffects* effects = FindEditCommandEffects(command, entry);
    Q_ASSERT_X(effects, "Project::runEditCommand", "no such entry point");
    // With assertions compiled out, an unknown pair of command and entry point still ends here,
    // before anything has changed.
    if (!effects || !conditionHolds(effects->condition))
        return TableChange::none();
    // SetFirst leaves the project marked even when the work throws; SetAfter is reached only once
    // the work has returned.
    if (effects->modified == ModifiedEffect::SetFirst)
        markModified();
    // Noted before the work, which may move the current cell. The guard empties it again on every
    // way out, an exception included.
    m_cellBeforeChange = {m_table.currentColumn(), m_table.currentRow()};
    const auto commandEnded = qScopeGuard([this] { m_cellBeforeChange = {}; });
    const TableChange change = changed(work());
    if (effects->modified == ModifiedEffect::SetAfter)
        markModified();
    if (effects->emptiesStatusText)
        setStatusText(QString());
    return change;
}

bool Project::conditionHolds(EditCondition condition) const
{
    switch (condition) {
    case EditCondition::Always:
    case EditCondition::ClipboardHoldsText: // the command is disabled otherwise
        return true;
    case EditCondition::TwoDataRows:
        return CanDeleteRow(m_table);
    case EditCondition::TwoDataColumns:
        return CanDeleteColumn(m_table);
    case EditCondition::CurrentTextDiffers:
        // The validity test must come first: it keeps the comparison from reading a cell outside
        // the table.
        return m_table.isValidCell(m_table.currentColumn(), m_table.currentRow()) &&
               m_table.cell(m_table.currentColumn(), m_table.currentRow()) != m_textOnEntering;
    }
    return false;
}

QString Project::askColumnName(const char* captionKey, const QString& proposed)
{
    return m_questions.inputText(m_texts.LookupText(QString::fromLatin1(captionKey)),
                                 m_texts.LookupText(QStringLiteral("Please Enter Column Name:")),
                                 proposed);
}

QString Project::Copy() const
{
    return CopyText(m_table, m_table.selection());
}

// The inner work fills the result by reference, since runEditCommand returns only the table
// change. A refused command therefore returns a default CutResult.
CutResult Project::Cut(EntryPoint entry)
{
    CutResult result;
    runEditCommand(EditCommand::Cut, entry, [&] {
        return recordCells("Cut", m_table.selection(), [&] {
            result = CutText(m_table, m_table.selection());
            return result.change;
        });
    });
    return result;
}

TableChange Project::InsertRow(EntryPoint entry)
{
    return runEditCommand(EditCommand::InsertRow, entry, [&] {
        // Row numbers and current row are taken before the insert, so the step describes the table
        // as it was when the command began.
        RowNumbers numbers = RowNumbers::of(m_table);
        const int row = m_table.currentRow();
        const TableChange change = ::InsertRow(m_table);
        record(std::make_unique<InsertedRowStep>("Insert Row", row, std::move(numbers)));
        return change;
    });
}

TableChange Project::InsertColumn(EntryPoint entry)
{
    return runEditCommand(EditCommand::InsertColumn, entry, [&] {
        // Asked inside the work, so the command's condition has been checked before the user sees
        // the question.
        const QString name =
            askColumnName("Insert Column", m_texts.LookupText(QStringLiteral("New Column")));
        const int column = m_table.currentColumn();
        const TableChange change = ::InsertColumn(m_table, name);
        record(std::make_unique<InsertedColumnStep>(column, name));
        return change;
    });
}

TableChange Project::DeleteRow(EntryPoint entry)
{
    return runEditCommand(EditCommand::DeleteRow, entry, [&] {
        // The step is built while the row is still in the table, because it can't be read after
        // the deletion. It enters the history only once the deletion has returned.
        auto step = std::make_unique<RemovedRowStep>(m_table, m_table.currentRow(), true);
        const TableChange change = ::DeleteRow(m_table);
        record(std::move(step));
        return change;
    });
}

TableChange Project::DeleteColumn(EntryPoint entry)
{
    return runEditCommand(EditCommand::DeleteColumn, entry, [&] {
        // As with a row, the step must see the column before it is deleted.
        auto step = std::make_unique<RemovedColumnStep>(m_table, m_table.currentColumn());
        const TableChange change = ::DeleteColumn(m_table);
        record(std::move(step));
        return change;
    });
}

TableChange Project::RenameColumn(EntryPoint entry)
{
    // Row 0 holds the column names, so renaming is a change to that one cell.
    const QString old = m_table.cell(m_table.currentColumn(), 0);
    const QString name = askColumnName("Rename Column", old);
    // A cancelled question keeps the name: nothing changed, nothing to save.
    if (name == old)
        return TableChange::none();
    return runEditCommand(EditCommand::RenameColumn, entry, [&] {
        const int column = m_table.currentColumn();
        // The rectangle is left, top, right, bottom: column 3 gives {3, 0, 3, 0}, the name cell
        // alone.
        return recordCells("Rename Column", {column, 0, column, 0},
                           [&] { return ::RenameColumn(m_table, name); });
    });
}

TableChange Project::SortAscending(EntryPoint entry)
{
    return runEditCommand(EditCommand::SortAscending, entry,
                          [&] { return sortRows(SortOrder::Ascending, "Sort Ascending"); });
}

TableChange Project::SortDescending(EntryPoint entry)
{
    return runEditCommand(EditCommand::SortDescending, entry,
                          [&] { return sortRows(SortOrder::Descending, "Sort Descending"); });
}

TableChange Project::sortRows(SortOrder order, const char* nameKey)
{
    // Finding the order and building the reordered rows only read the
    // table, so the window stays alive meanwhile; a Cancel changes nothing.
    // This thread only puts the new rows in place once the work has ended.
    // The history keeps the row order, not the texts: 4 bytes a row.
    RowNumbers numbers;
    std::vector<int> sourceOf;
    ReorderedRows reordered;
    const Table& table = m_table;
    // Copied before the long work, so a SelectCell meanwhile can't change the column being sorted
    // by.
    const int sortColumn = m_sortColumn;
    runLongWork([&](const LongWork::Progress& progress) {
        // The order counts twice as much as building the rows.
        const qint64 rows = table.rowCount();
        // The total is three parts per row: with 1000 rows, ordering runs from 0 to 2000 and
        // building from 2000 to 3000.
        progress(0, 3 * rows);
        numbers = RowNumbers::of(table);
        sourceOf = SortedRowOrder(table, sortColumn, order, [&](qint64 done, qint64 total) {
            // Scales the sort's own count to the first two parts: 500 of 2000 done with 1000 rows
            // reports 500 of 3000. A total of zero must not be divided by. The 64-bit arithmetic
            // matters, as a million rows makes products near 2,000,000,000,000.
            progress(total > 0 ? 2 * rows * done / total : 0, 3 * rows);
        });
        progress(2 * rows, 3 * rows);
        reordered =
            table.rowsInOrder(sourceOf, [&](int done) { progress(2 * rows + done, 3 * rows); });
    });
    m_table.adoptReorderedRows(reordered);
    // The rows bring their old numbers along, so they are numbered anew; the step gets the numbers
    // read before the sort.
    m_table.renumber();
    record(std::make_unique<RowOrderStep>(nameKey, std::move(sourceOf), std::move(numbers)));
    return TableChange::everything();
}
