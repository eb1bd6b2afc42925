/*
 * Checks file masks and the folder walk that uses them. Table-driven cases cover NameMatcher,
 * SplitMasks() and SearchPattern() on plain strings; the others build a real tree on disk, run
 * WalkFolders() through walk() and compare the paths it reports. Where the order matters it is
 * compared with Qt's own unsorted listing; several other tests sort the result first, because a
 * file system lists names in no fixed order. Links, mounts, closed folders and very long paths
 * each have their own case.
 */
#include "common/file_tree.h"
#include "common/scoped_mount.h"
#include "core/readers/file_masks.h"
#include "core/readers/folder_walk.h"

#include <QDirIterator>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

// Every entry a walk reports, as its full path.
QStringList walk(const QString& pattern, bool subfolders)
{
    QStringList found;
    std::atomic<bool> stop{false};
    // The folder is joined to the name with nothing between them, so the walk has to report it
    // with its closing slash. The stop flag stays false here, so the walk runs to its end.
    WalkFolders(pattern, subfolders, stop, [&](QByteArrayView folder, QByteArrayView name) {
        found << QString::fromUtf8(folder) + QString::fromUtf8(name);
    });
    return found;
}

// The order the walk must give for "*.*", from Qt's own unsorted listing:
// a folder's entries as the file system lists them, then each sub-folder's
// tree in that order.
QStringList expectedOrder(const QString& folder)
{
    QStringList entries;
    QStringList folders;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info(it.nextFileInfo());
        entries << info.filePath();
        // A link to a folder is listed but not entered. Without the isSymLink() test a link to a
        // parent folder would send this function round in circles.
        if (info.isDir() && !info.isSymLink())
            folders << info.filePath();
    }
    // Sub-folders come only after all entries of this folder, so a folder's own name stands well
    // before its contents. Comparing with the walk relies on the file system listing an unchanged
    // folder in the same order twice.
    for (const QString& sub : folders)
        entries << expectedOrder(sub);
    return entries;
}

QStringList relativeTo(const QString& root, QStringList paths)
{
    // Cuts the root and the slash after it: with root "/tmp/x", "/tmp/x/a.txt" becomes "a.txt".
    // Nothing checks the prefix, so every path must lie below the root.
    for (QString& path : paths)
        path.remove(0, root.size() + 1);
    return paths;
}

// A chain of `depth` folders named `name` below `parent` with "end.txt" at
// the bottom, deeper than any path the system's path calls take: built and
// removed one folder at a time, each opened from the one above.
class DeepTree
{
public:
    DeepTree(const QByteArray& parent, const QByteArray& name, int depth) : m_name(name)
    {
        // From here on each folder is reached by its short name relative to the descriptor above
        // it, so no call sees the full path. A failed open leaves -1 in "at", which ends the loop
        // and leaves built() false.
        int at = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int i = 0; i < depth && at >= 0; ++i) {
            // The descriptor is kept open because the destructor needs it to remove the folder
            // made below it. A complete chain holds depth + 1 of them, 31 for a depth of 30.
            m_folders.push_back(at);
            ::mkdirat(at, name.constData(), 0755);
            at = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        if (at >= 0) {
            m_folders.push_back(at);
            const int file = ::openat(at, "end.txt", O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            m_built = file >= 0;
            ::close(file);
        }
    }
    ~DeepTree()
    {
        if (m_folders.empty())
            return;
        ::unlinkat(m_folders.back(), "end.txt", 0);
        ::close(m_folders.back());
        // The bottom folder has to lose its file and its entry in the list first. In the loop
        // below, each remaining descriptor is then the parent of the folder to remove, and that
        // folder is already empty, as AT_REMOVEDIR demands.
        m_folders.pop_back();
        for (; !m_folders.empty(); m_folders.pop_back()) {
            ::unlinkat(m_folders.back(), m_name.constData(), AT_REMOVEDIR);
            ::close(m_folders.back());
        }
    }
    // A copy would close the same descriptors and remove the same folders a second time.
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    // False when a folder could not be opened or "end.txt" not created; a test has to check it
    // before relying on the chain.
    bool built() const { return m_built; }

private:
    QByteArray m_name;
    std::vector<int> m_folders; // open, from the parent down to the bottom
    bool m_built = false;
};

} // namespace

class TestFolderWalk : public QObject
{
    Q_OBJECT
private slots:
    void nameMatching_data();
    void nameMatching();
    void splitMasks_data();
    void splitMasks();
    void searchPattern_data();
    void searchPattern();

    void matchesFirstThenSubfoldersDepthFirst();
    void withoutSubfoldersOnlyTheFolder();
    void foldersMatchingTheMaskAreEntries();
    void eachMaskWalksTheWholeTree();
    void stopIsTestedBeforeEveryEntry();
    void namesThatAreNotUtf8();
    void unreadableFolderIsPassedOver();
    void linksAreEntriesButNotFollowed();
    void aLinkedStartFolderIsRead();
    void mountedFileSystemsAreWalked();
    void pathsLongerThanTheSystemLimit();
};

void TestFolderWalk::nameMatching_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("matches");
    QTest::newRow("*.* without a dot") << "*.*"
                                       << "README" << true;
    QTest::newRow("*.* with dots") << "*.*"
                                   << "a.b.c" << true;
    QTest::newRow("* anything") << "*"
                                << ".hidden" << true;
    QTest::newRow("case ignored") << "*.txt"
                                  << "NOTES.TXT" << true;
    QTest::newRow("case ignored, not ASCII") << "ÄRGER*"
                                             << "ärger.doc" << true;
    QTest::newRow("other extension") << "*.txt"
                                     << "notes.txt.bak" << false;
    QTest::newRow("? is one character") << "a?c"
                                        << "abc" << true;
    QTest::newRow("? is not none") << "a?c"
                                   << "ac" << false;
    QTest::newRow("? is not two") << "a?c"
                                  << "abbc" << false;
    QTest::newRow("? is one code point") << "?.png"
                                         << "😀.png" << true;
    // The last star has to take "xbx", passing over a second "b", before "c" meets the end of the
    // name. The next row lacks that "c", so no way of sharing out the stars can succeed.
    QTest::newRow("stars return") << "*a*b*c"
                                  << "xaxbxbxc" << true;
    QTest::newRow("stars fail") << "*a*b*c"
                                << "xaxbxbx" << false;
    QTest::newRow("name.* without extension") << "readme.*"
                                              << "README" << true;
    // A closing "*." asks for names without an extension, so the dot in the mask needs no dot in
    // the name.
    QTest::newRow("*. without extension") << "*."
                                          << "Makefile" << true;
    QTest::newRow("*. with extension") << "*."
                                       << "a.b" << false;
    QTest::newRow("exact") << "index.htm"
                           << "index.html" << false;
    QTest::newRow("empty pattern") << ""
                                   << "a" << false;
    // The pattern's star must be seen as a wildcard before characters are compared. Taken as equal
    // to the name's star, it would be used up, and "." would then meet "n" and fail.
    QTest::newRow("* against a * in the name") << "*.txt"
                                               << "*notes.txt" << true;
    QTest::newRow("* against stars in the name") << "a*z"
                                                 << "a**b*z" << true;
    QTest::newRow("? against a ? in the name") << "?x.txt"
                                               << "?x.txt" << true;
    QTest::newRow("a name's * is no wildcard") << "a.txt"
                                               << "*" << false;
}

void TestFolderWalk::nameMatching()
{
    QFETCH(QString, pattern);
    QFETCH(QString, name);
    QFETCH(bool, matches);
    QCOMPARE(NameMatcher(pattern).matches(name), matches);
}

void TestFolderWalk::splitMasks_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("masks");
    QTest::newRow("one") << "/data/*.txt" << QStringList{"/data/*.txt"};
    QTest::newRow("folder carried")
        << "/data/*.txt;*.doc" << QStringList{"/data/*.txt", "/data/*.doc"};
    QTest::newRow("from the mask before")
        << "/d/*.txt;sub/*.doc;*.x" << QStringList{"/d/*.txt", "/d/sub/*.doc", "/d/sub/*.x"};
    // An empty piece is kept as a folder with an empty mask; by the "empty pattern" row of
    // nameMatching it does not match a name such as "a".
    QTest::newRow("empty piece") << "/d/*.txt;" << QStringList{"/d/*.txt", "/d/"};
    QTest::newRow("root") << "/*.txt;*.doc" << QStringList{"/*.txt", "/*.doc"};
}

void TestFolderWalk::splitMasks()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, masks);
    QCOMPARE(SplitMasks(pattern), masks);
}

void TestFolderWalk::searchPattern_data()
{
    const QString longMask = QString(300, QLatin1Char('x'));
    const QString deepFolder = QLatin1Char('/') + QString(299, QLatin1Char('d'));
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("root") << "/"
                          << "*.*"
                          << "/*.*";
    QTest::newRow("folder") << "/home/anna"
                            << "*.txt;*.doc"
                            << "/home/anna/*.txt;*.doc";
    // "/data/" takes 6 characters, which leaves 255 - 6 = 249 for the mask.
    QTest::newRow("cut at 255") << "/data" << longMask << "/data/" + longMask.left(249);
    // 6 + 248 = 254 leaves room for one unit, but the emoji needs two. It is dropped whole,
    // because half a surrogate pair is not a character.
    QTest::newRow("pair kept whole") << "/data" << QString(248, 'x') + "😀"
                                     << "/data/" + QString(248, 'x');
    // The pattern has 300 + 6 = 306 characters and is still not cut: a shortened folder would name
    // a different place.
    QTest::newRow("deep folder kept") << deepFolder << "*.txt" << deepFolder + "/*.txt";
}

void TestFolderWalk::searchPattern()
{
    QFETCH(QString, folder);
    QFETCH(QString, mask);
    QFETCH(QString, pattern);
    QCOMPARE(SearchPattern(folder, mask), pattern);
}

void TestFolderWalk::matchesFirstThenSubfoldersDepthFirst()
{
    FileTree tree({"a.txt", "b/", "b/b1.txt", "b/c/", "b/c/c1.txt", "b/c/c2.txt", "b/b2.txt", "d/",
                   "d/d1.txt", "e.txt", ".hidden"});
    const QStringList found = walk(tree.path() + "/*.*", true);
    QCOMPARE(found, expectedOrder(tree.path()));
    // The fixed count guards against both listings missing the same entries, such as the hidden
    // file.
    QCOMPARE(found.size(), 11);
}

void TestFolderWalk::withoutSubfoldersOnlyTheFolder()
{
    FileTree tree({"a.txt", "b/", "b/b1.txt"});
    // The two entries are "a.txt" and the folder "b" itself.
    QCOMPARE(relativeTo(tree.path(), walk(tree.path() + "/*.*", false)).size(), 2);
    QVERIFY(!walk(tree.path() + "/*.*", false).contains(tree.path() + "/b/b1.txt"));
}

void TestFolderWalk::foldersMatchingTheMaskAreEntries()
{
    FileTree tree({"photos.2019/", "photos.2019/x.2019", "notes.txt", "old.2019"});
    QStringList found = relativeTo(tree.path(), walk(tree.path() + "/*.2019", true));
    found.sort();
    QCOMPARE(found, (QStringList{"old.2019", "photos.2019", "photos.2019/x.2019"}));
}

void TestFolderWalk::eachMaskWalksTheWholeTree()
{
    FileTree tree({"1.doc", "1.txt", "s/", "s/2.txt", "s/2.doc", "s/t/", "s/t/3.doc", "s/t/3.txt",
                   "both.txt"});
    // "s" and "s/t" match neither mask, yet the walk has to go down into them. The first mask
    // covers the whole tree before the second begins: four .txt files, then three .doc files.
    const QStringList found = relativeTo(tree.path(), walk(tree.path() + "/*.txt;*.doc", true));
    QCOMPARE(found.size(), 7);
    for (int i = 0; i < found.size(); ++i)
        QVERIFY2(found[i].endsWith(i < 4 ? ".txt" : ".doc"), qPrintable(found.join(' ')));
    // A name matching two masks is reported once per mask.
    const QStringList twice = walk(tree.path() + "/*.txt;both.*", true);
    QCOMPARE(twice.count(tree.path() + "/both.txt"), 2);
}

void TestFolderWalk::stopIsTestedBeforeEveryEntry()
{
    FileTree tree({"a/", "a/b/", "a/b/1", "a/b/2", "a/b/3", "a/b/4", "c", "d"});
    // The tree has 8 entries, so the stop falls once on every position, including the innermost
    // folder. One entry reported after the flag is set would make seen larger than stopAfter.
    for (int stopAfter = 1; stopAfter <= 8; ++stopAfter) {
        std::atomic<bool> stop{false};
        int seen = 0;
        WalkFolders(tree.path() + "/*.*", true, stop, [&](QByteArrayView, QByteArrayView) {
            if (++seen == stopAfter)
                stop = true;
        });
        QCOMPARE(seen, stopAfter);
    }
}

void TestFolderWalk::namesThatAreNotUtf8()
{
    // Latin-1 names, as a disk from an old system holds them.
    FileTree tree({"caf\xe9/", "caf\xe9/na\xefve.txt", "ok.txt"});
    QStringList found = relativeTo(tree.path(), walk(tree.path() + "/*.*", true));
    found.sort();
    // Each name that is not UTF-8 is reported as if it were Latin-1, converted to UTF-8. Finding
    // the file inside "café" shows that the folder is still opened by its original bytes.
    QCOMPARE(found, (QStringList{"café", "café/naïve.txt", "ok.txt"}));
}

void TestFolderWalk::unreadableFolderIsPassedOver()
{
    FileTree tree({"closed/", "closed/secret.txt", "open/", "open/1.txt"});
    QCOMPARE(::chmod(tree.bytes("closed").constData(), 0), 0);
    QStringList found;
    {
        // Root may read a folder whatever its mode, so without this the closed folder would be
        // listed. The block ends its lifetime before the mode is put back.
        const WithoutRootRights asUser;
        found = relativeTo(tree.path(), walk(tree.path() + "/*.*", true));
    }
    ::chmod(tree.bytes("closed").constData(), 0755);
    found.sort();
    // "closed" itself is still an entry, since its name is read from the parent folder; only its
    // contents are missing, and the walk goes on to "open".
    QCOMPARE(found, (QStringList{"closed", "open", "open/1.txt"}));
}

void TestFolderWalk::linksAreEntriesButNotFollowed()
{
    FileTree tree({"a/", "a/1.txt", "b/"});
    tree.link("a/up", "..");
    tree.link("a/self", ".");
    tree.link("b/to-a", "../a");
    tree.link("b/nowhere", "missing");
    QStringList found = relativeTo(tree.path(), walk(tree.path() + "/*.*", true));
    found.sort();
    // Followed links would add paths such as "a/self/1.txt", and "a/up" would lead back to the
    // root without end. A link with no target is an entry like the others.
    QCOMPARE(found, (QStringList{"a", "a/1.txt", "a/self", "a/up", "b", "b/nowhere", "b/to-a"}));
}

void TestFolderWalk::aLinkedStartFolderIsRead()
{
    FileTree tree({"real/", "real/1.txt"});
    tree.link("chosen", "real");
    // The rule against following links holds for what the walk finds, not for the folder it is
    // given. Paths keep the link's name, "chosen", and not "real".
    QCOMPARE(walk(tree.path() + "/chosen/*.*", true), QStringList{tree.path() + "/chosen/1.txt"});
}

void TestFolderWalk::mountedFileSystemsAreWalked()
{
    FileTree tree({"a.txt", "disk/", "kernel/"});
    // Both mounts are declared after the tree, so they are destroyed before it.
    const ScopedMount disk(tree.bytes("disk"), "tmpfs");
    if (!disk.mounted())
        QSKIP(qPrintable("mounting is not permitted here: " + disk.error()));
    const ScopedMount kernel(tree.bytes("kernel"), "proc");
    if (!kernel.mounted())
        QSKIP(qPrintable("mounting proc is not permitted here: " + kernel.error()));
    // Must come after mounting: files made earlier would lie in the folder underneath and be
    // hidden by the tmpfs.
    tree.add({"disk/on-disk.txt", "disk/sub/", "disk/sub/deeper.txt"});

    QStringList found = relativeTo(tree.path(), walk(tree.path() + "/*.*", true));
    found.sort();
    // The kernel's file system shows as its mount point only.
    QCOMPARE(found, (QStringList{"a.txt", "disk", "disk/on-disk.txt", "disk/sub",
                                 "disk/sub/deeper.txt", "kernel"}));
}

void TestFolderWalk::pathsLongerThanTheSystemLimit()
{
    FileTree tree;
    const QByteArray name(200, 'd');
    const int depth = 30; // about 6000 bytes below the tree
    // Declared after the tree so that it is destroyed first and has removed its chain by the time
    // the tree goes.
    const DeepTree deep(tree.bytes(), name, depth);
    QVERIFY(deep.built());
    QStringList bottom{tree.path()};
    for (int i = 0; i < depth; ++i)
        bottom << QString::fromLatin1(name);
    const QString deepest = bottom.join('/');
    // 30 names of 200 bytes with a slash each make 6030 bytes, beyond the 4096 of Linux's
    // PATH_MAX.
    QVERIFY(deepest.size() > 6000);

    // Starts from a short path and grows too long on the way down, so the walk has to open folders
    // relative to one another.
    QCOMPARE(walk(tree.path() + "/*.txt", true), QStringList{deepest + "/end.txt"});
    // Also when the chosen folder itself lies that deep.
    QCOMPARE(walk(deepest + "/*.*", false), QStringList{deepest + "/end.txt"});
}

QTEST_APPLESS_MAIN(TestFolderWalk)
#include "tst_folder_walk.moc"
