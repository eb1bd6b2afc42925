#include "core/files/worksheet.h"

#include "core/files/sheet_address.h"

#include <algorithm>

namespace {

bool columnMajorLess(const Worksheet::Value& a, const Worksheet::Value& b)
{
    return a.column != b.column ? a.column < b.column : a.row < b.row;
}

} // namespace

Worksheet::Worksheet(std::vector<Value> values)
{
    std::stable_sort(values.begin(), values.end(), columnMajorLess);
    // Keep the last of each run of values for the same cell.
    std::vector<Value> unique;
    unique.reserve(values.size());
    for (auto& value : values) {
        if (!unique.empty() && unique.back().row == value.row &&
            unique.back().column == value.column)
            unique.back() = std::move(value);
        else
            unique.push_back(std::move(value));
    }
    m_values = std::move(unique);
}

QString Worksheet::usedRangeAddress() const
{
    if (m_values.empty())
        return QStringLiteral("$A$1");
    SheetAddress::Range range{{m_values.front().column + 1, m_values.front().row + 1},
                              {m_values.back().column + 1, m_values.front().row + 1}};
    for (const Value& value : m_values) {
        range.first.row = std::min(range.first.row, value.row + 1);
        range.last.row = std::max(range.last.row, value.row + 1);
    }
    return SheetAddress::absoluteAddress(range);
}

QString Worksheet::cellText(int row, int column) const
{
    const Value wanted{row - 1, column - 1, {}};
    const auto found = std::lower_bound(m_values.begin(), m_values.end(), wanted, columnMajorLess);
    if (found == m_values.end() || found->row != wanted.row || found->column != wanted.column)
        return {};
    return found->text;
}
