#include "core/document/paste_text.h"

#include <algorithm>

namespace {

// The next line of `text` from `pos`; `endedWithCr` tells whether a CR closed it.
QStringView nextLine(QStringView text, qsizetype& pos, bool& endedWithCr)
{
    const qsizetype cr = text.indexOf(QLatin1Char('\r'), pos);
    endedWithCr = cr >= 0;
    const qsizetype end = endedWithCr ? cr : text.size();
    const QStringView line = text.sliced(pos, end - pos);
    pos = endedWithCr ? std::min(cr + 2, text.size()) : text.size();
    return line;
}

} // namespace

PastedSize PastedTableSize(const Table& table, int column, int row, QStringView text)
{
    PastedSize size{table.columnCount(), table.rowCount()};
    qsizetype pos = 0;
    for (qint64 r = row, more = true; more; ++r) {
        bool endedWithCr = false;
        const QStringView line = nextLine(text, pos, endedWithCr);
        size.columns = std::max<qint64>(size.columns, column + line.count(QLatin1Char('\t')) + 1);
        more = endedWithCr;
        if (more && r == size.rows - 1)
            ++size.rows;
    }
    return size;
}

CellRect PasteText(Table& table, int column, int row, QStringView text)
{
    CellRect written{column, row, column, row};
    qsizetype pos = 0;
    int r = row;
    for (bool more = true; more; ++r) {
        bool endedWithCr = false;
        const QStringView line = nextLine(text, pos, endedWithCr);
        // Grow once per line: adding columns one at a time re-lays the whole table.
        const int needed = column + int(line.count(QLatin1Char('\t'))) + 1;
        if (needed > table.columnCount())
            table.setColumnCount(needed);
        int c = column;
        for (const QStringView cell : line.tokenize(QLatin1Char('\t'))) {
            table.setCell(c, r, cell.toString());
            written.right = std::max(written.right, c);
            ++c;
        }
        written.bottom = r;
        more = endedWithCr;
        if (more && r == table.rowCount() - 1)
            table.setRowCount(table.rowCount() + 1);
    }
    return written;
}
