#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The drives of the Read Disk dialog on a system without drive letters: the
// mounted file systems a user would catalogue. A drive's display text is its
// mount point, followed by the volume label in square brackets when it has
// one ("/media/anna/HOLIDAY [HOLIDAY]"); a network file system shows its
// remote name there instead ("/mnt/nas [//server/share]"). That text is what
// "Drive Name" writes into the table.

// One line of the mount table (/proc/self/mounts), its escapes decoded.
struct MountEntry
{
    QString device;
    QString mountPoint;
    QString type;
};

struct Drive
{
    QString mountPoint;
    QString label; // the volume label or remote name; empty when there is none

    QString displayText() const;
    bool operator==(const Drive&) const = default;
};

// The entries of a mount table's text, in order; malformed lines are skipped.
QList<MountEntry> ParseMountTable(QByteArrayView text);

// One line of the kernel's fuller mount table (/proc/self/mountinfo): the
// device number as a folder's stat gives it, the mount point and the type.
struct MountedDevice
{
    quint64 device = 0;
    QString mountPoint;
    QString type;
};
QList<MountedDevice> ParseMountInfo(QByteArrayView text);

// True for the kernel's interfaces dressed as file systems (proc, sysfs,
// cgroup, devpts, devtmpfs, ...) and helpers' views of other file systems
// (gvfs, the document portal): they hold no files of the user's, so they are
// neither drives nor walked into.
bool IsKernelFileSystem(const QString& type);
// The device numbers of those mounted now.
QSet<quint64> KernelFileSystemDevices();

// False for the file systems nobody catalogues as a drive: the kernel's (see
// above), the system's working space in memory (tmpfs, ramfs) and a
// container's layered root (overlay), and
// anything mounted below /proc, /sys, /dev, /run (but for removable media
// under /run/media) and /snap.
bool IsCataloguedFileSystem(const MountEntry& entry);

// The drives of a mount table: the root "/" first, always (the folder list
// browses everything from it), then every catalogued file system by mount
// point. A mount point mounted twice appears once. Labels are looked up by
// device.
QList<Drive> DrivesFromMountTable(QByteArrayView text,
                                  const QHash<QString, QString>& labelsByDevice);

// Volume labels by device path, from a folder of links named by label that
// point at the devices (udev's /dev/disk/by-label; "\x20" in a name is a blank).
QHash<QString, QString> VolumeLabels(const QString& byLabelFolder);

// The system's drives now.
QList<Drive> MountedDrives();

// The index of the drive whose mount point holds `folder` (the longest that
// does); -1 when none does.
int DriveIndexOf(const QList<Drive>& drives, const QString& folder);
