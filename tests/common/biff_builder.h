#pragma once

#include "core/files/compound_file.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstring>

// Builds BIFF8 workbooks record by record, for tests of what other programs
// write: every kind of cell record, shared strings split over CONTINUE
// records, several sheets, and broken files.
namespace BiffBuilder {

inline QByteArray u8(quint8 value)
{
    return QByteArray(1, char(value));
}

inline QByteArray u16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 2);
}

inline QByteArray u32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

inline QByteArray f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, 8);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    return QByteArray(bytes, 8);
}

inline QByteArray record(quint16 id, const QByteArray& data)
{
    return u16(id) + u16(quint16(data.size())) + data;
}

// The characters of a text, one byte each (Latin-1) or UTF-16.
inline QByteArray characters(const QString& text, bool wide)
{
    QByteArray bytes;
    for (const QChar ch : text)
        bytes += wide ? u16(ch.unicode()) : u8(quint8(ch.unicode()));
    return bytes;
}

// A string with a 16-bit count: count, flags, characters.
inline QByteArray unicodeString(const QString& text, bool wide)
{
    return u16(quint16(text.size())) + u8(wide ? 1 : 0) + characters(text, wide);
}

inline QByteArray shortString(const QString& text)
{
    return u8(quint8(text.size())) + u8(0) + characters(text, false);
}

inline QByteArray bof(quint16 type, quint16 version = 0x0600)
{
    return record(0x0809, u16(version) + u16(type) + u16(0) + u16(0) + u32(0) + u32(0));
}

inline QByteArray eof()
{
    return record(0x000A, {});
}

inline QByteArray cellHead(int row, int column, int xf)
{
    return u16(quint16(row)) + u16(quint16(column)) + u16(quint16(xf));
}

inline QByteArray number(int row, int column, double value, int xf = 15)
{
    return record(0x0203, cellHead(row, column, xf) + f64(value));
}

inline QByteArray label(int row, int column, const QString& text, bool wide = false)
{
    return record(0x0204, cellHead(row, column, 15) + unicodeString(text, wide));
}

inline QByteArray labelSst(int row, int column, quint32 index)
{
    return record(0x00FD, cellHead(row, column, 15) + u32(index));
}

inline QByteArray xf(int format)
{
    return record(0x00E0, u16(0) + u16(quint16(format)) + QByteArray(16, '\0'));
}

struct Sheet
{
    QString name;
    QList<QByteArray> records; // between the sheet's BOF and EOF
    quint8 type = 0;           // 0 worksheet, 2 chart
};

// A workbook stream: the globals (BOF, `globals`, one BOUNDSHEET per sheet,
// EOF), then each sheet.
inline QByteArray stream(const QList<QByteArray>& globals, const QList<Sheet>& sheets)
{
    QByteArray head = bof(0x0005);
    for (const QByteArray& r : globals)
        head += r;
    QList<qsizetype> offsetAt;
    for (const Sheet& sheet : sheets) {
        offsetAt << head.size() + 4;
        head += record(0x0085, u32(0) + u8(0) + u8(sheet.type) + shortString(sheet.name));
    }
    head += eof();
    QByteArray all = head;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        qToLittleEndian(quint32(all.size()), all.data() + offsetAt[i]);
        all += bof(sheets[i].type == 2 ? 0x0020 : 0x0010);
        for (const QByteArray& r : sheets[i].records)
            all += r;
        all += eof();
    }
    return all;
}

inline QByteArray workbookFile(const QByteArray& stream, const QString& name = "Workbook")
{
    return CompoundFile::withStream(name, stream);
}

// One worksheet, "Sheet1", with these records and 16 cell formats of the
// General number format (index 15 is the one the cell records use).
inline QByteArray simpleWorkbook(const QList<QByteArray>& cells, QList<QByteArray> globals = {})
{
    QList<QByteArray> formats;
    for (int i = 0; i < 16; ++i)
        formats << xf(0);
    return workbookFile(stream(formats + globals, {{"Sheet1", cells}}));
}

inline void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace BiffBuilder
