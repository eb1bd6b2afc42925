/*
 * Measures single characters first, then whole texts from the longest down, so that the widest
 * character can bound what a shorter text may still reach.
 */
#include "core/files/widest_text.h"

#include <algorithm>
#include <numeric>

namespace {

// The width of the widest single character (a whole code point) in the texts.
int widestCharacter(const std::vector<QStringView>& texts, const Table::TextWidth& textWidth)
{
    // One flag for each code point up to 0x10FFFF. A lone surrogate is looked up by its own value
    // and so stays in range too; a repeated character is measured once.
    std::vector<bool> seen(0x110000);
    int widest = 0;
    for (const QStringView text : texts) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t point = text[i].unicode();
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                point = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            if (seen[point])
                continue;
            seen[point] = true;
            widest = std::max(widest, textWidth(QString::fromUcs4(&point, 1)));
        }
    }
    return widest;
}

} // namespace

int widestText(const std::vector<QStringView>& texts, const Table::TextWidth& textWidth)
{
    if (texts.empty())
        return 0;
    const qint64 characterWidth = widestCharacter(texts, textWidth);
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(),
              [&texts](std::size_t a, std::size_t b) { return texts[a].size() > texts[b].size(); });
    int widest = 0;
    // With a character width of 10 and a widest text of 60, a text of 6 units ends the loop: 6 *
    // 10 <= 60, and the texts after it are no longer.
    for (const std::size_t i : order) {
        // A surrogate pair counts twice here: the bound only grows.
        if (texts[i].isEmpty() || qint64(texts[i].size()) * characterWidth <= widest)
            break;
        widest = std::max(widest, textWidth(texts[i].toString()));
    }
    return widest;
}
