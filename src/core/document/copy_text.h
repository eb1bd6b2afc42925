#pragma once

#include "core/document/table.h"
#include "core/document/table_change.h"

#include <QString>

// The clipboard text of a block of cells: the cells of each row joined with
// TAB, the rows joined with CR LF, nothing after the last row. A single cell
// gives its text alone. The block is cut down to the data cells first: the
// selection only ever covers data cells, and Cut must never empty a column
// name or a row number.
QString CopyText(const Table& table, const CellRect& rect);

struct CutResult
{
    QString text;       // what Copy would give for the block
    TableChange change; // the emptied cells
};

// Cut: the block's text as Copy gives it, then every cell of the block
// emptied; rows and columns stay. The caller sets ProjectModified before it
// calls this (Cut marks the project changed before it copies), then puts
// `text` on the clipboard.
CutResult CutText(Table& table, const CellRect& rect);
