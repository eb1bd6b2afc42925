/*
 * Drives a real document window in an MDI area with keys, mouse clicks and header moves, then
 * checks what reached the project: cell texts, row numbers, the modified flag, the sort column and
 * the status text. Most tests start from a fixture that has already gone through the first
 * showing, filled the table and cleared the flag and the recorded signals, so what they see comes
 * from their own actions. The table counts its header row and number column as 0, while the grid's
 * model and headers start at the first data row and column, so their indexes are one lower.
 */
#include "common/project_fixture.h"
#include "gui/document/document_window.h"
#include "gui/document/string_grid.h"
#include "gui/document/table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using Cell = QPair<int, int>;

namespace {

// The document window inside an MDI area, after its first showing: a
// Software CD project, which the test then fills with `dataRows` rows.
struct Fixture : ProjectFixture
{
    QMdiArea area;
    // The area takes the window over in addSubWindow and deletes it. The project belongs to the
    // base class, so it is destroyed after the area and outlives the window that refers to it.
    TForm2* form = new TForm2(project);
    QSignalSpy status{&project, &Project::statusTextChanged};

    explicit Fixture(int dataRows = 1)
    {
        area.addSubWindow(form);
        area.resize(900, 600);
        area.show();
        form->FormShow();
        Table t = project.table();
        // One more than the data rows, because row 0 holds the column headings.
        t.setRowCount(dataRows + 1);
        for (int r = 1; r <= dataRows; ++r)
            t.setCell(1, r, QStringLiteral("item %1").arg(r));
        t.renumber();
        project.ReplaceTable(std::move(t));
        project.markClean();
        // The flag and the recorded signals are reset after the filling, so that a test can expect
        // exactly one status change from its own edit.
        status.clear();
        // Without an active window QApplication has no focus widget, and the key clicks sent to
        // focus() would have no target.
        QApplication::setActiveWindow(&area);
        grid()->setFocus();
    }

    StringGrid* grid() const { return form->StringGrid1; }
    Table& table() const { return form->project().table(); }
    Cell current() const { return {table().currentColumn(), table().currentRow()}; }
    static QWidget* focus() { return QApplication::focusWidget(); }
    // The cell editor is a line edit, so focus on one means that a cell is being edited. With no
    // focus widget the cast gives null, hence false.
    static bool editing() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // A failing QCOMPARE leaves only this helper: the test is marked as failed, but its remaining
    // lines still run.
    void checkNumbering() const
    {
        for (int r = 1; r < table().rowCount(); ++r)
            QCOMPARE(table().cell(0, r), QString::number(r));
    }
};

} // namespace

class TestDocumentWindow : public QObject
{
    Q_OBJECT
private slots:
    void firstShowing_data();
    void firstShowing();
    void escRestoringAfterSaveSetsModified();
    void editingSetsModifiedAndEmptiesStatus();
    void enterAtLastCellAppendsNumberedRow();
    void insertKeyNumbersRows();
    void deleteKeyKeepsNumbersAndFlag();
    void rowDragRenumbersAndSetsModified();
    void columnDragSetsModified();
    void sortColumnFollowsCellSelectionOnly();
    void closeButtonMinimizes();
    void minimizeAndRestoreReportState();
};

void TestDocumentWindow::firstShowing_data()
{
    QTest::addColumn<bool>("tips");
    QTest::addColumn<bool>("wizard");
    QTest::newRow("plain") << false << false;
    QTest::newRow("tips") << true << false;
    QTest::newRow("wizard") << false << true;
    QTest::newRow("tips then wizard") << true << true;
}

// Uses the bare project fixture, since the other one calls FormShow itself. The two callbacks
// replace the tip and the wizard and record their calls, which pins the order: tip while the grid
// is hidden, then the grid, then the wizard.
void TestDocumentWindow::firstShowing()
{
    QFETCH(bool, tips);
    QFETCH(bool, wizard);
    ProjectFixture f;
    QMdiArea area;
    auto* form = new TForm2(f.project);
    area.addSubWindow(form);
    area.show();
    QVERIFY(!form->StringGrid1->isVisible());
    f.project.settings().showTipAtStartup = tips;
    form->showWizardAtStartup = wizard;
    QStringList calls;
    form->showTipOfDay = [&] {
        QVERIFY(!form->StringGrid1->isVisible());
        calls << "tip";
    };
    form->runWizard = [&] {
        QVERIFY(!f.project.isModified());
        QVERIFY(form->StringGrid1->isVisible());
        calls << "wizard";
    };
    // The corner text and the set flag are there to be tested: FormShow must keep the first and
    // clear the second, and clear it before the wizard runs.
    f.project.table().setCell(0, 0, "corner");
    f.project.markModified();
    form->FormShow();

    QStringList expected;
    if (tips)
        expected << "tip";
    if (wizard)
        expected << "wizard";
    QCOMPARE(calls, expected);
    QVERIFY(!f.project.isModified());
    QVERIFY(form->StringGrid1->isVisible());
    const Table& t = f.project.table();
    QCOMPARE(t.columnWidth(0), 40);
    QCOMPARE(t.cell(0, 1), QString("1"));
    QCOMPARE(t.cell(0, 0), QString("corner"));
    QCOMPARE(form->StringGrid1->verticalHeader()->width(), 40);
    if (!wizard) {
        // The number column and five fields, so the last field is column 5.
        QCOMPARE(t.columnCount(), 6);
        QCOMPARE(t.cell(1, 0), QString("CD"));
        QCOMPARE(t.cell(5, 0), QString("Description"));
        QVERIFY(form->isMaximized());
    }
}

void TestDocumentWindow::editingSetsModifiedAndEmptiesStatus()
{
    Fixture f;
    f.grid()->setCurrentCell(2, 1);
    QTest::keyClick(f.focus(), 'x');
    QTest::keyClick(f.focus(), Qt::Key_Return);
    // The commit may need the event loop to run, so this waits for the text before the flag and
    // the signal are checked.
    QTRY_COMPARE(f.table().cell(2, 1), QString("x"));
    QVERIFY(f.project.isModified());
    QCOMPARE(f.status.count(), 1);
    QCOMPARE(f.status.first().first().toString(), QString());
}

void TestDocumentWindow::enterAtLastCellAppendsNumberedRow()
{
    Fixture f(2);
    f.grid()->setCurrentCell(5, 2);
    QTest::keyClick(f.focus(), 'z');
    QTest::keyClick(f.focus(), Qt::Key_Return);
    QTRY_COMPARE(f.table().rowCount(), 4);
    QCOMPARE(f.table().cell(0, 3), QString("3"));
    // Model row 2 is table row 3, the one just appended.
    QCOMPARE(f.grid()->model()->headerData(2, Qt::Vertical).toString(), QString("3"));
    QCOMPARE(f.current(), Cell(1, 3));
    QTRY_VERIFY(f.editing());
    QVERIFY(f.project.isModified()); // from the typing
}

void TestDocumentWindow::insertKeyNumbersRows()
{
    Fixture f(5);
    f.grid()->setCurrentCell(1, 3);
    QTest::keyClick(f.focus(), Qt::Key_Insert);
    // Five items and the heading made 6 rows. The new, empty row goes in below the current row 3
    // and becomes current, so item 4 moves from row 4 to row 5.
    QCOMPARE(f.table().rowCount(), 7);
    f.checkNumbering();
    QCOMPARE(f.table().cell(1, 4), QString());
    QCOMPARE(f.table().cell(1, 5), QString("item 4"));
    QCOMPARE(f.current(), Cell(1, 4));
    QVERIFY(f.project.isModified());
}

void TestDocumentWindow::deleteKeyKeepsNumbersAndFlag()
{
    Fixture f(3);
    f.grid()->setCurrentCell(1, 2);
    QTest::keyClick(f.focus(), Qt::Key_Delete);
    QCOMPARE(f.table().rowCount(), 3);
    // Deleting does not renumber, unlike inserting and dragging: the row that moves up into row 2
    // keeps its old number 3.
    QCOMPARE(f.table().cell(0, 2), QString("3"));
    QVERIFY(f.project.isModified());
}

void TestDocumentWindow::rowDragRenumbersAndSetsModified()
{
    Fixture f(6);
    // Header positions count from 0, so this takes table row 5 to row 2. Items 2 to 4 each move
    // down one, which puts item 2 in row 3.
    f.grid()->verticalHeader()->moveSection(4, 1);
    QCOMPARE(f.table().cell(1, 2), QString("item 5"));
    QCOMPARE(f.table().cell(1, 3), QString("item 2"));
    f.checkNumbering();
    QCOMPARE(f.grid()->model()->headerData(1, Qt::Vertical).toString(), QString("2"));
    QVERIFY(f.project.isModified());
    QCOMPARE(f.status.count(), 1);
    QCOMPARE(f.status.first().first().toString(), QString());
}

void TestDocumentWindow::columnDragSetsModified()
{
    Fixture f;
    // Section 3 is table column 4, and position 0 is column 1, just right of the number column.
    f.grid()->horizontalHeader()->moveSection(3, 0); // "File Path" first
    QCOMPARE(f.table().cell(1, 0), QString("File Path"));
    QCOMPARE(f.table().columnWidth(1), 180);
    QVERIFY(f.project.isModified());
    QCOMPARE(f.status.count(), 1);
}

void TestDocumentWindow::sortColumnFollowsCellSelectionOnly()
{
    Fixture f(3);
    StringGrid* grid = f.grid();
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the grid
    // itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->tableModel().indexOf(3, 2)).center());
    QCOMPARE(f.project.sortColumn(), 3);
    QHeaderView* columns = grid->horizontalHeader();
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      QPoint(columns->sectionViewportPosition(3) + 5, 5));
    // The heading click selects column 4 from row 1 to row 3, yet the sort column stays at 3,
    // where the cell click left it.
    QCOMPARE(f.table().selection(), (CellRect{4, 1, 4, 3}));
    QCOMPARE(f.project.sortColumn(), 3);
    QTest::keyClick(f.focus(), Qt::Key_Right); // keyboard movement is cell selection
    // Moving right from column 4 lands in column 5, in the last row, and now the sort column
    // follows.
    QCOMPARE(f.current(), Cell(5, 3));
    QCOMPARE(f.project.sortColumn(), 5);
    grid->setCurrentCell(2, 1); // so is a command setting the current cell
    QCOMPARE(f.project.sortColumn(), 2);
}

void TestDocumentWindow::closeButtonMinimizes()
{
    Fixture f;
    QSignalSpy granted(f.form, &TForm2::closeGranted);
    // The close is refused, so close() returns false; the request is still reported once through
    // closeGranted, and the window stays in the area, minimized.
    QVERIFY(!f.form->close());
    QCOMPARE(granted.count(), 1);
    QVERIFY(f.form->isMinimized());
    QVERIFY(f.area.subWindowList().contains(f.form));
}

void TestDocumentWindow::minimizeAndRestoreReportState()
{
    Fixture f;
    QSignalSpy minimized(f.form, &TForm2::minimizedChanged);
    f.form->showMinimized();
    QCOMPARE(minimized.count(), 1);
    QCOMPARE(minimized.last().first().toBool(), true);
    f.form->showMaximized();
    QCOMPARE(minimized.last().first().toBool(), false);
}

// A typed text is committed by a command (as Save does) and saved; Esc then
// restores the text the cell had when it became current, so the table
// differs from the file again. An Esc that restores nothing changes nothing.
void TestDocumentWindow::escRestoringAfterSaveSetsModified()
{
    Fixture f;
    // The fixture fills column 1 only, so this cell is empty when it becomes current, and empty is
    // what the later Esc has to bring back.
    f.grid()->setCurrentCell(2, 1);
    QTest::keyClick(f.focus(), Qt::Key_Escape);
    QVERIFY(!f.project.isModified());

    QTest::keyClick(f.focus(), 'x');
    // Commits the text without moving to another cell, so the text remembered for Esc is still the
    // one from before the typing.
    f.grid()->finishEditing();
    QCOMPARE(f.table().cell(2, 1), QString("x"));
    f.project.markClean(); // saved
    QTest::keyClick(f.focus(), Qt::Key_Escape);
    QCOMPARE(f.table().cell(2, 1), QString());
    QVERIFY(f.project.isModified());
}

QTEST_MAIN(TestDocumentWindow)
#include "tst_document_window.moc"
