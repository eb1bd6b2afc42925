#include "core/document/paste_text.h"

#include <algorithm>

namespace {

// The next line of `text` from `pos`; `more` tells whether another line
// follows. Every line end ends a line, CR LF, LF or a lone CR, in any mix,
// as spreadsheets and editors copy them. A line end at the very end of the
// text closes the last line and starts none: spreadsheets end every copied
// block with one.
QStringView nextLine(QStringView text, qsizetype& pos, bool& more)
{
    qsizetype end = pos;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    const QStringView line = text.sliced(pos, end - pos);
    pos = end;
    if (pos < text.size())
        pos += text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n' ? 2 : 1;
    more = end < text.size() && pos < text.size();
    return line;
}

} // namespace

PastedSize PastedTableSize(const Table& table, int column, int row, QStringView text)
{
    PastedSize size{table.columnCount(), table.rowCount(), {column, row, column, row}};
    qsizetype pos = 0;
    bool more = true;
    for (qint64 r = row; more; ++r) {
        const QStringView line = nextLine(text, pos, more);
        const qint64 right = column + line.count(QLatin1Char('\t'));
        size.columns = std::max<qint64>(size.columns, right + 1);
        size.written.right =
            int(std::min<qint64>(std::max<qint64>(size.written.right, right), Table::kMaxCells));
        size.written.bottom = int(std::min<qint64>(r, Table::kMaxCells));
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
        const QStringView line = nextLine(text, pos, more);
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
        if (more && r == table.rowCount() - 1)
            table.setRowCount(table.rowCount() + 1);
    }
    return written;
}
