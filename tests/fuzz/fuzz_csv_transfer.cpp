// The CSV import on any bytes, and our own export read back. The first byte
// chooses: even, the bytes are a file to import (no crash, a message or a
// table); odd, they are tab- and line-separated cell texts that the export
// writes and the import must give back identically.
#include "fuzz_support.h"

#include "common/one_step_import.h"

#include "core/document/table.h"
#include "core/files/csv_transfer.h"

#include <limits>

namespace {

void importBytes(const uint8_t* data, size_t size)
{
    ImportBytes("input.csv", data, size, [](Table& table, const QString& path) {
        ImportCsvFile(table, path, CharacterCount);
    });
}

void roundTrip(const uint8_t* data, size_t size)
{
    // Row 0 names the columns, column 0 numbers the rows (the export leaves it
    // out and the import numbers the rows again). A table has a row below its
    // names, as an import of names alone gives one.
    Table written = TabSeparatedTable(data, size, 1, 2, std::numeric_limits<qsizetype>::max());
    for (int r = 1; r < written.rowCount(); ++r)
        written.setCell(0, r, QString::number(r));
    const QString path = ScratchFile("written.csv", nullptr, 0);
    ExportCsvFile(written, path);
    Table read;
    ImportCsvFile(read, path, CharacterCount);
    if (read.rowCount() != written.rowCount() || read.columnCount() != written.columnCount())
        PropertyFailed("the table read back has another size");
    for (int r = 0; r < written.rowCount(); ++r)
        for (int c = 0; c < written.columnCount(); ++c)
            if (read.cellUtf8(c, r) != written.cellUtf8(c, r))
                PropertyFailed("a written cell reads back different");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ImportOrRoundTrip(data, size, importBytes, roundTrip);
}
