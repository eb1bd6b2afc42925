#pragma once

#include "core/document/table.h"
#include "core/document/table_change.h"
#include "core/files/project_file.h"

#include <QString>

// Excel workbooks (.xls, and .xlsx on import) to and from the table. Line
// breaks in cells are kept: LF in the workbook, CR LF in the table.

// Writes every cell of the table, name row and numbering column included,
// into the block A1:<letters of C><R> of a new workbook's only sheet: table
// cell (c, r) lands in sheet row r + 1, column c + 1. The table is
// unchanged. Throws UserError when the table does not fit on a worksheet
// (256 columns, 65536 rows), a text does not fit into a cell, or the file
// cannot be written; a previous file then stays as it was.
// `progress` hears how far the cells are taken in and may throw to stop:
// nothing is written then.
void ExportWorkbook(const Table& table, const QString& fileName, const FileProgress& progress = {});

// Replaces the table by the active sheet of the workbook, an .xls or an
// .xlsx as its contents tell. An .xls: the sheet's cell in row i, column j
// (1-based, counted from A1) becomes table cell (j, i), from A1 to the used
// range's bottom right corner, so that every value keeps its place; row 0
// and column 0 are added as the fixed name row and numbering column, row 0
// empty. An .xlsx is read as a CSV file is: its first row names the columns
// (row 0), the next become rows 1, 2, ..., and its column A is table column
// 1, so that our own .xlsx export comes back as the same table. Column 0
// numbers the rows 1, 2, ... Line breaks in texts become CR LF, other
// control characters blanks. Data columns are sized to their widest text + "xx" + 1 pixel, the
// numbering column to 40. Throws UserError when the workbook cannot be
// read or is too large for the table; the table is then unchanged.
//
// An import in two steps: ReadWorkbook builds the new table without sizing
// its columns. It only reads `old` (for the sizes it keeps), so it may run
// on another thread while `old` is shown; `progress` hears how far it has
// got and may throw to stop. SizeImportedColumns then sizes the columns.
Table ReadWorkbook(const Table& old, const QString& fileName, const FileProgress& progress = {});
