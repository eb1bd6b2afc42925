/*
 * Runs ReadDisk against real folders and checks what it appends to a project's table. Typically a
 * test builds a tree on disk, puts a fresh template table into the project, fills in a request and
 * starts a run through the Run helper, which turns the event loop until the finish is signalled.
 * The cells are then compared with the tree, and the recorded change, status and finish signals
 * with the cells. Row 0 holds the column names, row 1 stays empty, entries start at row 2, and one
 * more empty row closes a run, so n entries give 2 + n + 1 rows.
 */
#include "common/file_tree.h"
#include "common/project_fixture.h"
#include "common/table_text.h"
#include "core/document/table.h"
#include "core/project/project_templates.h"
#include "core/project/read_disk.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The table of a new Software CD project: the column names and one empty row.
// Files "f0", "f1", … in one folder: a tree big enough that a run takes
// several turns.
QList<QByteArray> numberedFiles(int count)
{
    QList<QByteArray> files;
    for (int i = 0; i < count; ++i)
        files << "f" + QByteArray::number(i);
    return files;
}

// The tests rely on this shape: six columns, 0 for the row number and 1 to 5 for the facts, and
// two rows. The template is dereferenced unchecked, so the project kind must have one.
Table softwareCdTable()
{
    Table table;
    table.setColumnCount(2);
    ApplyProjectTemplate(table, *TemplateFor(ProjectKind::SoftwareCD), TextLookup());
    table.renumber();
    return table;
}

// Row 0 is included, so callers drop the column name with mid(1), or start at the first entry with
// mid(2, n).
QStringList columnTexts(const Table& table, int column)
{
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r)
        texts << table.cell(column, r);
    return texts;
}

// Both ends are included: numbers(1, 5) gives "1" to "5", and a "to" below "from" gives an empty
// list.
QStringList numbers(int from, int to)
{
    QStringList texts;
    for (int n = from; n <= to; ++n)
        texts << QString::number(n);
    return texts;
}

// A run with its signals recorded, waited for to its end.
struct Run
{
    explicit Run(Project& project) : reader(project) {}

    bool start(const ReadDiskRequest& request) { return reader.start(request); }
    void waitForFinish()
    {
        // wait() only notices a signal that arrives while it waits, so the size check covers a
        // finish that came earlier. A failed QVERIFY here leaves just this helper, and the calling
        // test goes on. The count must be exactly one, so this serves the first run of a Run
        // object only.
        QVERIFY(finished.wait(10000) || finished.size() == 1);
        QCOMPARE(finished.size(), 1);
    }
    QStringList statuses() const
    {
        QStringList texts;
        for (const QList<QVariant>& call : status)
            texts << call.at(0).toString();
        return texts;
    }

    // The reader has to stay the first member: the spies below take its address and connect to it
    // when they are constructed, and they are destroyed before it.
    ReadDisk reader;
    QSignalSpy changes{&reader, &ReadDisk::tableChanged};
    QSignalSpy status{&reader, &ReadDisk::statusChanged};
    QSignalSpy finished{&reader, &ReadDisk::finished};
};

// Facts and the subfolders flag keep their defaults, so a test that must descend sets subfolders
// itself. The mask "*.*" also finds names without a dot, such as "a" or "f0".
ReadDiskRequest requestFor(const QString& folder, const QString& mask = QStringLiteral("*.*"))
{
    ReadDiskRequest request;
    request.folder = folder;
    request.mask = mask;
    request.driveText = QStringLiteral("/ [ROOT]");
    return request;
}

// A fake font: every character is 7 pixels wide.
int sevenPerCharacter(const QString& text)
{
    return 7 * int(text.size());
}

} // namespace

// Qt Test calls the private slots in the order declared here. A slot ending in _data is not a test
// itself: it supplies the rows for the slot of the same name, which then runs once per row.
class TestReadDisk : public QObject
{
    Q_OBJECT
private slots:
    void firstEntryGoesBelowTheEmptyRowAndAnEmptyRowEndsTheRun();
    void aSecondRunAppendsBelow();
    void factsAimedAtTheSameColumn_data();
    void factsAimedAtTheSameColumn();
    void factsBeyondTheTableAreLeftOut();
    void theRootGetsNoDoubledSeparator();
    void masksInOrderOverTheWholeTree();
    void stopEndsTheRunWithTheCountSoFar();
    void stopWhileIdleAndStartWhileReading();
    void endingTheReaderDuringARun();
    void statusTexts();
    void nothingFoundStillFinishes();
    void awkwardTreesEndNormally();
    void sizingTheFactColumns_data();
    void sizingTheFactColumns();
    void sizesAndDatesOfARealTree();
};

void TestReadDisk::firstEntryGoesBelowTheEmptyRowAndAnEmptyRowEndsTheRun()
{
    FileTree tree({"a.txt", "b.txt", "sub/", "sub/c.txt"});
    ProjectFixture f;
    Table& table = f.project.table();
    // The reference points at the project's own table, so the assignment replaces the contents the
    // reader will see. The project is marked clean afterwards so that the check behind start() can
    // only be met by the run.
    table = softwareCdTable();
    f.project.markClean();
    Run run(f.project);
    ReadDiskRequest request = requestFor(tree.path(), "*.txt");
    request.subfolders = true;
    QVERIFY(run.start(request));
    // The event loop has not turned yet, so start() itself marks the project modified, before the
    // first entry is in the table.
    QVERIFY(f.project.isModified());
    run.waitForFinish();

    // Two rows from the template, three entries and the closing empty row. The folder "sub" is
    // searched but gets no row, since its name does not match "*.txt".
    QCOMPARE(table.rowCount(), 2 + 3 + 1);
    QCOMPARE(RowTexts(table, 1), (QStringList{"1", "", "", "", "", ""}));
    // Sorted because the order in which a folder gives its entries is not fixed. The path check
    // below looks at each row's name for the same reason.
    QStringList names = columnTexts(table, 2).mid(2, 3);
    names.sort();
    QCOMPARE(names, (QStringList{"a.txt", "b.txt", "c.txt"}));
    QCOMPARE(RowTexts(table, 5), (QStringList{"5", "", "", "", "", ""}));
    QCOMPARE(columnTexts(table, 0).mid(1), numbers(1, 5));
    for (int r = 2; r <= 4; ++r) {
        const QString name = table.cell(2, r);
        const QString expectedPath = tree.path() + (name == "c.txt" ? "/sub/" : "/") + name;
        QCOMPARE(table.cell(4, r), expectedPath);
        QVERIFY(table.cell(1, r).isEmpty());               // "Drive Name" is off by default
        QCOMPARE(table.cell(3, r), QStringLiteral("0 B")); // "File Size" is on by default
        QVERIFY(table.cell(5, r).isEmpty());               // "Modified" is off
    }
    QCOMPARE(run.reader.foundCount(), 3);
    QCOMPARE(run.finished.at(0).at(0).toInt(), 3);
    QCOMPARE(run.finished.at(0).at(1).toString(), QString());
    QCOMPARE(run.statuses().last(), QStringLiteral("Finished reading: 3 files."));

    // The changes told cover exactly the rows appended.
    int inserted = 0;
    // Each change must begin where the one before ended, so gaps and overlaps fail however the
    // rows were split into turns. The total is 4: three entries and the closing row.
    int nextRow = 2;
    for (const QList<QVariant>& call : run.changes) {
        const auto change = call.at(0).value<TableChange>();
        QCOMPARE(change.kind, TableChange::Kind::RowsInserted);
        QCOMPARE(change.firstRow, nextRow);
        nextRow += change.rowCount;
        inserted += change.rowCount;
    }
    QCOMPARE(inserted, 4);
}

void TestReadDisk::aSecondRunAppendsBelow()
{
    FileTree tree({"one.txt"});
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    // The first run leaves its closing row at row 3. The second does not reuse it: its entry lands
    // in row 4 and its own closing row in row 5, and the numbering runs on to 5.
    for (int i = 0; i < 2; ++i) {
        Run run(f.project);
        QVERIFY(run.start(requestFor(tree.path())));
        run.waitForFinish();
    }
    QCOMPARE(columnTexts(table, 2), (QStringList{"File Name", "", "one.txt", "", "one.txt", ""}));
    QCOMPARE(columnTexts(table, 0).mid(1), numbers(1, 5));
}

void TestReadDisk::factsAimedAtTheSameColumn_data()
{
    QTest::addColumn<ReadDiskFacts>("facts");
    QTest::addColumn<QStringList>("row"); // columns 1 .. 5 of the entry's row
    const QString path = QStringLiteral("PATH");
    const QString date = QStringLiteral("DATE");
    // The pairs are a checkbox and its column, in the order drive, name, path, size, modified.
    // Facts are written in that order too, so with a shared column the last checked one stays.
    QTest::newRow("all in 1: modified wins")
        << ReadDiskFacts{true, 1, true, 1, true, 1, true, 1, true, 1}
        << QStringList{date, "", "", "", ""};
    QTest::newRow("drive and name in 3: name wins")
        << ReadDiskFacts{true, 3, true, 3, false, 3, false, 3, false, 3}
        << QStringList{"", "", "f.txt", "", ""};
    QTest::newRow("drive, path and size in 5: size wins")
        << ReadDiskFacts{true, 5, false, 2, true, 5, true, 5, false, 1}
        << QStringList{"", "", "", "", "0 B"};
    QTest::newRow("each its own") << ReadDiskFacts{true, 1, true, 2, true, 4, true, 3, true, 5}
                                  << QStringList{"/ [ROOT]", "f.txt", "0 B", path, date};
    QTest::newRow("none checked") << ReadDiskFacts{false, 1, false, 2, false, 4, false, 3, false, 5}
                                  << QStringList{"", "", "", "", ""};
}

void TestReadDisk::factsAimedAtTheSameColumn()
{
    QFETCH(ReadDiskFacts, facts);
    QFETCH(QStringList, row);
    FileTree tree({"f.txt"});
    row.replaceInStrings("PATH", tree.path() + "/f.txt");
    row.replaceInStrings("DATE", QFileInfo(tree.path() + "/f.txt")
                                     .lastModified()
                                     .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    ReadDiskRequest request = requestFor(tree.path());
    request.facts = facts;
    QVERIFY(run.start(request));
    run.waitForFinish();
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(RowTexts(table, 2), QStringList{"2"} + row);
}

void TestReadDisk::factsBeyondTheTableAreLeftOut()
{
    FileTree tree({"f.txt"});
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    ReadDiskRequest request = requestFor(tree.path());
    // The table has columns 0 to 5. Columns 6, 7 and -1 do not exist, and 0 belongs to the row
    // number, which must still read "2" although two facts aim at it.
    request.facts = {true, 0, true, 6, true, -1, true, 7, true, 0};
    QVERIFY(run.start(request));
    run.waitForFinish();
    QCOMPARE(RowTexts(table, 2), (QStringList{"2", "", "", "", "", ""}));
}

void TestReadDisk::theRootGetsNoDoubledSeparator()
{
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    // The mask names one folder directly under "/", so the run finds a single entry without
    // descending. Joining folder and name with a plain "/" would give "//tmp". The size stays
    // empty because the entry is a folder.
    QVERIFY(run.start(requestFor("/", "tmp")));
    run.waitForFinish();
    QCOMPARE(RowTexts(table, 2), (QStringList{"2", "", "tmp", "", "/tmp", ""}));
}

void TestReadDisk::masksInOrderOverTheWholeTree()
{
    FileTree tree({"1.doc", "1.txt", "s/", "s/2.txt", "s/2.doc", "s/t/", "s/t/3.doc", "s/t/3.txt"});
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    ReadDiskRequest request = requestFor(tree.path(), "*.txt;*.doc");
    request.subfolders = true;
    QVERIFY(run.start(request));
    run.waitForFinish();
    // The first mask covers all three levels before the second begins: rows 2 to 4 are the .txt
    // files, rows 5 to 7 the .doc files. Going folder by folder would mix them. The folders "s"
    // and "t" match neither mask.
    const QStringList names = columnTexts(table, 2).mid(2, 6);
    for (int i = 0; i < names.size(); ++i)
        QVERIFY2(names[i].endsWith(i < 3 ? ".txt" : ".doc"), qPrintable(names.join(' ')));
    QCOMPARE(table.rowCount(), 2 + 6 + 1);
}

void TestReadDisk::stopEndsTheRunWithTheCountSoFar()
{
    FileTree tree(numberedFiles(200));
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    run.reader.setRowsPerTurn(5);
    // Stops from inside the reader's own signal. The first turn has appended 5 of the 200 files by
    // then, so the count stays at 5, and the closing row and the finish still follow.
    connect(&run.reader, &ReadDisk::tableChanged, &run.reader, [&] { run.reader.stop(); });
    QVERIFY(run.start(requestFor(tree.path())));
    run.waitForFinish();

    QCOMPARE(run.reader.foundCount(), 5);
    QCOMPARE(table.rowCount(), 2 + 5 + 1);
    QCOMPARE(RowTexts(table, 7), (QStringList{"7", "", "", "", "", ""}));
    QCOMPARE(run.statuses().last(), QStringLiteral("Finished reading: 5 files."));
    QVERIFY(!run.reader.isReading());
    // Nothing arrives after the finish.
    QTest::qWait(50);
    QCOMPARE(table.rowCount(), 8);
    QCOMPARE(run.finished.size(), 1);
}

void TestReadDisk::stopWhileIdleAndStartWhileReading()
{
    FileTree tree({"a"});
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    run.reader.stop(); // idle: nothing happens
    QCOMPARE(run.finished.size(), 0);
    QVERIFY(run.start(requestFor(tree.path())));
    // A second start during a run is refused, and the run under way goes on undisturbed.
    QVERIFY(!run.start(requestFor(tree.path())));
    // Stopped before the event loop turned: no entry, the finish as always.
    run.reader.stop();
    run.waitForFinish();
    QCOMPARE(run.reader.foundCount(), 0);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(run.statuses(), QStringList{"Finished reading: 0 files."});
    // The reader starts again after a stopped run.
    QVERIFY(run.start(requestFor(tree.path())));
    // waitForFinish() cannot be used here, as the spy still holds the first finish. The stopped
    // run left 3 rows, and this one adds an entry and a closing row, which makes 5.
    QTRY_COMPARE(run.finished.size(), 2);
    QCOMPARE(table.rowCount(), 5);
}

void TestReadDisk::endingTheReaderDuringARun()
{
    QList<QByteArray> files;
    // Spreads the files over 20 folders, for instance 41 % 20 = 1 gives "d1/f41". With the folders
    // that makes 2020 entries.
    for (int i = 0; i < 2000; ++i)
        files << "d" + QByteArray::number(i % 20) + "/f" + QByteArray::number(i);
    FileTree tree(files);
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    {
        // The inner block destroys the reader while the project and its table live on. One row per
        // turn and waiting for just the first change leave most of the tree unread at that point.
        ReadDisk reader(f.project);
        reader.setRowsPerTurn(1);
        QSignalSpy changes(&reader, &ReadDisk::tableChanged);
        ReadDiskRequest request = requestFor(tree.path());
        request.subfolders = true;
        reader.start(request);
        QVERIFY(changes.wait(5000));
    }
    // A destructor that read on to the end would have left at least 2 + 2020 rows.
    QVERIFY(table.rowCount() < 2 + 2020);
}

void TestReadDisk::statusTexts()
{
    FileTree tree(numberedFiles(300));
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    run.reader.setRowsPerTurn(1);
    QElapsedTimer clock;
    QList<qint64> times;
    // Connected before the start, so times gets one value per recorded status and times[i] belongs
    // to statuses[i].
    connect(&run.reader, &ReadDisk::statusChanged, &run.reader, [&] { times << clock.elapsed(); });
    clock.start();
    QVERIFY(run.start(requestFor(tree.path())));
    run.waitForFinish();

    const QStringList statuses = run.statuses();
    QCOMPARE(statuses.first(), QStringLiteral("Reading: 0 files."));
    QCOMPARE(statuses.last(), QStringLiteral("Finished reading: 300 files."));
    const QRegularExpression running(QStringLiteral("^Reading: ([0-9]+) files\\.$"));
    // Starts below zero so that the first text, with 0 files, counts as a rise. Later texts must
    // show a higher number each time, so a status is not repeated.
    int previous = -1;
    // Leaves out the last status: the finish text has another form and may come sooner than 50 ms
    // after the one before.
    for (int i = 0; i + 1 < statuses.size(); ++i) {
        const QRegularExpressionMatch match = running.match(statuses[i]);
        QVERIFY2(match.hasMatch(), qPrintable(statuses[i]));
        QVERIFY(match.captured(1).toInt() > previous);
        previous = match.captured(1).toInt();
        QVERIFY(previous < 300);
        if (i > 0) // the status changes at most every 50 ms
            QVERIFY2(times[i] - times[i - 1] >= 49,
                     qPrintable(QString::number(times[i] - times[i - 1])));
    }
}

void TestReadDisk::nothingFoundStillFinishes()
{
    FileTree tree({"a.doc"});
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    // A folder that does not exist is no reason for start() to refuse. The run ends like one
    // without matches: just the closing row and the finish status, with no "Reading" text before
    // it.
    QVERIFY(run.start(requestFor(tree.path() + "/missing", "*.*")));
    run.waitForFinish();
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(columnTexts(table, 0).mid(1), numbers(1, 2));
    QCOMPARE(run.statuses(), QStringList{"Finished reading: 0 files."});
}

void TestReadDisk::awkwardTreesEndNormally()
{
    // A Latin-1 name, a folder nobody may list, and links that loop.
    FileTree tree({"caf\xe9.txt", "closed/", "closed/secret.txt", "loop/"});
    tree.link("loop/up", "..");
    tree.link("loop/again", "../loop");
    // Mode 0 does not keep root from listing a folder, so the run below happens while asUser is in
    // scope. The mode is set back afterwards, because the folder could not be emptied otherwise.
    QCOMPARE(::chmod(tree.bytes("closed").constData(), 0), 0);
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    {
        const WithoutRootRights asUser;
        Run run(f.project);
        ReadDiskRequest request = requestFor(tree.path());
        request.subfolders = true;
        QVERIFY(run.start(request));
        run.waitForFinish();
    }
    ::chmod(tree.bytes("closed").constData(), 0755);
    QStringList names = columnTexts(table, 2).mid(2, 5);
    names.sort();
    // The closed folder is an entry, but its file is not. Both links are listed under their own
    // names and not followed, otherwise "loop" would turn up again and again. The byte 0xE9 is not
    // valid UTF-8 here, yet the name reads "café.txt".
    QCOMPARE(names, (QStringList{"again", "café.txt", "closed", "loop", "up"}));
    QCOMPARE(table.rowCount(), 2 + 5 + 1);
}

void TestReadDisk::sizingTheFactColumns_data()
{
    QTest::addColumn<bool>("optionOn");
    QTest::newRow("Auto Size Cells After Reading Disks on") << true;
    QTest::newRow("off") << false;
}

// At the end of a run the checked facts' columns fit their widest text when
// the option says so; other columns keep their widths.
void TestReadDisk::sizingTheFactColumns()
{
    QFETCH(bool, optionOn);
    FileTree tree({"short", "a-much-longer-name"});
    ProjectFixture f;
    f.project.settings().autoSizeAfterReadDisk = optionOn;
    Table& table = f.project.table();
    table = softwareCdTable();
    table.setColumnWidth(3, 33);
    // Copied after column 3 got its odd width, so with the option off that width has to survive
    // too.
    const Table before = table;
    Run run(f.project);
    run.reader.setColumnTextWidth([] { return Table::TextWidth(sevenPerCharacter); });
    ReadDiskRequest request = requestFor(tree.path());
    request.facts.driveName = true;
    request.facts.driveColumn = 2; // drive and name share a column
    request.facts.fileSize = false;
    QVERIFY(run.start(request));
    run.waitForFinish();
    QCOMPARE(table.columnWidth(1), 100); // unchecked columns keep theirs
    QCOMPARE(table.columnWidth(3), 33);
    if (!optionOn) {
        for (int c = 0; c < table.columnCount(); ++c)
            QCOMPARE(table.columnWidth(c), before.columnWidth(c));
        return;
    }
    // The widest text decides for the whole column: "a-much-longer-name" has 18 characters, the
    // drive text in the same column only 8, so the width is 126 + 14 = 140.
    QCOMPARE(table.columnWidth(2), 7 * 18 + 14); // the longest name
    const int longestPath = (tree.path() + "/a-much-longer-name").size();
    QCOMPARE(table.columnWidth(4), 7 * longestPath + 14);
    // The view hears of the new widths.
    QCOMPARE(run.changes.last().at(0).value<TableChange>(), TableChange::everything());
}

// Sizes as a file manager shows them, folders without one; the modification
// time in local time; both where their boxes aim, beside name and path.
void TestReadDisk::sizesAndDatesOfARealTree()
{
    FileTree tree({"small.txt", "big.iso", "empty", "folder/", "folder/inner.txt"});
    // truncate() also lengthens a file, so the sizes are exact without writing any data. It
    // changes the modification time, which is why the times are set after it.
    QVERIFY(::truncate(tree.bytes("small.txt").constData(), 812) == 0);
    QVERIFY(::truncate(tree.bytes("big.iso").constData(), 1'234'567) == 0);
    QVERIFY(::truncate(tree.bytes("folder/inner.txt").constData(), 4'500) == 0);
    // Built from local time, with 59 seconds to show that the minutes are cut and not rounded:
    // 14:05:59 has to read 14:05.
    const qint64 stamp = QDateTime(QDate(2021, 3, 7), QTime(14, 5, 59)).toSecsSinceEpoch();
    for (const QByteArray& name : {"small.txt", "big.iso", "empty", "folder"}) {
        // The first value is the access time, the second the modification time. The folder is
        // stamped last of all, when its file already exists, as creating a file in it would change
        // its time.
        const timespec times[2] = {{time_t(stamp), 0}, {time_t(stamp), 0}};
        QVERIFY(::utimensat(AT_FDCWD, tree.bytes(name).constData(), times, 0) == 0);
    }
    ProjectFixture f;
    Table& table = f.project.table();
    table = softwareCdTable();
    Run run(f.project);
    ReadDiskRequest request = requestFor(tree.path());
    request.subfolders = true;
    request.facts.modified = true;
    request.facts.modifiedColumn = 5;
    QVERIFY(run.start(request));
    run.waitForFinish();

    QMap<QString, QStringList> rows; // name: size, date
    // Ends before the closing empty row. Names are unique over this tree, so none replaces another
    // in the map.
    for (int r = 2; r < table.rowCount() - 1; ++r)
        rows.insert(table.cell(2, r), {table.cell(3, r), table.cell(5, r)});
    const QString date = QStringLiteral("2021-03-07 14:05");
    QCOMPARE(rows.value("small.txt"), (QStringList{"812 B", date}));
    QCOMPARE(rows.value("big.iso"), (QStringList{"1.2 MB", date}));
    QCOMPARE(rows.value("empty"), (QStringList{"0 B", date}));
    QCOMPARE(rows.value("folder"), (QStringList{"", date}));
    // Sizes go in steps of 1000: 4500 bytes are 4.5 kB, while steps of 1024 would give 4.4. This
    // file was not stamped, so only the form of its date is checked.
    QCOMPARE(rows.value("inner.txt").value(0), QStringLiteral("4.5 kB"));
    QVERIFY(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d$")
                .match(rows.value("inner.txt").value(1))
                .hasMatch());
    QCOMPARE(rows.size(), 5);
}

// Runs on a QCoreApplication: the event loop the reader needs is there, but no window system, so
// the tests also run without a display.
QTEST_GUILESS_MAIN(TestReadDisk)
#include "tst_read_disk.moc"
