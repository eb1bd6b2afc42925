#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A 64-bit hash of a stream of bytes that does not depend on how the bytes
// were cut into pieces: the writer hashes its chunks as they go to disk, a
// later check hashes the file in blocks of its own. Not a cryptographic
// hash: it tells "the same bytes" from "other bytes" for files of this user.
class ContentHasher
{
public:
    ContentHasher();
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;

    void add(QByteArrayView bytes);
    quint64 value() const;

private:
    static constexpr qsizetype kBlockSize = 64 * 1024;
    void mixBlock(const char* block);

    std::unique_ptr<char[]> m_block;
    qsizetype m_filled = 0;
    quint64 m_hash;
    quint64 m_total = 0;
};

// What a file on disk was when the program last read or wrote it: its
// size, modification time to the nanosecond, inode and device, and a hash
// of the bytes read or written. The status alone answers "unchanged" without
// reading the file; the hash tells a file that was only touched or
// rewritten with the same bytes from one that really changed.
struct FileFingerprint
{
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    std::optional<quint64> contentHash;

    // The same status on disk: size, time, inode and device.
    bool sameStatus(const FileFingerprint& other) const
    {
        return exists == other.exists && size == other.size && modifiedNs == other.modifiedNs &&
               inode == other.inode && device == other.device;
    }
    // One line of text for keeping it in a file, and back; an unreadable
    // line gives an empty fingerprint.
    QString toText() const;
    static FileFingerprint fromText(const QString& text);
};

// The status of the file (no hash); `exists` is false when there is none.
FileFingerprint FingerprintOf(const QString& fileName);
// The status of an open file.
FileFingerprint FingerprintOfDescriptor(int fd);
// Hashes the whole file as ContentHasher does; nothing when it cannot be
// read. `progress` hears bytes done of the file's size and may throw to stop.
std::optional<quint64> HashOfFile(const QString& fileName,
                                  const std::function<void(qint64, qint64)>& progress = {});

// Whether the file on disk still is what `known` describes: the same status
// (no read at all), or, when the status changed, the same size and the
// same bytes (one read of the file). A file that is gone counts as changed
// only when `known` says one was there.
bool FileUnchangedSince(const QString& fileName, const FileFingerprint& known,
                        const std::function<void(qint64, qint64)>& progress = {});
