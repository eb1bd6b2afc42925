/*
 * Stores a grid of texts and keeps sizes, fixed rows and columns, current cell and selection
 * consistent with it. Column 0 lies in m_numbers, the other columns row by row in m_cells; loops
 * over bands() treat both alike. Longer texts lie in m_pool, which is compacted when more than
 * half is garbage. Inserting and removing rows or columns moves the cells first, then the heights
 * or widths, and ends in clampSelection(). A row order can be prepared by rowsInOrder() and
 * swapped in by adoptReorderedRows(), which checks that the table is unchanged since.
 */
#include "core/document/table.h"

#include "core/document/text_width_bound.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <utility>

// Each call gets a range of 2^32 values of its own: the first returns 4294967296, the second
// 8589934592. fetch_add gives the value before the addition, so the step is added again. The
// counter is atomic, so concurrent calls get different ranges too.
quint64 WriteGeneration::fresh() noexcept
{
    static std::atomic<quint64> next{0};
    return next.fetch_add(quint64(1) << 32) + (quint64(1) << 32);
}

QString Table::tooLargeText(qint64 columns, qint64 rows)
{
    // When both limits are passed, the column limit is the one named.
    if (columns > kMaxColumns)
        return QStringLiteral("A table of %1 columns and %2 rows is too large; "
                              "the limit is %3 columns")
            .arg(columns)
            .arg(rows)
            .arg(kMaxColumns);
    return QStringLiteral("A table of %1 columns and %2 rows is too large; "
                          "the limit is %3 cells")
        .arg(columns)
        .arg(rows)
        .arg(kMaxCells);
}

// Built directly at 2 x 2: growing from 0 x 0 through the setters would
// clamp the selection against an empty range.
Table::Table()
    : m_columns(2), m_rows(2), m_numbers(2), m_cells(2), m_columnWidths(2, kDefaultColumnWidth)
{}

void Table::setColumnCount(int count)
{
    count = std::max(count, 1);
    if (count != m_columns) {
        const int old = m_columns;
        // Old columns keep their place; added ones have no source (-1) and start empty.
        relayoutColumns(count, [old](int c) { return c < old ? c : -1; });
        m_columnWidths.resize(std::size_t(count), kDefaultColumnWidth);
    }
    // At least one column stays outside the fixed ones. This comes before clampSelection(), which
    // uses the fixed count as its lower bound.
    if (m_fixedColumns >= count)
        m_fixedColumns = count - 1;
    clampSelection();
}

void Table::setRowCount(int count)
{
    count = std::max(count, 1);
    if (count != m_rows) {
        reserveRowsWithRoom(count);
        // Cells lie row by row, so resizing at the end adds or drops whole rows without moving the
        // others.
        for (const Band band : bands())
            band.cells.resize(std::size_t(count) * band.width);
        // Heights of dropped rows must go, or they would come back when the table grows again.
        if (count < m_rows)
            m_rowHeights.erase(m_rowHeights.lower_bound(count), m_rowHeights.end());
        m_rows = count;
    }
    if (m_fixedRows >= count)
        m_fixedRows = count - 1;
    clampSelection();
}

void Table::setCellUtf8(int column, int row, QByteArrayView utf8)
{
    CellText& cell = at(column, row);
    // Short texts live inside the cell. Texts longer than UINT32_MAX bytes also skip the pool,
    // because a pooled cell holds its length in 32 bits.
    if (std::size_t(utf8.size()) <= CellText::kInlineCapacity ||
        utf8.size() > qsizetype(UINT32_MAX)) {
        cell.assignBytes(utf8);
        return;
    }
    // Stored before the old text goes: `utf8` may be a piece of it.
    cell = CellText::pooled(m_pool.store(utf8), std::uint32_t(utf8.size()));
    if (m_pool.storedBytes() >= m_poolCheckAt)
        compactPoolIfWasteful();
}

// Replaced texts stay in the pool. Once it has doubled since the last look,
// and garbage is more than half of it, the live texts move to a fresh pool:
// the walk over all cells is paid once for each doubling.
void Table::compactPoolIfWasteful()
{
    // First pass: add up the bytes that cells still refer to. Only pooled texts count, as the
    // others take nothing from the pool.
    std::size_t live = 0;
    for (const Band band : bands())
        band.cells.forEachWritten([&live](std::size_t, const CellText& text) {
            if (text.isPooled())
                live += text.size();
        });
    // With 10 MB stored and 4 MB live, 8 < 10 and the pool is rebuilt; with 6 MB live it stays.
    // The next look then comes at 8 MB or 12 MB, but never below kFirstPoolCheck.
    if (live * 2 < m_pool.storedBytes()) {
        TextPool fresh;
        for (const Band band : bands())
            band.cells.forEachWritten([&band, &fresh](std::size_t i, const CellText& text) {
                // text.bytes() still points into the old pool, so m_pool may be replaced only
                // after both bands are done.
                if (text.isPooled())
                    band.cells.writable(i) =
                        CellText::pooled(fresh.store(text.bytes()), std::uint32_t(text.size()));
            });
        m_pool = std::move(fresh);
    }
    m_poolCheckAt = std::max(2 * live, kFirstPoolCheck);
}

void Table::setFixedColumns(int count)
{
    m_fixedColumns = std::clamp(count, 0, m_columns - 1);
    clampSelection();
}

void Table::setFixedRows(int count)
{
    m_fixedRows = std::clamp(count, 0, m_rows - 1);
    clampSelection();
}

void Table::reserveRowsWithRoom(int rows)
{
    // Moving a million rows into a new block stalls the user for a third of a
    // second, so leave room for the rows typed or pasted next. Room that is
    // never written costs no memory: the pages are not touched.
    for (const Band band : bands()) {
        // A negative count would turn into a huge size_t, so it is cut to 0 first. Room for 1000
        // cells is reserved as 1250, and nothing happens while the capacity suffices.
        const std::size_t cells = std::size_t(std::max(rows, 0)) * band.width;
        if (cells > band.cells.capacity())
            band.cells.reserve(cells + cells / 4);
    }
}

// Reserves exactly the rows asked for, without the extra quarter of reserveRowsWithRoom(). Neither
// the row count nor any cell changes.
void Table::reserveRows(int rows)
{
    for (const Band band : bands()) {
        const std::size_t cells = std::size_t(std::max(rows, 0)) * band.width;
        if (cells > band.cells.capacity())
            band.cells.reserve(cells);
    }
}

void Table::clearDataCells()
{
    // Rows past the written ones are empty already, so they are not touched.
    const int rows = writtenRows();
    for (int r = m_fixedRows; r < rows; ++r)
        for (int c = m_fixedColumns; c < m_columns; ++c)
            at(c, r).clear();
}

// Empties headings and numbers as well, but keeps the table's shape. The generation must be bumped
// because the block sizes stay the same: a row order prepared earlier would otherwise pass the
// check in adoptReorderedRows(). The pool goes after the cells that pointed into it.
void Table::clearAllCells()
{
    m_generation.bump();
    m_numbers = CellBlock(m_numbers.size());
    m_cells = CellBlock(m_cells.size());
    m_pool = TextPool();
    m_poolCheckAt = kFirstPoolCheck;
}

void Table::renumberFrom(int row)
{
    // Runs after every row added at the end of the table, so at a million
    // rows it must not allocate: most numbers are already right.
    char digits[16];
    // Row 0 is the heading, so numbering starts at 1 and a row's number equals its index.
    for (int r = std::max(row, 1); r < m_rows; ++r) {
        const auto end = std::to_chars(digits, digits + sizeof digits, r).ptr;
        // to_chars writes no terminating zero; the length comes from the end pointer. An int has
        // at most 10 digits here, so 16 bytes suffice.
        const QByteArrayView number(digits, end - digits);
        CellText& cell = at(0, r);
        if (cell.bytes() != number)
            cell.assignBytes(number);
    }
}

namespace {

// Moves the element at `from` of the range starting at `begin` so that it
// ends up at `to`, shifting the ones between by one place.
template <typename Iterator> void moveElement(Iterator begin, int from, int to)
{
    // For a b c d, moving 0 to 2 rotates the first three to b c a d; moving 2 to 0 gives c a b d.
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
}

// How many of `count` lines from `at` can go when `total` must keep one;
// 0 when `at` is out of range.
int removableCount(int at, int count, int total)
{
    if (at < 0 || at >= total || count <= 0)
        return 0;
    // With 6 lines, 5 from place 3 are cut to the 3 that exist there; all 6 from place 0 are cut
    // to 5, so one remains.
    return std::max(0, std::min({count, total - at, total - 1}));
}

} // namespace

void Table::insertRows(int atRow, int count)
{
    // m_rows itself is a legal place: the new rows then go after the last one.
    atRow = std::clamp(atRow, 0, m_rows);
    if (count <= 0)
        return;
    reserveRowsWithRoom(m_rows + count);
    for (const Band band : bands())
        band.cells.insertEmpty(std::size_t(atRow) * band.width, std::size_t(count) * band.width);

    std::map<int, int> heights;
    // m_rowHeights holds only rows that differ from the uniform height. Inserting 2 rows at row 3
    // moves the height of row 5 to row 7, while row 2 keeps its own.
    for (const auto& [row, height] : m_rowHeights)
        heights[row < atRow ? row : row + count] = height;
    m_rowHeights = std::move(heights);
    m_rows += count;
    clampSelection();
}

void Table::removeRows(int atRow, int count)
{
    count = removableCount(atRow, count, m_rows);
    if (count == 0)
        return;
    for (const Band band : bands())
        band.cells.erase(std::size_t(atRow) * band.width, std::size_t(count) * band.width);

    std::map<int, int> heights;
    // Heights of the removed rows match neither branch and are dropped; those below move up by
    // `count`.
    for (const auto& [row, height] : m_rowHeights) {
        if (row < atRow)
            heights[row] = height;
        else if (row >= atRow + count)
            heights[row - count] = height;
    }
    m_rowHeights = std::move(heights);
    m_rows -= count;
    if (m_fixedRows >= m_rows)
        m_fixedRows = m_rows - 1;
    clampSelection();
}

void Table::insertColumns(int atColumn, int count)
{
    atColumn = std::clamp(atColumn, 0, m_columns);
    if (count <= 0)
        return;
    // The function maps each new column to its old one. Inserting 1 column at 2 gives new column 2
    // no source, and new column 3 takes old column 2.
    relayoutColumns(m_columns + count, [atColumn, count](int c) {
        if (c < atColumn)
            return c;
        return c < atColumn + count ? -1 : c - count;
    });
    // m_columnWidths has an entry for each column, column 0 included, so it is indexed without a
    // shift. relayoutColumns() leaves the widths alone; each caller must bring them in line.
    m_columnWidths.insert(m_columnWidths.begin() + atColumn, std::size_t(count),
                          kDefaultColumnWidth);
    clampSelection();
}

void Table::removeColumns(int atColumn, int count)
{
    count = removableCount(atColumn, count, m_columns);
    if (count == 0)
        return;
    // Removing 1 column at 2 lets new column 2 take old column 3; the removed column is never
    // asked for, so its texts are left behind.
    relayoutColumns(m_columns - count,
                    [atColumn, count](int c) { return c < atColumn ? c : c + count; });
    m_columnWidths.erase(m_columnWidths.begin() + atColumn,
                         m_columnWidths.begin() + atColumn + count);
    if (m_fixedColumns >= m_columns)
        m_fixedColumns = m_columns - 1;
    clampSelection();
}

void Table::moveRow(int from, int to)
{
    if (from == to || !isValidCell(0, from) || !isValidCell(0, to))
        return;
    // Rotating whole rows: the cells of row r start at r * width.
    for (const Band band : bands()) {
        const auto width = std::ptrdiff_t(band.width);
        // A table of one column has no data cells, only numbers.
        if (width == 0)
            continue;
        // Only the rows from 0 to the farther of the two places are needed for writing; rows below
        // do not move.
        CellText* const cells =
            band.cells.writableRange(0, std::size_t((std::max(from, to) + 1) * width));
        const auto rowStart = [cells, width](int r) { return cells + r * width; };
        if (from < to)
            std::rotate(rowStart(from), rowStart(from + 1), rowStart(to + 1));
        else
            std::rotate(rowStart(to), rowStart(from), rowStart(from + 1));
    }

    const int movedHeight = rowHeight(from);
    std::map<int, int> heights;
    for (const auto& [row, height] : m_rowHeights) {
        if (row == from)
            continue;
        int target = row;
        // Moving row 2 to 5 shifts the heights of rows 3 to 5 to 2 to 4; moving 5 to 2 shifts
        // those of 2 to 4 to 3 to 5. The moved row's own height is put in after the loop.
        if (from < to && row > from && row <= to)
            target = row - 1;
        else if (from > to && row >= to && row < from)
            target = row + 1;
        heights[target] = height;
    }
    if (movedHeight != m_uniformRowHeight)
        heights[to] = movedHeight;
    m_rowHeights = std::move(heights);
}

namespace {

// Checks that each row from 0 to rows - 1 occurs exactly once: {2, 0, 1} passes, {0, 0, 1} does
// not. permuteBandRows() depends on this, since with {1, 1} its walk from row 0 would never return
// to its start.
bool isPermutation(const std::vector<int>& sourceOf, int rows)
{
    if (sourceOf.size() != std::size_t(rows))
        return false;
    std::vector<bool> seen(sourceOf.size());
    for (const int source : sourceOf) {
        if (source < 0 || source >= rows || seen[std::size_t(source)])
            return false;
        seen[std::size_t(source)] = true;
    }
    return true;
}

} // namespace

// sourceOf[r] names the old row that ends up at r. An order that is no permutation of the present
// rows is ignored as a whole.
void Table::permuteRows(const std::vector<int>& sourceOf)
{
    if (!isPermutation(sourceOf, m_rows))
        return;
    for (const Band band : bands())
        if (band.width > 0)
            permuteBandRows(band, sourceOf);
    permuteRowHeights(sourceOf);
}

// Follows each cycle of the permutation with one row of scratch space, so
// that a million rows move without a second copy of the table.
void Table::permuteBandRows(const Band& band, const std::vector<int>& sourceOf)
{
    const auto width = std::ptrdiff_t(band.width);
    CellText* const cells = band.cells.writableRange(0, std::size_t(m_rows * width));
    const auto rowStart = [cells, width](int r) { return cells + r * width; };
    std::vector<CellText> scratch(band.width);
    std::vector<bool> placed(sourceOf.size());
    for (int start = 0; start < m_rows; ++start) {
        // Rows already placed by an earlier cycle, and rows that stay where they are, need no
        // move.
        if (placed[std::size_t(start)] || sourceOf[std::size_t(start)] == start)
            continue;
        std::move(rowStart(start), rowStart(start + 1), scratch.begin());
        int target = start;
        // With {2, 0, 1}, row 0 goes to scratch, row 2 to 0 and row 1 to 2; the source is then row
        // 0, the start, so the loop ends and scratch fills row 1. Each row is overwritten only
        // after its texts have moved on.
        for (int source = sourceOf[std::size_t(target)]; source != start;
             source = sourceOf[std::size_t(target)]) {
            std::move(rowStart(source), rowStart(source + 1), rowStart(target));
            placed[std::size_t(target)] = true;
            target = source;
        }
        std::move(scratch.begin(), scratch.end(), rowStart(target));
        placed[std::size_t(target)] = true;
    }
}

// Builds the reordered blocks beside the table and leaves the table itself unchanged, for
// adoptReorderedRows() to swap in later. An invalid order gives an empty result. Progress is
// reported for the data cells only, and onRows may be empty.
ReorderedRows Table::rowsInOrder(std::vector<int> sourceOf,
                                 const std::function<void(int rowsDone)>& onRows) const
{
    ReorderedRows order;
    if (!isPermutation(sourceOf, m_rows))
        return order;
    order.m_numbers = m_numbers.rowsInOrder(1, sourceOf, {});
    order.m_cells = m_cells.rowsInOrder(dataWidth(), sourceOf, [&onRows](std::size_t rows) {
        if (onRows)
            onRows(int(rows));
    });
    order.m_sourceOf = std::move(sourceOf);
    // The origin and generation stamp the result, so that it is recognised as stale once the table
    // has changed.
    order.m_builtFrom = origin();
    order.m_builtAt = m_generation.value();
    return order;
}

void Table::adoptReorderedRows(ReorderedRows& order)
{
    if (order.isEmpty())
        return;
    // The sizes are compared as well as the stamp, because the swap takes over whole blocks that
    // must fit this table's shape.
    const bool unchanged =
        order.m_builtAt == m_generation.value() && order.m_builtFrom == origin() &&
        order.m_numbers.size() == m_numbers.size() && order.m_cells.size() == m_cells.size() &&
        order.m_sourceOf.size() == std::size_t(m_rows);
    if (!unchanged) {
        // Its bytes are texts the table may have ended since: never use them.
        const std::vector<int> sourceOf = std::move(order.m_sourceOf);
        order = ReorderedRows();
        permuteRows(sourceOf);
        return;
    }
    // The new blocks hold the same texts as the old; from now on `order`
    // holds the old blocks and will only give their memory back.
    m_generation.bump();
    std::swap(m_numbers, order.m_numbers);
    std::swap(m_cells, order.m_cells);
    // Heights are not part of the prepared blocks, so they are permuted here, before the order is
    // cleared.
    permuteRowHeights(order.m_sourceOf);
    order.m_sourceOf.clear();
}

void Table::permuteRowHeights(const std::vector<int>& sourceOf)
{
    if (m_rowHeights.empty())
        return;
    // Heights are looked up by old row, so the order is inverted: {2, 0, 1} gives {1, 2, 0}, and a
    // height of old row 2 goes to row 0.
    std::vector<int> targetOf(sourceOf.size());
    for (int r = 0; r < m_rows; ++r)
        targetOf[std::size_t(sourceOf[std::size_t(r)])] = r;
    std::map<int, int> heights;
    for (const auto& [row, height] : m_rowHeights)
        heights[targetOf[std::size_t(row)]] = height;
    m_rowHeights = std::move(heights);
}

void Table::moveColumn(int from, int to)
{
    if (from == to || !isValidCell(from, 0) || !isValidCell(to, 0))
        return;
    if (from == 0 || to == 0) {
        // The numbering column lives apart: lay all columns out afresh.
        relayoutColumns(m_columns, [from, to](int c) {
            // Moving column 0 to 2 gives the sources 1, 2, 0 for the new columns 0, 1, 2; columns
            // outside the span keep their place.
            if (c == to)
                return from;
            if (from < to && c >= from && c < to)
                return c + 1;
            if (from > to && c > to && c <= from)
                return c - 1;
            return c;
        });
    } else {
        // Rows beyond the written ones are empty: nothing there moves.
        m_generation.bump();
        const auto width = std::ptrdiff_t(dataWidth());
        // Rounded up to whole rows: 10 written cells at a width of 4 give 3 rows. The width is not
        // 0 here, as two different columns other than 0 exist.
        const int rows = int((m_cells.written() + dataWidth() - 1) / dataWidth());
        CellText* const cells = m_cells.writableRange(0, std::size_t(rows * width));
        // m_cells begins with table column 1, hence the - 1; m_columnWidths below begins with
        // column 0 and needs none.
        for (int r = 0; r < rows; ++r)
            moveElement(cells + r * width, from - 1, to - 1);
    }
    moveElement(m_columnWidths.begin(), from, to);
}

int Table::rowHeight(int row) const
{
    const auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? m_uniformRowHeight : it->second;
}

void Table::setRowHeight(int row, int height)
{
    // A row at the uniform height gets no entry, so it follows later changes of the uniform
    // height.
    if (height == m_uniformRowHeight)
        m_rowHeights.erase(row);
    else
        m_rowHeights[row] = height;
}

// Keeps the current cell out of the fixed rows and columns and shrinks the selection to that one
// cell.
void Table::setCurrentCell(int column, int row)
{
    m_currentColumn = std::clamp(column, m_fixedColumns, std::max(m_fixedColumns, m_columns - 1));
    m_currentRow = std::clamp(row, m_fixedRows, std::max(m_fixedRows, m_rows - 1));
    m_selection = {m_currentColumn, m_currentRow, m_currentColumn, m_currentRow};
}

// Unlike the current cell, which stays where it is, the selection may reach into fixed rows and
// columns: it is clamped from 0.
void Table::setSelection(const CellRect& rect)
{
    m_selection = rect;
    clampSelection();
}

// Returns the largest text width in the column, or atLeast when no text is wider; widestRow is
// then -1. The result is right only as long as a bound is never smaller than the true width.
int Table::widestText(int column, const TextWidth& textWidth, int atLeast, int* widestRow) const
{
    int noRow = -1;
    int& rowOfWidest = widestRow ? *widestRow : noRow;
    rowOfWidest = -1;
    if (column < 0 || column >= m_columns)
        return atLeast;
    // Shaping a million texts takes over a second; bounding them from their
    // bytes takes milliseconds. The text with the largest bound is shaped
    // first: its width rules out nearly every other text, and only those
    // whose bound still exceeds the widest found are shaped, largest first.
    const TextWidthBound bound(textWidth);
    std::vector<int> bounds(std::size_t(m_rows), 0);
    int largestRow = -1;
    for (int r = 0; r < m_rows; ++r) {
        const CellText& text = at(column, r);
        if (text.isEmpty())
            continue;
        bounds[std::size_t(r)] = bound(text.bytes());
        if (largestRow < 0 || bounds[std::size_t(r)] > bounds[std::size_t(largestRow)])
            largestRow = r;
    }
    // If even the largest bound is within atLeast, no text needs shaping at all.
    if (largestRow < 0 || bounds[std::size_t(largestRow)] <= atLeast)
        return atLeast;

    int widest = atLeast;
    if (const int width = textWidth(at(column, largestRow).toString()); width > widest) {
        widest = width;
        rowOfWidest = largestRow;
    }
    std::vector<std::pair<int, int>> candidates; // (bound, row)
    // With bounds 90, 80 and 40, and a width of 60 for the first text, only the one bounded by 80
    // is left to shape.
    for (int r = 0; r < m_rows; ++r)
        if (bounds[std::size_t(r)] > widest && r != largestRow)
            candidates.emplace_back(bounds[std::size_t(r)], r);
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    for (const auto& [upperBound, row] : candidates) {
        if (upperBound <= widest)
            break; // no later text can be wider
        if (const int width = textWidth(at(column, row).toString()); width > widest) {
            widest = width;
            rowOfWidest = row;
        }
    }
    return widest;
}

void Table::sizeColumn(int column, const TextWidth& textWidth)
{
    if (column < 0 || column >= m_columns)
        return;
    // The width of two letters x is added as a margin.
    setColumnWidth(column, widestText(column, textWidth) + textWidth(QStringLiteral("xx")));
}

void Table::sizeAllColumns(bool includeFixed, int extra, const TextWidth& textWidth)
{
    for (int c = includeFixed ? 0 : m_fixedColumns; c < m_columns; ++c) {
        sizeColumn(c, textWidth);
        if (extra != 0)
            setColumnWidth(c, columnWidth(c) + extra);
    }
}
void Table::setUniformRowHeight(int height)
{
    // Entries equal to the new uniform height are redundant. Rows with another height of their own
    // keep it; all the rest take the new one.
    std::erase_if(m_rowHeights, [height](const auto& entry) { return entry.second == height; });
    m_uniformRowHeight = height;
}

void Table::sizeAllRows(bool includeFixed, int lineHeight)
{
    // A quarter is added to the line height: 16 gives 20.
    const int height = lineHeight + lineHeight / 4;
    std::map<int, int> kept;
    // Fixed rows that are to keep their height need an entry of their own. They must be read
    // before m_uniformRowHeight changes, since rowHeight() falls back to it.
    if (!includeFixed)
        for (int r = 0; r < m_fixedRows; ++r)
            if (rowHeight(r) != height)
                kept[r] = rowHeight(r);
    m_uniformRowHeight = height;
    m_rowHeights = std::move(kept);
}

// Builds both blocks anew for `newColumns` columns; sourceOf gives the old column for each new
// one, or a negative number for an empty one. Texts are moved, so no old column may be named
// twice. The members are replaced only after the loop, because at() still has to find the old
// cells by the old column count.
void Table::relayoutColumns(int newColumns, const std::function<int(int)>& sourceOf)
{
    const std::size_t newWidth = std::size_t(newColumns - 1);
    CellBlock numbers{std::size_t(m_rows)};
    CellBlock cells(std::size_t(m_rows) * newWidth);
    const int rows = writtenRows();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < newColumns; ++c) {
            const int source = sourceOf(c);
            // Empty cells stay as they are: zero pages nobody writes.
            if (source < 0 || source >= m_columns || std::as_const(*this).at(source, r).isEmpty())
                continue;
            // New column 0 goes to the numbers block, whatever its source; the others sit one
            // place to the left in the data block.
            CellText& target = c == 0
                                   ? numbers.writable(std::size_t(r))
                                   : cells.writable(std::size_t(r) * newWidth + std::size_t(c - 1));
            target = std::move(at(source, r));
        }
    m_generation.bump();
    m_numbers = std::move(numbers);
    m_cells = std::move(cells);
    m_columns = newColumns;
}

// Moves the texts of rows first to last - 1 out into one vector, row by row. The table keeps its
// row count, and cells that were empty stay empty in the result. The range is not checked, so
// callers pass 0 <= first <= last <= m_rows.
std::vector<CellText> Table::takeRows(int first, int last)
{
    std::vector<CellText> taken(std::size_t(last - first) * std::size_t(m_columns));
    const int written = std::min(last, writtenRows());
    for (int r = first; r < written; ++r)
        for (int c = 0; c < m_columns; ++c) {
            if (std::as_const(*this).at(c, r).isEmpty())
                continue;
            // The pool stays with the table; the cell leaves owning its text.
            CellText& cell = at(c, r);
            cell.ownText();
            taken[std::size_t(r - first) * std::size_t(m_columns) + std::size_t(c)] =
                std::move(cell);
        }
    return taken;
}

std::vector<CellText> Table::takeRowCells(int row)
{
    return takeRows(row, row + 1);
}

// Counterpart of takeRowCells(). Unless the row exists and there is one cell for each column,
// nothing is written.
void Table::putRowCells(int row, std::vector<CellText>&& cells)
{
    if (row < 0 || row >= m_rows || cells.size() != std::size_t(m_columns))
        return;
    for (int c = 0; c < m_columns; ++c)
        at(c, row) = std::move(cells[std::size_t(c)]);
}

std::vector<CellText> Table::takeColumnCells(int column)
{
    // One entry for each row of the table, as putColumnCells() demands; entries past the written
    // rows stay empty.
    auto cells = std::vector<CellText>(std::size_t(m_rows));
    const int rows = writtenRows();
    for (int r = 0; r < rows; ++r) {
        at(column, r).ownText();
        cells[std::size_t(r)] = std::move(at(column, r));
    }
    return cells;
}

void Table::putColumnCells(int column, std::vector<CellText>&& cells)
{
    if (column < 0 || column >= m_columns || cells.size() != std::size_t(m_rows))
        return;
    for (int r = 0; r < m_rows; ++r)
        at(column, r) = std::move(cells[std::size_t(r)]);
}

std::vector<CellText> Table::takeRowsFrom(int row)
{
    // Row 0 cannot be taken, so the heading stays. With row equal to m_rows the result is empty
    // and the table keeps its size.
    row = std::clamp(row, 1, m_rows);
    std::vector<CellText> cells = takeRows(row, m_rows);
    setRowCount(row);
    return cells;
}

void Table::appendRowCells(std::vector<CellText>&& cells)
{
    // The cells must have been laid out for the present column count. Division cuts off an
    // incomplete last row: 10 cells at 4 columns add 2 rows and the last 2 cells are ignored.
    const int added = int(cells.size() / std::size_t(m_columns));
    if (added <= 0)
        return;
    // Remembered before setRowCount() raises m_rows; the new rows start here.
    const int first = m_rows;
    setRowCount(m_rows + added);
    // The new rows are empty: only texts need writing.
    for (int r = 0; r < added; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (CellText& text = cells[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)];
                !text.isEmpty())
                at(c, first + r) = std::move(text);
}

Table Table::copyOfFirstRows(int count) const
{
    Table copy;
    copy.m_columns = m_columns;
    copy.m_rows = std::clamp(count, 1, m_rows);
    const auto copyInto = [](const CellBlock& from, CellBlock& into) {
        from.forEachWritten([&into](std::size_t i, const CellText& text) {
            // Cells lie row by row, so the first rows are simply the lowest indexes and the
            // block's size is the cut-off.
            if (i < into.size() && !text.isEmpty())
                into.writable(i) = text;
        });
    };
    copy.m_numbers = CellBlock(std::size_t(copy.m_rows));
    copy.m_cells = CellBlock(std::size_t(copy.m_rows) * dataWidth());
    copyInto(m_numbers, copy.m_numbers);
    copyInto(m_cells, copy.m_cells);
    copy.m_columnWidths = m_columnWidths;
    copy.m_rowHeights = {m_rowHeights.begin(), m_rowHeights.lower_bound(copy.m_rows)};
    copy.m_uniformRowHeight = m_uniformRowHeight;
    copy.m_fixedColumns = m_fixedColumns;
    // The copy may have fewer rows than the original has fixed ones; at least one row must stay
    // outside them.
    copy.m_fixedRows = std::min(m_fixedRows, copy.m_rows - 1);
    copy.m_currentColumn = m_currentColumn;
    copy.m_currentRow = m_currentRow;
    copy.m_selection = m_selection;
    copy.clampSelection();
    return copy;
}

// An estimate: whole blocks and pool, heap texts of written cells, column widths, and a flat 48
// bytes for each row height entry.
qint64 Table::memoryBytes() const
{
    qint64 bytes =
        qint64((m_numbers.size() + m_cells.size()) * sizeof(CellText) + m_pool.blockBytes());
    for (const CellBlock* block : {&m_numbers, &m_cells})
        block->forEachWritten(
            [&bytes](std::size_t, const CellText& text) { bytes += qint64(text.heapBytes()); });
    return bytes + qint64(m_rowHeights.size()) * 48 + qint64(m_columnWidths.size() * sizeof(int));
}

// Takes over widths and heights together, or nothing when the widths do not match the column
// count. Heights for rows this table does not have are dropped.
void Table::setSizes(TableSizes sizes)
{
    if (sizes.columnWidths.size() != std::size_t(m_columns))
        return;
    m_columnWidths = std::move(sizes.columnWidths);
    m_rowHeights = std::move(sizes.rowHeights);
    m_rowHeights.erase(m_rowHeights.lower_bound(m_rows), m_rowHeights.end());
    m_uniformRowHeight = sizes.uniformRowHeight;
}

void Table::clampSelection()
{
    // The max keeps the upper bound from falling below the lower one, which std::clamp requires.
    const int maxColumn = std::max(m_fixedColumns, m_columns - 1);
    const int maxRow = std::max(m_fixedRows, m_rows - 1);
    m_currentColumn = std::clamp(m_currentColumn, m_fixedColumns, maxColumn);
    m_currentRow = std::clamp(m_currentRow, m_fixedRows, maxRow);
    // Left goes first, as it is the lower bound for right, and likewise top before bottom. In a
    // table of 4 columns, a selection of columns 2 to 6 becomes 2 to 3, and one of 5 to 6 becomes
    // 3 to 3.
    m_selection.left = std::clamp(m_selection.left, 0, m_columns - 1);
    m_selection.right = std::clamp(m_selection.right, m_selection.left, m_columns - 1);
    m_selection.top = std::clamp(m_selection.top, 0, m_rows - 1);
    m_selection.bottom = std::clamp(m_selection.bottom, m_selection.top, m_rows - 1);
}
