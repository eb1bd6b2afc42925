#pragma once

#include "core/document/table.h"
#include "core/document/table_change.h"
#include "core/files/project_file.h"

#include <QString>

// Comma-separated values (.csv) to and from the table.

// Writes the name row and the data rows, without the numbering column, as
// RFC 4180 CSV in UTF-8 with a byte-order mark: comma-separated, lines
// ending in CR LF, a field in double quotes (its quotes doubled) when it
// holds a comma, quote, semicolon, TAB or line break (kept as CR LF), or
// when it is the only field of its line and empty. The table is unchanged. Throws UserError
// when the file cannot be written; a previous file then stays as it was.
// `progress` as for the other exports: it may throw to stop, and nothing is written then.
void ExportCsvFile(const Table& table, const QString& fileName, const FileProgress& progress = {});

// Replaces the table by the file's records: the first record names the
// columns (row 0), the others become rows 1, 2, ..., numbered in column 0;
// a short record leaves the cells on its right empty. The delimiter is the
// one the first record uses most (comma, semicolon or TAB). A file of valid
// UTF-8, or with a UTF-8 byte-order mark, is read as UTF-8, any other as
// Windows-1252; exactly one byte-order mark is taken off. Line breaks in a
// field become the table's CR LF, other control characters blanks. Data columns are sized to
// their widest text + "xx" + 1 pixel, the numbering column to 40. Throws
// UserError when the file cannot be read, holds a record longer than
// CsvParser::kMaxRecordBytes or is too large for the table; the table is
// then unchanged.
//
// An import in two steps: ReadCsvFile builds the new table without sizing
// its columns. It only reads `old` (for the row height), so it may run on
// another thread while `old` is shown; `progress` hears how far it has got
// and may throw to stop. SizeImportedColumns then sizes the columns.
Table ReadCsvFile(const Table& old, const QString& fileName, const FileProgress& progress = {});
