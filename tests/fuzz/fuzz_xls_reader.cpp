// The .xls reader on any bytes, and our own writer's output read back. The
// first byte chooses: even, the bytes are a workbook to import (no crash, a
// message or a table); odd, they are tab- and line-separated cell texts that
// the writer stores and the reader must give back identically.
#include "fuzz_support.h"

#include "common/one_step_import.h"

#include "core/document/table.h"
#include "core/files/workbook_transfer.h"

namespace {

void importBytes(const uint8_t* data, size_t size)
{
    ImportBytes("input.xls", data, size, [](Table& table, const QString& path) {
        ImportWorkbook(table, path, CharacterCount);
    });
}

void roundTrip(const uint8_t* data, size_t size)
{
    const Table written = TabSeparatedTable(data, size, 0, 0, 32767);
    const QString path = ScratchFile("written.xls", nullptr, 0);
    ExportWorkbook(written, path);
    Table read;
    ImportWorkbook(read, path, CharacterCount);
    CheckWorkbookReadBack(written, read);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return ImportOrRoundTrip(data, size, importBytes, roundTrip);
}
