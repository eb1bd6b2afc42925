#pragma once

#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>

// The folder walk of Read Disk, plain C++ on the POSIX directory calls; it
// runs on whichever thread calls it.
//
// For each mask of the pattern in turn (see SplitMasks), the whole tree below
// the mask's folder is walked: in each folder first every entry whose name
// matches the mask (files, folders, links, every kind, never "." or ".."), in
// the order the file system lists them, then, when `subfolders` is set, each
// sub-folder's whole tree, depth first. The stop request is tested before
// every next entry at every depth.
//
// Each folder is walked once per mask: symbolic links are reported as entries
// but never followed, and a folder reached a second time (a bind mount of one
// of its parents) is not walked again. File systems mounted below the start
// folder are walked like any folder (a separate /home, a share), but for the
// kernel's own (proc, sysfs, ...; see IsKernelFileSystem), whose mount points
// are reported as entries only. Each folder is opened from its parent, so
// neither depth nor path length is a limit. A folder that cannot be listed
// ends that folder's loop and nothing is reported.
//
// Names are bytes on Linux: a name that is not valid UTF-8 is shown as
// Windows-1252, the program's rule for any text that is not UTF-8.
//
// `folder` is the entry's folder as UTF-8 text, ending in "/" (empty for a
// mask without a folder part: the process's current folder); `name` is the
// entry's name as UTF-8 text. Both are valid during the call only.
using EntryFound = std::function<void(QByteArrayView folder, QByteArrayView name)>;

void WalkFolders(const QString& pattern, bool subfolders, const std::atomic<bool>& stop,
                 const EntryFound& found);

// What the entry itself says, looked up on the entry as listed (a link is
// not followed, as `find` does it). `known` is false when the look-up
// failed, e.g. for an entry removed meanwhile.
struct EntryFacts
{
    bool known = false;
    bool isFolder = false;
    qint64 size = 0;
    qint64 modified = 0; // seconds since 1970, UTC
};
using EntryWithFactsFound =
    std::function<void(QByteArrayView folder, QByteArrayView name, const EntryFacts& facts)>;

// The same walk, with each reported entry's facts taken from its folder's
// open handle as the entry is reported: no second pass, no path look-up.
void WalkFoldersWithFacts(const QString& pattern, bool subfolders, const std::atomic<bool>& stop,
                          const EntryWithFactsFound& found);

// A file name's bytes as UTF-8 text, by the rule above.
QByteArray FileNameUtf8(QByteArrayView name);
QString FileNameText(QByteArrayView name);
