// Peak memory of a 1,000,000 x 6 table of distinct 10-character texts.

#include "core/document/table.h"
#include "common/process_memory.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>

namespace {

// Fills one table cell by cell and prints how far the process's peak resident memory rose above
// its level before the table; missing the goal does not change the exit code.
constexpr int kRows = 1'000'000;
constexpr int kColumns = 6;
constexpr double kGoalMegabytes = 400;

} // namespace

int main()
{
    const long long before = statusKilobytes("VmRSS");

    Table table;
    table.setColumnCount(kColumns);
    table.setRowCount(kRows);
    // Ten characters plus the terminating NUL: column 5 of row 999,999 gives "F000999999".
    char text[11];
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Ten characters, distinct for every cell.
            std::snprintf(text, sizeof text, "%c%09d", 'A' + c, r);
            table.setCellUtf8(c, r, QByteArrayView(text, 10));
        }

    // VmHWM is a high-water mark, so memory used briefly while filling counts even if already
    // released.
    const long long peak = statusKilobytes("VmHWM");
    const double megabytes = (peak - before) / 1024.0;
    std::printf("table %d x %d of 10-character texts: peak RSS grew by %.1f MB "
                "(goal < %.0f MB, ratio %.2f)\n",
                kRows, kColumns, megabytes, kGoalMegabytes, megabytes / kGoalMegabytes);
    return table.cell(kColumns - 1, kRows - 1).isEmpty() ? 1 : 0;
}
