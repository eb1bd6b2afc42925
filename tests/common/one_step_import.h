#pragma once

#include "core/document/table.h"
#include "core/document/table_change.h"
#include "core/files/csv_transfer.h"
#include "core/files/imported_table.h"
#include "core/files/workbook_transfer.h"

#include <QString>

// An import in one step, for tests and fuzz targets: the file read into a
// new table, its columns sized, the table replaced. The program reads on a
// thread of its own and sizes the columns on the window's thread instead.
// The table is unchanged when reading throws.

inline TableChange ReplaceWithImported(Table& table, Table imported,
                                       const Table::TextWidth& textWidth)
{
    SizeImportedColumns(imported, textWidth);
    table = std::move(imported);
    return TableChange::everything();
}

inline TableChange ImportCsvFile(Table& table, const QString& fileName,
                                 const Table::TextWidth& textWidth)
{
    return ReplaceWithImported(table, ReadCsvFile(table, fileName), textWidth);
}

inline TableChange ImportWorkbook(Table& table, const QString& fileName,
                                  const Table::TextWidth& textWidth)
{
    return ReplaceWithImported(table, ReadWorkbook(table, fileName), textWidth);
}
