#include "core/document/table_find.h"

#include <algorithm>

namespace {

// The first matching data cell in column-major order at or after
// (column, row). The table is stored row by row, so it is read row by row,
// once, keeping the best hit so far: walking it column by column would read
// the whole table once per column.
CellPosition firstMatchFrom(const Table& table, const CellMatcher& matcher, int column, int row,
                            const LongWork::Progress& progress)
{
    constexpr int kRowsBetweenReports = 1 << 13;
    const int firstRow = table.fixedRows();
    const int lastColumn = table.columnCount() - 1;
    CellPosition best;
    int bestColumn = lastColumn + 1; // columns at or right of this one cannot win
    for (int r = firstRow; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(r, table.rowCount());
        // Rows above the start row are searched only right of the start column.
        const int from = r >= row ? column : column + 1;
        if (from >= bestColumn) {
            if (r >= row)
                break; // no later row can do better either
            continue;
        }
        for (int c = from; c < bestColumn; ++c)
            if (matcher.matches(table.cellUtf8(c, r))) {
                best = {c, r};
                bestColumn = c;
                break;
            }
    }
    return best;
}

CellPosition firstDataCell(const Table& table)
{
    return {table.fixedColumns(), table.fixedRows()};
}

} // namespace

CellPosition FindFirst(const Table& table, FindState& state, const QString& text,
                       FindOptions options, const LongWork::Progress& progress)
{
    const CellPosition start = firstDataCell(table);
    const CellPosition hit =
        firstMatchFrom(table, CellMatcher(text, options), start.column, start.row, progress);
    state.text = text;
    state.options = options;
    state.last = hit.isFound() ? hit : start;
    return hit;
}

CellPosition FindNext(const Table& table, FindState& state, const LongWork::Progress& progress)
{
    const CellPosition first = firstDataCell(table);
    // After a miss, and before any find-first, the walk starts over at the
    // first data cell; otherwise below the last hit.
    CellPosition start = first;
    if (state.last.column >= first.column)
        start = {state.last.column, std::max(state.last.row + 1, first.row)};
    const CellPosition hit = firstMatchFrom(table, CellMatcher(state.text, state.options),
                                            start.column, start.row, progress);
    state.last = hit.isFound() ? hit : CellPosition{-1, -1};
    return hit;
}
