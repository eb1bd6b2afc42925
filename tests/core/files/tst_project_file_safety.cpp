// What a save leaves on disk besides the new file (the backup of the file it
// replaced) and what it remembers of the file (its fingerprint), which later
// tells whether another program changed the file since.
#include "common/file_size_limit.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/file_fingerprint.h"
#include "core/files/project_file.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The text in cell (1, 1) tells the saves of a test apart.
Table tableWith(const QString& text)
{
    Table table;
    table.setColumnCount(2);
    table.setRowCount(3);
    table.setCell(1, 0, "Title");
    table.setCell(1, 1, text);
    table.renumber();
    return table;
}

QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot open>";
    return file.readAll();
}

void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Keeps the nine permission bits only, so the result compares with values such as 0600. A failed
// stat gives 0. As stat follows links, a link reports the mode of its target.
unsigned modeOf(const QString& fileName)
{
    struct stat status;
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_mode & 0777
                                                                         : 0;
}

// Tells whether two names lead to the same file: a rename or a hard link keeps the inode number,
// while a copy has its own. A failed stat gives 0.
quint64 inodeOf(const QString& fileName)
{
    struct stat status;
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_ino : 0;
}

} // namespace

class TestProjectFileSafety : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void backupKeepsTheReplacedFile_data()
    {
        QTest::addColumn<bool>("keepBackup");
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("backup") << true << false;
        QTest::newRow("backup, saved through a symbolic link") << true << true;
        QTest::newRow("no backup") << false << false;
    }
    void backupKeepsTheReplacedFile()
    {
        QFETCH(bool, keepBackup);
        QFETCH(bool, throughLink);
        const QString real = path("real.qlx");
        const QString saved = throughLink ? path("link.qlx") : real;
        SaveToProjectFile(tableWith("first"), real);
        if (throughLink)
            QVERIFY(QFile::link(real, saved));
        // Set on the old file so that the check for 0600 below shows that the new file takes over
        // its permissions.
        QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray first = readFile(real);
        const quint64 firstInode = inodeOf(real);

        SaveToProjectFile(tableWith("second"), saved, {}, {.keepBackup = keepBackup});
        // Read under the real name: had the save replaced the link itself, this file would still
        // hold first.
        QVERIFY(readFile(real).contains("second"));
        QCOMPARE(modeOf(real), 0600u);
        QStringList expected{"real.qlx"};
        if (throughLink)
            expected << "link.qlx";
        if (keepBackup) {
            // The old file itself under a second name: it never left the disk.
            expected << "real.qlx~";
            // The backup is named after the file behind the link, so no link.qlx~ is expected.
            QCOMPARE(readFile(real + "~"), first);
            QCOMPARE(inodeOf(real + "~"), firstInode);
            QCOMPARE(modeOf(real + "~"), 0600u);

            // The next save replaces the backup with the file it replaces.
            const QByteArray second = readFile(real);
            SaveToProjectFile(tableWith("third"), saved, {}, {.keepBackup = true});
            QCOMPARE(readFile(real + "~"), second);
        }
        expected.sort();
        QStringList left = QDir(m_dir->path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
        // Both lists are sorted, so only the names count and not their order. A leftover temporary
        // file would show up as an extra name.
        left.sort();
        QCOMPARE(left, expected);
    }

    // Asking for a backup is no error when there is no file to replace, and no empty backup
    // appears.
    void firstSaveHasNothingToBackUp()
    {
        SaveToProjectFile(tableWith("new"), path("new.qlx"), {}, {.keepBackup = true});
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"new.qlx"});
    }

    // After the two good saves the file holds two and its backup holds one. The failed save must
    // leave both: putting two into the backup before the new file is complete would lose one for
    // nothing.
    void failedSaveKeepsFileAndBackup()
    {
        const QString fileName = path("kept.qlx");
        SaveToProjectFile(tableWith("one"), fileName);
        SaveToProjectFile(tableWith("two"), fileName, {}, {.keepBackup = true});
        const QByteArray file = readFile(fileName);
        const QByteArray backup = readFile(fileName + "~");
        Table big = tableWith("three");
        big.setRowCount(5000);
        big.renumber();
        bool failed = false;
        {
            const FileSizeLimit limit(64);
            try {
                SaveToProjectFile(big, fileName, {}, {.keepBackup = true});
            } catch (const UserError&) {
                failed = true;
            }
        }
        QVERIFY(failed);
        QCOMPARE(readFile(fileName), file);
        QCOMPARE(readFile(fileName + "~"), backup);
    }

    void backupThatCannotBeKeptStopsTheSave()
    {
        // A folder where the backup belongs: the save fails before the old
        // file is replaced, and says which name it could not write.
        const QString fileName = path("blocked.qlx");
        SaveToProjectFile(tableWith("old"), fileName);
        const QByteArray old = readFile(fileName);
        // The inner folder keeps the blocking one from being empty, so it cannot simply be removed
        // as an empty folder either.
        QVERIFY(QDir().mkpath(fileName + "~/inside"));
        QString error;
        try {
            SaveToProjectFile(tableWith("new"), fileName, {}, {.keepBackup = true});
        } catch (const UserError& e) {
            error = e.text();
        }
        QVERIFY2(error.startsWith("Cannot write file " + fileName + "~: "), qPrintable(error));
        QCOMPARE(readFile(fileName), old);
        // The filter leaves folders out, so the blocking one is not listed; a temporary file left
        // by the failed save would be.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"blocked.qlx"});
    }

    void hashDoesNotDependOnPieces()
    {
        // 307,217 bytes, an odd number, so the data does not end on an even block. The array
        // starts uninitialized, and the loop below sets each byte.
        QByteArray bytes(300 * 1024 + 17, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) >> 3);
        ContentHasher whole;
        whole.add(bytes);
        ContentHasher pieces;
        // The pieces are 1, 4, 13, 40 bytes long and so on, starting at 0, 1, 5 and 18. The last
        // one is cut to what is left.
        for (qsizetype at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 1)
            pieces.add(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
        QCOMPARE(pieces.value(), whole.value());
        ContentHasher other;
        // Flips a single bit and keeps the size, so only the content can make the hash differ.
        bytes[150000] = char(bytes[150000] ^ 1);
        other.add(bytes);
        QVERIFY(other.value() != whole.value());
        ContentHasher shorter;
        // These bytes already hold the flipped bit, so they differ from those of other by the
        // missing last byte alone.
        shorter.add(QByteArrayView(bytes).first(bytes.size() - 1));
        QVERIFY(shorter.value() != other.value());
    }

    // Status and content hash are checked apart, against the file as it is on disk. Both must also
    // survive being turned into text and read back.
    void savedFingerprintDescribesTheFile()
    {
        const QString fileName = path("print.qlx");
        const FileFingerprint saved = SaveToProjectFile(tableWith("x"), fileName);
        QVERIFY(saved.sameStatus(FingerprintOf(fileName)));
        QCOMPARE(saved.contentHash, HashOfFile(fileName));
        QVERIFY(FileUnchangedSince(fileName, saved));
        const FileFingerprint back = FileFingerprint::fromText(saved.toText());
        QVERIFY(back.sameStatus(saved));
        QCOMPARE(back.contentHash, saved.contentHash);
    }

    // A new time or a rewritten file is not a change as long as the bytes are the same; different
    // bytes or a missing file are.
    void changesSinceTheSave_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("unchanged");
        QTest::newRow("nothing") << "nothing" << true;
        QTest::newRow("only touched") << "touch" << true;
        QTest::newRow("rewritten with the same bytes") << "same bytes" << true;
        QTest::newRow("one byte changed, same size and time") << "byte" << false;
        QTest::newRow("replaced by a save elsewhere") << "replaced" << false;
        QTest::newRow("deleted") << "deleted" << false;
    }
    void changesSinceTheSave()
    {
        QFETCH(QString, change);
        QFETCH(bool, unchanged);
        const QString fileName = path("shared.qlx");
        const FileFingerprint saved = SaveToProjectFile(tableWith("Disc 1"), fileName);
        const QByteArray bytes = readFile(fileName);
        if (change == "touch") {
            QFile file(fileName);
            // ReadWrite gives access to set the time without emptying the file, as WriteOnly
            // would.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                     QFileDevice::FileModificationTime));
        } else if (change == "same bytes") {
            // Removed first, so that a new file is created and not the old one written over.
            QVERIFY(QFile::remove(fileName));
            writeFile(fileName, bytes);
        } else if (change == "byte") {
            // Another copy of the program changed "Disc 1" into "Disc 2":
            // the same size; the time is set back, as a coarse clock would.
            const QDateTime time = QFileInfo(fileName).lastModified();
            QByteArray changed = bytes;
            changed.replace("Disc 1", "Disc 2");
            writeFile(fileName, changed);
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // lastModified() gives whole milliseconds, so adding one lands just after the saved
            // time: close to it, but not equal.
            QVERIFY(file.setFileTime(time.addMSecs(1), QFileDevice::FileModificationTime));
        } else if (change == "replaced") {
            SaveToProjectFile(tableWith("other"), fileName);
        } else if (change == "deleted") {
            QVERIFY(QFile::remove(fileName));
        }
        QCOMPARE(FileUnchangedSince(fileName, saved), unchanged);
    }

    void unchangedStatusReadsNothing()
    {
        // The check for a file whose status is as saved must not read it:
        // an unreadable file with the saved status still counts as unchanged.
        const QString fileName = path("big.qlx");
        const FileFingerprint saved = SaveToProjectFile(tableWith("x"), fileName);
        QVERIFY(QFile::setPermissions(fileName, QFileDevice::Permissions()));
        // Taken after the permissions are changed, since that changes the file's status as well.
        // The hash comes from the save, so the file need not be read for it.
        FileFingerprint known = FingerprintOf(fileName);
        known.contentHash = saved.contentHash;
        int reads = 0;
        QVERIFY(FileUnchangedSince(fileName, known, [&](qint64, qint64) { ++reads; }));
        QCOMPARE(reads, 0);
    }

    void forkSafeWriterWritesTheSameBytes()
    {
        // Long texts go out in pieces; a line break cut by a piece's end
        // must come out as the same stored bytes.
        Table table = tableWith("short");
        QByteArray longText(200 * 1024, 'x');
        // The first break has its CR in the last byte of the first 64 KiB and its LF in the first
        // byte of the next. At 128 KiB a lone CR comes last and a CR LF follows, and the two CRs
        // must not be confused.
        longText[64 * 1024 - 1] = '\r';
        longText[64 * 1024] = '\n';
        longText[128 * 1024 - 1] = '\r';
        longText[128 * 1024] = '\r';
        longText[128 * 1024 + 1] = '\n';
        table.setCellUtf8(1, 2, longText);
        table.setColumnCount(300);
        table.setCell(299, 1, "far right");
        const QString saved = path("saved.qlx");
        SaveToProjectFile(table, saved);

        const QString written = path("written.qlx");
        // Nothing is written through this object, only through its handle, so no buffered bytes of
        // its own can get in between.
        QFile file(written);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The writer works in memory handed to it by the caller, so the buffer has to be allocated
        // before the call.
        std::vector<char> buffer(kProjectFileBufferSize);
        QVERIFY(WriteProjectFileBytes(table, file.handle(), buffer.data(), buffer.size()));
        file.close();
        QCOMPARE(readFile(written), readFile(saved));
    }

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_APPLESS_MAIN(TestProjectFileSafety)
#include "tst_project_file_safety.moc"
