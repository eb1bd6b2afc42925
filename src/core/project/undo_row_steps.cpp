/*
 * Undo for edits of whole rows and columns: sorting, moving, inserting and deleting. Row edits can
 * renumber column 0, so their steps carry a RowNumbers from before the edit. Undo first brings the
 * rows back and then restores the numbers, which are stored by row index; redo repeats the edit
 * and renumbers where the edit did. Deletion steps hold the cells only while the row or column is
 * out of the table, and hand them back on undo.
 */
#include "core/project/undo_row_steps.h"

#include <charconv>

namespace {

// Whether column 0 holds 1, 2, 3, ... below an empty corner cell, as
// Table::renumber writes it. A move of row 0 brings a number into the
// corner, so the corner counts too.
bool IsCounted(const Table& table)
{
    if (!table.cellUtf8(0, 0).isEmpty())
        return false;
    // The largest 32-bit row number has 10 digits, so to_chars has room enough. The match is
    // exact: a text such as "01" in row 1 makes the column count as not numbered, and its texts
    // are kept.
    char digits[16];
    for (int r = 1; r < table.rowCount(); ++r) {
        const auto end = std::to_chars(digits, digits + sizeof digits, r).ptr;
        if (table.cellUtf8(0, r) != QByteArrayView(digits, end - digits))
            return false;
    }
    return true;
}

// Turns an order around so that applying both gives the rows as they were: {2, 0, 1} becomes {1,
// 2, 0}. The input must hold each index from 0 to size - 1 exactly once, since the values are used
// as positions without a check.
std::vector<int> Inverse(const std::vector<int>& sourceOf)
{
    std::vector<int> inverse(sourceOf.size());
    for (std::size_t r = 0; r < sourceOf.size(); ++r)
        inverse[std::size_t(sourceOf[r])] = int(r);
    return inverse;
}

// Reorders the rows off the window's thread, as a sort does; a Cancel
// leaves them as they were.
void Reorder(UndoTarget& target, std::vector<int> sourceOf)
{
    ReorderedRows order;
    const Table& table = target.table;
    LongWork work;
    // The work captures locals by reference and moves sourceOf away, so it must run once at most
    // and be over when longWork.run() returns.
    work.run = [&](const LongWork::Progress& progress) {
        const qint64 rows = table.rowCount();
        progress(0, rows);
        order = table.rowsInOrder(std::move(sourceOf), [&](int done) { progress(done, rows); });
    };
    // The new order is built beside the table, which changes only in the adopt call below. An
    // exception thrown here skips that call.
    target.longWork.run(work);
    target.table.adoptReorderedRows(order);
}

} // namespace

RowNumbers RowNumbers::of(const Table& table)
{
    RowNumbers numbers;
    if (!IsCounted(table)) {
        numbers.m_texts.reserve(std::size_t(table.rowCount()));
        for (int r = 0; r < table.rowCount(); ++r)
            numbers.m_texts.emplace_back(table.cellUtf8(0, r));
    }
    return numbers;
}

void RowNumbers::restore(Table& table) const
{
    // No kept texts means the column was counted. The corner is emptied after renumbering because
    // IsCounted() accepts only a column with an empty corner.
    if (m_texts.empty()) {
        table.renumber();
        table.setCellUtf8(0, 0, {});
        return;
    }
    // Stops at the shorter of the table and the kept texts, so a differing row count reads or
    // writes nothing out of range.
    for (int r = 0; r < table.rowCount() && std::size_t(r) < m_texts.size(); ++r)
        table.setCellUtf8(0, r, m_texts[std::size_t(r)].bytes());
}

RowOrderStep::RowOrderStep(const char* nameKey, std::vector<int> sourceOf, RowNumbers numbers)
    : UndoStep(nameKey, {-1, -1}), m_sourceOf(std::move(sourceOf)), m_numbers(std::move(numbers))
{}

TableChange RowOrderStep::undo(UndoTarget& target)
{
    Reorder(target, Inverse(m_sourceOf));
    m_numbers.restore(target.table);
    return TableChange::everything();
}

TableChange RowOrderStep::redo(UndoTarget& target)
{
    // Passes a copy of the order, which the step still needs for the next undo.
    Reorder(target, m_sourceOf);
    target.table.renumber();
    return TableChange::everything();
}

qint64 RowOrderStep::bytes() const
{
    return qint64(m_sourceOf.size() * sizeof(int)) + m_numbers.bytes();
}

MoveStep::MoveStep(Line line, int from, int to, RowNumbers numbers)
    : UndoStep(line == Line::Row ? "Move Row" : "Move Column",
               line == Line::Row ? CellPosition{-1, to} : CellPosition{to, -1}),
      m_line(line), m_from(from), m_to(to), m_numbers(std::move(numbers))
{}

TableChange MoveStep::undo(UndoTarget& target)
{
    if (m_line == Line::Column) {
        // A move is undone by swapping its ends: a column dragged from 2 to 5 goes back from 5 to
        // 2. Columns return early because their moves do not renumber the rows.
        target.table.moveColumn(m_to, m_from);
        return TableChange::everything();
    }
    target.table.moveRow(m_to, m_from);
    m_numbers.restore(target.table);
    return TableChange::everything();
}

TableChange MoveStep::redo(UndoTarget& target)
{
    if (m_line == Line::Column) {
        target.table.moveColumn(m_from, m_to);
        return TableChange::everything();
    }
    target.table.moveRow(m_from, m_to);
    target.table.renumber();
    return TableChange::everything();
}

InsertedRowStep::InsertedRowStep(const char* nameKey, int row, RowNumbers numbers)
    : UndoStep(nameKey, {-1, row}), m_row(row), m_numbers(std::move(numbers))
{}

TableChange InsertedRowStep::undo(UndoTarget& target)
{
    // The row's cells need no copy: texts entered after the insertion belong to later steps, which
    // are undone before this one.
    target.table.removeRows(m_row, 1);
    m_numbers.restore(target.table);
    return TableChange::rowsRemoved(m_row, 1);
}

TableChange InsertedRowStep::redo(UndoTarget& target)
{
    target.table.insertRows(m_row, 1);
    target.table.renumber();
    return TableChange::rowsInserted(m_row, 1);
}

RemovedRowStep::RemovedRowStep(Table& table, int row, bool renumbers)
    : UndoStep("Delete Row", {-1, row}), m_row(row), m_renumbers(renumbers),
      m_numbers(RowNumbers::of(table))
{
    const auto own = table.rowHeightExceptions().find(row);
    // Only a row with a height of its own is recorded; otherwise m_height stays unset and undo
    // sets no height.
    if (own != table.rowHeightExceptions().end())
        m_height = own->second;
    // Taken last, because RowNumbers::of() in the initializer list must still see this row's
    // number. With that cell already gone, a counted column would no longer pass as counted.
    m_cells = table.takeRowCells(row);
}

TableChange RemovedRowStep::undo(UndoTarget& target)
{
    Table& table = target.table;
    table.insertRows(m_row, 1);
    // The row must exist before its cells can go in. Clearing the moved-from list gives it a known
    // state, so bytes() counts no cells while the table has them.
    table.putRowCells(m_row, std::move(m_cells));
    m_cells.clear();
    if (m_height)
        table.setRowHeight(m_row, *m_height);
    m_numbers.restore(table);
    return TableChange::rowsInserted(m_row, 1);
}

TableChange RemovedRowStep::redo(UndoTarget& target)
{
    Table& table = target.table;
    // Takes the cells afresh before the row disappears, since the last undo gave them to the
    // table. The height from the constructor is still valid for the next undo.
    m_cells = table.takeRowCells(m_row);
    table.removeRows(m_row, 1);
    if (m_renumbers)
        table.renumber();
    return TableChange::rowsRemoved(m_row, 1);
}

InsertedColumnStep::InsertedColumnStep(int column, const QString& name)
    : UndoStep("Insert Column", {column, -1}), m_column(column), m_name(name)
{}

TableChange InsertedColumnStep::undo(UndoTarget& target)
{
    target.table.removeColumns(m_column, 1);
    return TableChange::everything();
}

TableChange InsertedColumnStep::redo(UndoTarget& target)
{
    target.table.insertColumns(m_column, 1);
    // The name is the only text to restore, and it belongs in row 0.
    target.table.setCell(m_column, 0, m_name);
    return TableChange::everything();
}

RemovedColumnStep::RemovedColumnStep(Table& table, int column)
    : UndoStep("Delete Column", {column, -1}), m_column(column), m_width(table.columnWidth(column)),
      m_cells(table.takeColumnCells(column))
{}

TableChange RemovedColumnStep::undo(UndoTarget& target)
{
    Table& table = target.table;
    table.insertColumns(m_column, 1);
    // As with a row, the column is inserted first, then filled, and the list is cleared so that
    // its cells are not counted twice. The width is set last, on the column that now exists.
    table.putColumnCells(m_column, std::move(m_cells));
    m_cells.clear();
    table.setColumnWidth(m_column, m_width);
    return TableChange::everything();
}

TableChange RemovedColumnStep::redo(UndoTarget& target)
{
    Table& table = target.table;
    // The cells must leave the table before the column is removed, or the next undo would have
    // nothing to put back.
    m_cells = table.takeColumnCells(m_column);
    table.removeColumns(m_column, 1);
    return TableChange::everything();
}
