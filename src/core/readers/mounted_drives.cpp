/*
 * Turns the system's mount table into a list of drives with labels. MountedDrives() reads the
 * table, finds a label for each device by its real path and hands both to DrivesFromMountTable(),
 * which parses, filters and sorts; mounts that are not folders are removed last.
 * KernelFileSystemDevices() takes a separate route through ParseMountInfo() to the device numbers
 * of the kernel's file systems. Both routes share the unescaping and the kernel type list, and
 * nothing but constant type lists is kept between calls.
 */
#include "core/readers/mounted_drives.h"

#include "core/document/one_line_text.h"
#include "core/readers/folder_walk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <sys/sysmacros.h>

#include <algorithm>
#include <map>

namespace {

// The kernel's interfaces dressed as file systems, and helpers' views of
// other file systems: nothing in them is a file of the user's.
const QSet<QString>& kernelFileSystems()
{
    static const QSet<QString> types = {
        QStringLiteral("autofs"),        QStringLiteral("binfmt_misc"),
        QStringLiteral("bpf"),           QStringLiteral("cgroup"),
        QStringLiteral("cgroup2"),       QStringLiteral("configfs"),
        QStringLiteral("debugfs"),       QStringLiteral("devpts"),
        QStringLiteral("devtmpfs"),      QStringLiteral("efivarfs"),
        QStringLiteral("fusectl"),       QStringLiteral("fuse.gvfsd-fuse"),
        QStringLiteral("fuse.lxcfs"),    QStringLiteral("fuse.portal"),
        QStringLiteral("fuse.snapfuse"), QStringLiteral("hugetlbfs"),
        QStringLiteral("mqueue"),        QStringLiteral("nfsd"),
        QStringLiteral("nsfs"),          QStringLiteral("proc"),
        QStringLiteral("pstore"),        QStringLiteral("rpc_pipefs"),
        QStringLiteral("securityfs"),    QStringLiteral("selinuxfs"),
        QStringLiteral("sysfs"),         QStringLiteral("tracefs"),
    };
    return types;
}

// File systems in memory and a container's layered root: they hold ordinary
// files, but they are the system's working space, not drives.
bool isSystemWorkingSpace(const QString& type)
{
    return type == QLatin1String("tmpfs") || type == QLatin1String("ramfs") ||
           type == QLatin1String("overlay");
}

// File systems whose device is a remote name worth showing.
bool isNetworkFileSystem(const QString& type)
{
    static const QSet<QString> types = {
        QStringLiteral("nfs"),  QStringLiteral("nfs4"),  QStringLiteral("cifs"),
        QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("fuse.sshfs"),
        QStringLiteral("9p"),   QStringLiteral("afs"),   QStringLiteral("ncpfs"),
    };
    return types.contains(type);
}

bool isBelow(const QString& path, const QString& folder)
{
    // The added slash keeps out neighbours with the same beginning: "/run" holds "/run/media" but
    // not "/runner". For the folder "/" it would look for "//", so callers treat the root
    // themselves.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The mount table writes a blank, tab, line break and backslash as octal
// escapes ("\040").
QString unescaped(QByteArrayView field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        // isOctal checks the bounds too, so a backslash with fewer than three octal digits after
        // it is copied unchanged.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            // Each octal digit carries three bits: "\040" gives 0 + 4 * 8 + 0 = 32, a blank.
            bytes += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                          (field[i + 3] - '0'));
            // The loop's own step makes it four characters in all.
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    // The bytes are turned into text only when complete, because a UTF-8 character may be spread
    // over several escapes.
    return FileNameText(bytes);
}

// udev writes a byte it does not keep in a link name as "\xHH".
QString labelFromLinkName(const QByteArray& name)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // Two characters must follow the "x". "\x20" becomes byte 32; when the two are no
        // hexadecimal number, the backslash is kept and the rest is copied after it.
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x') {
            bool ok = false;
            const int value = name.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes += char(value);
                i += 3;
                continue;
            }
        }
        bytes += name[i];
    }
    return FileNameText(bytes);
}

QString labelFor(const MountEntry& entry, const QHash<QString, QString>& labelsByDevice)
{
    if (isNetworkFileSystem(entry.type))
        return entry.device;
    // A device without a label gives an empty string, which displayText() takes as no label.
    return labelsByDevice.value(entry.device);
}

} // namespace

QString Drive::displayText() const
{
    // The text goes into table cells, which hold one line each.
    if (label.isEmpty())
        return OneLineText(mountPoint);
    // Both values go into one arg() call, so a "%2" inside a mount point is not taken for a
    // placeholder.
    return OneLineText(QStringLiteral("%1 [%2]").arg(mountPoint, label));
}

QList<MountEntry> ParseMountTable(QByteArrayView text)
{
    QList<MountEntry> entries;
    for (const QByteArrayView line : QByteArray(text.data(), text.size()).split('\n')) {
        // The line is split before its fields are unescaped: blanks within a path are still "\040"
        // here and cannot break a field in two.
        const QList<QByteArray> fields = line.toByteArray().simplified().split(' ');
        // This also drops the empty piece after the last line break, and entries whose mount point
        // is not an absolute path.
        if (fields.size() < 3 || !fields[1].startsWith('/'))
            continue;
        entries.append({unescaped(fields[0]), unescaped(fields[1]), unescaped(fields[2])});
    }
    return entries;
}

QList<MountedDevice> ParseMountInfo(QByteArrayView text)
{
    // "36 35 98:0 /root /mount/point options [optional fields] - type source options"
    QList<MountedDevice> mounts;
    for (const QByteArrayView line : QByteArray(text.data(), text.size()).split('\n')) {
        const QList<QByteArray> fields = line.toByteArray().simplified().split(' ');
        // Fields 0 to 5 are fixed, and the number of optional fields varies, so the separator is
        // searched for from field 6 on. The type is the field right after it.
        const qsizetype dash = fields.indexOf("-", 6);
        if (dash < 0 || dash + 1 >= fields.size())
            continue;
        const QList<QByteArray> numbers = fields[2].split(':');
        bool majorOk = false;
        bool minorOk = false;
        // value() returns an empty array for a missing part, so a field without a colon fails the
        // conversion instead of reading past the list.
        const uint major = numbers.value(0).toUInt(&majorOk);
        const uint minor = numbers.value(1).toUInt(&minorOk);
        if (numbers.size() != 2 || !majorOk || !minorOk)
            continue;
        // makedev packs the pair into the form of stat's st_dev, so the numbers can be compared
        // directly.
        mounts.append(
            {quint64(makedev(major, minor)), unescaped(fields[4]), unescaped(fields[dash + 1])});
    }
    return mounts;
}

bool IsKernelFileSystem(const QString& type)
{
    return kernelFileSystems().contains(type);
}

QSet<quint64> KernelFileSystemDevices()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    // Without a readable table the set is empty, which means that no device is known as the
    // kernel's.
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QSet<quint64> devices;
    for (const MountedDevice& mount : ParseMountInfo(table.readAll()))
        if (IsKernelFileSystem(mount.type))
            devices.insert(mount.device);
    return devices;
}

bool IsCataloguedFileSystem(const MountEntry& entry)
{
    if (IsKernelFileSystem(entry.type) || isSystemWorkingSpace(entry.type))
        return false;
    const QString& point = entry.mountPoint;
    // Below /run this test decides alone: "/run/media/anna/HOLIDAY" is accepted, "/run/media"
    // itself and "/run/user/1000" are not.
    if (isBelow(point, QStringLiteral("/run")))
        return point.startsWith(QLatin1String("/run/media/"));
    for (const char* system : {"/proc", "/sys", "/dev", "/snap"})
        if (isBelow(point, QLatin1String(system)))
            return false;
    return true;
}

QList<Drive> DrivesFromMountTable(QByteArrayView text,
                                  const QHash<QString, QString>& labelsByDevice)
{
    // The last mount on a mount point is the one in sight.
    std::map<QString, Drive> byMountPoint;
    // The root is kept apart from the map so that it comes first, exists even when the table has
    // no line for it, and skips the file system test: an overlay root is still listed.
    Drive root{QStringLiteral("/"), {}};
    for (const MountEntry& entry : ParseMountTable(text)) {
        const Drive drive{entry.mountPoint, labelFor(entry, labelsByDevice)};
        // A mount that is not catalogued also removes an earlier one it covers: after ext4 and
        // then tmpfs on /data, /data is no drive.
        if (entry.mountPoint == QLatin1String("/"))
            root = drive;
        else if (IsCataloguedFileSystem(entry))
            byMountPoint[entry.mountPoint] = drive;
        else
            byMountPoint.erase(entry.mountPoint);
    }
    // The map iterates in order of mount point, which gives the rest of the list its sorting.
    QList<Drive> drives{root};
    for (const auto& [mountPoint, drive] : byMountPoint)
        drives.append(drive);
    return drives;
}

QHash<QString, QString> VolumeLabels(const QString& byLabelFolder)
{
    QHash<QString, QString> labels;
    // The links lead to block devices, which Qt lists only with the System filter.
    QDirIterator links(byLabelFolder, QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    while (links.hasNext()) {
        const QFileInfo link(links.next());
        const QString device = link.canonicalFilePath();
        // A link whose target is gone has no canonical path and is skipped. When two links lead to
        // one device, the one listed later wins.
        if (!device.isEmpty())
            labels.insert(device, labelFromLinkName(QFile::encodeName(link.fileName())));
    }
    return labels;
}

QList<Drive> MountedDrives()
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    if (!table.open(QIODevice::ReadOnly)) {
        // Not Linux: the volumes Qt knows, by root path and name.
        QList<Drive> drives;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            if (volume.isValid() && volume.isReady())
                drives.append({volume.rootPath(), volume.name()});
        return drives;
    }
    // The mount table names devices as mounted; the label links resolve to the
    // devices' real paths (/dev/mapper/x is /dev/dm-0).
    const QHash<QString, QString> byRealPath = VolumeLabels(QStringLiteral("/dev/disk/by-label"));
    QHash<QString, QString> labels;
    // The text is read once and parsed twice, so labels and drives come from the same state of the
    // table.
    const QByteArray text = table.readAll();
    for (const MountEntry& entry : ParseMountTable(text)) {
        const QString real = QFileInfo(entry.device).canonicalFilePath();
        // The label is stored under the name the table uses, because that is the key labelFor()
        // looks up: /dev/mapper/x resolves to /dev/dm-0, whose label is then filed under
        // /dev/mapper/x.
        if (!real.isEmpty() && byRealPath.contains(real))
            labels.insert(entry.device, byRealPath.value(real));
    }
    QList<Drive> drives = DrivesFromMountTable(text, labels);
    // Containers bind single files (/etc/hosts) as mounts: only folders are drives.
    drives.removeIf([](const Drive& drive) { return !QFileInfo(drive.mountPoint).isDir(); });
    return drives;
}

int DriveIndexOf(const QList<Drive>& drives, const QString& folder)
{
    int best = -1;
    for (int i = 0; i < drives.size(); ++i) {
        const QString& point = drives[i].mountPoint;
        // The root holds whatever is asked for, but being one character long it loses to a closer
        // match: for "/media/anna/pics", "/media/anna" with 11 characters wins over "/". On equal
        // length the earlier drive stays.
        const bool holds = point == QLatin1String("/") || isBelow(folder, point);
        if (holds && (best < 0 || point.size() > drives[best].mountPoint.size()))
            best = i;
    }
    return best;
}
