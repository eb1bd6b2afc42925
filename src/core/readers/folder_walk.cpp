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
#include <vector>

namespace {

// A folder's listing. The names live in one buffer, so that listing a folder
// costs no allocation per entry; each entry has its name as the file system
// holds it and as shown (the same bytes, unless they are not UTF-8).
struct Listing
{
    struct Entry
    {
        qsizetype nameAt = 0;
        qsizetype nameSize = 0;
        qsizetype textAt = 0;
        qsizetype textSize = 0;
        bool isFolder = false;
    };

    QByteArray names;
    std::vector<Entry> entries;

    QByteArrayView name(const Entry& entry) const
    {
        return QByteArrayView(names).sliced(entry.nameAt, entry.nameSize);
    }
    QByteArrayView text(const Entry& entry) const
    {
        return QByteArrayView(names).sliced(entry.textAt, entry.textSize);
    }
    void add(QByteArrayView name, bool isFolder)
    {
        Entry entry{names.size(), name.size(), names.size(), name.size(), isFolder};
        names += name;
        if (!TextEncoding::isValidUtf8(name)) {
            entry.textAt = names.size();
            names += TextEncoding::windows1252ToUtf8(name);
            entry.textSize = names.size() - entry.textAt;
        }
        entries.push_back(entry);
    }
};

struct DirCloser
{
    void operator()(DIR* dir) const { closedir(dir); }
};

bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool isFolder(int dirFd, const dirent& item)
{
    if (item.d_type != DT_UNKNOWN)
        return item.d_type == DT_DIR;
    // Some file systems leave the type to a look at the entry itself.
    struct stat info;
    return ::fstatat(dirFd, item.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

class Walk
{
public:
    Walk(const NameMatcher& matcher, bool subfolders, const std::atomic<bool>& stop,
         const EntryFound& found)
        : m_matcher(matcher), m_subfolders(subfolders), m_stop(stop), m_found(found)
    {}

    void walkTree(const QByteArray& path, const QByteArray& text)
    {
        // The start folder may itself be a link (the user chose it); below
        // it nothing is followed.
        walkFolder(path, text, /*followLink=*/true);
    }

private:
    bool stopped() const { return m_stop.load(std::memory_order_relaxed); }

    void walkFolder(const QByteArray& path, const QByteArray& text, bool followLink)
    {
        Listing listing;
        if (!readFolder(path, followLink, listing))
            return;
        for (const Listing::Entry& entry : listing.entries) {
            if (stopped())
                return;
            if (m_matcher.matchesUtf8(listing.text(entry)))
                m_found(text, listing.text(entry));
        }
        if (!m_subfolders)
            return;
        for (const Listing::Entry& entry : listing.entries) {
            if (stopped())
                return;
            if (entry.isFolder)
                walkFolder(joined(path, listing.name(entry)), joined(text, listing.text(entry)),
                           /*followLink=*/false);
        }
    }

    static QByteArray joined(const QByteArray& folder, QByteArrayView name)
    {
        QByteArray path;
        path.reserve(folder.size() + name.size() + 1);
        return path.append(folder).append(name).append('/');
    }

    // Lists a folder in the order the file system gives, leaving out "." and
    // "..". False when the folder cannot be opened, is on another file
    // system, or was walked already.
    bool readFolder(const QByteArray& path, bool followLink, Listing& listing)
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
            if (stopped())
                break;
            if (!isDotOrDotDot(item->d_name))
                listing.add(item->d_name, m_subfolders && isFolder(dirfd(dir.get()), *item));
        }
        return true;
    }

    bool firstVisit(const struct stat& folder)
    {
        if (!m_device)
            m_device = folder.st_dev;
        else if (folder.st_dev != *m_device)
            return false;
        return m_visited.insert(folder.st_ino).second;
    }

    const NameMatcher& m_matcher;
    const bool m_subfolders;
    const std::atomic<bool>& m_stop;
    const EntryFound& m_found;
    std::optional<dev_t> m_device;       // the file system the walk stays on
    std::unordered_set<ino_t> m_visited; // on that file system
};

} // namespace

QByteArray FileNameUtf8(QByteArrayView name)
{
    if (TextEncoding::isValidUtf8(name))
        return name.toByteArray();
    return TextEncoding::windows1252ToUtf8(name);
}

QString FileNameText(QByteArrayView name)
{
    return QString::fromUtf8(FileNameUtf8(name));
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
            .walkTree(QFile::encodeName(parts.folder), parts.folder.toUtf8());
    }
}
