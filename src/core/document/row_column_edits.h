#pragma once

#include "core/document/table.h"
#include "core/document/table_change.h"

#include <QString>

// The row and column commands on the table's current cell. They change the
// table only; ProjectModified and the status text depend on where the
// command came from and are the caller's (see edit_command_effects.h).
// The row commands renumber the table themselves, whatever their entry
// point: RowsInserted and RowsRemoved imply new numbers below that place.

// One empty row at the current row's place; the current row and all below
// move down one and the current cell stays where it was, now in the new row.
// Throws UserError, leaving the table as it was, when the table would pass
// the size limit.
TableChange InsertRow(Table& table);

// One empty column of the default width at the current column's place,
// headed `name`; the current column and all to its right move right. Throws
// UserError, leaving the table as it was, when the table would pass the
// size limit.
TableChange InsertColumn(Table& table, const QString& name);

// The delete commands run only while two data rows (columns) remain, so the
// table never drops below one of each.
bool CanDeleteRow(const Table& table);
bool CanDeleteColumn(const Table& table);

// Remove the current row (column) when the guard allows, else nothing. When
// it was the last one, the current cell moves to the new last row (column).
TableChange DeleteRow(Table& table);
TableChange DeleteColumn(Table& table);

// Writes `name` into the current column's header cell.
TableChange RenameColumn(Table& table, const QString& name);
