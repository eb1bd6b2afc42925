#include "gui/document/widest_text.h"

#include "core/document/table.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Bounds the width of a text from its UTF-8 bytes: ASCII characters by their
// own advance, any other byte by the font's widest character. Shaping only
// narrows a text by kerning, so the sum (plus a pixel for rounding per
// character) is never below the measured width in practice.
class WidthBound
{
public:
    explicit WidthBound(const QFont& font)
    {
        const QFontMetricsF exact(font);
        m_other = std::max(1.0, exact.maxWidth()) + 1.0;
        for (int c = 0; c < 128; ++c)
            m_ascii[std::size_t(c)] = exact.horizontalAdvance(QChar(c)) + 1.0;
    }

    int operator()(QByteArrayView utf8) const
    {
        double sum = 0;
        for (char byte : utf8) {
            const auto b = static_cast<unsigned char>(byte);
            sum += b < 128 ? m_ascii[b] : m_other;
        }
        return int(std::ceil(sum)) + 2;
    }

private:
    std::array<double, 128> m_ascii{};
    double m_other = 1;
};

} // namespace

int WidestTextWidth(const Table& table, int column, const QFont& font, int atLeast)
{
    if (column < 0 || column >= table.columnCount())
        return 0;
    const QFontMetrics metrics(font);
    const WidthBound bound(font);
    std::vector<std::pair<int, int>> candidates; // (upper bound, row)
    for (int r = 0; r < table.rowCount(); ++r) {
        const QByteArrayView bytes = table.cellUtf8(column, r);
        if (bytes.isEmpty())
            continue;
        const int upperBound = bound(bytes);
        if (upperBound > atLeast)
            candidates.emplace_back(upperBound, r);
    }
    std::sort(candidates.begin(), candidates.end(), std::greater<>());
    int widest = atLeast;
    for (const auto& [upperBound, row] : candidates) {
        if (upperBound <= widest)
            break; // no later text can be wider
        widest = std::max(widest, metrics.horizontalAdvance(table.cell(column, row)));
    }
    return widest;
}
