#pragma once

#include "core/document/table.h"

#include <QStringView>

// Writes clipboard text into the table from (column, row) on: lines split
// at every line end (CR LF, LF or a lone CR, in any mix), cells split at
// TAB. Columns are added as a cell falls beyond the last one; after a
// line that ended with a line end was written into the last row, a row is
// added for the next line. A line end at the very end of the text ends the
// last line and starts no further one. Returns the rectangle of cells written.
CellRect PasteText(Table& table, int column, int row, QStringView text);

// The column and row counts the table would have after PasteText, without
// changing it: a paste that would pass the size limit is refused up front.
struct PastedSize
{
    qint64 columns;
    qint64 rows;
    CellRect written; // the cells PasteText writes
};
PastedSize PastedTableSize(const Table& table, int column, int row, QStringView text);
