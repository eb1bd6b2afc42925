// The project file reader on any bytes: no crash, and whatever it reads
// saves and reopens identical.
#include "fuzz_support.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/project_file.h"

#include <algorithm>
#include <cstring>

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

// Reads a number as leniently as the reader does: blanks, a sign, digits
// (at most 2^40); `p` moves past it.
qint64 lenientNumber(const char*& p, const char* end)
{
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    qint64 value = 0;
    for (; p != end && *p >= '0' && *p <= '9'; ++p)
        value = std::min<qint64>(value * 10 + (*p - '0'), qint64(1) << 40);
    return negative ? -value : value;
}

// The cells of the table the input becomes: the size its first line
// declares ("C,R"; counts below 1 count as 1), grown by the cell lines
// ("c,r,...") beyond it. Each count is at most 2^40 + 1: the product is
// taken so that it cannot overflow.
qint64 tableCells(const uint8_t* data, size_t size)
{
    const char* p = reinterpret_cast<const char*>(data);
    const char* const end = p + size;
    qint64 columns = std::max<qint64>(lenientNumber(p, end), 1);
    qint64 rows = 1;
    bool firstLine = true;
    while (p != end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char* q = p;
        if (firstLine) {
            while (q != lineEnd && *q != ',')
                ++q;
            if (q != lineEnd)
                ++q;
            rows = std::max<qint64>(lenientNumber(q, lineEnd), 1);
            firstLine = false;
        } else {
            const qint64 column = lenientNumber(q, lineEnd);
            if (q != lineEnd && *q == ',') {
                ++q;
                const qint64 row = lenientNumber(q, lineEnd);
                columns = std::max(columns, column + 1);
                rows = std::max(rows, row + 1);
            }
        }
        p = lineEnd == end ? end : lineEnd + 1;
        // As in the reader, an LF right after the CR belongs to the line end.
        if (p != end && *p == '\n')
            ++p;
    }
    return columns > (qint64(1) << 41) / rows ? qint64(1) << 41 : columns * rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The table never walks the empty cells of a huge declared table (a
    // unit test checks it), but AddressSanitizer writes the shadow of its
    // whole block: 100 MB for the 800 MB of the cell limit, on every input.
    // The reader is fuzzed on tables below this size, cells beyond the
    // declared size counted.
    constexpr qint64 kFuzzedCells = 100'000;
    if (tableCells(data, size) > kFuzzedCells)
        return 0;
    const QString input = ScratchFile("input.qlx", data, size);
    Table read;
    try {
        LoadFromProjectFile(read, input);
    } catch (const UserError&) {
        return 0; // refused with a message: fine
    }
    // Should the estimate above ever read a line otherwise than the reader,
    // a table that grew past the bound is not written back (which walks
    // every cell).
    if (qint64(read.columnCount()) * read.rowCount() > kFuzzedCells)
        return 0;
    const QString saved = ScratchFile("saved.qlx", nullptr, 0);
    SaveToProjectFile(read, saved);
    Table reopened;
    LoadFromProjectFile(reopened, saved);
    if (!sameTable(read, reopened))
        PropertyFailed("a saved project reopens different");
    return 0;
}
