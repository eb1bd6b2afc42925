// Each editing command from each of its entry points, run on the project:
// what it does to the change flag, the status text and the row numbers.
#include "common/project_fixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(EditCommand)
Q_DECLARE_METATYPE(EntryPoint)

class TestEditCommandEffects : public QObject
{
    Q_OBJECT
private slots:
    void effects_data();
    void effects();
    void failedConditionDoesNothing_data();
    void failedConditionDoesNothing();
};

namespace {

using C = EditCommand;
using enum EntryPoint;

const QString kStatusBefore = QStringLiteral("Project Loaded.");

// 3 data columns, 4 data rows, the current cell (2, 2); column 0 spoilt on
// purpose so that a renumbering shows, the project clean, a status text shown.
struct Fixture : ProjectFixture
{
    Table& table = project.table();

    Fixture(int columns = 4, int rows = 5)
    {
        table.setColumnCount(columns);
        table.setRowCount(rows);
        for (int r = 1; r < rows; ++r) {
            table.setCell(0, r, QStringLiteral("n%1").arg(r));
            for (int c = 1; c < columns; ++c)
                table.setCell(c, r, QStringLiteral("%1").arg((r * 7 + c) % 5));
        }
        table.setCurrentCell(2, 2);
        project.CellEntered(2, 2);
        project.markClean();
        project.setStatusText(kStatusBefore);
    }

    bool numbered() const
    {
        for (int r = 1; r < table.rowCount(); ++r)
            if (table.cell(0, r) != QString::number(r))
                return false;
        return true;
    }
};

// The project operation behind each command and entry point.
void run(Fixture& f, EditCommand command, EntryPoint entry)
{
    Project& project = f.project;
    switch (command) {
    case C::Cut:
        project.Cut(entry);
        return;
    case C::Copy:
        project.Copy();
        return;
    case C::Paste:
        project.Paste(QStringLiteral("a\tb"));
        return;
    case C::InsertRow:
        entry == Grid ? project.InsertRowAfterCurrent() : project.InsertRow(entry);
        return;
    case C::InsertColumn:
        project.InsertColumn(entry);
        return;
    case C::DeleteRow:
        entry == Grid ? project.DeleteCurrentRow() : project.DeleteRow(entry);
        return;
    case C::DeleteColumn:
        project.DeleteColumn(entry);
        return;
    case C::RenameColumn:
        f.questions.textAnswers << QStringLiteral("Title");
        project.RenameColumn(entry);
        return;
    case C::SortAscending:
        project.SortAscending(entry);
        return;
    case C::SortDescending:
        project.SortDescending(entry);
        return;
    case C::EditCell:
        project.EditCell(2, 3, QStringLiteral("typed"));
        return;
    case C::MoveRow:
        project.MoveRow(4, 1);
        return;
    case C::MoveColumn:
        project.MoveColumn(1, 3);
        return;
    case C::AppendRow:
        project.AppendRow();
        return;
    case C::RestoreText:
        project.RestoreCurrentText();
        return;
    case C::SelectMultipleCells:
        return; // the grid's own switch; the project has no part in it
    }
}

} // namespace

void TestEditCommandEffects::effects_data()
{
    QTest::addColumn<EditCommand>("command");
    QTest::addColumn<EntryPoint>("entry");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("emptiesStatus");
    QTest::addColumn<bool>("renumbers");

    // One row for each kind of effect the commands have. The same command
    // may have another kind at another entry point: Insert Row from the main
    // menu empties the status text, from the context menu it keeps it.
    // clang-format off
    QTest::newRow("nothing: Edit > Copy")                << C::Copy      << Menu        << false << false << false;
    QTest::newRow("flag: toolbar Cut")                   << C::Cut       << Toolbar     << true  << false << false;
    QTest::newRow("flag, status: typed cell text")       << C::EditCell  << Grid        << true  << true  << false;
    QTest::newRow("flag, status, rows: Insert > Insert Row") << C::InsertRow << Menu    << true  << true  << true;
    QTest::newRow("flag, rows: context Insert Row")      << C::InsertRow << ContextMenu << true  << false << true;
    // clang-format on
}

void TestEditCommandEffects::effects()
{
    QFETCH(EditCommand, command);
    QFETCH(EntryPoint, entry);
    Fixture f;
    if (command == C::RestoreText)
        f.table.setCell(2, 2, QStringLiteral("typed"));
    QSignalSpy sent(&f.project, &Project::tableChanged);
    run(f, command, entry);

    QTEST(f.project.isModified(), "modified");
    QFETCH(bool, emptiesStatus);
    QCOMPARE(f.project.statusText(), emptiesStatus ? QString() : kStatusBefore);
    QTEST(f.numbered(), "renumbers");
    if (command != C::Copy)
        QVERIFY(!sent.isEmpty()); // the view hears of the change
}

void TestEditCommandEffects::failedConditionDoesNothing_data()
{
    QTest::addColumn<EditCommand>("command");
    QTest::addColumn<EntryPoint>("entry");
    // One row for each condition a command may need.
    QTest::newRow("Delete key: two data rows") << C::DeleteRow << Grid;
    QTest::newRow("Insert > Delete Column: two data columns") << C::DeleteColumn << Menu;
    QTest::newRow("Esc: a changed cell") << C::RestoreText << Grid;
}

// On a table of one data row and one data column the delete commands keep
// it; Esc on a cell still holding its text changes nothing either.
void TestEditCommandEffects::failedConditionDoesNothing()
{
    QFETCH(EditCommand, command);
    QFETCH(EntryPoint, entry);
    Fixture f(2, 2);
    f.table.setCurrentCell(1, 1);
    f.project.CellEntered(1, 1);
    QSignalSpy sent(&f.project, &Project::tableChanged);
    run(f, command, entry);
    QCOMPARE(f.table.rowCount(), 2);
    QCOMPARE(f.table.columnCount(), 2);
    QVERIFY(!f.project.isModified());
    QCOMPARE(f.project.statusText(), kStatusBefore);
    QCOMPARE(sent.count(), 0);
}

QTEST_GUILESS_MAIN(TestEditCommandEffects)
#include "tst_edit_command_effects.moc"
