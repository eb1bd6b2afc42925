#include "gui/document/widest_texts.h"

#include <algorithm>

int WidestTexts::beyond(int column, int atLeast, const Table::TextWidth& textWidth)
{
    const auto it = m_kept.find(column);
    if (it != m_kept.end() && it->second.atLeast <= atLeast)
        return std::max(it->second.width, atLeast);
    const int widest = m_table.widestText(column, textWidth, atLeast);
    m_kept[column] = {widest, atLeast};
    return widest;
}

void WidestTexts::forgetColumns(int left, int right)
{
    if (left <= right)
        m_kept.erase(m_kept.lower_bound(left), m_kept.upper_bound(right));
}

std::optional<WidestTexts::Kept> WidestTexts::take(int column)
{
    const auto it = m_kept.find(column);
    if (it == m_kept.end())
        return std::nullopt;
    const Kept kept = it->second;
    m_kept.erase(it);
    return kept;
}

void WidestTexts::putBack(int column, std::optional<Kept> kept, int oldWidth, int newWidth)
{
    if (!kept)
        return;
    // The kept width is max(widest, atLeast): it stays right unless the text
    // that made it narrowed.
    if (oldWidth < kept->width || newWidth >= kept->width) {
        kept->width = std::max(kept->width, newWidth);
        m_kept[column] = *kept;
    }
}
