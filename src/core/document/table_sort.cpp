#include "core/document/table_sort.h"

#include <algorithm>
#include <cmath>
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

// How often the sort tells its progress: rows read, comparisons made.
constexpr int kRowsBetweenReports = 1 << 14;
constexpr std::uint64_t kComparisonsBetweenReports = 1 << 16;

// Tells how far the sort has got: the rows read count one each, the
// comparisons (about n log2 n of them) one each as well.
class SortProgress
{
public:
    SortProgress(const LongWork::Progress& progress, qint64 rows)
        : m_progress(progress), m_rows(rows),
          m_comparisons(rows > 1 ? qint64(double(rows) * std::log2(double(rows))) : 1)
    {}
    void rowsRead(qint64 rows) const { tell(rows); }
    void compared()
    {
        if (++m_compared % kComparisonsBetweenReports == 0)
            tell(m_rows + std::min<qint64>(qint64(m_compared), m_comparisons));
    }

private:
    void tell(qint64 done) const
    {
        if (m_progress)
            m_progress(done, m_rows + m_comparisons);
    }
    const LongWork::Progress& m_progress;
    qint64 m_rows;
    qint64 m_comparisons;
    std::uint64_t m_compared = 0;
};

std::vector<SortEntry> sortEntries(const Table& table, int sortColumn, const SortProgress& progress)
{
    std::vector<SortEntry> entries;
    entries.reserve(std::size_t(table.rowCount() - table.fixedRows()));
    for (int r = table.fixedRows(); r < table.rowCount(); ++r) {
        entries.push_back({leadingKey(table.cellUtf8(sortColumn, r)), r});
        if (r % kRowsBetweenReports == 0)
            progress.rowsRead(r);
    }
    return entries;
}

void sortEntriesInOrder(std::vector<SortEntry>& entries, const RowOrder& rows, SortOrder order,
                        SortProgress& progress)
{
    // A Cancel may throw out of a comparison: the entries are ours alone.
    const auto ascending = [&rows, &progress](const SortEntry& a, const SortEntry& b) {
        progress.compared();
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

std::vector<int> SortedRowOrder(const Table& table, int sortColumn, SortOrder order,
                                const LongWork::Progress& progress)
{
    sortColumn = std::clamp(sortColumn, 0, table.columnCount() - 1);
    SortProgress told(progress, table.rowCount());
    std::vector<SortEntry> entries = sortEntries(table, sortColumn, told);
    sortEntriesInOrder(entries, RowOrder(table, sortColumn), order, told);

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
