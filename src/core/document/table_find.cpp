#include "core/document/table_find.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// ASCII-only upper-casing. On UTF-8 bytes this is exact: bytes below 0x80
// never occur inside the encoding of another character.
constexpr std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> upper{};
    for (int b = 0; b < 256; ++b)
        upper[std::size_t(b)] = (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 32)
                                                       : static_cast<unsigned char>(b);
    return upper;
}();

unsigned char upper(char c)
{
    return kUpper[static_cast<unsigned char>(c)];
}

bool equalUpper(const char* a, const char* b, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

// The search text, prepared once per search.
class Matcher
{
public:
    Matcher(const QString& text, FindOptions options) : m_needle(text.toUtf8()), m_options(options)
    {
        if (!options.matchCase)
            for (char& c : m_needle)
                c = char(upper(c));
    }

    bool matches(QByteArrayView cell) const
    {
        const std::size_t n = std::size_t(m_needle.size());
        const std::size_t size = std::size_t(cell.size());
        if (n == 0 || size < n)
            return false;
        // With the whole-cell option the cell must equal the text once both
        // are upper-cased, and hold it as typed under match case: together
        // that is equality, in the chosen case.
        if (m_options.wholeCell)
            return size == n &&
                   (m_options.matchCase ? std::memcmp(cell.data(), m_needle.data(), n) == 0
                                        : equalUpper(cell.data(), m_needle.data(), n));
        return m_options.matchCase ? contains(cell) : containsUpper(cell);
    }

private:
    bool contains(QByteArrayView cell) const
    {
        const std::string_view haystack(cell.data(), std::size_t(cell.size()));
        return haystack.find(std::string_view(m_needle.data(), std::size_t(m_needle.size()))) !=
               std::string_view::npos;
    }

    bool containsUpper(QByteArrayView cell) const
    {
        const char* data = cell.data();
        const std::size_t n = std::size_t(m_needle.size());
        const std::size_t lastStart = std::size_t(cell.size()) - n;
        const unsigned char first = static_cast<unsigned char>(m_needle[0]);
        for (std::size_t i = 0; i <= lastStart; ++i)
            if (upper(data[i]) == first && equalUpper(data + i + 1, m_needle.data() + 1, n - 1))
                return true;
        return false;
    }

    QByteArray m_needle;
    FindOptions m_options;
};

// The first matching data cell in column-major order at or after
// (column, row). The table is stored row by row, so it is read row by row,
// once, keeping the best hit so far: walking it column by column would read
// the whole table once per column.
CellPosition firstMatchFrom(const Table& table, const Matcher& matcher, int column, int row)
{
    const int firstRow = table.fixedRows();
    const int lastColumn = table.columnCount() - 1;
    CellPosition best;
    int bestColumn = lastColumn + 1; // columns at or right of this one cannot win
    for (int r = firstRow; r < table.rowCount(); ++r) {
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

bool CellMatches(const QString& cellText, const QString& text, FindOptions options)
{
    return Matcher(text, options).matches(cellText.toUtf8());
}

CellPosition FindFirst(const Table& table, FindState& state, const QString& text,
                       FindOptions options)
{
    state.text = text;
    state.options = options;
    const CellPosition start = firstDataCell(table);
    const CellPosition hit = firstMatchFrom(table, Matcher(text, options), start.column, start.row);
    state.last = hit.isFound() ? hit : start;
    return hit;
}

CellPosition FindNext(const Table& table, FindState& state)
{
    const CellPosition first = firstDataCell(table);
    // After a miss, and before any find-first, the walk starts over at the
    // first data cell; otherwise below the last hit.
    CellPosition start = first;
    if (state.last.column >= first.column)
        start = {state.last.column, std::max(state.last.row + 1, first.row)};
    const CellPosition hit =
        firstMatchFrom(table, Matcher(state.text, state.options), start.column, start.row);
    state.last = hit.isFound() ? hit : CellPosition{-1, -1};
    return hit;
}
