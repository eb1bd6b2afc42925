/*
 * Decodes numbers and strings from record data that may be spread over several pieces. The
 * position, a piece and an offset in it, is shared by all reads, so fields must be read in their
 * stored order. Numbers and skips run straight across a piece's end, while characters() takes a
 * flag byte there. Needing more bytes than the pieces hold throws a Fault.
 */
#include "core/files/biff_records.h"

namespace Biff {

namespace {

Fault tooShort()
{
    return Fault{QStringLiteral("a record is shorter than its contents")};
}

} // namespace

bool FieldReader::atEnd() const
{
    // The current piece counts only from m_at on; empty pieces after it are no data.
    for (std::size_t p = m_piece; p < m_pieces.size(); ++p)
        if ((p == m_piece ? m_pieces[p].size() - m_at : m_pieces[p].size()) > 0)
            return false;
    return true;
}

void FieldReader::nextPiece()
{
    if (m_piece + 1 >= m_pieces.size())
        throw tooShort();
    ++m_piece;
    m_at = 0;
}

void FieldReader::read(char* out, qsizetype count)
{
    while (count > 0) {
        // Moves on only when more bytes are needed: a read that ends with its piece leaves the
        // crossing to the next call, where characters() must see it.
        if (leftInPiece() == 0)
            nextPiece();
        const qsizetype take = std::min(count, leftInPiece());
        std::memcpy(out, m_pieces[m_piece].data() + m_at, std::size_t(take));
        out += take;
        m_at += take;
        count -= take;
    }
}

quint8 FieldReader::u8()
{
    char byte;
    read(&byte, 1);
    return quint8(byte);
}

quint16 FieldReader::u16()
{
    char bytes[2];
    read(bytes, 2);
    return readU16(bytes);
}

quint32 FieldReader::u32()
{
    char bytes[4];
    read(bytes, 4);
    return readU32(bytes);
}

double FieldReader::f64()
{
    char bytes[8];
    read(bytes, 8);
    return readF64(bytes);
}

void FieldReader::skip(qint64 count)
{
    while (count > 0) {
        if (leftInPiece() == 0)
            nextPiece();
        const qint64 take = std::min(count, qint64(leftInPiece()));
        m_at += qsizetype(take);
        count -= take;
    }
}

QString FieldReader::characters(int count, bool wide)
{
    QString text;
    text.reserve(count);
    while (count > 0) {
        if (leftInPiece() == 0) {
            nextPiece();
            // The width may change here: 10 characters can come as 4 wide ones, then 6 single
            // bytes.
            wide = (u8() & 0x01) != 0;
            continue;
        }
        const QByteArrayView piece = m_pieces[m_piece];
        const int size = wide ? 2 : 1;
        const int here = int(std::min<qsizetype>(count, leftInPiece() / size));
        if (here == 0) // half a character before the end of the piece
            throw tooShort();
        const char* p = piece.data() + m_at;
        if (wide) {
            for (int i = 0; i < here; ++i)
                text.append(QChar(readU16(p + 2 * i)));
        } else {
            text.append(QLatin1StringView(p, here));
        }
        m_at += qsizetype(here) * size;
        count -= here;
    }
    return text;
}

QString FieldReader::stringAfterCount(int count)
{
    const quint8 flags = u8();
    const bool wide = flags & 0x01;
    const bool phonetic = flags & 0x04;
    const bool rich = flags & 0x08;
    const quint16 runs = rich ? u16() : 0;
    const quint32 phoneticSize = phonetic ? u32() : 0;
    QString text = characters(count, wide);
    // Run data follows the characters, 4 bytes each: 3 runs skip 12 bytes. The phonetic data comes
    // last.
    skip(qint64(runs) * 4);
    skip(phoneticSize);
    return text;
}

QString FieldReader::unicodeString()
{
    return stringAfterCount(u16());
}

QString FieldReader::shortUnicodeString()
{
    return stringAfterCount(u8());
}

} // namespace Biff
