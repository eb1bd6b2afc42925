#pragma once

#include "core/document/table.h"

#include <map>
#include <optional>

// The widest text of a column as far as it exceeds a bound, kept between the
// keys typed into a cell: measuring a million rows on every key would stall
// typing. While typing the width only grows, so a kept answer stays right
// for every later, larger bound; a change of the column's texts or a resize
// by the user forgets it.
class WidestTexts
{
public:
    struct Kept
    {
        int width;   // max(widest text, atLeast)
        int atLeast; // the bound it was measured for
    };

    explicit WidestTexts(const Table& table) : m_table(table) {}

    // The widest text of `column` if wider than `atLeast`, else `atLeast`.
    int beyond(int column, int atLeast, const Table::TextWidth& textWidth);

    void forget(int column) { m_kept.erase(column); }
    void forgetColumns(int left, int right);
    void forgetAll() { m_kept.clear(); }

    // An edit of one cell: take the column's answer before the change
    // forgets it, then put it back adjusted by the one text that changed.
    std::optional<Kept> take(int column);
    void putBack(int column, std::optional<Kept> kept, int oldWidth, int newWidth);

private:
    const Table& m_table;
    std::map<int, Kept> m_kept; // table column -> its answer
};
