#include "core/document/text_width_bound.h"

#include <cmath>

namespace {

// Long enough to learn an advance to 1/500 pixel from a rounded width.
constexpr int kRun = 256;

bool isControl(int c)
{
    return c < 32 || c == 127;
}

} // namespace

TextWidthBound::TextWidthBound(const Table::TextWidth& textWidth)
{
    int widest = 0;
    for (int c = 32; c < 127; ++c) {
        const int single = std::max(0, textWidth(QString(QChar(c))));
        const int run = std::max(0, textWidth(QString(kRun, QChar(c))));
        widest = std::max(widest, single);
        // The measure rounds: the run's width is within half a pixel of kRun
        // advances, and one character's within half a pixel of one.
        double advance = std::min((run + 0.5) / kRun, single + 0.5);
        if (advance < single - 0.5)
            advance = single + 0.5; // the run kerned with itself: take the safe figure
        m_ascii[std::size_t(c)] = int(std::ceil(advance * kScale));
    }
    m_other = (widest + 1) * kScale;
    for (int c = 0; c < 128; ++c)
        if (isControl(c))
            m_ascii[std::size_t(c)] = m_other;
}
