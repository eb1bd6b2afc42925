/*
 * Checks how mounted file systems become the list of drives to choose from. ParseMountTable()
 * splits the table, and DrivesFromMountTable() keeps what a user would catalogue and adds labels
 * from a hash of device path to label, the form VolumeLabels() returns. DriveIndexOf() then finds
 * the drive a folder belongs to. A separate path reads mountinfo text to tell the kernel's own
 * file systems by device number. Apart from one check against the running system's /proc, the
 * input is fixed text, fixed lists or a temporary folder.
 */
#include "common/file_tree.h"
#include "core/readers/mounted_drives.h"

#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A desktop's mount table: the system's own file systems around a root disk,
// a home partition, two removable disks (one with a blank in its label), a
// network share, a snap package and a container's bind-mounted file.
const QByteArray kMounts = "sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0\n"
                           "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
                           "udev /dev devtmpfs rw,nosuid,relatime,size=8G 0 0\n"
                           "devpts /dev/pts devpts rw,nosuid,noexec,relatime 0 0\n"
                           "tmpfs /run tmpfs rw,nosuid,nodev,noexec,relatime 0 0\n"
                           "/dev/nvme0n1p2 / ext4 rw,relatime,errors=remount-ro 0 0\n"
                           "cgroup2 /sys/fs/cgroup cgroup2 rw,nosuid,nodev,noexec,relatime 0 0\n"
                           "/dev/nvme0n1p1 /boot/efi vfat rw,relatime 0 0\n"
                           "/dev/nvme0n1p3 /home ext4 rw,relatime 0 0\n"
                           "tmpfs /run/user/1000 tmpfs rw,nosuid,nodev,relatime 0 0\n"
                           "/dev/sdb1 /media/anna/HOLIDAY vfat rw,nosuid,nodev,relatime 0 0\n"
                           "/dev/sdc1 /media/anna/MY\\040DISK exfat rw,nosuid,nodev,relatime 0 0\n"
                           "/dev/sdd1 /run/media/anna/USB vfat rw,nosuid,nodev,relatime 0 0\n"
                           "//nas/photos /mnt/photos cifs rw,relatime,vers=3.0 0 0\n"
                           "/dev/loop3 /snap/core22/1033 squashfs ro,nodev,relatime 0 0\n"
                           "overlay /var/lib/docker/overlay2/x/merged overlay rw,relatime 0 0\n"
                           "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw,nosuid,nodev 0 0\n"
                           "malformed line\n";

} // namespace

class TestMountedDrives : public QObject
{
    Q_OBJECT
private slots:
    void parsesTheMountTable();
    void drivesAreTheFileSystemsAUserCatalogues();
    void rootIsFirstEvenWhenItIsNotCatalogued();
    void displayText();
    void kernelFileSystemsByDevice();
    void volumeLabelsFromLinks();
    void driveOfAFolder_data();
    void driveOfAFolder();
};

void TestMountedDrives::parsesTheMountTable()
{
    const QList<MountEntry> entries = ParseMountTable(kMounts);
    // The table has 18 lines; "malformed line" lacks the fields of an entry and is dropped without
    // disturbing the others.
    QCOMPARE(entries.size(), 17);
    QCOMPARE(entries[5].device, QStringLiteral("/dev/nvme0n1p2"));
    QCOMPARE(entries[5].mountPoint, QStringLiteral("/"));
    QCOMPARE(entries[5].type, QStringLiteral("ext4"));
    // The mount table writes a blank as the octal escape \040, because blanks separate its fields.
    QCOMPARE(entries[11].mountPoint, QStringLiteral("/media/anna/MY DISK"));
}

void TestMountedDrives::drivesAreTheFileSystemsAUserCatalogues()
{
    const QHash<QString, QString> labels = {{"/dev/sdb1", "HOLIDAY"}, {"/dev/sdc1", "MY DISK"}};
    const QList<Drive> drives = DrivesFromMountTable(kMounts, labels);
    // The result is ordered by mount point, not as in the table, where the USB disk comes before
    // the network share. A disk without a known label gets an empty one, while the share shows its
    // device name instead. The system's file systems, the snap, the overlay and the fuse mount are
    // left out.
    QCOMPARE(drives, (QList<Drive>{{"/", ""},
                                   {"/boot/efi", ""},
                                   {"/home", ""},
                                   {"/media/anna/HOLIDAY", "HOLIDAY"},
                                   {"/media/anna/MY DISK", "MY DISK"},
                                   {"/mnt/photos", "//nas/photos"},
                                   {"/run/media/anna/USB", ""}}));
}

void TestMountedDrives::rootIsFirstEvenWhenItIsNotCatalogued()
{
    const QByteArray container = "overlay / overlay rw,relatime 0 0\n"
                                 "proc /proc proc rw 0 0\n"
                                 "/dev/vda /data ext4 rw 0 0\n"
                                 "tmpfs /data tmpfs rw 0 0\n"; // hides the disk below it
    // The overlay type is not otherwise listed, but "/" always has to be there. "/data" is mounted
    // twice and the later tmpfs is what a user would see, so the ext4 disk must not be offered
    // either.
    QCOMPARE(DrivesFromMountTable(container, {}), (QList<Drive>{{"/", ""}}));
    // Even an empty table yields the root, so the list has at least one drive.
    QCOMPARE(DrivesFromMountTable("", {}), (QList<Drive>{{"/", ""}}));
}

void TestMountedDrives::displayText()
{
    QCOMPARE((Drive{"/media/anna/HOLIDAY", "HOLIDAY"}).displayText(),
             QStringLiteral("/media/anna/HOLIDAY [HOLIDAY]"));
    // Without a label the brackets are left out as well.
    QCOMPARE((Drive{"/", ""}).displayText(), QStringLiteral("/"));
    // It goes into a cell: one line.
    QCOMPARE((Drive{"/mnt/a\tb", "x\ny"}).displayText(), QStringLiteral("/mnt/a b [x y]"));
}

void TestMountedDrives::kernelFileSystemsByDevice()
{
    const QByteArray mountInfo = "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
                                 "23 22 0:21 / /proc rw,nosuid shared:12 - proc proc rw\n"
                                 "24 22 0:5 / /dev rw,nosuid shared:2 master:1 - devtmpfs udev rw\n"
                                 "25 22 0:44 / /media/a\\040b rw - tmpfs tmpfs rw\n"
                                 "26 22 0:52 / /mnt/nas rw - cifs //nas/share rw\n"
                                 "27 22 bad / /x rw - ext4 /dev/x rw\n"
                                 "no fields at all\n";
    // The number of optional fields before the lone "-" varies: one for "/", two for "/dev", none
    // for "/media/a b". The type therefore has to be found from the dash, not at a fixed position.
    // The line with the device "bad" and the one without fields are dropped, which leaves 5 of 7.
    const QList<MountedDevice> mounts = ParseMountInfo(mountInfo);
    QCOMPARE(mounts.size(), 5);
    QCOMPARE(mounts[0].device, quint64(makedev(259, 2)));
    QCOMPARE(mounts[2].type, QStringLiteral("devtmpfs"));
    QCOMPARE(mounts[3].mountPoint, QStringLiteral("/media/a b"));
    QStringList kernel;
    for (const MountedDevice& mount : mounts)
        if (IsKernelFileSystem(mount.type))
            kernel << mount.mountPoint;
    // tmpfs is not counted as a kernel file system, since it can hold a user's files; neither is
    // the network share.
    QCOMPARE(kernel, (QStringList{"/proc", "/dev"}));

    // This system's /proc is one of them.
    struct stat proc;
    // A plain folder named /proc would pass stat(), so the readable mountinfo shows that proc is
    // really mounted. Where it is not, the check is left out rather than failed.
    if (::stat("/proc", &proc) == 0 && ::access("/proc/self/mountinfo", R_OK) == 0)
        QVERIFY(KernelFileSystemDevices().contains(quint64(proc.st_dev)));
}

void TestMountedDrives::volumeLabelsFromLinks()
{
    FileTree folder({"dev/sdb1", "dev/sdc1", "by-label/"});
    folder.link("by-label/HOLIDAY", "../dev/sdb1");
    // Link names write a blank as \x20, a hexadecimal escape unlike the octal one of the mount
    // table.
    folder.link("by-label/MY\\x20DISK", "../dev/sdc1");
    folder.link("by-label/GONE", "../dev/sdz9");
    const QHash<QString, QString> labels = VolumeLabels(folder.path() + "/by-label");
    // The keys are the link targets as absolute paths, so that they can be looked up by the device
    // a mount table names. "GONE" points to a device that does not exist and gives no entry.
    QCOMPARE(labels, (QHash<QString, QString>{{folder.path() + "/dev/sdb1", "HOLIDAY"},
                                              {folder.path() + "/dev/sdc1", "MY DISK"}}));
    // A system without the label folder gives an empty hash, not an error.
    QVERIFY(VolumeLabels(folder.path() + "/missing").isEmpty());
}

void TestMountedDrives::driveOfAFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("drive");
    QTest::newRow("inside a disk") << "/media/anna/HOLIDAY/2019" << 1;
    QTest::newRow("the mount point") << "/media/anna/HOLIDAY" << 1;
    // A plain prefix test would put "HOLIDAY2" on the disk "HOLIDAY"; the match has to end at a
    // slash or at the end of the path. Only the root is left, index 0.
    QTest::newRow("a similar name") << "/media/anna/HOLIDAY2" << 0;
    // All three mount points contain this folder, and the longest one wins.
    QTest::newRow("nested mounts: the deeper") << "/media/anna/HOLIDAY/inner/x" << 2;
    QTest::newRow("root") << "/" << 0;
}

void TestMountedDrives::driveOfAFolder()
{
    QFETCH(QString, folder);
    QFETCH(int, drive);
    const QList<Drive> drives = {
        {"/", ""}, {"/media/anna/HOLIDAY", "HOLIDAY"}, {"/media/anna/HOLIDAY/inner", ""}};
    QCOMPARE(DriveIndexOf(drives, folder), drive);
}

QTEST_APPLESS_MAIN(TestMountedDrives)
#include "tst_mounted_drives.moc"
