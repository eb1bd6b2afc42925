#include "core/files/project_file.h"

#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/project_file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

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
    ChunkWriter(QSaveFile& file, ContentHasher& hasher)
        : m_file(file), m_hasher(hasher), m_thread([this] { run(); })
    {}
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
            const QByteArrayView bytes(m_work.constData(), m_workSize);
            const bool written = writeAll(m_file, bytes);
            if (written) {
                startWriteBack(m_workSize);
                m_hasher.add(bytes);
            }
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
    ContentHasher& m_hasher; // the thread's until finish()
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
    ChunkedOutput(QSaveFile& file, ContentHasher& hasher)
        : m_writer(file, hasher), m_buffer(kChunkSize, Qt::Uninitialized)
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

// Writes into a buffer given beforehand and hands each full buffer to
// write(): no memory is allocated and no lock taken, so a forked copy of the
// program may use it (see WriteProjectFileBytes).
class DescriptorOutput
{
public:
    DescriptorOutput(int fd, char* buffer, std::size_t size)
        : m_fd(fd), m_begin(buffer), m_end(buffer + size), m_out(buffer)
    {}

    char* reserve(qsizetype size)
    {
        if (m_end - m_out >= size)
            return m_out;
        if (!flush() || m_end - m_begin < size)
            return nullptr;
        return m_out;
    }
    void advanceTo(char* out) { m_out = out; }
    bool finish() { return flush(); }

private:
    bool flush()
    {
        const char* next = m_begin;
        while (next < m_out) {
            const ssize_t written = ::write(m_fd, next, std::size_t(m_out - next));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            next += written;
        }
        m_out = m_begin;
        return true;
    }

    int m_fd;
    char* m_begin;
    char* m_end;
    char* m_out;
};

// The dimension line and one "cw i,w" line per column.
template <typename Output> bool writeHead(const Table& table, Output& output)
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

// A text longer than this goes out in pieces of this size, so that an
// output of fixed size can take it.
constexpr qsizetype kLongText = 64 * 1024;

// A cell line whose text is long: its converted text a piece at a time. A
// CR stays with the byte after it, which tells whether it ends a line break.
template <typename Output>
bool putLongCellLine(Output& output, const Prefix& column, const Prefix& row, QByteArrayView text)
{
    char* out = output.reserve(kLineOverhead + kSlack);
    if (!out)
        return false;
    out = putPrefix(out, column);
    output.advanceTo(putPrefix(out, row));
    while (!text.isEmpty()) {
        qsizetype take = std::min(text.size(), kLongText);
        while (take < text.size() && text[take - 1] == '\r')
            ++take;
        if (!(out = output.reserve(take)))
            return false;
        output.advanceTo(putCellText(out, text.first(take)));
        text = text.sliced(take);
    }
    if (!(out = output.reserve(2)))
        return false;
    output.advanceTo(putBytes(out, "\r\n"));
    return true;
}

// "c,r,text" for every non-empty cell, row by row. The columns' prefixes
// come from `columnPrefixes` when given, else each is made as it is needed.
template <typename Output>
bool writeCells(const Table& table, Output& output, const FileProgress& progress,
                const Prefix* columnPrefixes)
{
    constexpr int kRowsBetweenReports = 4096;
    const auto columnPrefix = [columnPrefixes](int c) {
        return columnPrefixes ? columnPrefixes[c] : prefixOf(c);
    };
    for (int r = 0; r < table.rowCount(); ++r) {
        if (progress && r % kRowsBetweenReports == 0)
            progress(r, table.rowCount());
        const Prefix row = prefixOf(r);
        for (int c = 0; c < table.columnCount(); ++c) {
            const QByteArrayView text = table.cellUtf8(c, r);
            if (text.isEmpty())
                continue;
            if (text.size() > kLongText) {
                if (!putLongCellLine(output, columnPrefix(c), row, text))
                    return false;
                continue;
            }
            char* out = output.reserve(kLineOverhead + kSlack + text.size());
            if (!out)
                return false;
            out = putPrefix(out, columnPrefix(c));
            out = putPrefix(out, row);
            out = putShortOrLongText(out, text);
            output.advanceTo(putBytes(out, "\r\n"));
        }
    }
    return true;
}

bool writeProject(const Table& table, QSaveFile& file, ContentHasher& hasher,
                  const FileProgress& progress)
{
    ChunkedOutput output(file, hasher);
    std::vector<Prefix> columnPrefixes;
    for (int c = 0; c < table.columnCount(); ++c)
        columnPrefixes.push_back(prefixOf(c));
    return writeHead(table, output) && writeCells(table, output, progress, columnPrefixes.data()) &&
           output.finish();
}

UserError cannotWrite(const QString& fileName, const QString& reason)
{
    return UserError(QStringLiteral("Cannot write file %1: %2").arg(fileName, reason));
}

// The file a save replaces: a symbolic link's target, as QSaveFile resolves it.
QString replacedFile(const QString& fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Keeps the file about to be replaced as "<name>~": a second name for the
// same bytes, so the old contents are on disk at every moment of the save.
// A file system without hard links gets a copy. No file yet, no backup.
void keepBackupOf(const QString& fileName)
{
    const QString replaced = replacedFile(fileName);
    const QString backup = replaced + QLatin1Char('~');
    const QByteArray from = QFile::encodeName(replaced);
    const QByteArray to = QFile::encodeName(backup);
    if (::access(from.constData(), F_OK) != 0)
        return;
    if (::unlink(to.constData()) != 0 && errno != ENOENT)
        throw cannotWrite(backup, QString::fromLocal8Bit(std::strerror(errno)));
    if (::link(from.constData(), to.constData()) == 0)
        return;
    const int linkError = errno;
    if (linkError != EPERM && linkError != EXDEV && linkError != EMLINK && linkError != ENOTSUP &&
        linkError != EOPNOTSUPP && linkError != ENOSYS)
        throw cannotWrite(backup, QString::fromLocal8Bit(std::strerror(linkError)));
    QFile old(replaced);
    if (!old.copy(backup))
        throw cannotWrite(backup, old.errorString());
    QFile::setPermissions(backup, QFile::permissions(replaced));
}

} // namespace

bool WriteProjectFileBytes(const Table& table, int fd, char* buffer, std::size_t size)
{
    DescriptorOutput output(fd, buffer, size);
    return writeHead(table, output) && writeCells(table, output, FileProgress(), nullptr) &&
           output.finish();
}

FileFingerprint SaveToProjectFile(const Table& table, const QString& fileName,
                                  const FileProgress& progress,
                                  const ProjectFileSaveOptions& options)
{
    // Unbuffered, so that a short write shows in write()'s count: a buffered
    // QSaveFile can lose the error of its final flush and commit a cut file.
    QSaveFile file(fileName);
    ContentHasher hasher;
    FileFingerprint written;
    try {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
            !writeProject(table, file, hasher, progress)) {
            const QString reason = file.errorString();
            file.cancelWriting();
            throw cannotWrite(fileName, reason);
        }
        // The new file's status before it takes the name: renaming keeps
        // its inode and time, and no other program can touch it meanwhile.
        written = FingerprintOfDescriptor(file.handle());
        written.contentHash = hasher.value();
        if (options.keepBackup)
            keepBackupOf(fileName);
    } catch (const std::bad_alloc&) {
        file.cancelWriting();
        throw outOfMemory(fileName);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw cannotWrite(fileName, file.errorString());
    return written;
}
