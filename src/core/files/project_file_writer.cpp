#include "core/files/project_file.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/project_file_bytes.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>

using namespace ProjectFileBytes;

namespace {

constexpr qsizetype kMaxDigits = 11; // an int in decimal, sign included
// Room for everything of a line but the cell text: two numbers, the "cw "
// or the commas, CR LF.
constexpr qsizetype kLineOverhead = 2 * kMaxDigits + 5;
constexpr qsizetype kChunkSize = 1 << 20;

char* putNumber(char* out, int value)
{
    return std::to_chars(out, out + kMaxDigits, value).ptr;
}

char* putBytes(char* out, QByteArrayView bytes)
{
    std::memcpy(out, bytes.data(), std::size_t(bytes.size()));
    return out + bytes.size();
}

// True when the text holds a byte below 0x1B, the only bytes the writer may
// have to change. Looks at eight bytes at a time: most texts have none.
bool hasControlBytes(QByteArrayView text)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    const char* p = text.data();
    qsizetype left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if ((word - kOnes * 0x1B) & ~word & (kOnes * 0x80))
            return true;
    }
    for (; left > 0; ++p, --left)
        if (static_cast<unsigned char>(*p) <= 0x1A)
            return true;
    return false;
}

// Copies a cell's text with its line breaks replaced by the stored bytes.
// The table holds no TAB or lone CR, but should one slip in, it is written
// as a blank: the reader would take a TAB for a line break, and a lone CR
// would cut the text there either way. A byte 1A would end the file for
// the reader and lose every line after it, so it is left out.
char* putCellText(char* out, QByteArrayView text)
{
    if (!hasControlBytes(text))
        return putBytes(out, text);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r')
            *out++ = i + 1 < text.size() && text[i + 1] == '\n' ? kStoredCr : ' ';
        else if (ch == '\n')
            *out++ = kStoredLf;
        else if (ch == '\t')
            *out++ = ' ';
        else if (ch != kEndOfFile)
            *out++ = ch;
    }
    return out;
}

// Writes until everything is out or the device fails; a disk that fills up
// first takes part of a write and only the next one reports the reason.
bool writeAll(QSaveFile& file, QByteArrayView bytes)
{
    const char* next = bytes.data();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 written = file.write(next, left);
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
}

// Builds the file a chunk at a time and hands each chunk to the file. One
// buffer the size of the whole file would be touched for the first time
// page by page, which costs as much again as building its contents.
class ChunkedOutput
{
public:
    explicit ChunkedOutput(QSaveFile& file) : m_file(file), m_buffer(kChunkSize, Qt::Uninitialized)
    {
        m_out = m_buffer.data();
    }

    // Where the next `size` bytes go, or nullptr when the file failed.
    char* reserve(qsizetype size)
    {
        if (m_buffer.constData() + m_buffer.size() - m_out >= size)
            return m_out;
        if (!flush())
            return nullptr;
        if (m_buffer.size() < size) { // one long cell text
            m_buffer.resize(size);
            m_out = m_buffer.data();
        }
        return m_out;
    }
    void advanceTo(char* out) { m_out = out; }

    bool flush()
    {
        const qsizetype filled = m_out - m_buffer.constData();
        m_out = m_buffer.data();
        return writeAll(m_file, QByteArrayView(m_buffer.constData(), filled));
    }

private:
    QSaveFile& m_file;
    QByteArray m_buffer;
    char* m_out = nullptr;
};

// The dimension line and one "cw i,w" line per column.
bool writeHead(const Table& table, ChunkedOutput& output)
{
    char* out = output.reserve(kLineOverhead);
    if (!out)
        return false;
    out = putNumber(out, table.columnCount());
    *out++ = ',';
    out = putNumber(out, table.rowCount());
    output.advanceTo(putBytes(out, "\r\n"));

    for (int c = 0; c < table.columnCount(); ++c) {
        if (!(out = output.reserve(kLineOverhead)))
            return false;
        out = putBytes(out, "cw ");
        out = putNumber(out, c);
        *out++ = ',';
        out = putNumber(out, std::max(table.columnWidth(c), 0));
        output.advanceTo(putBytes(out, "\r\n"));
    }
    return true;
}

// "c,r,text" for every non-empty cell, row by row.
bool writeCells(const Table& table, ChunkedOutput& output, const FileProgress& progress)
{
    constexpr int kRowsBetweenReports = 4096;
    char rowPrefix[kMaxDigits + 1];
    for (int r = 0; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(r, table.rowCount());
        char* rowPrefixEnd = putNumber(rowPrefix, r);
        *rowPrefixEnd++ = ',';
        const QByteArrayView row(rowPrefix, rowPrefixEnd);
        for (int c = 0; c < table.columnCount(); ++c) {
            const QByteArrayView text = table.cellUtf8(c, r);
            if (text.isEmpty())
                continue;
            char* out = output.reserve(kLineOverhead + text.size());
            if (!out)
                return false;
            out = putNumber(out, c);
            *out++ = ',';
            out = putBytes(out, row);
            out = putCellText(out, text);
            output.advanceTo(putBytes(out, "\r\n"));
        }
    }
    return true;
}

bool writeProject(const Table& table, QSaveFile& file, const FileProgress& progress)
{
    ChunkedOutput output(file);
    return writeHead(table, output) && writeCells(table, output, progress) && output.flush();
}

UserError cannotWrite(const QString& fileName, const QString& reason)
{
    return UserError(QStringLiteral("Cannot write file %1: %2").arg(fileName, reason));
}

} // namespace

void SaveToProjectFile(const Table& table, const QString& fileName, const FileProgress& progress)
{
    // Unbuffered, so that a short write shows in write()'s count: a buffered
    // QSaveFile can lose the error of its final flush and commit a cut file.
    QSaveFile file(fileName);
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            !writeProject(table, file, progress)) {
            const QString reason = file.errorString();
            file.cancelWriting();
            throw cannotWrite(fileName, reason);
        }
    } catch (const std::bad_alloc&) {
        file.cancelWriting();
        throw outOfMemory(fileName);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw cannotWrite(fileName, file.errorString());
}
