#pragma once

#include "core/document/table.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <limits>

// A cheap upper bound on the width of a text, from its UTF-8 bytes alone:
// each ASCII character by its own advance, any other byte by the widest
// ASCII character. Shaping only narrows a text by kerning, so the sum (plus
// a pixel per character for rounding) is never below the measured width in
// practice; a non-ASCII character takes two to four bytes, which covers the
// wide characters other scripts and fallback fonts bring.
class TextWidthBound
{
public:
    explicit TextWidthBound(const Table::TextWidth& textWidth);

    int operator()(QByteArrayView utf8) const
    {
        qint64 sum = 2; // a huge cell must not overflow
        for (char byte : utf8) {
            const auto b = static_cast<unsigned char>(byte);
            sum += b < 128 ? m_ascii[b] : m_other;
        }
        return int(std::min<qint64>(sum, std::numeric_limits<int>::max()));
    }

private:
    std::array<int, 128> m_ascii{};
    int m_other = 1;
};
