#include "core/readers/folder_walk.h"

#include "core/base/text_encoding.h"
#include "core/readers/file_masks.h"
#include "core/readers/mounted_drives.h"

#include <QFile>
#include <QSet>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// A folder's listing. The names live in one buffer, so that listing a folder
// costs no allocation per entry; each entry has its name as the file system
// holds it (followed by a NUL, for the calls that take it) and as shown (the
// same bytes, unless they are not UTF-8).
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
        names += '\0';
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
using DirStream = std::unique_ptr<DIR, DirCloser>;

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

// Every level of a deep tree holds its folder open while its sub-folders are
// walked. When the soft limit of open files runs out, it is raised once to
// the hard limit, which is there for programs that need that many.
int openRetryingOnFileLimit(const std::function<int()>& open)
{
    const int fd = open();
    if (fd >= 0 || errno != EMFILE)
        return fd;
    static std::atomic<bool> raised{false};
    struct rlimit limit;
    if (raised.exchange(true) || ::getrlimit(RLIMIT_NOFILE, &limit) != 0 ||
        limit.rlim_cur >= limit.rlim_max)
        return fd;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return fd;
    return open();
}

// The start folder, following links (the user chose it). A path longer than
// the system's limit is opened one folder at a time.
int openStartFolder(const QByteArray& path)
{
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    const int fd = ::open(path.isEmpty() ? "." : path.constData(), flags);
    if (fd >= 0 || errno != ENAMETOOLONG)
        return fd;
    int at = ::open(path.startsWith('/') ? "/" : ".", flags);
    for (const QByteArray& name : path.split('/')) {
        if (at < 0 || name.isEmpty())
            continue;
        const int next = ::openat(at, name.constData(), flags);
        ::close(at);
        at = next;
    }
    return at;
}

struct FolderId
{
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

struct FolderIdHash
{
    std::size_t operator()(const FolderId& id) const
    {
        return std::hash<dev_t>()(id.device) * 31 + std::hash<ino_t>()(id.inode);
    }
};

// One open folder of the walk: its listing, and how far its sub-folders
// have been walked.
struct OpenFolder
{
    DirStream dir;
    dev_t device = 0;
    QByteArray text; // the folder's path as shown, ending in "/"
    Listing listing;
    std::size_t nextEntry = 0;
};

EntryFacts factsOf(int dirFd, const char* name)
{
    EntryFacts facts;
    struct stat info;
    if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return facts;
    facts.known = true;
    facts.isFolder = S_ISDIR(info.st_mode);
    facts.size = qint64(info.st_size);
    facts.modified = qint64(info.st_mtim.tv_sec);
    return facts;
}

class Walk
{
public:
    // Exactly one of `found` and `foundWithFacts` is set.
    Walk(const NameMatcher& matcher, bool subfolders, const std::atomic<bool>& stop,
         const EntryFound* found, const EntryWithFactsFound* foundWithFacts,
         const QSet<quint64>& unwalkedDevices)
        : m_matcher(matcher), m_subfolders(subfolders), m_stop(stop), m_found(found),
          m_foundWithFacts(foundWithFacts), m_unwalkedDevices(unwalkedDevices)
    {}

    // Depth first, on a stack of open folders rather than the call stack, and
    // each folder opened from its parent's handle rather than by its full
    // path: neither the depth of a tree nor the length of its paths is a limit.
    void walkTree(const QByteArray& path, const QByteArray& text)
    {
        const int fd = openStartFolder(path);
        if (fd < 0)
            return;
        std::vector<OpenFolder> open;
        enter(fd, text, std::nullopt, open);
        while (!open.empty() && !stopped()) {
            OpenFolder& folder = open.back();
            if (folder.nextEntry == folder.listing.entries.size()) {
                open.pop_back();
                continue;
            }
            const Listing::Entry& entry = folder.listing.entries[folder.nextEntry++];
            if (!entry.isFolder)
                continue;
            const int parentFd = dirfd(folder.dir.get());
            const char* name = folder.listing.name(entry).data();
            const int fd = openRetryingOnFileLimit([&] {
                return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
            });
            if (fd >= 0)
                enter(fd, joined(folder.text, folder.listing.text(entry)), folder.device, open);
        }
    }

private:
    bool stopped() const { return m_stop.load(std::memory_order_relaxed); }

    // Lists the folder behind `fd` (which it takes over) and reports its
    // matching entries; keeps it open on `open` when its sub-folders are to
    // be walked. A folder that cannot be listed, was walked already, or is
    // the mount point of one of the kernel's file systems is passed over.
    void enter(int fd, QByteArray text, std::optional<dev_t> parentDevice,
               std::vector<OpenFolder>& open)
    {
        struct stat info;
        if (::fstat(fd, &info) != 0 || !shouldWalk(info, parentDevice)) {
            ::close(fd);
            return;
        }
        OpenFolder folder{DirStream(::fdopendir(fd)), info.st_dev, std::move(text), {}, 0};
        if (!folder.dir) {
            ::close(fd);
            return;
        }
        readFolder(folder.dir.get(), folder.listing);
        for (const Listing::Entry& entry : folder.listing.entries) {
            if (stopped())
                return;
            if (m_matcher.matchesUtf8(folder.listing.text(entry)))
                report(folder, entry);
        }
        if (m_subfolders)
            open.push_back(std::move(folder));
    }

    void report(const OpenFolder& folder, const Listing::Entry& entry) const
    {
        const QByteArrayView text = folder.listing.text(entry);
        if (m_found) {
            (*m_found)(folder.text, text);
            return;
        }
        const int dirFd = dirfd(folder.dir.get());
        (*m_foundWithFacts)(folder.text, text, factsOf(dirFd, folder.listing.name(entry).data()));
    }

    static QByteArray joined(const QByteArray& folder, QByteArrayView name)
    {
        QByteArray path;
        path.reserve(folder.size() + name.size() + 1);
        return path.append(folder).append(name).append('/');
    }

    // The folder's entries in the order the file system gives, leaving out
    // "." and "..".
    void readFolder(DIR* dir, Listing& listing) const
    {
        while (const dirent* item = ::readdir(dir)) {
            if (stopped())
                break;
            if (!isDotOrDotDot(item->d_name))
                listing.add(item->d_name, m_subfolders && isFolder(dirfd(dir), *item));
        }
    }

    bool shouldWalk(const struct stat& folder, std::optional<dev_t> parentDevice)
    {
        const bool mountPoint = parentDevice && *parentDevice != folder.st_dev;
        if (mountPoint && m_unwalkedDevices.contains(quint64(folder.st_dev)))
            return false;
        return m_visited.insert({folder.st_dev, folder.st_ino}).second;
    }

    const NameMatcher& m_matcher;
    const bool m_subfolders;
    const std::atomic<bool>& m_stop;
    const EntryFound* m_found;
    const EntryWithFactsFound* m_foundWithFacts;
    const QSet<quint64>& m_unwalkedDevices;
    // Guards against walking a folder twice (a bind mount of one of its
    // parents), across file systems.
    std::unordered_set<FolderId, FolderIdHash> m_visited;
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

namespace {

void walkMasks(const QString& pattern, bool subfolders, const std::atomic<bool>& stop,
               const EntryFound* found, const EntryWithFactsFound* foundWithFacts)
{
    const QSet<quint64> unwalked = KernelFileSystemDevices();
    for (const QString& mask : SplitMasks(pattern)) {
        if (stop.load(std::memory_order_relaxed))
            return;
        const MaskParts parts = SplitMask(mask);
        const NameMatcher matcher(parts.name);
        Walk(matcher, subfolders, stop, found, foundWithFacts, unwalked)
            .walkTree(QFile::encodeName(parts.folder), parts.folder.toUtf8());
    }
}

} // namespace

void WalkFolders(const QString& pattern, bool subfolders, const std::atomic<bool>& stop,
                 const EntryFound& found)
{
    walkMasks(pattern, subfolders, stop, &found, nullptr);
}

void WalkFoldersWithFacts(const QString& pattern, bool subfolders, const std::atomic<bool>& stop,
                          const EntryWithFactsFound& found)
{
    walkMasks(pattern, subfolders, stop, nullptr, &found);
}
