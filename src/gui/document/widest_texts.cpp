/*
 * Remembers each column's widest text so that repeated questions need no new measuring, and mends
 * or drops the answer when cells change.
 */
#include "gui/document/widest_texts.h"

#include <algorithm>

int WidestTexts::beyond(int column, int atLeast, const Table::TextWidth& textWidth)
{
    const auto it = m_kept.find(column);
    // An answer measured for bound 50 serves bound 80, but not 30: texts between 30 and 50 may
    // have gone unrecorded.
    if (it != m_kept.end() && it->second.atLeast <= atLeast)
        return std::max(it->second.width, atLeast);
    int row = -1;
    const int widest = m_table.widestText(column, textWidth, atLeast, &row);
    m_kept[column] = {widest, atLeast, row};
    return widest;
}

void WidestTexts::cellChanged(int column, int row, int newWidth)
{
    const auto it = m_kept.find(column);
    if (it == m_kept.end())
        return;
    Kept& kept = it->second;
    if (newWidth > kept.width) {
        kept.width = newWidth;
        kept.row = row;
    } else if (row == kept.row && newWidth < kept.width) {
        // Another text may be as wide, or none: measured again when asked.
        m_kept.erase(it);
    }
}

void WidestTexts::forgetColumns(int left, int right)
{
    // A reversed range would give erase() its iterators in the wrong order.
    if (left <= right)
        m_kept.erase(m_kept.lower_bound(left), m_kept.upper_bound(right));
}
