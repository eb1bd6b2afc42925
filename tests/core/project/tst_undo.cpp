// Undo and Redo through the project: each operation taken back leaves the
// table exactly as before, done again exactly as after.
#include "common/file_tree.h"
#include "common/project_fixture.h"
#include "common/project_image.h"
#include "common/table_text.h"
#include "core/files/csv_transfer.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"
#include "core/project/read_disk.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// QVERIFY2 returns from the function it is expanded in, so a difference ends the test at that line
// with the difference as its message. The do/while(false) makes the macro a single statement and
// gives the local variable its own scope.
#define QCOMPARE_TABLE(project, image)                                                             \
    do {                                                                                           \
        const QString difference = ProjectImage(project).differenceFrom(image, false);             \
        QVERIFY2(difference.isEmpty(), qPrintable(difference));                                    \
    } while (false)

// A Software CD project with texts long and short, a row of its own height,
// a column of its own width, and, when asked, rows whose numbers are out of
// step (as Paste and the Delete key leave them).
void fillCatalogue(Project& project, bool counted)
{
    project.NewProject(ProjectKind::SoftwareCD);
    // Paste starts at the current cell, so this selection puts "delta" at (1, 1) and the five
    // lines into rows 1 to 5. Later tests count on "delta" being there. Column 1 holds "alpha"
    // twice, which gives a sort a tie, and column 2 holds 4, 1, 3, 2, 0, so a sort by either
    // column has to move rows.
    project.SelectCell(1, 1);
    project.Paste(QStringLiteral("delta\t4\tThe quick brown fox jumps\r\n"
                                 "alpha\t1\tx\r\n"
                                 "Charlie\t3\t\r\n"
                                 "bravo\t2\tÄrger mit Umlauten über fünfzehn Bytes\r\n"
                                 "alpha\t0\ty"));
    Table& table = project.table();
    // Column 0 carries the row numbers. Either they are all counted afresh, or row 3 gets an "x"
    // in place of its number, which Undo then has to bring back as it was instead of counting
    // again.
    if (counted)
        table.renumber();
    else
        table.setCell(0, 3, QStringLiteral("x"));
    table.setRowHeight(3, 33);
    table.setColumnWidth(2, 77);
    // Comes after all the filling, so that none of it can be undone: a test that makes one change
    // must find the history empty again after one Undo. Marking the project clean makes this state
    // the one in which the change flag is off.
    project.StartNewHistory();
    project.markClean();
}

using Operation = std::function<void(ProjectFixture&)>;

// The name is both the label of the data row and the key by which the test finds the operation. An
// operation added here must change the table and leave exactly one step in the history, because
// the test undoes it once and then expects nothing more to undo. Each runs on a freshly filled
// project, so it can rely on the cells set by fillCatalogue.
const std::map<QString, Operation>& operations()
{
    static const std::map<QString, Operation> all{
        {"typing", [](ProjectFixture& f) { f.project.EditCell(2, 3, QStringLiteral("new")); }},
        {"cut",
         [](ProjectFixture& f) {
             // The order is left, top, right, bottom: columns 1 to 3 of rows 2 to 4, nine cells of
             // which (3, 3) is already empty.
             f.project.SetSelection({1, 2, 3, 4});
             f.project.Cut(EntryPoint::Menu);
         }},
        {"paste inside",
         [](ProjectFixture& f) {
             // A ragged block: "p" and "q" go to (2, 2) and (3, 2), "r" to (2, 3), and the second
             // line has no text for (3, 3).
             f.project.SelectCell(2, 2);
             f.project.Paste(QStringLiteral("p\tq\r\nr"));
         }},
        {"paste growing the table",
         [](ProjectFixture& f) {
             // Seven texts from column 3 reach column 9, and three lines from row 4 reach row 6,
             // one past the last filled row. Undo has to take away what was added as well as
             // restore the texts.
             f.project.SelectCell(3, 4);
             f.project.Paste(QStringLiteral("a\tb\tc\td\te\tf\tg\r\nh\r\ni\r\n"));
         }},
        {"insert row", [](ProjectFixture& f) { f.project.InsertRow(EntryPoint::Menu); }},
        {"insert key",
         [](ProjectFixture& f) {
             f.project.SelectCell(1, 3);
             f.project.InsertRowAfterCurrent();
         }},
        {"enter at the end", [](ProjectFixture& f) { f.project.AppendRow(); }},
        {"insert column",
         [](ProjectFixture& f) {
             // The name is asked for during the call, so the answer must be waiting in the queue
             // beforehand.
             f.questions.textAnswers.enqueue(QStringLiteral("Added"));
             f.project.SelectCell(2, 1);
             f.project.InsertColumn(EntryPoint::Menu);
         }},
        {"delete row",
         [](ProjectFixture& f) {
             f.project.SelectCell(1, 3);
             f.project.DeleteRow(EntryPoint::Menu);
         }},
        {"delete key",
         [](ProjectFixture& f) {
             f.project.SelectCell(1, 2);
             f.project.DeleteCurrentRow();
         }},
        {"delete column",
         [](ProjectFixture& f) {
             f.project.SelectCell(2, 1);
             f.project.DeleteColumn(EntryPoint::Menu);
         }},
        {"rename column",
         [](ProjectFixture& f) {
             f.questions.textAnswers.enqueue(QStringLiteral("Renamed"));
             f.project.SelectCell(3, 1);
             f.project.RenameColumn(EntryPoint::Menu);
         }},
        {"sort ascending",
         [](ProjectFixture& f) {
             f.project.SelectCell(1, 1);
             f.project.SortAscending(EntryPoint::Menu);
         }},
        {"sort descending",
         [](ProjectFixture& f) {
             // By column 2 the rows 4, 1, 3, 2, 0 become 4, 3, 2, 1, 0: "delta" stays first and
             // "Charlie" moves up to row 2.
             f.project.SelectCell(2, 1);
             f.project.SortDescending(EntryPoint::Toolbar);
         }},
        {"move row", [](ProjectFixture& f) { f.project.MoveRow(1, 4); }},
        {"move row 0", [](ProjectFixture& f) { f.project.MoveRow(0, 2); }},
        {"move column", [](ProjectFixture& f) { f.project.MoveColumn(3, 1); }},
        {"font",
         [](ProjectFixture& f) {
             FontSettings font;
             font.name = QStringLiteral("Courier");
             font.height = -20;
             // Text widths come from a function handed in by the caller, here 9 for each
             // character, so the result does not depend on the fonts of the machine.
             f.project.SelectFont(font, 16, [](const QString& s) { return 9 * int(s.size()); });
         }},
        {"custom project from the Wizard",
         [](ProjectFixture& f) {
             // A failed QVERIFY in here leaves only this lambda; the test function goes on to its
             // own checks, with the failure already recorded.
             QVERIFY(f.project.PrepareWizard());
             f.project.FinishCustomProject(
                 f.project.AskColumnNames(3, ColumnNaming::fetch(f.texts)));
         }},
    };
    return all;
}

} // namespace

// Qt Test calls the private slots one after another and takes the rows for a slot from the one of
// the same name ending in _data. Each test builds its own ProjectFixture, so no project or history
// is carried from one to the next.
class TestUndo : public QObject
{
    Q_OBJECT
private slots:
    void undoAndRedoRestoreTheTableExactly_data();
    void undoAndRedoRestoreTheTableExactly();
    void aReadDiskRunIsOneStep();
    void theChangeFlagFollowsTheSavedState();
    void newOpenAndImportStartANewHistory();
    void anImportIsOneStep_data();
    void anImportIsOneStep();
    void captionsNameTheStep();
    void aCancelledSortChangesNothing();
    void aCancelledUndoOrRedoOfASortKeepsItsPlace();
    void theHistoryKeepsAHundredSteps();
    void aStepLargerThanTheMemoryLimitClearsTheHistory();
    void aNewStepDropsTheStepsUndone();
};

void TestUndo::undoAndRedoRestoreTheTableExactly_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("counted");
    for (const auto& [name, operation] : operations()) {
        QTest::addRow("%s, rows counted", qPrintable(name)) << name << true;
        QTest::addRow("%s, numbers out of step", qPrintable(name)) << name << false;
    }
}

// Takes an image before and after the operation and compares the project with one or the other
// after each move through the history. Comparing whole images also catches damage in places the
// operation should not have touched.
void TestUndo::undoAndRedoRestoreTheTableExactly()
{
    QFETCH(QString, operation);
    QFETCH(bool, counted);
    ProjectFixture f;
    fillCatalogue(f.project, counted);
    const ProjectImage before(f.project);

    operations().at(operation)(f);
    const ProjectImage after(f.project);
    // Without this check an operation that did nothing would pass, since before and after would be
    // equal and Undo would have nothing to prove.
    QVERIFY2(!after.differenceFrom(before, false).isEmpty(), "the operation changed nothing");
    QVERIFY(f.project.canUndo());

    // Set up after the operation, so that the count below holds only the requests made by Undo,
    // which must ask for the current cell to be shown exactly once.
    QSignalSpy shown(&f.project, &Project::currentCellRequested);
    f.project.Undo();
    QCOMPARE_TABLE(f.project, before);
    QCOMPARE(shown.size(), 1);
    // The history was empty before the operation, so anything left here would mean that it had
    // been recorded as more than one step.
    QVERIFY(!f.project.canUndo());
    QVERIFY(f.project.canRedo());

    f.project.Redo();
    QCOMPARE_TABLE(f.project, after);
    QVERIFY(!f.project.canRedo());

    // Back and forth again: each step keeps what the other direction needs.
    f.project.Undo();
    QCOMPARE_TABLE(f.project, before);
    f.project.Redo();
    QCOMPARE_TABLE(f.project, after);
}

void TestUndo::aReadDiskRunIsOneStep()
{
    ProjectFixture f;
    fillCatalogue(f.project, false);
    // Lets the run adjust the column widths too; that change has to belong to the same step as the
    // new rows.
    f.project.settings().autoSizeAfterReadDisk = true;
    const ProjectImage before(f.project);
    FileTree tree({"a.txt", "b.txt", "sub/c.txt"});

    ReadDisk reader(f.project);
    QSignalSpy finished(&reader, &ReadDisk::finished);
    ReadDiskRequest request;
    request.folder = tree.path();
    request.mask = QStringLiteral("*.*");
    request.driveText = QStringLiteral("/ [ROOT]");
    // The reader takes a function that returns the width function, not the width function itself,
    // hence the two nested lambdas.
    reader.setColumnTextWidth([] { return [](const QString& s) { return 7 * int(s.size()); }; });
    QVERIFY(reader.start(request));
    // wait() only sees a signal sent after it was called. A run that had already finished inside
    // start() is recognised by the count instead.
    QVERIFY(finished.wait(10000) || finished.size() == 1);
    const ProjectImage after(f.project);
    QVERIFY(after.rows >= before.rows + 3); // a row for each file

    f.project.Undo();
    QCOMPARE_TABLE(f.project, before);
    QVERIFY(!f.project.canUndo());
    f.project.Redo();
    QCOMPARE_TABLE(f.project, after);
}

void TestUndo::theChangeFlagFollowsTheSavedState()
{
    QTemporaryDir folder;
    ProjectFixture f;
    fillCatalogue(f.project, true);
    // Connected after the filling, so that the flag changes made by fillCatalogue are not counted.
    QSignalSpy flags(&f.project, &Project::modifiedChanged);

    f.project.EditCell(1, 1, QStringLiteral("one"));
    QVERIFY(f.project.isModified());
    f.project.Undo();
    QVERIFY(!f.project.isModified()); // back at the state the project started in
    f.project.Redo();
    QVERIFY(f.project.isModified());

    // Saving moves the clean point from the start to the state after "one". From here on the start
    // counts as changed, although the project was clean there before.
    f.project.SaveAs(folder.filePath(QStringLiteral("saved.qlx")));
    QVERIFY(!f.project.isModified());
    f.project.EditCell(1, 2, QStringLiteral("two"));
    f.project.Undo();
    QVERIFY(!f.project.isModified());
    f.project.Undo();
    QVERIFY(f.project.isModified()); // before the save: differs from the file
    f.project.Redo();
    QVERIFY(!f.project.isModified());
    f.project.Redo();
    QVERIFY(f.project.isModified());

    // A new step after undoing past the save: the saved state is out of reach.
    f.project.Undo();
    f.project.Undo();
    f.project.EditCell(1, 3, QStringLiteral("three"));
    f.project.Undo();
    QVERIFY(f.project.isModified());
    // The flag changes its value eleven times in the moves above; the last edit and Undo leave it
    // on. The check asks for a lower bound only.
    QVERIFY(flags.size() >= 8);
}

// Opening a file and starting a new project both leave nothing to undo or redo, and the opened
// state becomes the one in which the change flag is off.
void TestUndo::newOpenAndImportStartANewHistory()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("p.qlx"));
    ProjectFixture f;
    fillCatalogue(f.project, true);
    f.project.EditCell(1, 1, QStringLiteral("one"));
    f.project.SaveAs(file);
    f.project.EditCell(1, 1, QStringLiteral("two"));
    QVERIFY(f.project.canUndo());

    f.project.Open(file);
    QVERIFY(!f.project.canUndo());
    QVERIFY(!f.project.canRedo());
    QVERIFY(!f.project.isModified());

    f.project.EditCell(1, 1, QStringLiteral("three"));
    // Leaves "three" as a step to redo, so the check of canRedo after the new project has
    // something that must have been dropped.
    f.project.Undo();
    QVERIFY(!f.project.isModified());
    f.project.NewProjectDiscarding(ProjectKind::MusicCD);
    QVERIFY(!f.project.canUndo());
    QVERIFY(!f.project.canRedo());
}

void TestUndo::anImportIsOneStep_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("unsavedBefore");
    // Each format runs once with the flag off and once with it on before the import, since Undo
    // has to give back either value.
    for (const char* format : {"csv", "xls", "xlsx"}) {
        QTest::addRow("%s, saved before", format) << format << false;
        QTest::addRow("%s, unsaved before", format) << format << true;
    }
}

// An import replaces the table as one step: Undo Import gives back the
// project before it (table, file name, title, change flag), Redo the
// imported one, and the steps before the import stay in the history.
void TestUndo::anImportIsOneStep()
{
    QFETCH(QString, format);
    QFETCH(bool, unsavedBefore);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("p.qlx"));
    const QString imported = folder.filePath(QStringLiteral("in.") + format);
    {
        // The file to import is written by the program's own exports. The text "imported" occurs
        // nowhere in the catalogue, so finding it later proves that the import replaced the table.
        Table other;
        other.setColumnCount(3);
        other.setRowCount(3);
        other.setCell(1, 0, QStringLiteral("Name"));
        other.setCell(2, 0, QStringLiteral("Size"));
        other.setCell(1, 1, QStringLiteral("imported"));
        other.setCell(2, 2, QStringLiteral("42"));
        if (format == "csv")
            ExportCsvFile(other, imported);
        else if (format == "xls")
            ExportWorkbook(other, imported);
        else
            XlsxWriter::ExportXlsxWorkbook(other, imported);
    }
    ProjectFixture f;
    fillCatalogue(f.project, true);
    // Gives the history a step older than the import, which must still be on offer once the import
    // has been undone.
    f.project.EditCell(1, 1, QStringLiteral("saved"));
    f.project.SaveAs(project);
    if (unsavedBefore)
        f.project.EditCell(1, 2, QStringLiteral("unsaved"));
    const ProjectImage before(f.project);
    f.questions.confirmAnswers << Questions::Answer::Yes;
    f.questions.textAnswers << imported;
    const auto width = [](const QString& text) { return 7 * int(text.size()); };
    // Both workbook formats go through the same import call; only CSV has its own.
    QVERIFY(format == "csv" ? f.project.ImportFromCsv(width) : f.project.ImportFromWorkbook(width));
    QVERIFY(RowsOf(f.project.table()).join('/').contains(QStringLiteral("imported")));
    const ProjectImage afterImport(f.project);
    QCOMPARE(f.project.undoCaption(), QStringLiteral("Undo Import"));
    // The imported table belongs to no file yet: it counts as changed and the name of the project
    // saved before is gone.
    QVERIFY(f.project.isModified());
    QVERIFY(f.project.fileName().isEmpty());

    QSignalSpy titles(&f.project, &Project::titleChanged);
    f.project.Undo();
    QCOMPARE_TABLE(f.project, before);
    QCOMPARE(f.project.fileName(), project);
    QCOMPARE(f.project.title(), QStringLiteral("p"));
    QCOMPARE(titles.last().first().toString(), QStringLiteral("p"));
    // When nothing was unsaved, the flag must go off again: the saved state is still known
    // although the import took away the file name in between.
    QCOMPARE(f.project.isModified(), unsavedBefore);
    // The step before the import is still there.
    QCOMPARE(f.project.undoCaption(), QStringLiteral("Undo Typing"));

    f.project.Redo();
    QCOMPARE_TABLE(f.project, afterImport);
    QVERIFY(f.project.fileName().isEmpty());
    QCOMPARE(f.project.title(), QStringLiteral("Imported Project"));
    QVERIFY(f.project.isModified());

    // A history too small for the table before: the import still happens,
    // and nothing before it can be undone.
    f.project.history().setByteLimit(1);
    f.project.Undo();
    f.project.Redo();
    f.questions.textAnswers << imported;
    f.questions.confirmAnswers << Questions::Answer::Yes;
    QVERIFY(format == "csv" ? f.project.ImportFromCsv(width) : f.project.ImportFromWorkbook(width));
    QVERIFY(!f.project.canUndo());
    QVERIFY(RowsOf(f.project.table()).join('/').contains(QStringLiteral("imported")));
}

void TestUndo::captionsNameTheStep()
{
    ProjectFixture f;
    fillCatalogue(f.project, true);
    // With an empty history the captions are the bare words; otherwise they name the step that the
    // next Undo or Redo would move over.
    QCOMPARE(f.project.undoCaption(), QStringLiteral("Undo"));
    QCOMPARE(f.project.redoCaption(), QStringLiteral("Redo"));
    f.project.Paste(QStringLiteral("x"));
    f.project.SortAscending(EntryPoint::Menu);
    QCOMPARE(f.project.undoCaption(), QStringLiteral("Undo Sort Ascending"));
    f.project.Undo();
    QCOMPARE(f.project.undoCaption(), QStringLiteral("Undo Paste"));
    QCOMPARE(f.project.redoCaption(), QStringLiteral("Redo Sort Ascending"));
}

// The sort order is found while the window stays alive; a Cancel then
// leaves the table, the change flag and the history as they were.
void TestUndo::aCancelledSortChangesNothing()
{
    ProjectFixture f;
    fillCatalogue(f.project, true);
    f.project.SelectCell(1, 1);
    const ProjectImage before(f.project);
    const bool modified = f.project.isModified();
    // The caption shows whether a step was recorded: after a completed sort it would name the
    // sort.
    const QString undoCaption = f.project.undoCaption();
    f.questions.cancelLongWork = true;
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, f.project.SortDescending(EntryPoint::Menu));
    QCOMPARE_TABLE(f.project, before);
    QCOMPARE(f.project.isModified(), modified);
    QCOMPARE(f.project.undoCaption(), undoCaption);
}

// Undoing and redoing a sort reorder the rows as long work too: a Cancel
// leaves the rows, the flag and the history as they were.
void TestUndo::aCancelledUndoOrRedoOfASortKeepsItsPlace()
{
    ProjectFixture f;
    fillCatalogue(f.project, true);
    f.project.SelectCell(1, 1);
    const ProjectImage unsorted(f.project);
    f.project.SortDescending(EntryPoint::Menu);
    const ProjectImage sorted(f.project);
    const bool modified = f.project.isModified();

    // Switched on only after the sort, which would otherwise be cancelled itself.
    f.questions.cancelLongWork = true;
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, f.project.Undo());
    QCOMPARE_TABLE(f.project, sorted);
    QCOMPARE(f.project.isModified(), modified);
    // The step must still be waiting to be undone and must not have moved over to the redo side,
    // or table and history would disagree.
    QVERIFY(f.project.canUndo());
    QVERIFY(!f.project.canRedo());

    // The same step now has to run through completely, which shows that the cancelled attempt left
    // its data intact.
    f.questions.cancelLongWork = false;
    f.project.Undo();
    QCOMPARE_TABLE(f.project, unsorted);

    f.questions.cancelLongWork = true;
    QVERIFY_THROWS_EXCEPTION(WorkCancelled, f.project.Redo());
    QCOMPARE_TABLE(f.project, unsorted);
    QVERIFY(f.project.canRedo());

    f.questions.cancelLongWork = false;
    f.project.Redo();
    QCOMPARE_TABLE(f.project, sorted);
}

void TestUndo::theHistoryKeepsAHundredSteps()
{
    ProjectFixture f;
    fillCatalogue(f.project, true);
    // The loop includes the limit and so makes one edit too many. With a limit of 100 it types "0"
    // to "100", 101 steps, and the first one, from "delta" to "0", falls out.
    for (int i = 0; i <= UndoHistory::kMaxSteps; ++i)
        f.project.EditCell(1, 1, QString::number(i));
    QCOMPARE(f.project.history().stepCount(), UndoHistory::kMaxSteps);
    while (f.project.canUndo())
        f.project.Undo();
    // The first edit was dropped: its text stays.
    QCOMPARE(f.project.table().cell(1, 1), QStringLiteral("0"));
    // The clean state was the one with "delta", which can no longer be reached, so the flag stays
    // on even with everything undone.
    QVERIFY(f.project.isModified());
}

void TestUndo::aStepLargerThanTheMemoryLimitClearsTheHistory()
{
    ProjectFixture f;
    fillCatalogue(f.project, true);
    f.project.history().setByteLimit(4096);
    f.project.EditCell(1, 1, QStringLiteral("small"));
    f.project.EditCell(1, 2, QStringLiteral("small too"));
    QCOMPARE(f.project.history().stepCount(), 2);

    QSignalSpy history(&f.project, &Project::historyChanged);
    // 5000 characters exceed the 4096 bytes even at one byte each. The paste itself still happens,
    // but the two small steps go as well: they could only be undone after the paste.
    f.project.Paste(QString(5000, QLatin1Char('x')));
    QVERIFY(!f.project.canUndo());
    QCOMPARE(f.project.history().stepCount(), 0);
    QVERIFY(history.size() >= 1);

    // The oldest steps go first while the newest fit.
    f.project.history().setByteLimit(200);
    // Types twenty times "a", then "b", and so on up to "j". At least the last step must have been
    // kept, so one Undo gives the row of "i".
    for (int i = 0; i < 10; ++i)
        f.project.EditCell(1, 1, QString(20, QLatin1Char('a' + i)));
    QVERIFY(f.project.history().bytes() <= 200);
    QVERIFY(f.project.history().stepCount() < 10);
    f.project.Undo();
    QCOMPARE(f.project.table().cell(1, 1), QString(20, QLatin1Char('i')));
}

void TestUndo::aNewStepDropsTheStepsUndone()
{
    ProjectFixture f;
    fillCatalogue(f.project, true);
    f.project.EditCell(1, 1, QStringLiteral("a"));
    f.project.EditCell(1, 1, QStringLiteral("b"));
    f.project.Undo();
    // Typing after an Undo drops the step to "b". What remains is "a" and then "c", so two Undos
    // lead back to "delta" and to an empty history.
    f.project.EditCell(1, 2, QStringLiteral("c"));
    QVERIFY(!f.project.canRedo());
    f.project.Undo();
    f.project.Undo();
    QCOMPARE(f.project.table().cell(1, 1), QStringLiteral("delta"));
    QVERIFY(!f.project.canUndo());
}

// Gives the tests an application object without a user interface; waiting for the Read Disk signal
// needs its event handling.
QTEST_GUILESS_MAIN(TestUndo)
#include "tst_undo.moc"
