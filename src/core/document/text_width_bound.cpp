#include "core/document/text_width_bound.h"

#include <algorithm>

TextWidthBound::TextWidthBound(const Table::TextWidth& textWidth)
{
    int widest = 0;
    for (int c = 0; c < 128; ++c) {
        const int advance = std::max(0, textWidth(QString(QChar(c))));
        m_ascii[std::size_t(c)] = advance + 1;
        widest = std::max(widest, advance);
    }
    m_other = widest + 1;
}
