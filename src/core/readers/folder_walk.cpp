#include "core/readers/folder_walk.h"

#include "core/files/text_encoding.h"
#include "core/readers/file_masks.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct Entry
{
    QByteArray bytes; // the name as the file system holds it
    QString text;     // the name as shown
    bool isFolder = false;
};

// Closes a directory stream however its reading ends.
struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

class Walk
{
public:
    Walk(const NameMatcher& matcher, bool subfolders, const std::atomic<bool>& stop,
         const EntryFound& found)
        : m_matcher(matcher), m_subfolders(subfolders), m_stop(stop), m_found(found)
    {}

    void walkTree(const QByteArray& path, const QString& text)
    {
        // The start folder may itself be a link (the user chose it); below
        // it nothing is followed.
        walkFolder(path, text, /*followLink=*/true);
    }

private:
    void walkFolder(const QByteArray& path, const QString& text, bool followLink)
    {
        std::vector<Entry> entries;
        if (!readFolder(path, followLink, entries))
            return;
        for (const Entry& entry : entries) {
            if (m_stop.load(std::memory_order_relaxed))
                return;
            if (m_matcher.matches(entry.text))
                m_found(text, entry.text);
        }
        if (!m_subfolders)
            return;
        for (const Entry& entry : entries) {
            if (m_stop.load(std::memory_order_relaxed))
                return;
            if (entry.isFolder)
                walkFolder(path + entry.bytes + '/', text + entry.text + QLatin1Char('/'),
                           /*followLink=*/false);
        }
    }

    // Lists a folder in the order the file system gives, leaving out "." and
    // "..". False when the folder cannot be opened, is another file system,
    // or was walked already.
    bool readFolder(const QByteArray& path, bool followLink, std::vector<Entry>& entries)
    {
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
        const int fd = ::open(path.isEmpty() ? "." : path.constData(), flags);
        if (fd < 0)
            return false;
        struct stat info;
        if (::fstat(fd, &info) != 0 || !firstVisit(info)) {
            ::close(fd);
            return false;
        }
        std::unique_ptr<DIR, DirCloser> dir(::fdopendir(fd));
        if (!dir) {
            ::close(fd);
            return false;
        }
        while (const dirent* item = ::readdir(dir.get())) {
            if (m_stop.load(std::memory_order_relaxed))
                break;
            if (isDotOrDotDot(item->d_name))
                continue;
            Entry entry;
            entry.bytes = QByteArray(item->d_name);
            entry.text = FileNameText(entry.bytes);
            entry.isFolder = m_subfolders && isFolder(dirfd(dir.get()), *item);
            entries.push_back(std::move(entry));
        }
        return true;
    }

    bool firstVisit(const struct stat& folder)
    {
        if (!m_device) {
            m_device = folder.st_dev;
        } else if (folder.st_dev != *m_device) {
            return false;
        }
        return m_visited.insert(folder.st_ino).second;
    }

    static bool isFolder(int dirFd, const dirent& item)
    {
        if (item.d_type != DT_UNKNOWN)
            return item.d_type == DT_DIR;
        // Some file systems leave the type to a stat of the entry.
        struct stat info;
        return ::fstatat(dirFd, item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISDIR(info.st_mode);
    }

    const NameMatcher& m_matcher;
    const bool m_subfolders;
    const std::atomic<bool>& m_stop;
    const EntryFound& m_found;
    std::optional<dev_t> m_device;       // the file system the walk stays on
    std::unordered_set<ino_t> m_visited; // on that file system
};

} // namespace

QString FileNameText(const QByteArray& name)
{
    if (TextEncoding::isValidUtf8(name))
        return QString::fromUtf8(name);
    return QString::fromUtf8(TextEncoding::windows1252ToUtf8(name));
}

void WalkFolders(const QString& pattern, bool subfolders, const std::atomic<bool>& stop,
                 const EntryFound& found)
{
    for (const QString& mask : SplitMasks(pattern)) {
        if (stop.load(std::memory_order_relaxed))
            return;
        const MaskParts parts = SplitMask(mask);
        const NameMatcher matcher(parts.name);
        Walk(matcher, subfolders, stop, found)
            .walkTree(QFile::encodeName(parts.folder), parts.folder);
    }
}
