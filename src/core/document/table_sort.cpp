#include "core/document/table_sort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A row waiting to be sorted, with the first eight bytes of its sort text as
// a big-endian number: most comparisons end on that number and never touch
// the table. Zero padding keeps the order right: where a padded key differs
// from a real one, the shorter text is a prefix of the other.
struct SortEntry
{
    std::uint64_t key;
    int row;
};

std::uint64_t leadingKey(QByteArrayView text)
{
    unsigned char bytes[8] = {};
    std::memcpy(bytes, text.data(), std::min<std::size_t>(std::size_t(text.size()), 8));
    std::uint64_t key = 0;
    for (const unsigned char byte : bytes)
        key = key << 8 | byte;
    return key;
}

int compareBytes(QByteArrayView a, QByteArrayView b)
{
    const std::size_t common = std::size_t(std::min(a.size(), b.size()));
    if (common != 0) {
        if (const int order = std::memcmp(a.data(), b.data(), common))
            return order;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Orders rows whose leading keys are equal: the rest of the sort text, then
// the columns to its right.
class RowOrder
{
public:
    RowOrder(const Table& table, int sortColumn) : m_table(table), m_sortColumn(sortColumn) {}

    int compare(int rowA, int rowB) const
    {
        for (int c = m_sortColumn; c < m_table.columnCount(); ++c)
            if (const int order =
                    compareBytes(m_table.cellUtf8(c, rowA), m_table.cellUtf8(c, rowB)))
                return order;
        return 0;
    }

private:
    const Table& m_table;
    int m_sortColumn;
};

std::vector<SortEntry> sortEntries(const Table& table, int sortColumn)
{
    std::vector<SortEntry> entries;
    entries.reserve(std::size_t(table.rowCount() - table.fixedRows()));
    for (int r = table.fixedRows(); r < table.rowCount(); ++r)
        entries.push_back({leadingKey(table.cellUtf8(sortColumn, r)), r});
    return entries;
}

void sortEntriesInOrder(std::vector<SortEntry>& entries, const RowOrder& rows, SortOrder order)
{
    const auto ascending = [&rows](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return rows.compare(a.row, b.row) < 0;
    };
    if (order == SortOrder::Ascending)
        std::sort(entries.begin(), entries.end(), ascending);
    else
        std::sort(entries.begin(), entries.end(),
                  [&ascending](const SortEntry& a, const SortEntry& b) { return ascending(b, a); });
}

} // namespace

std::vector<int> SortedRowOrder(const Table& table, int sortColumn, SortOrder order)
{
    sortColumn = std::clamp(sortColumn, 0, table.columnCount() - 1);
    std::vector<SortEntry> entries = sortEntries(table, sortColumn);
    sortEntriesInOrder(entries, RowOrder(table, sortColumn), order);

    std::vector<int> sourceOf(std::size_t(table.rowCount()));
    for (int r = 0; r < table.fixedRows(); ++r)
        sourceOf[std::size_t(r)] = r;
    for (std::size_t i = 0; i < entries.size(); ++i)
        sourceOf[std::size_t(table.fixedRows()) + i] = entries[i].row;
    return sourceOf;
}

TableChange SortRows(Table& table, int sortColumn, SortOrder order)
{
    table.permuteRows(SortedRowOrder(table, sortColumn, order));
    table.renumber();
    return TableChange::everything();
}
