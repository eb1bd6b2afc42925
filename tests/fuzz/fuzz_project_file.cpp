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

// The cells the input's first line declares, read as leniently as the
// reader does ("C,R": blanks, a sign, digits; counts below 1 count as 1).
qint64 declaredCells(const uint8_t* data, size_t size)
{
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    const auto number = [&] {
        while (p != end && *p == ' ')
            ++p;
        bool negative = false;
        if (p != end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        qint64 value = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p)
            value = std::min<qint64>(value * 10 + (*p - '0'), qint64(1) << 40);
        return negative ? qint64(1) : std::max<qint64>(value, 1);
    };
    const qint64 columns = number();
    while (p != end && *p != ',' && *p != '\r')
        ++p;
    if (p == end || *p != ',')
        return columns;
    ++p;
    // Each count is at most 2^40: the product is taken so that it cannot overflow.
    const qint64 rows = number();
    return columns > (qint64(1) << 40) / rows ? qint64(1) << 40 : columns * rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The table never walks the empty cells of a huge declared table (a
    // unit test checks it), but AddressSanitizer writes the shadow of its
    // whole block: 100 MB for the 800 MB of the cell limit, on every input.
    // The reader is fuzzed on tables below this size.
    constexpr qint64 kFuzzedCells = 100'000;
    if (declaredCells(data, size) > kFuzzedCells)
        return 0;
    const QString input = ScratchFile("input.qlx", data, size);
    Table read;
    try {
        LoadFromProjectFile(read, input);
    } catch (const UserError&) {
        return 0; // refused with a message: fine
    }
    const QString saved = ScratchFile("saved.qlx", nullptr, 0);
    SaveToProjectFile(read, saved);
    Table reopened;
    LoadFromProjectFile(reopened, saved);
    if (!sameTable(read, reopened))
        PropertyFailed("a saved project reopens different");
    return 0;
}
