// The project file reader on any bytes: no crash, and whatever it reads
// saves and reopens identical.
#include "fuzz_support.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/project_file.h"

namespace {

bool sameTable(const Table& a, const Table& b)
{
    if (a.columnCount() != b.columnCount() || a.rowCount() != b.rowCount())
        return false;
    for (int c = 0; c < a.columnCount(); ++c) {
        if (a.columnWidth(c) != b.columnWidth(c))
            return false;
        for (int r = 0; r < a.rowCount(); ++r)
            if (a.cellUtf8(c, r) != b.cellUtf8(c, r))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = ScratchFile("input.qlx", data, size);
    Table read;
    try {
        LoadFromProjectFile(read, input);
    } catch (const UserError&) {
        return 0; // refused with a message: fine
    }
    // The round trip writes a line for every column and every non-empty cell
    // and reads them all again: on a table that a few declared digits blow up
    // to millions of cells it times the file system, not the reader. Such
    // inputs are still read above (and must not crash or take too long); the
    // round trip is checked on the others.
    constexpr qint64 kRoundTripCells = 1'000'000;
    if (qint64(read.columnCount()) * read.rowCount() > kRoundTripCells)
        return 0;
    const QString saved = ScratchFile("saved.qlx", nullptr, 0);
    SaveToProjectFile(read, saved);
    Table reopened;
    LoadFromProjectFile(reopened, saved);
    if (!sameTable(read, reopened))
        PropertyFailed("a saved project reopens different");
    return 0;
}
