#include "core/files/project_file.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/project_file_bytes.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <fcntl.h>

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
// have to change.
bool hasControlBytes(QByteArrayView text)
{
    return holdsByteBelow(text, 0x1B);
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

// Writes the chunks on a thread of its own while the next one is built,
// and has the kernel start putting each on disk at once: building the file
// and the disk's work overlap, and the final sync waits for little more
// than the last chunk. Two buffers take turns; the thread owns the one
// handed over until it is written.
class ChunkWriter
{
public:
    explicit ChunkWriter(QSaveFile& file) : m_file(file), m_thread([this] { run(); }) {}
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;
    ~ChunkWriter() { finish(); }

    // Hands the first `filled` bytes of `chunk` over and gives `chunk` the
    // other buffer back; false once a write has failed.
    bool handOver(QByteArray& chunk, qsizetype filled)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_hasWork; });
        if (m_failed)
            return false;
        std::swap(chunk, m_work);
        m_workSize = filled;
        m_hasWork = true;
        lock.unlock();
        m_changed.notify_all();
        return true;
    }
    // Waits for everything handed over; false when a write failed.
    bool finish()
    {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_hasWork; });
            m_stopping = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return !m_failed;
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_hasWork || m_stopping; });
            if (!m_hasWork)
                return;
            lock.unlock();
            const bool written = writeAll(m_file, QByteArrayView(m_work.constData(), m_workSize));
            if (written)
                startWriteBack(m_workSize);
            lock.lock();
            m_failed = m_failed || !written;
            m_hasWork = false;
            m_changed.notify_all();
        }
    }
    void startWriteBack(qsizetype size)
    {
#ifdef SYNC_FILE_RANGE_WRITE
        // Only a start: the commit's sync still waits for the disk. A file
        // system that cannot do it says so, and the sync does all the work.
        if (m_file.handle() >= 0)
            sync_file_range(m_file.handle(), m_writtenBytes, size, SYNC_FILE_RANGE_WRITE);
#endif
        m_writtenBytes += size;
    }

    QSaveFile& m_file;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_work; // the thread's while m_hasWork
    qsizetype m_workSize = 0;
    qint64 m_writtenBytes = 0;
    bool m_hasWork = false;
    bool m_stopping = false;
    bool m_failed = false;
    std::thread m_thread; // last: it starts using the members at once
};

// Builds the file a chunk at a time and hands each chunk to the writer.
// One buffer the size of the whole file would be touched for the first
// time page by page, which costs as much again as building its contents.
class ChunkedOutput
{
public:
    explicit ChunkedOutput(QSaveFile& file)
        : m_writer(file), m_buffer(kChunkSize, Qt::Uninitialized)
    {
        m_out = m_buffer.data();
    }

    // Where the next `size` bytes go, or nullptr when the file failed.
    char* reserve(qsizetype size)
    {
        if (m_buffer.constData() + m_buffer.size() - m_out >= size)
            return m_out;
        if (!handOver())
            return nullptr;
        if (m_buffer.size() < std::max(size, kChunkSize)) { // a fresh buffer, or one long text
            m_buffer.resize(std::max(size, kChunkSize));
            m_out = m_buffer.data();
        }
        return m_out;
    }
    void advanceTo(char* out) { m_out = out; }

    // Hands the rest over and waits until all is written.
    bool finish() { return handOver() && m_writer.finish(); }

private:
    bool handOver()
    {
        const qsizetype filled = m_out - m_buffer.constData();
        const bool handedOver = m_writer.handOver(m_buffer, filled);
        m_out = m_buffer.data();
        return handedOver;
    }

    ChunkWriter m_writer;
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

// A number and its comma, written as 16 bytes of which `size` count: the
// writer copies all 16 and moves on by `size`, which is cheaper than a
// copy of the exact length for each of a million lines.
struct Prefix
{
    char bytes[16] = {};
    qsizetype size = 0;
};

Prefix prefixOf(int number)
{
    Prefix prefix;
    char* end = putNumber(prefix.bytes, number);
    *end++ = ',';
    prefix.size = end - prefix.bytes;
    return prefix;
}

// Room a line may take beyond its real length: the 16-byte copies.
constexpr qsizetype kSlack = 16;

char* putPrefix(char* out, const Prefix& prefix)
{
    std::memcpy(out, prefix.bytes, sizeof prefix.bytes);
    return out + prefix.size;
}

// Most texts are short and have no control bytes: those are copied as the
// 16 bytes they live in (a text of up to 15 bytes lives inside its cell,
// a longer one has at least 16).
char* putShortOrLongText(char* out, QByteArrayView text)
{
    if (text.size() <= 16 && !hasControlBytes(text)) {
        std::memcpy(out, text.data(), 16);
        return out + text.size();
    }
    return putCellText(out, text);
}

// "c,r,text" for every non-empty cell, row by row.
bool writeCells(const Table& table, ChunkedOutput& output, const FileProgress& progress)
{
    constexpr int kRowsBetweenReports = 4096;
    std::vector<Prefix> columnPrefixes;
    for (int c = 0; c < table.columnCount(); ++c)
        columnPrefixes.push_back(prefixOf(c));
    for (int r = 0; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(r, table.rowCount());
        const Prefix row = prefixOf(r);
        for (int c = 0; c < table.columnCount(); ++c) {
            const QByteArrayView text = table.cellUtf8(c, r);
            if (text.isEmpty())
                continue;
            char* out = output.reserve(kLineOverhead + kSlack + text.size());
            if (!out)
                return false;
            out = putPrefix(out, columnPrefixes[std::size_t(c)]);
            out = putPrefix(out, row);
            out = putShortOrLongText(out, text);
            output.advanceTo(putBytes(out, "\r\n"));
        }
    }
    return true;
}

bool writeProject(const Table& table, QSaveFile& file, const FileProgress& progress)
{
    ChunkedOutput output(file);
    return writeHead(table, output) && writeCells(table, output, progress) && output.finish();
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
