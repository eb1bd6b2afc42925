#pragma once

#include "core/document/table.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <limits>

// A cheap upper bound on the width of a text, from its UTF-8 bytes alone, so
// that only the texts that could be the widest need measuring. Each ASCII
// character counts its advance with its fraction (learnt from the width of
// a long run of it), any other byte the widest ASCII character and a pixel:
// a non-ASCII character takes two to four bytes, which covers the wider
// characters of other scripts and fallback fonts. Kerning only narrows a
// text, so the sum, rounded as the measure rounds, is never below the
// measured width in practice, and texts as wide as the widest are ruled out
// too (a column of numbers of one length is not measured row by row).
class TextWidthBound
{
public:
    explicit TextWidthBound(const Table::TextWidth& textWidth);

    int operator()(QByteArrayView utf8) const
    {
        qint64 sum = 0; // in 1/kScale pixels; a huge cell must not overflow
        for (char byte : utf8) {
            const auto b = static_cast<unsigned char>(byte);
            sum += b < 128 ? m_ascii[b] : m_other;
        }
        return int(std::min<qint64>((sum + kScale / 2) / kScale, std::numeric_limits<int>::max()));
    }

private:
    static constexpr int kScale = 1024;

    std::array<int, 128> m_ascii{};
    int m_other = kScale;
};
