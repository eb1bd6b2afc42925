// The project's operations, run without any window.
#include "common/project_fixture.h"
#include "common/table_text.h"
#include "core/app/user_error.h"

#include <QSignalSpy>
#include <QtTest>

// Each test builds its own ProjectFixture and attaches its spies just before the operation it
// checks, so the signal counts cover that operation and not the preparation.
class TestProject : public QObject
{
    Q_OBJECT
private slots:
    void pasteReportsWhatChanged_data();
    void pasteReportsWhatChanged();
    void pastePastTheLimitIsRefused();
    void newProjectChangesEverything();
    void rowMoveRenumbersAndMarksModified();
    void cellEditMarksModifiedAndEmptiesStatus();
};

void TestProject::pasteReportsWhatChanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TableChange>("change");
    // The range reads first column, first row, last column, last row: two fields pasted at (1, 1)
    // cover columns 1 to 2 of row 1.
    QTest::newRow("inside the table") << "a\tb" << TableChange::inCells({1, 1, 2, 1});
    // Six fields from column 1 on need columns 1 to 6, more than the new project has. Once the
    // table grows, the report covers everything and no longer a range of cells.
    QTest::newRow("new columns") << "a\tb\tc\td\te\tf" << TableChange::everything();
    QTest::newRow("new row") << "a\r\nb" << TableChange::everything();
}

void TestProject::pasteReportsWhatChanged()
{
    QFETCH(QString, text);
    QFETCH(TableChange, change);
    ProjectFixture f;
    f.project.NewProject(ProjectKind::SoftwareCD);
    // Attached after NewProject(), which sends tableChanged itself and would spoil the count of
    // one.
    QSignalSpy sent(&f.project, &Project::tableChanged);
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QCOMPARE(f.project.Paste(text), change);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().value<TableChange>(), change);
    QVERIFY(f.project.isModified());
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first().first().toString(), QString());
}

// Whatever the program lets a table grow to, it can open again: a paste
// that would pass the size limit changes nothing and says why.
void TestProject::pastePastTheLimitIsRefused()
{
    ProjectFixture f;
    Table& table = f.project.table();
    table.setColumnCount(2);
    // With a fiftieth of the allowed cells as rows, two columns fit easily. Fifty tabs separate 51
    // fields, and 51 fiftieths pass the limit.
    table.setRowCount(int(Table::kMaxCells / 50));
    QSignalSpy sent(&f.project, &Project::tableChanged);
    const QString fiftyTabs = QString(50, QLatin1Char('\t'));
    try {
        f.project.Paste(fiftyTabs);
        // Reached only when Paste() returns normally; a refusal jumps to the handler below.
        QFAIL("the paste was not refused");
    } catch (const UserError& error) {
        QVERIFY(error.text().contains(QLatin1String("too large")));
    }
    QCOMPARE(table.columnCount(), 2);
    QVERIFY(!f.project.isModified());
    QCOMPARE(sent.count(), 0);
}

void TestProject::newProjectChangesEverything()
{
    ProjectFixture f;
    QSignalSpy sent(&f.project, &Project::tableChanged);
    QSignalSpy titles(&f.project, &Project::titleChanged);
    QSignalSpy shown(&f.project, &Project::showRequested);
    QVERIFY(f.project.NewProject(ProjectKind::MusicCD));
    QCOMPARE(RowTexts(f.project.table(), 0, 1),
             QStringList({"Track", "Time", "Artist", "Song", "Album", "Year"}));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().value<TableChange>(), TableChange::everything());
    QCOMPARE(titles.first().first().toString(), QString("New Project"));
    QCOMPARE(shown.first().first().toBool(), false);
}

void TestProject::rowMoveRenumbersAndMarksModified()
{
    ProjectFixture f;
    Table& table = f.project.table();
    table.setRowCount(4);
    table.setCell(1, 1, "a");
    table.setCell(1, 3, "c");
    // The height belongs to the row that is moved, so it has to turn up at row 3 afterwards.
    table.setRowHeight(1, 33);
    table.renumber();
    const TableChange change = f.project.MoveRow(1, 3);
    // The moved row carried number 1. The numbers are renewed after the move and still read 1, 2,
    // 3 from the top.
    QCOMPARE(ColumnTexts(table, 0, 1), QStringList({"1", "2", "3"}));
    // Rows "a", "", "c" become "", "c", "a": the rows in between move up by one.
    QCOMPARE(ColumnTexts(table, 1, 1), QStringList({"", "c", "a"}));
    QCOMPARE(table.rowHeight(3), 33);
    // The range starts at column 0 because the numbers are rewritten as well, and spans rows 1 to
    // 3, all of which shifted.
    QCOMPARE(change, TableChange::inCells({0, 1, 1, 3}));
    QVERIFY(f.project.isModified());
}

void TestProject::cellEditMarksModifiedAndEmptiesStatus()
{
    ProjectFixture f;
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    QSignalSpy sent(&f.project, &Project::tableChanged);
    // Line feed and carriage return each become one space, so the stored text differs from the one
    // passed in.
    QCOMPARE(f.project.EditCell(1, 1, "a\nb\rc"), TableChange::inCells({1, 1, 1, 1}));
    QCOMPARE(f.project.table().cell(1, 1), QString("a b c")); // one line
    QVERIFY(f.project.isModified());
    QCOMPARE(status.count(), 1);
    QCOMPARE(sent.count(), 1);

    // The same text again is no edit at all.
    f.project.markClean();
    // Compared with the stored text "a b c", this changes nothing, so neither signal is sent again
    // and both counts stay at one.
    QVERIFY(f.project.EditCell(1, 1, "a b c").isNone());
    QVERIFY(!f.project.isModified());
    QCOMPARE(status.count(), 1);
    QCOMPARE(sent.count(), 1);
}

QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
