#pragma once

#include "core/document/table.h"
#include "core/files/project_file.h"

#include <QString>

// Excel workbooks (.xlsx, Office Open XML) written from the table.
namespace XlsxWriter {

// The size of a worksheet and the longest text of one cell.
constexpr int kMaxRows = 1'048'576;
constexpr int kMaxColumns = 16'384;
constexpr int kMaxTextLength = 32'767;

// Writes the name row and the data rows, without the numbering column, into
// the only sheet of a new workbook, "Sheet1", as the CSV export does: table
// cell (c, r) lands in sheet row r + 1, column c, so the column names fill
// row 1 and an import gives the same table back. Every value is a text cell
// ("007" stays "007"); an empty text leaves its cell empty, but for an
// empty bottom right cell, written as a blank with a format so that the
// sheet reaches as far as the table; line breaks are written as LF in a
// cell that wraps its text. The
// rows go to the file as they are written (libxlsxwriter's constant-memory
// mode), so no second copy of the table is built. Throws UserError when the
// table does not fit on a worksheet, a text is longer than a cell holds or
// the file cannot be written; a previous file of that name then stays.
// `progress` hears how far the cells are written and may throw to stop:
// nothing is left behind then. Packing the file at the end tells nothing.
void ExportXlsxWorkbook(const Table& table, const QString& fileName,
                        const FileProgress& progress = {});

} // namespace XlsxWriter
