/*
 * Decides whether a file still holds the bytes it held earlier, as cheaply as it can.
 * FileUnchangedSince compares a fresh status from FingerprintOf first and falls back to
 * HashOfFile, which feeds the whole file to a ContentHasher, only when the status differs but the
 * size does not. A fingerprint built from a status has no contentHash, so the caller must set it
 * for that fallback to work. toText and fromText carry a fingerprint through a line of text.
 */
#include "core/files/file_fingerprint.h"

#include <QFile>
#include <QHashFunctions>
#include <QStringList>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both the starting hash and the multiplier of the length, so changing it makes hashes already
// kept as text stop matching.
constexpr quint64 kSeed = 0x9E3779B97F4A7C15ull;

FileFingerprint fromStat(const struct stat& status)
{
    FileFingerprint print;
    print.exists = true;
    print.size = qint64(status.st_size);
    print.modifiedNs = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    print.inode = quint64(status.st_ino);
    print.device = quint64(status.st_dev);
    return print;
}

} // namespace

ContentHasher::ContentHasher() : m_block(new char[kBlockSize]), m_hash(kSeed) {}

ContentHasher::~ContentHasher() = default;

// Each block's hash seeds the next one, so the order of blocks counts.
void ContentHasher::mixBlock(const char* block)
{
    // A seed that is never 0: Qt then uses its fastest hash where the
    // processor has one.
    m_hash = quint64(qHashBits(block, std::size_t(kBlockSize), std::size_t(m_hash | 1)));
}

void ContentHasher::add(QByteArrayView bytes)
{
    m_total += quint64(bytes.size());
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Hashing in place is right only while nothing is buffered; otherwise the block boundaries
        // would depend on how the caller cut the bytes.
        if (m_filled == 0 && left >= kBlockSize) {
            mixBlock(next);
            next += kBlockSize;
            left -= kBlockSize;
            continue;
        }
        // With 65,000 bytes buffered, a piece of 1,000 gives 536 to complete the block and leaves
        // 464 to start the next.
        const qsizetype take = std::min(kBlockSize - m_filled, left);
        std::memcpy(m_block.get() + m_filled, next, std::size_t(take));
        m_filled += take;
        next += take;
        left -= take;
        if (m_filled == kBlockSize) {
            mixBlock(m_block.get());
            m_filled = 0;
        }
    }
}

quint64 ContentHasher::value() const
{
    // Works on a copy, so add may go on after a value was taken.
    quint64 hash = m_hash;
    if (m_filled > 0)
        hash = quint64(qHashBits(m_block.get(), std::size_t(m_filled), std::size_t(hash | 1)));
    return hash ^ (m_total * kSeed);
}

QString FileFingerprint::toText() const
{
    if (!exists)
        return QString();
    QStringList parts{QString::number(size), QString::number(modifiedNs), QString::number(inode),
                      QString::number(device)};
    if (contentHash)
        parts << QString::number(*contentHash, 16);
    return parts.join(QLatin1Char(' '));
}

FileFingerprint FileFingerprint::fromText(const QString& text)
{
    // The empty text of a file that did not exist yields no parts and so comes back as exists ==
    // false.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return {};
    FileFingerprint print;
    bool ok[4] = {};
    print.size = parts[0].toLongLong(&ok[0]);
    print.modifiedNs = parts[1].toLongLong(&ok[1]);
    print.inode = parts[2].toULongLong(&ok[2]);
    print.device = parts[3].toULongLong(&ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        return {};
    print.exists = true;
    // An unreadable hash drops only the hash; the status remains usable.
    if (parts.size() > 4) {
        bool hashOk = false;
        const quint64 hash = parts[4].toULongLong(&hashOk, 16);
        if (hashOk)
            print.contentHash = hash;
    }
    return print;
}

FileFingerprint FingerprintOf(const QString& fileName)
{
    struct stat status;
    if (::stat(QFile::encodeName(fileName).constData(), &status) != 0)
        return {};
    return fromStat(status);
}

FileFingerprint FingerprintOfDescriptor(int fd)
{
    struct stat status;
    if (fd < 0 || ::fstat(fd, &status) != 0)
        return {};
    return fromStat(status);
}

std::optional<quint64> HashOfFile(const QString& fileName,
                                  const std::function<void(qint64, qint64)>& progress)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const qint64 total = file.size();
    // A full read is 64 hasher blocks, which are then mixed without copying.
    constexpr qint64 kReadSize = 4 << 20;
    std::unique_ptr<char[]> buffer(new char[kReadSize]);
    ContentHasher hasher;
    qint64 done = 0;
    for (;;) {
        const qint64 read = file.read(buffer.get(), kReadSize);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        hasher.add(QByteArrayView(buffer.get(), read));
        done += read;
        if (progress)
            progress(done, total);
    }
    return hasher.value();
}

bool FileUnchangedSince(const QString& fileName, const FileFingerprint& known,
                        const std::function<void(qint64, qint64)>& progress)
{
    const FileFingerprint now = FingerprintOf(fileName);
    if (!now.exists)
        return !known.exists;
    if (!known.exists)
        return false;
    if (now.sameStatus(known))
        return true;
    if (now.size != known.size || !known.contentHash)
        return false;
    // A failed read gives nullopt, which never equals the hash known to be present here, so it
    // counts as changed.
    return HashOfFile(fileName, progress) == known.contentHash;
}
