// Undo and Redo across many steps: a random sequence of operations taken
// back one step at a time passes through every state it went through, ends
// at the starting table, and Redo brings the final one back, with the
// change flag following a save made half-way.
#include "common/file_tree.h"
#include "common/project_fixture.h"
#include "common/project_image.h"
#include "core/app/user_error.h"
#include "core/project/read_disk.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

namespace {

// A Music CD catalogue of a few rows with texts long and short, a row of
// its own height and a column of its own width, saved: the history is empty.
void fillCatalogue(Project& project)
{
    project.NewProject(ProjectKind::MusicCD);
    project.SelectCell(1, 1);
    project.Paste(QStringLiteral("delta\t4\tThe quick brown fox jumps\r\n"
                                 "alpha\t1\tx\r\n"
                                 "Charlie\t3\t\r\n"
                                 "bravo\t2\tÄrger mit Umlauten über fünfzehn Bytes\r\n"
                                 "alpha\t0\ty"));
    // Set on the table directly, before the history starts, so these sizes belong to the start
    // state that the last Undo must restore.
    project.table().setRowHeight(3, 33);
    project.table().setColumnWidth(2, 77);
    project.SelectCell(2, 3);
    // The test compares the count of steps before and after each operation and expects nothing to
    // undo once it is back here, so the filling must not remain in the history.
    project.StartNewHistory();
    project.markClean();
}

// Picks the operations and their places from a seed, so that a failing
// sequence can be run again.
class RandomOperations
{
public:
    // Keeps a reference to the fixture, which must outlive this object. With the same seed and the
    // same standard library the picks are the same on every run.
    RandomOperations(ProjectFixture& f, unsigned seed, const QString& diskFolder)
        : m_f(f), m_random(seed), m_diskFolder(diskFolder)
    {}

    // Runs one operation; its name for the failure message.
    QString runOne()
    {
        Project& project = m_f.project;
        // A first value for the operations that do not call select(), such as moving a row, Read
        // Disk or a new font. The others overwrite it through select().
        m_cellBefore = {project.table().currentColumn(), project.table().currentRow()};
        const Table& table = project.table();
        const int columns = table.columnCount();
        const int rows = table.rowCount();
        // Counting from 1 leaves out column 0 with the row numbers and row 0 with the headings.
        // Both places are drawn for every operation, including those that do not use them.
        const int column = pick(1, columns - 1);
        const int row = pick(1, rows - 1);
        // Eighteen values for the cases: typing has two (0 and 1), the font gets 16 and 17 through
        // default, and each of the others has one.
        switch (pick(0, 17)) {
        case 0:
        case 1:
            select(column, row);
            project.EditCell(column, row, someText());
            return QStringLiteral("typing at (%1, %2)").arg(column).arg(row);
        case 2: {
            // Lands near the last row and column, so that the table grows.
            const int left = std::max(1, columns - pick(1, 2));
            const int top = std::max(1, rows - pick(1, 2));
            select(left, top);
            QString block;
            const int blockRows = pick(1, 4);
            const int blockColumns = pick(1, 4);
            for (int r = 0; r < blockRows; ++r) {
                QStringList line;
                for (int c = 0; c < blockColumns; ++c)
                    line << someText();
                block += line.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
            }
            project.Paste(block);
            return QStringLiteral("paste of %1x%2 at (%3, %4)")
                .arg(blockColumns)
                .arg(blockRows)
                .arg(left)
                .arg(top);
        }
        case 3:
            select(column, row);
            project.InsertRow(EntryPoint::Menu);
            return QStringLiteral("insert row at %1").arg(row);
        case 4:
            select(column, row);
            project.InsertRowAfterCurrent();
            return QStringLiteral("Insert key at %1").arg(row);
        case 5:
            select(column, rows - 1);
            project.AppendRow();
            return QStringLiteral("Enter at the end");
        case 6:
            m_f.questions.textAnswers.enqueue(someText());
            select(column, row);
            project.InsertColumn(EntryPoint::Menu);
            return QStringLiteral("insert column at %1").arg(column);
        case 7:
            select(column, row);
            project.DeleteRow(EntryPoint::Menu);
            return QStringLiteral("delete row %1").arg(row);
        case 8:
            select(column, row);
            project.DeleteCurrentRow();
            return QStringLiteral("Delete key at %1").arg(row);
        case 9:
            select(column, row);
            project.DeleteColumn(EntryPoint::Menu);
            return QStringLiteral("delete column %1").arg(column);
        case 10: {
            // May be the row itself. If the project then records nothing, the test takes the
            // branch for operations without a step.
            const int to = pick(1, rows - 1);
            project.MoveRow(row, to);
            return QStringLiteral("move row %1 to %2").arg(row).arg(to);
        }
        case 11: {
            const int to = pick(1, columns - 1);
            project.MoveColumn(column, to);
            return QStringLiteral("move column %1 to %2").arg(column).arg(to);
        }
        case 12:
            m_f.questions.textAnswers.enqueue(someText());
            select(column, row);
            project.RenameColumn(EntryPoint::Menu);
            return QStringLiteral("rename column %1").arg(column);
        case 13:
            select(column, row);
            if (pick(0, 1))
                project.SortAscending(EntryPoint::Menu);
            else
                project.SortDescending(EntryPoint::Toolbar);
            return QStringLiteral("sort by column %1").arg(column);
        case 14: {
            // Drawn from the chosen cell onwards, so the right and bottom edges never lie before
            // the left and top ones; the selection can be a single cell.
            const int right = pick(column, columns - 1);
            const int bottom = pick(row, rows - 1);
            select(column, row);
            project.SetSelection({column, row, right, bottom});
            project.Cut(EntryPoint::Menu);
            return QStringLiteral("cut (%1, %2)-(%3, %4)")
                .arg(column)
                .arg(row)
                .arg(right)
                .arg(bottom);
        }
        case 15:
            readDisk();
            return QStringLiteral("Read Disk");
        default: {
            static const QStringList names{"Courier", "Arial", "Times New Roman"};
            FontSettings font;
            font.name = names[pick(0, 2)];
            font.height = -pick(8, 24);
            // Has to be set before SelectFont, so that it applies to this change of font.
            project.settings().autoSizeOnFontChange = pick(0, 1) == 1;
            project.SelectFont(font, pick(12, 30),
                               [](const QString& s) { return 7 * int(s.size()) + 3; });
            return QStringLiteral("font %1 %2").arg(font.name).arg(font.height);
        }
        }
    }

    // The current cell when the operation began its change.
    CellPosition cellBefore() const { return m_cellBefore; }

private:
    // Reads the current cell back from the table instead of keeping the arguments, so the
    // remembered place is the one that was really current when the change began.
    void select(int column, int row)
    {
        m_f.project.SelectCell(column, row);
        m_cellBefore = {m_f.project.table().currentColumn(), m_f.project.table().currentRow()};
    }

    // Both ends are included. An empty range gives its lower end, so pick(1, 0) is 1;
    // std::uniform_int_distribution must not be given a lower end above the upper one.
    int pick(int low, int high)
    {
        if (high <= low)
            return low;
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

    // One of nine texts with a digit added, which makes 90 different ones. "42" and "7" remain
    // numbers, for example "427", while others contain umlauts, a semicolon, a comma or quotes.
    QString someText()
    {
        static const QStringList texts{"a",
                                       "Zebra",
                                       "zz top",
                                       "42",
                                       "7",
                                       "Übergrößenträger",
                                       "a text long enough to need a block of its own here",
                                       "Kind of Blue; mono",
                                       "Post, \"remastered\""};
        return texts[pick(0, int(texts.size()) - 1)] + QString::number(pick(0, 9));
    }

    // The reader lives only in this function, so the run has to be over before it returns. A
    // failed check ends this function but not runOne(), which still returns its name; the test
    // therefore looks at QTest::currentTestFailed() afterwards.
    void readDisk()
    {
        ReadDisk reader(m_f.project);
        QSignalSpy finished(&reader, &ReadDisk::finished);
        ReadDiskRequest request;
        request.folder = m_diskFolder;
        request.mask = QStringLiteral("*.*");
        request.driveText = QStringLiteral("/ [ROOT]");
        m_f.project.settings().autoSizeAfterReadDisk = pick(0, 1) == 1;
        reader.setColumnTextWidth(
            [] { return [](const QString& s) { return 7 * int(s.size()); }; });
        QVERIFY(reader.start(request));
        // The count covers a run that finished inside start(), after which wait() would see no
        // further signal.
        QVERIFY(finished.wait(20000) || finished.size() == 1);
    }

    ProjectFixture& m_f;
    std::mt19937 m_random;
    QString m_diskFolder;
    CellPosition m_cellBefore;
};

} // namespace

class TestUndoSequences : public QObject
{
    Q_OBJECT
private slots:
    void undoAndRedoWalkTheWholeSequence_data();
    void undoAndRedoWalkTheWholeSequence();
};

void TestUndoSequences::undoAndRedoWalkTheWholeSequence_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("saveHalfWay");
    // Saving draws nothing from the generator, so both rows of a seed begin with the same numbers,
    // once with the clean state at the start and once half-way.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        QTest::addRow("seed %u", seed) << seed << false;
        QTest::addRow("seed %u, saved half-way", seed) << seed << true;
    }
}

// Runs the operations and keeps an image after each one that was recorded, then walks to the start
// with Undo and to the end with Redo, checking table, current cell and change flag at each stop. A
// step that restores too little shows up at its own number and not only at the end.
void TestUndoSequences::undoAndRedoWalkTheWholeSequence()
{
    QFETCH(unsigned, seed);
    QFETCH(bool, saveHalfWay);
    // Must stay below UndoHistory::kMaxSteps. A full history drops its oldest step for each new
    // one, so its count would no longer grow and a recorded operation would look like one without
    // a step.
    constexpr int kOperations = 30;
    QTemporaryDir folder;
    FileTree disk({"a.txt", "b.mp3", "sub/c.txt", "sub/deeper/d.flac"});
    ProjectFixture f;
    fillCatalogue(f.project);
    RandomOperations operations(f, seed, disk.path());

    // The state after each recorded step; states[0] is the start.
    QList<ProjectImage> states{ProjectImage(f.project)};
    QStringList names{QStringLiteral("the start")};
    // No step leads to the start, so the first entry only fills the place; the check for Undo
    // reads from index 1 on.
    QList<CellPosition> cellsBefore{CellPosition()}; // where each step's change began
    // Index of the only state in which the change flag may be off. Without a save that is the
    // start, marked clean by fillCatalogue; with one it is unknown until the save, hence -1.
    qsizetype savedAt = saveHalfWay ? -1 : 0;
    for (int i = 0; i < kOperations; ++i) {
        if (saveHalfWay && i == kOperations / 2) {
            f.project.SaveAs(folder.filePath(QStringLiteral("half-way.qlx")));
            QVERIFY(!f.project.isModified());
            // If three of the first 15 operations recorded nothing, there are 13 states by now and
            // the saved one has index 12.
            savedAt = states.size() - 1;
        }
        const int stepsBefore = f.project.history().stepCount();
        QString name;
        // Only a refusal meant for the user is accepted here. Any other exception leaves the test
        // and fails it.
        try {
            name = operations.runOne();
        } catch (const UserError&) {
            name = QStringLiteral("refused");
        }
        if (QTest::currentTestFailed())
            return;
        const ProjectImage now(f.project);
        if (f.project.history().stepCount() == stepsBefore) {
            // Refused or nothing to do: the table is as it was, but for the
            // current cell the operation moved to.
            ProjectImage expected = states.last();
            expected.currentColumn = now.currentColumn;
            expected.currentRow = now.currentRow;
            const QString difference = now.differenceFrom(expected);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1 changed the table without a step: %2")
                                    .arg(name, difference)));
            states.last() = now;
            // Nothing is appended for an operation without a step, which keeps the indexes in line
            // with the steps of the history.
            continue;
        }
        // However many cells, rows or files an operation touches, it must count as a single step.
        QCOMPARE(f.project.history().stepCount(), stepsBefore + 1);
        states << now;
        names << name;
        cellsBefore << operations.cellBefore();
    }
    // More than 15 states means at least 15 recorded steps besides the start; with fewer, the walk
    // would prove little.
    QVERIFY2(states.size() > kOperations / 2, "most operations were refused");

    // Undo makes the cell current that was current when the change began;
    // Redo shows the place of the change (a data cell).
    const auto checkState = [&](qsizetype at, const char* direction) {
        // A failed check in here leaves only the lambda, so both loops below ask
        // QTest::currentTestFailed() after each call.
        ProjectImage expected = states[at];
        if (direction[0] == 'u') {
            // On reaching states[at] by Undo, the step taken back is at + 1, and the current cell
            // must be the one that step began from, not the one stored in the image.
            expected.currentColumn = cellsBefore[at + 1].column;
            expected.currentRow = cellsBefore[at + 1].row;
        } else {
            // The place that Redo shows is not recorded, so it is only required to be a valid cell
            // outside the fixed columns and rows. It is then copied into the expected image so
            // that the comparison covers the rest.
            const Table& table = f.project.table();
            QVERIFY(table.isValidCell(table.currentColumn(), table.currentRow()));
            QVERIFY(table.currentColumn() >= table.fixedColumns());
            QVERIFY(table.currentRow() >= table.fixedRows());
            expected.currentColumn = table.currentColumn();
            expected.currentRow = table.currentRow();
        }
        const QString difference = ProjectImage(f.project).differenceFrom(expected);
        const qsizetype moved = direction[0] == 'u' ? at + 1 : at;
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 of %2 (step %3 of %4): %5")
                                                      .arg(QLatin1String(direction), names[moved])
                                                      .arg(moved)
                                                      .arg(states.size() - 1)
                                                      .arg(difference)));
        // The flag must be off at savedAt and on everywhere else. After a save half-way even the
        // start counts as changed.
        QVERIFY2(f.project.isModified() == (at != savedAt),
                 qPrintable(QStringLiteral("%1 to step %2: the change flag is %3")
                                .arg(QLatin1String(direction))
                                .arg(at)
                                .arg(f.project.isModified())));
    };

    // The last state is the current one, so the first Undo leads to the one before it: with five
    // states the stops are 3, 2, 1 and 0. The index is signed, which lets the loop end below 0.
    for (qsizetype at = states.size() - 2; at >= 0; --at) {
        f.project.Undo();
        checkState(at, "undo");
        if (QTest::currentTestFailed())
            return;
    }
    // The history must run out exactly at the start; a step left over would be one that the list
    // of states does not know.
    QVERIFY(!f.project.canUndo());
    for (qsizetype at = 1; at < states.size(); ++at) {
        f.project.Redo();
        checkState(at, "redo");
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(!f.project.canRedo());
}

QTEST_GUILESS_MAIN(TestUndoSequences)
#include "tst_undo_sequences.moc"
