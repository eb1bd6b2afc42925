#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// The record layer of BIFF8, the Excel 97-2003 workbook stream: a sequence
// of records, each a 16-bit identifier, a 16-bit length and that many bytes
// of data, all numbers little-endian.
namespace Biff {

namespace RecordId {
constexpr quint16 Formula = 0x0006;
constexpr quint16 Eof = 0x000A;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Font = 0x0031;
constexpr quint16 Continue = 0x003C;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 WriteAccess = 0x005C;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 Mms = 0x00C1;
constexpr quint16 RString = 0x00D6;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 InterfaceHdr = 0x00E1;
constexpr quint16 InterfaceEnd = 0x00E2;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 ExtSst = 0x00FF;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Row = 0x0208;
constexpr quint16 Window2 = 0x023E;
constexpr quint16 Rk = 0x027E;
constexpr quint16 Style = 0x0293;
constexpr quint16 Format = 0x041E;
constexpr quint16 Bof = 0x0809;
} // namespace RecordId

constexpr quint16 kBiff8Version = 0x0600;
constexpr quint16 kBiff5Version = 0x0500;
constexpr quint16 kWorkbookGlobals = 0x0005;
constexpr quint16 kWorksheet = 0x0010;
// The most data one record may hold; longer data goes on in CONTINUE records.
constexpr qsizetype kMaxRecordData = 8224;
// The rows and columns of a worksheet; a cell beyond them does not exist.
constexpr int kSheetRows = 65536;
constexpr int kSheetColumns = 256;

// A workbook that breaks the format; the reader turns it into the user's
// error message with the file name.
struct Fault
{
    QString reason;
};

inline quint16 readU16(const char* p)
{
    std::uint16_t value;
    std::memcpy(&value, p, 2);
    return quint16(qFromLittleEndian(value));
}

inline quint32 readU32(const char* p)
{
    std::uint32_t value;
    std::memcpy(&value, p, 4);
    return qFromLittleEndian(value);
}

inline double readF64(const char* p)
{
    std::uint64_t bits;
    std::memcpy(&bits, p, 8);
    bits = qFromLittleEndian(bits);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

struct Record
{
    quint16 id = 0;
    QByteArrayView data;
};

// Walks the records of a stream from a given position; a record that runs
// past the end of the stream is a fault.
class RecordReader
{
public:
    RecordReader(QByteArrayView stream, qsizetype position) : m_stream(stream), m_at(position) {}

    // False at the end of the stream.
    bool next(Record& record)
    {
        if (m_at + 4 > m_stream.size())
            return false;
        const quint16 id = readU16(m_stream.data() + m_at);
        const quint16 length = readU16(m_stream.data() + m_at + 2);
        if (m_at + 4 + length > m_stream.size())
            throw Fault{QStringLiteral("a record runs past the end of the workbook")};
        record = {id, m_stream.sliced(m_at + 4, length)};
        m_at += 4 + length;
        return true;
    }
    // Where the next record starts in the stream.
    qsizetype position() const { return m_at; }
    // The identifier of the next record, without reading it; 0 at the end.
    quint16 peekId() const
    {
        return m_at + 4 <= m_stream.size() ? readU16(m_stream.data() + m_at) : 0;
    }

private:
    QByteArrayView m_stream;
    qsizetype m_at;
};

// Reads the fields of one record's data, or of a record and the CONTINUE
// records after it taken as one piece. Reading past the end is a fault.
// A string's characters may be split between two pieces; the piece after
// the split starts with a byte that says how the rest is stored.
class FieldReader
{
public:
    explicit FieldReader(QByteArrayView data) { m_pieces.push_back(data); }
    void addPiece(QByteArrayView data) { m_pieces.push_back(data); }

    bool atEnd() const;
    quint8 u8();
    quint16 u16();
    quint32 u32();
    double f64();
    void skip(qint64 count);

    // A string of `characters` characters, 8-bit (the low bytes of UTF-16)
    // or 16-bit as `wide` says at the start.
    QString characters(int count, bool wide);
    // The BIFF8 string forms: a 16-bit (or 8-bit) count, option flags, the
    // characters; rich-text runs and phonetic data are skipped.
    QString unicodeString();
    QString shortUnicodeString();

private:
    QString stringAfterCount(int count);
    void nextPiece();
    qsizetype leftInPiece() const { return m_pieces[m_piece].size() - m_at; }
    void read(char* out, qsizetype count);

    std::vector<QByteArrayView> m_pieces;
    std::size_t m_piece = 0;
    qsizetype m_at = 0;
};

} // namespace Biff
