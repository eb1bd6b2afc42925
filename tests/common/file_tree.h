#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

// A folder tree in a temporary folder, built from relative paths: a path
// ending in "/" is a folder, anything else an empty file (its folders are
// made on the way). Paths are bytes, so names that are not UTF-8 can be made.
class FileTree
{
public:
    FileTree()
    {
        // Readable by everyone, so a test can also walk it without root's rights.
        ::chmod(m_folder.path().toUtf8().constData(), 0755);
    }
    explicit FileTree(const QList<QByteArray>& paths) : FileTree() { add(paths); }
    // Removes the tree by its bytes: the temporary folder's own clean-up
    // goes by text and cannot remove names that are not UTF-8.
    ~FileTree()
    {
        ::nftw(
            bytes().constData(),
            [](const char* path, const struct stat*, int, struct FTW* at) {
                if (at->level > 0)
                    ::remove(path);
                return 0;
            },
            16, FTW_DEPTH | FTW_PHYS);
    }
    FileTree(const FileTree&) = delete;
    FileTree& operator=(const FileTree&) = delete;

    QString path() const { return m_folder.path(); }
    QByteArray bytes(const QByteArray& relative = {}) const
    {
        return relative.isEmpty() ? m_folder.path().toUtf8()
                                  : m_folder.path().toUtf8() + '/' + relative;
    }

    void add(const QList<QByteArray>& paths)
    {
        for (const QByteArray& relative : paths) {
            makeFolders(relative);
            if (!relative.endsWith('/')) {
                const int fd = ::open(bytes(relative).constData(), O_CREAT | O_WRONLY, 0644);
                QVERIFY2(fd >= 0, relative.constData());
                ::close(fd);
            }
        }
    }
    void link(const QByteArray& relative, const QByteArray& target)
    {
        makeFolders(relative);
        QVERIFY2(::symlink(target.constData(), bytes(relative).constData()) == 0,
                 relative.constData());
    }

private:
    void makeFolders(const QByteArray& relative)
    {
        for (qsizetype slash = relative.indexOf('/'); slash >= 0;
             slash = relative.indexOf('/', slash + 1))
            ::mkdir(bytes(relative.left(slash)).constData(), 0755);
    }

    QTemporaryDir m_folder;
};

// Takes root's rights away while it lives (when the test runs as root), so
// that folder permissions apply: root reads any folder.
class WithoutRootRights
{
public:
    WithoutRootRights()
    {
        if (::geteuid() == 0)
            m_dropped = ::seteuid(65534) == 0; // nobody
    }
    ~WithoutRootRights()
    {
        if (m_dropped)
            (void)::seteuid(0);
    }
    WithoutRootRights(const WithoutRootRights&) = delete;
    WithoutRootRights& operator=(const WithoutRootRights&) = delete;

private:
    bool m_dropped = false;
};
