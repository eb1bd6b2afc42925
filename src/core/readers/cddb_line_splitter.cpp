/*
 * Gathers bytes in m_line across feed() calls and hands the line over at each LF; what remains
 * when the stream ends comes out through takeUnfinished().
 */
#include "core/readers/cddb_line_splitter.h"

#include <algorithm>
#include <utility>

namespace {

QByteArray withoutCarriageReturn(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

QList<QByteArray> CddbLineSplitter::feed(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    while (!bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        const QByteArrayView piece = end < 0 ? bytes : bytes.first(end);
        // With 4090 bytes held and a piece of 10, 6 are kept and 4 go to m_cutBytes; a full line
        // keeps 0.
        const qsizetype kept = std::min(piece.size(), kMaxLineBytes - m_line.size());
        m_line.append(piece.first(kept));
        m_cutBytes += piece.size() - kept;
        if (end < 0)
            break;
        lines.append(withoutCarriageReturn(std::exchange(m_line, {})));
        bytes = bytes.sliced(end + 1);
    }
    return lines;
}

QByteArray CddbLineSplitter::takeUnfinished()
{
    return withoutCarriageReturn(std::exchange(m_line, {}));
}

void CddbLineSplitter::reset()
{
    m_line.clear();
    m_cutBytes = 0;
}
