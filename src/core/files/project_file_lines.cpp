#include "core/files/project_file_lines.h"

#include "core/app/user_error.h"
#include "core/base/text_encoding.h"
#include "core/files/project_file_bytes.h"

#include <algorithm>
#include <cstring>

ProjectFileLines::ProjectFileLines(QFile& file, qsizetype blockSize)
    : m_file(file), m_blockSize(std::max<qsizetype>(blockSize, 1))
{}

// Keeps the part of a line that the last block ended in and reads the next
// block after it.
bool ProjectFileLines::fill()
{
    if (m_atEnd)
        return false;
    // The unread rest moves to the front by hand: QByteArray::remove would
    // leave the room before it unused, and the next block would need a
    // fresh buffer whose every page the kernel must first fault in.
    const qsizetype kept = m_buffer.size() - m_next;
    if (m_next > 0 && kept > 0)
        std::memmove(m_buffer.data(), m_buffer.constData() + m_next, std::size_t(kept));
    m_buffer.resize(kept);
    m_next = 0;
    // A line longer than a block makes the buffer grow by doubling, never
    // by a block at a time.
    if (m_buffer.capacity() < kept + m_blockSize)
        m_buffer.reserve(std::max(kept + m_blockSize, 2 * m_buffer.capacity()));
    m_buffer.resize(kept + m_blockSize);
    const qint64 got = m_file.read(m_buffer.data() + kept, m_blockSize);
    if (got < 0)
        throw UserError(
            QStringLiteral("Cannot read file %1: %2").arg(m_file.fileName(), m_file.errorString()));
    m_buffer.resize(kept + qsizetype(got));
    m_bytesRead += got;
    if (got == 0)
        m_atEnd = true;
    else if (const void* mark = std::memchr(m_buffer.constData() + kept,
                                            ProjectFileBytes::kEndOfFile, std::size_t(got))) {
        m_buffer.resize(static_cast<const char*>(mark) - m_buffer.constData());
        m_atEnd = true;
    }
    // Nearly every file is UTF-8 throughout: one check for all the whole
    // lines of the block spares checking them one by one.
    const qsizetype lastCr = m_buffer.lastIndexOf('\r');
    const qsizetype whole = m_atEnd ? m_buffer.size() : lastCr + 1;
    m_validUpTo = TextEncoding::isValidUtf8(QByteArrayView(m_buffer).first(whole)) ? whole : 0;
    return true;
}

bool ProjectFileLines::next(QByteArrayView& line)
{
    for (;;) {
        const char* const data = m_buffer.constData();
        const char* const begin = data + m_next;
        const char* const end = data + m_buffer.size();
        const auto* cr =
            static_cast<const char*>(std::memchr(begin, '\r', std::size_t(end - begin)));
        // A line end at the end of the block may go on with an LF in the next.
        if ((!cr || cr + 1 == end) && fill())
            continue;
        if (!cr && begin == end)
            return false;
        const char* after = end;
        m_lastEnd = LineEnd::None;
        if (cr) {
            after = cr + 1;
            m_lastEnd = LineEnd::Cr;
            if (after != end && *after == '\n') {
                ++after;
                m_lastEnd = LineEnd::CrLf;
            }
        }
        line = asUtf8(QByteArrayView(begin, cr ? cr : end));
        m_next = after - data;
        return true;
    }
}

QByteArrayView ProjectFileLines::asUtf8(QByteArrayView line)
{
    const qsizetype lineEnd = line.end() - m_buffer.constData();
    if (lineEnd > m_validUpTo && !TextEncoding::isValidUtf8(line)) {
        // Each piece between LFs on its own, as a whole file is read line
        // by line: one Windows-1252 line among UTF-8 ones stays one line.
        m_converted.clear();
        qsizetype start = 0;
        while (start <= line.size()) {
            const qsizetype lf = line.sliced(start).indexOf('\n');
            const qsizetype pieceEnd = lf < 0 ? line.size() : start + lf;
            const QByteArrayView piece = line.sliced(start, pieceEnd - start);
            if (TextEncoding::isValidUtf8(piece))
                m_converted += piece;
            else
                m_converted += TextEncoding::windows1252ToUtf8(piece);
            if (lf < 0)
                break;
            m_converted += '\n';
            start = pieceEnd + 1;
        }
        line = m_converted;
    }
    if (m_firstLine) {
        m_firstLine = false;
        if (line.startsWith("\xEF\xBB\xBF"))
            line = line.sliced(3);
    }
    return line;
}
