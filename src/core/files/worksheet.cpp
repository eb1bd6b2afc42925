/*
 * Keeps the values of a sheet in one list, sorted by row and then column, with one entry per cell.
 * The constructor sets up this order; the binary search in cellText and the row bounds read from
 * the first and last entries depend on it. Stored positions count from 0, addresses and cellText
 * from 1. Covered cells are kept only as an extent beside the list.
 */
#include "core/files/worksheet.h"

#include "core/files/sheet_address.h"

#include <algorithm>

namespace {

bool rowMajorLess(const Worksheet::Cell& a, const Worksheet::Cell& b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

bool sameCell(const Worksheet::Cell& a, const Worksheet::Cell& b)
{
    return a.row == b.row && a.column == b.column;
}

// Orders the cells and keeps the last of each run of values for the same
// cell. Cells already in strict order, the usual case, are left alone.
void putInOrder(std::vector<Worksheet::Cell>& cells)
{
    // Two neighbours for the same cell also count as out of order, so duplicates are found as
    // well.
    const auto outOfOrder =
        std::adjacent_find(cells.begin(), cells.end(),
                           [](const auto& a, const auto& b) { return !rowMajorLess(a, b); });
    if (outOfOrder == cells.end())
        return;
    // The sort must be stable: values for one cell keep their order of arrival, and the loop below
    // lets the last one win.
    std::stable_sort(cells.begin(), cells.end(), rowMajorLess);
    auto kept = cells.begin();
    for (auto cell = cells.begin() + 1; cell != cells.end(); ++cell) {
        if (sameCell(*kept, *cell))
            *kept = std::move(*cell);
        else
            *++kept = std::move(*cell);
    }
    cells.erase(kept + 1, cells.end());
}

} // namespace

Worksheet::Worksheet(std::vector<Cell> cells) : m_cells(std::move(cells))
{
    putInOrder(m_cells);
}

QString Worksheet::usedRangeAddress() const
{
    if (m_cells.empty())
        return QStringLiteral("$A$1");
    // The order gives the rows from both ends of the list, but the columns need a look at every
    // cell.
    SheetAddress::Range range{{m_cells.front().column + 1, m_cells.front().row + 1},
                              {m_cells.front().column + 1, m_cells.back().row + 1}};
    for (const Cell& cell : m_cells) {
        range.first.column = std::min(range.first.column, cell.column + 1);
        range.last.column = std::max(range.last.column, cell.column + 1);
    }
    return SheetAddress::absoluteAddress(range);
}

QString Worksheet::cellText(int row, int column) const
{
    const Cell wanted{row - 1, column - 1, {}};
    const auto found = std::lower_bound(m_cells.begin(), m_cells.end(), wanted, rowMajorLess);
    if (found == m_cells.end() || !sameCell(*found, wanted))
        return {};
    return found->text.toString();
}

void Worksheet::coverCell(int row, int column)
{
    m_coveredRows = std::max(m_coveredRows, row + 1);
    m_coveredColumns = std::max(m_coveredColumns, column + 1);
}

int Worksheet::rowsFromA1() const
{
    // The last entry has the highest row.
    return m_cells.empty() ? m_coveredRows : std::max(m_coveredRows, m_cells.back().row + 1);
}

int Worksheet::columnsFromA1() const
{
    int columns = m_coveredColumns;
    for (const Cell& cell : m_cells)
        columns = std::max(columns, cell.column + 1);
    return columns;
}
