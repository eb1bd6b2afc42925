#pragma once

#include "core/document/table.h"

#include <map>

// The widest text of a column as far as it exceeds a bound, kept between the
// keys typed into a cell: measuring a million rows on every key would stall
// typing. While typing the width only grows, so a kept answer stays right
// for every later, larger bound. A change of one cell's text puts the
// answer right from that text alone; a change of more cells or a resize by
// the user forgets it.
class WidestTexts
{
public:
    explicit WidestTexts(const Table& table) : m_table(table) {}

    // The widest text of `column` if wider than `atLeast`, else `atLeast`.
    int beyond(int column, int atLeast, const Table::TextWidth& textWidth);

    // The text of (column, row) is now `newWidth` wide (0 when empty): a
    // wider text becomes the answer, and the answer goes when the text
    // that made it narrowed.
    void cellChanged(int column, int row, int newWidth);

    void forget(int column) { m_kept.erase(column); }
    void forgetColumns(int left, int right);
    void forgetAll() { m_kept.clear(); }

private:
    struct Kept
    {
        int width;   // max(widest text, atLeast)
        int atLeast; // the bound it was measured for
        int row;     // the row of the text as wide as `width`; -1: none is wider than atLeast
    };

    const Table& m_table;
    std::map<int, Kept> m_kept; // table column -> its answer
};
