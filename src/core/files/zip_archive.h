#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

struct zip;

// A zip archive opened for reading, as the containers of Office Open XML
// files are. Entries are read a chunk at a time and never inflate past a
// bound: what a damaged or hostile archive declares is checked against
// what it delivers, so a zip bomb ends with an error instead of filling
// the memory or the disk.
class ZipArchive
{
public:
    // The most an entry may inflate to: its compressed size times
    // kMaxRatio, but at least kMinAllowance and at most kMaxEntryBytes.
    // Spreadsheet XML compresses about ten to one; deflate can reach a
    // thousand to one.
    static constexpr qint64 kMaxRatio = 100;
    static constexpr qint64 kMinAllowance = qint64(64) << 20;
    static constexpr qint64 kMaxEntryBytes = qint64(16) << 30;

    // Throws UserError naming `fileName` when it is no zip archive or its
    // directory is damaged.
    explicit ZipArchive(const QString& fileName);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Whether an entry of that name (letter case aside) is there.
    bool contains(const QString& name) const;
    // Hands the inflated bytes of the entry to `chunk`, in order. Throws
    // UserError when it is missing, damaged or inflates past its bound.
    void read(const QString& name, const std::function<void(QByteArrayView)>& chunk) const;

private:
    qint64 indexOf(const QString& name) const;
    [[noreturn]] void damaged(const QString& entry, const QString& reason) const;

    QString m_fileName;
    zip* m_archive = nullptr;
};
