// Open, save, recent files, export and import as operations of the project:
// what each one changes, what it says, and that a failing file loses nothing.
#include "common/error_text.h"
#include "common/file_size_limit.h"
#include "common/project_fixture.h"
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/files/csv_transfer.h"
#include "core/files/project_file.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>

// Lets both enums serve as columns of test data. The macro has to stand outside any namespace and
// before the first addColumn() that uses the type.
Q_DECLARE_METATYPE(Project::ExportFormat)
Q_DECLARE_METATYPE(Questions::Answer)

namespace {

// The label stands before the bar and the pattern after it. The tests compare the whole string
// with what the dialog was given.
const QString kProjectFilter = QStringLiteral("Quellary Project Files (*.qlx)|*.qlx");

// A file that cannot be opened gives the same empty result as an empty file. Where the difference
// matters, the tests ask QFile::exists() as well.
QByteArray bytesOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each entry of the spy is the argument list of one signal. The text is its first argument, and
// the order is that of sending.
QStringList statusTexts(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& signal : spy)
        texts << signal.first().toString();
    return texts;
}

// A Software CD project with one typed row, marked as changed.
void typeRow(Project& project, const QString& name)
{
    // Goes through the project's commands and not through the table, so that the change flag is
    // set as it is when a user types.
    project.NewProject(ProjectKind::SoftwareCD);
    project.EditCell(1, 1, name);
    project.EditCell(2, 1, QStringLiteral("setup.exe"));
}

// Writes a project file of `rows` data rows whose first data column reads
// `name` 1, `name` 2, ...
QString writeProject(const QString& fileName, const QString& name, int rows = 1)
{
    // Works on a table of its own and leaves the test's project alone. Column 0 stays empty here,
    // column 1 gets the texts and column 2 has no content.
    Table table;
    table.setColumnCount(3);
    // One row more than asked for, for the names in row 0. With rows = 0 the file holds the name
    // row alone.
    table.setRowCount(rows + 1);
    table.setCell(1, 0, QStringLiteral("Title"));
    for (int r = 1; r <= rows; ++r)
        table.setCell(1, r, QStringLiteral("%1 %2").arg(name).arg(r));
    SaveToProjectFile(table, fileName);
    // Handing the name back lets a call stand directly as the argument of Open().
    return fileName;
}

} // namespace

class TestProjectFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void firstSaveAsksThenSavesWithoutDialog();
    void saveAsProposesTheCurrentFile();
    void failedSaveLosesNothing();
    void cancelledSaveChangesNothing();

    void openReadsTheFileInPlaceOfTheTable();
    void openAsksWhileUnsaved_data();
    void openAsksWhileUnsaved();
    void failedOpenKeepsTheProject_data();
    void failedOpenKeepsTheProject();
    void oneRowFileLeavesTheNextTableItsNameRow();
    void openKeepsTheRowHeights();
    void openSaysWhenTheFileIsCutShort();
    void openShowsEveryCellAndTellsWhatItLeftOut();
    void openShowsHowFarItHasGot();
    void cancelledSaveKeepsTheFile();
    void openRecentSaysLoadedAndKeepsFolders();
    void openRecentAsksInEnglishWithItsCaption();

    void exportWritesAndMovesTheFolder_data();
    void exportWritesAndMovesTheFolder();
    void failedExportKeepsTheStatus();
    void importReplacesTheProject();
    void workbookFormatFollowsFilterOrTypedName_data();
    void workbookFormatFollowsFilterOrTypedName();
    void xlsxFilterSpeaksTheUsersLanguage_data();
    void xlsxFilterSpeaksTheUsersLanguage();
    void csvRoundTripThroughTheCommands();
    void unreadableWorkbookKeepsTheTable();
    void cancelledImportKeepsTheProject_data();
    void cancelledImportKeepsTheProject();
    void saveFromTheUnsavedQuestion_data();
    void saveFromTheUnsavedQuestion();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }

    // Held by pointer so that init() can replace it. Destroying the old QTemporaryDir removes its
    // folder along with the files in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestProjectFiles::init()
{
    // Qt calls init() before each test function and again before each data row, so no row finds
    // files left by another.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProjectFiles::firstSaveAsksThenSavesWithoutDialog()
{
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QSignalSpy used(&f.project, &Project::projectFileUsed);
    QSignalSpy title(&f.project, &Project::titleChanged);
    const QString fileName = path(QStringLiteral("Tapes.qlx"));
    // Has to be queued before Save(), which opens the dialog because the project has no file yet.
    f.questions.textAnswers << fileName;

    QVERIFY(f.project.Save());
    QCOMPARE(f.questions.fileFilters, QStringList{kProjectFilter});
    // The dialog opens with no name proposed while the project has none.
    QCOMPARE(f.questions.fileStarts, QStringList{QString()});
    QCOMPARE(statusTexts(status), QStringList({"Please wait...", "Finished"}));
    QCOMPARE(f.project.fileName(), fileName);
    QCOMPARE(f.project.title(), QString("Tapes"));
    QCOMPARE(title.count(), 1);
    QVERIFY(!f.project.isModified());
    QCOMPARE(used.count(), 1);
    QCOMPARE(used.first().first().toString(), fileName);
    // The folder is kept with its closing slash.
    QCOMPARE(f.project.startingFolder(), m_dir->path() + '/');
    Table read;
    // Reads the file back into a separate table, so the check covers what is on disk and not what
    // the project still has in memory.
    LoadFromProjectFile(read, fileName);
    QCOMPARE(read.cell(1, 1), QString("CD 01"));

    // Once it has a file, Save writes there without a dialog.
    f.project.EditCell(1, 1, QStringLiteral("CD 02"));
    QVERIFY(f.project.Save());
    // Still the one filter of the first save, so no second dialog was opened.
    QCOMPARE(f.questions.fileFilters.size(), 1);
    QVERIFY(!f.project.isModified());
    // Each successful save reports its file, even when the name is the same as before.
    QCOMPARE(used.count(), 2);
    LoadFromProjectFile(read, fileName);
    QCOMPARE(read.cell(1, 1), QString("CD 02"));
}

void TestProjectFiles::saveAsProposesTheCurrentFile()
{
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    // SaveAs() takes the name directly and opens no dialog, so the single entry in fileStarts
    // below comes from SaveProjectAs().
    f.project.SaveAs(path(QStringLiteral("one.qlx")));
    f.questions.textAnswers << path(QStringLiteral("two.qlx"));
    QVERIFY(f.project.SaveProjectAs());
    QCOMPARE(f.questions.fileStarts, QStringList{path(QStringLiteral("one.qlx"))});
    QCOMPARE(f.project.fileName(), path(QStringLiteral("two.qlx")));
    QCOMPARE(f.project.title(), QString("two"));
    QVERIFY(QFile::exists(path(QStringLiteral("two.qlx"))));
}

// A write that fails reaches the user, keeps the previous file and leaves
// the project unsaved, under its old name, off the recent list.
void TestProjectFiles::failedSaveLosesNothing()
{
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    const QString fileName = path(QStringLiteral("kept.qlx"));
    f.project.SaveAs(fileName);
    // Taken after the good save; the failed ones must leave exactly these bytes.
    const QByteArray before = bytesOf(fileName);
    // Four thousand characters are far more than the 100 bytes of room left below, so the write is
    // bound to hit the limit.
    f.project.EditCell(3, 1, QString(4000, QLatin1Char('x')));
    f.project.setStatusText(QStringLiteral("Project Loaded."));
    QSignalSpy used(&f.project, &Project::projectFileUsed);
    QSignalSpy title(&f.project, &Project::titleChanged);

    {
        // The limit lives in this block only. The first save aims at the existing file and the
        // second at a new name, so both replacing and creating are seen to fail.
        FileSizeLimit limit(before.size() + 100);
        QVERIFY(!ErrorTextOf([&] { f.project.Save(); }).isEmpty());
        f.questions.textAnswers << path(QStringLiteral("other.qlx"));
        QVERIFY(!ErrorTextOf([&] { f.project.SaveProjectAs(); }).isEmpty());
    }
    QCOMPARE(bytesOf(fileName), before);
    // A failed write under a new name leaves no partial file behind either.
    QVERIFY(!QFile::exists(path(QStringLiteral("other.qlx"))));
    QVERIFY(f.project.isModified());
    QCOMPARE(f.project.fileName(), fileName);
    QCOMPARE(used.count(), 0);
    QCOMPARE(title.count(), 0);
    // What the user typed is still in the table and can be saved elsewhere.
    QCOMPARE(f.project.table().cell(3, 1).size(), 4000);
    // The status bar no longer says "Please wait...": the save is over.
    QCOMPARE(f.project.statusText(), QString("Project Loaded."));

    // A second kind of failure, with no size limit at work: the folder does not exist, so the file
    // cannot be created at all.
    QVERIFY(!ErrorTextOf([&] {
                 f.project.SaveAs(path(QStringLiteral("no/such/folder.qlx")));
             }).isEmpty());
    QCOMPARE(f.project.fileName(), fileName);
    QCOMPARE(f.project.statusText(), QString("Project Loaded."));
}

void TestProjectFiles::cancelledSaveChangesNothing()
{
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    // No answer is queued, so both dialogs count as cancelled. That is an ordinary false, not an
    // exception.
    QVERIFY(!f.project.Save());
    QVERIFY(!f.project.SaveProjectAs());
    // The dialog comes before "Please wait...", so a cancelled one leaves no trace in the status
    // bar.
    QCOMPARE(status.count(), 0);
    QVERIFY(f.project.isModified());
    QVERIFY(f.project.fileName().isEmpty());
}

void TestProjectFiles::openReadsTheFileInPlaceOfTheTable()
{
    ProjectFixture f;
    f.project.NewProject(ProjectKind::SoftwareCD); // names in every column
    // The old table is made both wider and longer than the file's 3 columns and 4 rows. Names or
    // rows left over from it would show in RowsOf() below.
    f.project.table().setRowCount(40);
    const QString fileName = writeProject(path(QStringLiteral("Music.qlx")), "Song", 3);
    f.questions.textAnswers << fileName;
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QSignalSpy used(&f.project, &Project::projectFileUsed);
    QSignalSpy changes(&f.project, &Project::tableChanged);

    QVERIFY(f.project.OpenProject());
    QCOMPARE(f.questions.fileFilters, QStringList{kProjectFilter});
    // A new project counts as unmodified, so nothing is asked about unsaved changes and the dialog
    // is the single entry.
    QCOMPARE(f.questions.asked.size(), 1); // the dialog, no question
    const Table& table = f.project.table();
    // The cells of a row are joined by bars. The numbers come first, and the closing bar stands
    // before the empty third column.
    QCOMPARE(RowsOf(table), QStringList({"|Title|", "1|Song 1|", "2|Song 2|", "3|Song 3|"}));
    QCOMPARE(f.project.title(), QString("Music"));
    QCOMPARE(f.project.fileName(), fileName);
    QVERIFY(!f.project.isModified());
    QCOMPARE(statusTexts(status), QStringList({"Please wait...", "Finished"}));
    QCOMPARE(used.count(), 1);
    // The last signal is the one that counts, since it describes the table as the user sees it
    // after the open.
    QCOMPARE(changes.last().first().value<TableChange>(), TableChange::everything());
    QCOMPARE(f.project.startingFolder(), m_dir->path() + '/');

    // The next Open proposes the file chosen last, in the shared folder.
    f.project.OpenProject();
    // No answer was queued for this second dialog, so it is cancelled; what matters is the name it
    // proposed.
    QCOMPARE(f.questions.fileStarts.last(), fileName);
}

// A table of one row has no room for a fixed row; the table opened after it
// has its names in a fixed row again, which sorting leaves alone.
void TestProjectFiles::oneRowFileLeavesTheNextTableItsNameRow()
{
    ProjectFixture f;
    // With 0 data rows the file has just its name row, too short for a fixed row above a scrolling
    // part.
    f.project.Open(writeProject(path(QStringLiteral("Names.qlx")), "Name", 0));
    QCOMPARE(f.project.table().rowCount(), 1);
    f.project.Open(writeProject(path(QStringLiteral("Songs.qlx")), "Song", 3));
    const Table& table = f.project.table();
    // Both counts are back at one. Had the fixed row stayed lost, the sort below would have moved
    // "Title" in among the songs.
    QCOMPARE(table.fixedRows(), 1);
    QCOMPARE(table.fixedColumns(), 1);
    f.project.SelectCell(1, 1);
    // Sorting turns Song 1, 2, 3 into 3, 2, 1 while column 0 still reads 1, 2, 3 downwards.
    f.project.SortDescending(EntryPoint::Menu);
    QCOMPARE(RowsOf(table), QStringList({"|Title|", "1|Song 3|", "2|Song 2|", "3|Song 1|"}));
}

// The file holds no row heights: the uniform height and the heights of the
// rows still there stay as they were; a row beyond the file's rows is gone.
void TestProjectFiles::openKeepsTheRowHeights()
{
    ProjectFixture f;
    Table& before = f.project.table();
    before.setRowCount(10);
    before.setUniformRowHeight(31);
    // Rows 0 and 2 exist in the file's table of four rows and keep their heights. Row 8 lies
    // beyond it, so its exception has to go.
    before.setRowHeight(0, 44);
    before.setRowHeight(2, 57);
    before.setRowHeight(8, 66);
    f.project.Open(writeProject(path(QStringLiteral("Songs.qlx")), "Song", 3));
    const Table& table = f.project.table();
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.uniformRowHeight(), 31);
    QCOMPARE(table.rowHeight(0), 44);
    QCOMPARE(table.rowHeight(1), 31);
    QCOMPARE(table.rowHeight(2), 57);
    QCOMPARE(table.rowHeight(3), 31);
    // The two left are rows 0 and 2. Rows 1 and 3 report 31 through the uniform height, without an
    // entry of their own.
    QCOMPARE(table.rowHeightExceptions().size(), std::size_t(2));
}

void TestProjectFiles::openAsksWhileUnsaved_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<Questions::Answer>("answer");
    QTest::addColumn<bool>("opened");
    // The queued No would stop the open if the question came, so success here shows that it was
    // not asked.
    QTest::newRow("saved: no question") << false << Questions::Answer::No << true;
    QTest::newRow("unsaved, Yes") << true << Questions::Answer::Yes << true;
    QTest::newRow("unsaved, No") << true << Questions::Answer::No << false;
}

void TestProjectFiles::openAsksWhileUnsaved()
{
    QFETCH(bool, modified);
    QFETCH(Questions::Answer, answer);
    QFETCH(bool, opened);
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    // typeRow() leaves the project modified; this sets the flag the row calls for.
    setModified(f.project, modified);
    const QString fileName = writeProject(path(QStringLiteral("a.qlx")), "Song");
    f.questions.confirmAnswers << answer;
    f.questions.textAnswers << fileName << fileName;

    QCOMPARE(f.project.OpenProject(), opened);
    QCOMPARE(f.questions.asked.contains("Project unsaved, are you sure?"), modified);
    // The cell tells which table is showing: the file's after an open, the typed one after a No.
    QCOMPARE(f.project.table().cell(1, 1), opened ? QString("Song 1") : QString("CD 01"));
    QCOMPARE(f.project.isModified(), !opened);

    // The first open may have changed the flag, so it is set again before the same question is put
    // through OpenRecent().
    setModified(f.project, modified);
    f.questions.confirmAnswers << answer;
    QCOMPARE(f.project.OpenRecent(fileName), opened);
}

void TestProjectFiles::failedOpenKeepsTheProject_data()
{
    QTest::addColumn<QByteArray>("bytes"); // "<no file>": no file at all
    QTest::addColumn<QString>("error");    // none: the user cancels the reading
    QTest::newRow("missing file") << QByteArray("<no file>") << "File %1 not found";
    QTest::newRow("0 bytes") << QByteArray() << "This file is not a Quellary project";
    QTest::newRow("picture renamed to .qlx")
        << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR") << "This file is not a Quellary project";
    // These bytes form a readable project. The row fails only because the reading is cancelled,
    // which the empty error text stands for.
    QTest::newRow("cancelled while reading")
        << QByteArray("3,3\r\n1,1,Other\r\n2,1,setup.exe\r\n") << QString();
}

// A file that cannot be read, or a reading the user cancels, leaves table,
// title, file name, flag, status and the recent list as they were; the
// error names the file or what it is not, a Cancel reports nothing.
void TestProjectFiles::failedOpenKeepsTheProject()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    const QString kept = path(QStringLiteral("kept.qlx"));
    f.project.SaveAs(kept);
    f.project.EditCell(2, 1, QStringLiteral("edited"));
    // Taken after the edit, so that the comparison also shows whether the unsaved change survived.
    const QStringList rows = RowsOf(f.project.table());
    QSignalSpy changes(&f.project, &Project::tableChanged);
    QSignalSpy used(&f.project, &Project::projectFileUsed);
    const QString other = path(QStringLiteral("other.qlx"));
    // The file object ends with this block, which closes it, so the bytes are on disk before the
    // project opens them.
    if (bytes != "<no file>") {
        QFile file(other);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    f.project.setStatusText(QStringLiteral("Finished"));
    // An empty error text doubles as the switch: it makes the fixture cancel the reading.
    f.questions.cancelLongWork = error.isEmpty();
    // Applies one expectation to both commands. arg() puts the file name into "File %1 not found"
    // and leaves a text without a place marker unchanged. A failing macro returns from this lambda
    // only, though Qt Test still records the failure.
    const auto failsAsExpected = [&](const std::function<void()>& open) {
        if (error.isEmpty())
            QVERIFY_THROWS_EXCEPTION(WorkCancelled, open());
        else
            QCOMPARE(ErrorTextOf(open), error.arg(other));
    };

    // Two answers, because the first failure leaves the project modified and the second command
    // has to ask again.
    f.questions.confirmAnswers << Questions::Answer::Yes << Questions::Answer::Yes;
    // One name is enough: OpenProject() takes it from the dialog, while OpenRecent() is given it
    // as an argument.
    f.questions.textAnswers << other;
    failsAsExpected([&] { f.project.OpenProject(); });
    // The status bar says no longer that the open is under way.
    QCOMPARE(f.project.statusText(), QString("Finished"));
    failsAsExpected([&] { f.project.OpenRecent(other); });
    QCOMPARE(f.project.statusText(), QString("Finished"));

    QCOMPARE(RowsOf(f.project.table()), rows);
    QCOMPARE(f.project.fileName(), kept);
    QCOMPARE(f.project.title(), QString("kept"));
    QVERIFY(f.project.isModified());
    // No change of the table is announced during either attempt, so a view has nothing to redraw.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(used.count(), 0);
    QCOMPARE(f.project.startingFolder(), m_dir->path() + '/');
    // The failed open neither altered the file nor created one: for the missing file, bytesOf()
    // gives an empty array.
    QCOMPARE(bytesOf(other), bytes == "<no file>" ? QByteArray() : bytes);
}

// A hand-edited or merged file: the cells beyond the declared size are in
// the table (so the next Save keeps them), the conflict markers are left
// out, and one message tells both.
void TestProjectFiles::openShowsEveryCellAndTellsWhatItLeftOut()
{
    ProjectFixture f;
    // The first line declares 6 columns and 32 rows, so rows 0 to 31. Six column lines follow,
    // then cells written as column, row, text.
    QByteArray bytes = "6,32\r\n";
    for (int c = 0; c < 6; ++c)
        bytes += "cw " + QByteArray::number(c) + ",64\r\n";
    for (int r = 1; r < 32; ++r)
        bytes += "1," + QByteArray::number(r) + ",Disc " + QByteArray::number(r) + "\r\n";
    bytes += "<<<<<<< HEAD\r\n1,32,Disc EXTRA A\r\n=======\r\n1,33,Disc EXTRA B\r\n"
             ">>>>>>> theirs\r\n";
    const QString fileName = path(QStringLiteral("w.qlx"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    f.project.Open(fileName);
    const Table& table = f.project.table();
    // The highest row addressed is 33, and counting from 0 that makes 34 rows in place of the
    // declared 32.
    QCOMPARE(table.rowCount(), 34);
    QCOMPARE(table.cell(1, 32), QStringLiteral("Disc EXTRA A"));
    QCOMPARE(table.cell(1, 33), QStringLiteral("Disc EXTRA B"));
    QCOMPARE(table.cell(0, 33), QStringLiteral("33")); // numbered like the others
    QCOMPARE(
        f.questions.asked,
        QStringList{"This project file holds 2 cells outside its declared size; the table "
                    "was enlarged to show them.\n\nLines that cannot be read were left out (3): "
                    "39, 41, 43"});
    // Enlarging the table while reading does not count as the user's change, so closing the
    // project raises no question.
    QVERIFY(!f.project.isModified());

    // Saved and opened again: nothing is lost, nothing more is said.
    f.project.SaveAs(fileName);
    // Cleared so that the check below sees only what the second open has to say.
    f.questions.asked.clear();
    f.project.Open(fileName);
    QCOMPARE(f.project.table().cell(1, 33), QStringLiteral("Disc EXTRA B"));
    QVERIFY(f.questions.asked.isEmpty());
}

// The status bar follows the reading in percent of the file (read in
// blocks of 4 MB: this file takes two).
void TestProjectFiles::openShowsHowFarItHasGot()
{
    ProjectFixture f;
    f.questions.showLongWorkPercent = true;
    // A line such as "1,300000,CD 300000" takes about 20 bytes with its line end, so the file
    // comes to nearly 6 MB: more than one block of 4 MB and less than two.
    const QString fileName = writeProject(path(QStringLiteral("big.qlx")), "CD", 300'000);
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    f.project.Open(fileName);
    QVERIFY(f.questions.percentsShown.size() >= 2);
    QCOMPARE(f.questions.percentsShown.last(), 100);
    // Equal values may repeat, but the display must not run backwards.
    QVERIFY(std::is_sorted(f.questions.percentsShown.begin(), f.questions.percentsShown.end()));
    QVERIFY(statusTexts(status).contains(QStringLiteral("Please wait... 100%")));
    // The last percentage is replaced by the closing text and does not stay in the status bar.
    QCOMPARE(f.project.statusText(), QStringLiteral("Finished"));
    QCOMPARE(f.project.table().cell(1, 300'000), QStringLiteral("CD 300000"));
}

// Cancel during a Save keeps the file as it was and the project unsaved.
void TestProjectFiles::cancelledSaveKeepsTheFile()
{
    ProjectFixture f;
    const QString fileName = writeProject(path(QStringLiteral("saved.qlx")), "Saved", 10);
    const QByteArray before = bytesOf(fileName);
    f.project.Open(fileName);
    f.project.EditCell(1, 1, QStringLiteral("changed"));
    // Switched on after Open(), which is long work too and would otherwise be the one cancelled.
    f.questions.cancelLongWork = true;
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, f.project.Save());
    QCOMPARE(bytesOf(fileName), before);
    QVERIFY(f.project.isModified());
    // The listing holds the project file alone, so the cancelled save left no second file beside
    // it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"saved.qlx"});
}

// A file cut short opens as far as it goes, and the user is told once the
// table shows it, before a Save could make the loss permanent.
void TestProjectFiles::openSaysWhenTheFileIsCutShort()
{
    ProjectFixture f;
    const QString fileName = writeProject(path(QStringLiteral("cut.qlx")), "Song", 3);
    const QByteArray whole = bytesOf(fileName);
    const QString message = QStringLiteral(
        "This project file ends in the middle of a line: part of it may be missing.");
    QSignalSpy status(&f.project, &Project::statusTextChanged);

    f.project.Open(fileName);
    // The complete file opens first and draws no such message, so the one seen later is due to the
    // cut.
    QVERIFY(!f.questions.asked.contains(message));

    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The last line ends in "Song 3" and a two-byte line end. Dropping three bytes takes the line
    // end and the digit, which is why row 3 reads "Song " below.
    file.write(whole.left(whole.size() - 3));
    file.close();
    // Forgets the texts of the first open, so the list compared below belongs to the cut file.
    status.clear();
    f.project.Open(fileName);
    QCOMPARE(f.questions.asked, QStringList{message});
    QCOMPARE(RowsOf(f.project.table()),
             QStringList({"|Title|", "1|Song 1|", "2|Song 2|", "3|Song |"}));
    QCOMPARE(f.project.fileName(), fileName);
    QCOMPARE(statusTexts(status), QStringList({"Please wait...", "Finished"}));

    QVERIFY(f.project.OpenRecent(fileName));
    // Opening from the recent list gives the same warning; the list now holds one from each open.
    QCOMPARE(f.questions.asked, QStringList({message, message}));
}

void TestProjectFiles::openRecentSaysLoadedAndKeepsFolders()
{
    ProjectFixture f;
    // A folder different from m_dir, so that a starting folder moved by mistake would be noticed.
    QTemporaryDir other;
    const QString fileName = writeProject(other.filePath(QStringLiteral("Zip.qlx")), "Disk", 2);
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QSignalSpy used(&f.project, &Project::projectFileUsed);

    QVERIFY(f.project.OpenRecent(fileName));
    // Opening from the recent list says a single closing text, without the "Please wait..." of the
    // Open command.
    QCOMPARE(statusTexts(status), QStringList{"Project Loaded."});
    // The file is not reported as used and the shared folder stays empty: this way of opening
    // changes neither.
    QCOMPARE(used.count(), 0);
    QVERIFY(f.project.startingFolder().isEmpty());
    QCOMPARE(f.project.title(), QString("Zip"));
    QCOMPARE(f.project.fileName(), fileName);
    // writeProject() puts nothing into column 0, yet the opened rows are numbered, with the name
    // row left blank.
    QCOMPARE(ColumnTexts(f.project.table(), 0), QStringList({"", "1", "2"}));
    QCOMPARE(f.project.table().cell(1, 2), QString("Disk 2"));
}

void TestProjectFiles::openRecentAsksInEnglishWithItsCaption()
{
    ProjectFixture f;
    // A different text is placed in the translated messages. OpenRecent() must not pick it up but
    // ask in its fixed English wording.
    f.texts.MessageTexts.MsgDiscardUnsaved = QStringLiteral("Projekt nicht gespeichert?");
    f.project.markModified();
    // With no answer queued the question counts as No, so the command ends before the file is
    // touched and a.qlx need not exist.
    QVERIFY(!f.project.OpenRecent(path(QStringLiteral("a.qlx"))));
    QCOMPARE(f.questions.asked, QStringList{"Project unsaved, are you sure?"});
    QCOMPARE(f.questions.warningCaptions, QStringList{"Open Project"});
}

void TestProjectFiles::exportWritesAndMovesTheFolder_data()
{
    QTest::addColumn<Project::ExportFormat>("format");
    QTest::addColumn<QString>("filter");
    QTest::newRow("text") << Project::ExportFormat::Text << "Text (*.txt)|*.txt";
    QTest::newRow("HTML") << Project::ExportFormat::Html << "HTML (*.htm)|*.htm";
    // One dialog offers both workbook kinds, each as a label and pattern pair, with .xls first.
    QTest::newRow("workbook") << Project::ExportFormat::Workbook
                              << "Excel (*.xls)|*.xls|Excel Workbook (*.xlsx)|*.xlsx";
}

// An export writes the file and moves the shared folder, and touches
// neither the project's file, title, flag nor the recent list.
void TestProjectFiles::exportWritesAndMovesTheFolder()
{
    QFETCH(Project::ExportFormat, format);
    QFETCH(QString, filter);
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QSignalSpy used(&f.project, &Project::projectFileUsed);
    QSignalSpy title(&f.project, &Project::titleChanged);

    // No name is queued, so the dialog is cancelled. It was still opened with its filter, which is
    // why two equal filters are expected below.
    QVERIFY(!f.project.Export(format, "#D4D0C8")); // cancelled
    QCOMPARE(status.count(), 0);
    // The ending fits none of the formats; the text and HTML exports take theirs from the command
    // alone.
    const QString fileName = path(QStringLiteral("export.out"));
    f.questions.textAnswers << fileName;
    QVERIFY(f.project.Export(format, "#D4D0C8"));
    QCOMPARE(f.questions.fileFilters, QStringList({filter, filter}));
    QVERIFY(QFileInfo(fileName).size() > 0);
    QCOMPARE(statusTexts(status), QStringList({"Please wait...", "Finished"}));
    QCOMPARE(f.project.startingFolder(), m_dir->path() + '/');
    // Exporting is not saving: the typed row is still unsaved, and the project still has no file.
    QVERIFY(f.project.isModified());
    QVERIFY(f.project.fileName().isEmpty());
    QCOMPARE(used.count(), 0);
    QCOMPARE(title.count(), 0);
}

void TestProjectFiles::failedExportKeepsTheStatus()
{
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    // The save leaves "Finished" in the status bar. The second text expected below is this one put
    // back, not a report of success.
    f.project.SaveAs(path(QStringLiteral("saved.qlx")));
    const QString folderBefore = f.project.startingFolder();
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    const QString fileName = path(QStringLiteral("no/such/folder.htm"));
    f.questions.textAnswers << fileName;
    QCOMPARE(ErrorTextOf([&] { f.project.Export(Project::ExportFormat::Html, "#D4D0C8"); }),
             "Cannot create file " + fileName);
    // Back to what the status bar said before the export.
    QCOMPARE(statusTexts(status), QStringList({"Please wait...", "Finished"}));
    QCOMPARE(f.project.startingFolder(), folderBefore);
}

void TestProjectFiles::importReplacesTheProject()
{
    Table sheet;
    sheet.setColumnCount(3);
    sheet.setRowCount(3);
    // Starts in cell (0, 0), where a project would keep its numbering, to show that the import
    // does not lose that column.
    sheet.setCell(0, 0, QStringLiteral("Artist"));
    sheet.setCell(1, 0, QStringLiteral("Album"));
    sheet.setCell(2, 2, QStringLiteral("last"));
    const QString fileName = path(QStringLiteral("sheet.xls"));
    ExportWorkbook(sheet, fileName);

    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    // Gives the project a file and no unsaved changes, so the import asks nothing, and the loss of
    // the file name can be seen below.
    f.project.SaveAs(path(QStringLiteral("before.qlx")));
    f.questions.textAnswers << fileName;
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QVERIFY(f.project.ImportFromWorkbook([](const QString& text) { return int(text.size()); }));
    QCOMPARE(f.questions.fileFilters, QStringList{"Excel (*.xls *.xlsx)|*.xls;*.xlsx"});
    // Each cell lands one column right and one row down: "Artist" goes from (0, 0) to (1, 1) and
    // "last" from (2, 2) to (3, 3). Column 0 takes the numbers and row 0 stays empty.
    QCOMPARE(RowsOf(f.project.table()),
             QStringList({"|||", "1|Artist|Album|", "2|||", "3|||last"}));
    // The import drops the old file name, so a later Save asks for a new one and does not
    // overwrite before.qlx.
    QVERIFY(f.project.fileName().isEmpty());
    QCOMPARE(f.project.title(), QString("Imported Project"));
    QVERIFY(f.project.isModified());
    QCOMPARE(statusTexts(status), QStringList({"Please wait...", "Finished"}));
}

void TestProjectFiles::unreadableWorkbookKeepsTheTable()
{
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    const QStringList rows = RowsOf(f.project.table());
    const QString fileName = path(QStringLiteral("broken.xls"));
    QFile broken(fileName);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a workbook at all");
    // Closed before the import, so that the bytes are on disk when it reads them.
    broken.close();
    // The typed row is unsaved, so the question comes first; without this Yes the broken file
    // would not be reached.
    f.questions.confirmAnswers << Questions::Answer::Yes;
    f.questions.textAnswers << fileName;
    QSignalSpy changes(&f.project, &Project::tableChanged);
    f.project.setStatusText(QStringLiteral("Finished"));

    QVERIFY(!ErrorTextOf([&] {
                 f.project.ImportFromWorkbook([](const QString&) { return 1; });
             }).isEmpty());
    QCOMPARE(f.project.statusText(), QString("Finished"));
    QCOMPARE(RowsOf(f.project.table()), rows);
    // An .xls import shifts the sheet by a row and a column, so the fixed counts are checked too:
    // the failed one must leave them as they were.
    QCOMPARE(f.project.table().fixedColumns(), 1);
    QCOMPARE(f.project.table().fixedRows(), 1);
    QCOMPARE(f.project.title(), QString("New Project"));
    QCOMPARE(changes.count(), 0);
}

void TestProjectFiles::workbookFormatFollowsFilterOrTypedName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QByteArray>("magic");
    // The first four bytes of the written file show which of the two writers ran, whatever the
    // name says.
    const QByteArray xls("\xD0\xCF\x11\xE0");
    const QByteArray zip("PK\x03\x04");
    QTest::newRow(".xls filter") << "a.xls" << 0 << xls;
    QTest::newRow(".xlsx filter") << "b.xlsx" << 1 << zip;
    // The name gives no hint here, so the chosen filter decides.
    QTest::newRow(".xlsx filter, other name") << "c.dat" << 1 << zip;
    // The typed ending wins over the chosen filter, and its capital letters make no difference.
    QTest::newRow(".xlsx typed under .xls filter") << "d.XLSX" << 0 << zip;
}

void TestProjectFiles::workbookFormatFollowsFilterOrTypedName()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QByteArray, magic);
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    f.questions.textAnswers << path(name);
    // The index counts the pairs of the dialog's filter: 0 is .xls and 1 is .xlsx.
    f.questions.filterChoices << filter;
    QVERIFY(f.project.Export(Project::ExportFormat::Workbook));
    QCOMPARE(bytesOf(path(name)).left(4), magic);
    // Either kind imports back through the one Excel command: an .xls one
    // row down and one column right, an .xlsx in place, as CSV does.
    f.questions.confirmAnswers << Questions::Answer::Yes;
    f.questions.textAnswers << path(name);
    QVERIFY(f.project.ImportFromWorkbook([](const QString& text) { return int(text.size()); }));
    const bool xlsx = magic.startsWith("PK");
    QCOMPARE(f.project.table().cell(xlsx ? 1 : 2, xlsx ? 1 : 2), QString("CD 01"));
}

// Export and import as commands: the dialogs' filter, the question before
// the table is replaced, and the imported project's state.
void TestProjectFiles::csvRoundTripThroughTheCommands()
{
    ProjectFixture f;
    // Holds what CSV has to quote, a comma and quotation marks, along with a semicolon and a
    // letter outside ASCII, so quoting and encoding both have to survive the round trip.
    typeRow(f.project, QStringLiteral("Café, \"live\"; 1997"));
    const QString fileName = path(QStringLiteral("out.csv"));
    f.questions.textAnswers << fileName;
    QVERIFY(f.project.ExportCsv());
    // The export leaves the change flag set, and for that reason the import below asks its
    // question.
    QVERIFY(f.project.isModified());

    QVERIFY(!f.project.ImportFromCsv([](const QString&) { return 1; })); // No to the question
    QCOMPARE(f.questions.asked.last(), QString("Project unsaved, are you sure?"));
    f.questions.confirmAnswers << Questions::Answer::Yes;
    f.questions.textAnswers << fileName;
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QVERIFY(f.project.ImportFromCsv([](const QString& text) { return int(text.size()); }));
    // One filter from the export and one from the second import. The refused import ended at the
    // question and opened no dialog.
    QCOMPARE(f.questions.fileFilters, QStringList({"CSV (*.csv)|*.csv", "CSV (*.csv)|*.csv"}));
    // The text comes back in its old place, with quotation marks, comma and accent unchanged.
    QCOMPARE(RowsOf(f.project.table(), 0, 1)[1], QString("Café, \"live\"; 1997|setup.exe|||"));
    QCOMPARE(f.project.title(), QString("Imported Project"));
    QVERIFY(f.project.fileName().isEmpty());
    QVERIFY(f.project.isModified());
    QCOMPARE(f.project.startingFolder(), m_dir->path() + '/');
    QCOMPARE(statusTexts(status), QStringList({"Please wait...", "Finished"}));
}

void TestProjectFiles::xlsxFilterSpeaksTheUsersLanguage_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("filter");
    // A line of the language file has the English text on the left and its translation on the
    // right.
    QTest::newRow("German") << QByteArray("[Deutsch]\nExcel Workbook=Excel-Arbeitsmappe\n")
                            << "Excel (*.xls)|*.xls|Excel-Arbeitsmappe (*.xlsx)|*.xlsx";
    // The section exists but lacks this text, so the English label is expected in its place.
    QTest::newRow("no text for it") << QByteArray("[Deutsch]\nFile=Datei\n")
                                    << "Excel (*.xls)|*.xls|Excel Workbook (*.xlsx)|*.xlsx";
}

void TestProjectFiles::xlsxFilterSpeaksTheUsersLanguage()
{
    QFETCH(QByteArray, section);
    QFETCH(QString, filter);
    QFile language(path("quellary.lng"));
    QVERIFY(language.open(QIODevice::WriteOnly));
    language.write(section);
    language.close();
    ProjectFixture f;
    // The path has to be known before BeginTranslation() looks up the section named "Deutsch".
    f.texts.SetLanguageFilePath(language.fileName());
    f.texts.BeginTranslation("Deutsch");
    // The filter is recorded when the dialog opens, so cancelling is enough and nothing needs to
    // be written.
    QVERIFY(!f.project.Export(Project::ExportFormat::Workbook)); // the dialog cancelled
    QCOMPARE(f.questions.fileFilters, QStringList{filter});
}

void TestProjectFiles::cancelledImportKeepsTheProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(".xls") << "sheet.xls";
    QTest::newRow(".xlsx") << "sheet.xlsx";
    QTest::newRow(".csv") << "sheet.csv";
}

// An import reads as long work: a Cancel leaves table, title, file name,
// flag, status and history as they were; a reading left to run shows its
// percentages up to 100.
void TestProjectFiles::cancelledImportKeepsTheProject()
{
    QFETCH(QString, name);
    const QString fileName = path(name);
    Table sheet;
    sheet.setColumnCount(3);
    sheet.setRowCount(3);
    sheet.setCell(1, 1, QStringLiteral("imported"));
    // The three writers are called directly, so preparing the input takes no long work of the
    // project under test.
    if (name.endsWith(".xlsx"))
        XlsxWriter::ExportXlsxWorkbook(sheet, fileName);
    else if (name.endsWith(".xls"))
        ExportWorkbook(sheet, fileName);
    else
        ExportCsvFile(sheet, fileName);
    // Queues its answers at each call, because the fixture uses them up. The cancelled import
    // leaves the project modified, so the second call needs its Yes again.
    const auto import = [&](ProjectFixture& f) {
        f.questions.confirmAnswers << Questions::Answer::Yes;
        f.questions.textAnswers << fileName;
        const auto width = [](const QString& text) { return int(text.size()); };
        return name.endsWith(".csv") ? f.project.ImportFromCsv(width)
                                     : f.project.ImportFromWorkbook(width);
    };

    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    f.project.SaveAs(path(QStringLiteral("kept.qlx")));
    // An edit after the save gives the project an unsaved change and a step to undo, and both must
    // outlast the cancel.
    f.project.EditCell(2, 1, QStringLiteral("edited"));
    const QStringList rows = RowsOf(f.project.table());
    const QString title = f.project.title();
    QSignalSpy changes(&f.project, &Project::tableChanged);
    f.project.setStatusText(QStringLiteral("Finished"));
    f.questions.cancelLongWork = true;
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, import(f));
    QCOMPARE(RowsOf(f.project.table()), rows);
    QCOMPARE(f.project.title(), title);
    QCOMPARE(f.project.fileName(), path(QStringLiteral("kept.qlx")));
    QVERIFY(f.project.isModified());
    // The edit can still be taken back, so the cancelled import did not clear the history.
    QVERIFY(f.project.canUndo());
    QCOMPARE(f.project.statusText(), QString("Finished"));
    QCOMPARE(changes.count(), 0);

    // The same project goes on to import the same file, which also shows that a cancel leaves it
    // fit for further work.
    f.questions.cancelLongWork = false;
    QVERIFY(import(f));
    // An .xls keeps the sheet's A1 at (1, 1); CSV and .xlsx leave out the
    // numbering column.
    QCOMPARE(name.endsWith(".xls") ? f.project.table().cell(2, 2) : f.project.table().cell(1, 1),
             QString("imported"));
    QVERIFY(!f.questions.percentsShown.isEmpty());
    QCOMPARE(f.questions.percentsShown.last(), 100);
    QVERIFY(std::is_sorted(f.questions.percentsShown.begin(), f.questions.percentsShown.end()));
}

void TestProjectFiles::saveFromTheUnsavedQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("save"); // "file": Save; "new.qlx": Save As; "cancel"; "fails"
    // Eight commands with four outcomes each make 32 rows. The command's name is also the key into
    // the map of calls in the test.
    for (const char* command : {"New Project", "Open Project", "Open Recent", "Import CSV",
                                "Import Excel", "Wizard", "Custom Project", "Quit"}) {
        QTest::addRow("%s, the project's file", command) << command << "file";
        QTest::addRow("%s, no file yet: Save As", command) << command << "new.qlx";
        QTest::addRow("%s, Save As cancelled", command) << command << "cancel";
        QTest::addRow("%s, the save fails", command) << command << "fails";
    }
}

// Save in the unsaved-changes question saves (Save As while the project
// has no file), and the command goes on only when the save succeeded.
void TestProjectFiles::saveFromTheUnsavedQuestion()
{
    QFETCH(QString, command);
    QFETCH(QString, save);
    // Written for all rows, although only the two Open commands read it; the block below does the
    // same for the imports.
    const QString other = writeProject(path(QStringLiteral("other.qlx")), "Other");
    {
        Table table;
        table.setColumnCount(2);
        table.setRowCount(2);
        table.setCell(1, 1, QStringLiteral("Other 1"));
        ExportCsvFile(table, path(QStringLiteral("other.csv")));
        ExportWorkbook(table, path(QStringLiteral("other.xls")));
    }
    ProjectFixture f;
    typeRow(f.project, QStringLiteral("CD 01"));
    QString target;
    // With "file" the project gets its file now, so the Save answer later writes there without a
    // dialog. In the other cases it has none and the Save As dialog comes up.
    if (save == "file") {
        target = path(QStringLiteral("mine.qlx"));
        f.project.SaveAs(target);
    } else {
        // For "cancel" the target is a name nobody chose, kept so that its absence can be checked
        // at the end.
        target = save == "fails" ? path(QStringLiteral("no/such/folder.qlx")) : path(save);
        // Queued before the command adds its own file, because the Save As dialog opens first and
        // takes the first answer. An empty string stands for a cancelled dialog.
        f.questions.textAnswers << (save == "cancel" ? QString() : target);
    }
    // Comes after SaveAs(), which cleared the change flag; without an edit the command would not
    // ask at all.
    f.project.EditCell(1, 1, QStringLiteral("edited"));
    f.questions.confirmAnswers << Questions::Answer::Save;
    const auto width = [](const QString& text) { return 7 * int(text.size()); };
    // The functions run only when called, so a file name for Open or Import is queued behind the
    // answer for Save As. When the save does not succeed, that name is left unused.
    const std::map<QString, std::function<bool()>> commands{
        {"New Project", [&] { return f.project.NewProject(ProjectKind::MusicCD); }},
        {"Open Project",
         [&] {
             f.questions.textAnswers << other;
             return f.project.OpenProject();
         }},
        {"Open Recent", [&] { return f.project.OpenRecent(other); }},
        {"Import CSV",
         [&] {
             f.questions.textAnswers << path(QStringLiteral("other.csv"));
             return f.project.ImportFromCsv(width);
         }},
        {"Import Excel",
         [&] {
             f.questions.textAnswers << path(QStringLiteral("other.xls"));
             return f.project.ImportFromWorkbook(width);
         }},
        {"Wizard", [&] { return f.project.PrepareWizard(); }},
        {"Custom Project", [&] { return f.project.NewProject(ProjectKind::Custom); }},
        {"Quit", [&] { return f.project.ConfirmQuitUnsaved(); }},
    };
    // In the other two outcomes the user's changes are still unsaved, so the command has to give
    // up and return false.
    const bool goesOn = save == "file" || save == "new.qlx";

    QCOMPARE(commands.at(command)(), goesOn);
    // One question was asked with a Save button, and it was not repeated after a failed or
    // cancelled save.
    QCOMPARE(f.questions.saveButtons, QStringList{"Save"});
    if (goesOn) {
        // The edited cell is on disk under the expected name, in the form column, row, text,
        // although the table may have been replaced by now.
        QVERIFY(bytesOf(target).contains("1,1,edited\r\n"));
        // The commands that replace the table did so.
        if (command == "New Project")
            QCOMPARE(f.project.table().cell(1, 0), QStringLiteral("Track"));
        else if (command.startsWith("Open"))
            QCOMPARE(f.project.table().cell(1, 1), QStringLiteral("Other 1"));
        else if (command.startsWith("Import"))
            QCOMPARE(f.project.title(), QStringLiteral("Imported Project"));
        // What follows applies to the outcomes in which the command stopped.
        return;
    }
    QCOMPARE(f.project.table().cell(1, 1), QStringLiteral("edited"));
    QVERIFY(f.project.isModified());
    // Neither the cancelled nor the failed save left a file under the target name.
    QVERIFY(!QFile::exists(target));
    // The failure reaches the user as a message and not as an exception, since the command above
    // returned normally with false. The closing full stop tells this text from the question, which
    // ends in a question mark.
    if (save == "fails")
        QVERIFY(f.questions.asked.last().endsWith(QLatin1Char('.'))); // the error
}

QTEST_GUILESS_MAIN(TestProjectFiles)
#include "tst_project_files.moc"
