// The .xlsx reader on any bytes, and our own writer's output read back. The
// first byte chooses: even, the bytes are a workbook to import (no crash, a
// message or a table); odd, they are tab- and line-separated cell texts that
// the writer stores and the reader must give back identically.
#include "fuzz_support.h"

#include "common/one_step_import.h"

#include "core/document/table.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"

namespace {

void importBytes(const uint8_t* data, size_t size)
{
    ImportBytes("input.xlsx", data, size, [](Table& table, const QString& path) {
        ImportWorkbook(table, path, CharacterCount);
    });
}

// As a CSV file: row 0 names the columns, column 0 numbers the rows and is
// left out of the sheet; the table comes back whole, empty rows and columns
// at its end included.
void roundTrip(const uint8_t* data, size_t size)
{
    Table written = TabSeparatedTable(data, size, 1, 2, XlsxWriter::kMaxTextLength);
    written.renumber();
    const QString path = ScratchFile("written.xlsx", nullptr, 0);
    XlsxWriter::ExportXlsxWorkbook(written, path);
    Table read;
    ImportWorkbook(read, path, CharacterCount);
    if (read.columnCount() != written.columnCount() || read.rowCount() != written.rowCount())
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
