/*
 * Applies the row and column commands to the table at its current cell and returns a TableChange
 * describing the effect. Inserts check the size limit first and deletes check their guard first,
 * so a refused command changes nothing. Row commands report the narrow insert or remove, while
 * column inserts and deletes report everything.
 */
#include "core/document/row_column_edits.h"

#include "core/app/user_error.h"

#include <algorithm>

namespace {

// Takes qint64 so that adding one to an int count cannot overflow.
void requireRoomFor(qint64 columns, qint64 rows)
{
    if (!Table::fitsLimit(columns, rows))
        throw UserError(Table::tooLargeText(columns, rows));
}

} // namespace

TableChange InsertRow(Table& table)
{
    requireRoomFor(table.columnCount(), qint64(table.rowCount()) + 1);
    const int row = table.currentRow();
    table.insertRows(row, 1);
    table.renumber();
    return TableChange::rowsInserted(row, 1);
}

TableChange InsertColumn(Table& table, const QString& name)
{
    requireRoomFor(qint64(table.columnCount()) + 1, table.rowCount());
    const int column = table.currentColumn();
    table.insertColumns(column, 1);
    table.setCell(column, 0, name);
    return TableChange::everything();
}

bool CanDeleteRow(const Table& table)
{
    // Row 0 is the heading: 3 rows are two data rows, and one remains after the delete.
    return table.rowCount() >= 3;
}

bool CanDeleteColumn(const Table& table)
{
    return table.columnCount() >= 3;
}

TableChange DeleteRow(Table& table)
{
    if (!CanDeleteRow(table))
        return TableChange::none();
    // Read before the removal, which clamps the current cell to the smaller table.
    const int row = table.currentRow();
    const int column = table.currentColumn();
    table.removeRows(row, 1);
    table.renumber();
    // The current cell stays in place unless its row was the last one.
    table.setCurrentCell(column, std::min(row, table.rowCount() - 1));
    return TableChange::rowsRemoved(row, 1);
}

TableChange DeleteColumn(Table& table)
{
    if (!CanDeleteColumn(table))
        return TableChange::none();
    const int row = table.currentRow();
    const int column = table.currentColumn();
    table.removeColumns(column, 1);
    table.setCurrentCell(std::min(column, table.columnCount() - 1), row);
    return TableChange::everything();
}

TableChange RenameColumn(Table& table, const QString& name)
{
    const int column = table.currentColumn();
    table.setCell(column, 0, name);
    return TableChange::inCells({column, 0, column, 0});
}
