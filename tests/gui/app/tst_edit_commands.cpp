// The editing commands, sorting and searching, run through the items and
// buttons the user reaches them by, on the main window with its document.
#include "common/language_fixture.h"
#include "common/scripted_questions.h"
#include "common/table_text.h"
#include "core/settings/settings_store.h"
#include "gui/app/main_window.h"
#include "gui/app/startup.h"
#include "gui/document/document_window.h"
#include "gui/document/find_dialog.h"
#include "gui/document/string_grid.h"
#include "gui/document/table_model.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Runs the main window's editing, sorting and searching commands one by one and checks the table,
// the status text, the modified flag and the clipboard afterwards. A test loads a small table with
// fill(), picks a current cell or block, then triggers a command through run() or runStep(), which
// find the real menu item, context item or toolbar button by object name. Questions and messages
// go through the shared m_questions, where answers are queued beforehand and the texts asked are
// read back. Each test gets a new window, so the order of the tests does not matter to the
// window's state.
const QString kStatus = QStringLiteral("New Project");

} // namespace

class TestEditCommands : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init() and cleanup() around every test function, and for data-driven ones
    // around every data row, so no row sees the table or window of the row before it.
    void init();
    void cleanup();

    void entryPointEffects_data();
    void entryPointEffects();
    void deleteGuards_data();
    void deleteGuards();
    void deletingTheLastRowOrColumnMovesTheCurrentCell();
    void insertColumnNamesTheColumn();
    void copyAndCutShapes();
    void copiedBlockPastesBack();
    void selectMultipleCellsStopsEditing();

    void sortOrder_data();
    void sortOrder();
    void sortBeforeAnySelectionUsesTheNumbers();
    void toolbarInWhatIsModeDoesNotRun();

    void findDialogStartsEmpty();
    void findDialog_data();
    void findDialog();
    void findDialogMissKeepsItOpen();
    void findDialogClosingCountsAsCancel();
    void findNextAndQuickFind();
    void notFoundTextsComeFromTheirSources();
    void busyCursorWhileWorking_data();
    void busyCursorWhileWorking();

private:
    // Looks through the whole object tree of the main window. A wrong name ends the test program
    // through qFatal, so callers use the result without a null check.
    template <typename T> T* child(const char* name) const
    {
        T* found = m_form->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }
    // A main-menu item (the context menu has a RenameColumn1 of its own).
    QAction* menuItem(const QString& name) const;
    QAction* contextItem(const QString& name) const;
    void run(const QString& source, const QString& name);
    StringGrid& grid() const { return *m_form->Form2->StringGrid1; }
    // The project's live table, including row 0 with the column names and column 0 with the row
    // numbers. Three data rows and three data columns therefore give counts of 4 and 4, and the
    // first data cell is (1, 1), column first.
    Table& table() const { return m_form->project().table(); }
    // Data rows of `columns` data columns; the row numbers read "x" so that
    // a renumbering shows.
    void fill(const QStringList& rows, int columns);
    // Both corners are inclusive and are table coordinates: (2, 1, 3, 2) is a block of two columns
    // by two rows.
    void selectBlock(int left, int top, int right, int bottom);
    // "menu:Name", "button:Name", "quick:text" (Enter in Quick Find) or
    // "dialog:text" (Enter in the Find dialog).
    void runStep(const QString& step);
    TForm4* form4() const { return m_form->Form4; }

    // Declared before m_form so that it is destroyed after it: the window is gone before the
    // questions object is. It lives as long as the test class, so what one test leaves in it is
    // still there for the next unless init() clears it.
    ScriptedQuestions m_questions;
    std::unique_ptr<TForm1> m_form;
};

void TestEditCommands::init()
{
    // Saved settings would carry over from an earlier test or run, so the file has to go before
    // CreateWindows() builds the window.
    QFile::remove(SettingsStore().fileName());
    QGuiApplication::clipboard()->clear();
    // Leftover answers would be handed to the next test's questions, and leftover texts would
    // break the comparisons of the whole asked list. The long-work counter is not reset here, so
    // tests compare it with a value they read themselves.
    m_questions.asked.clear();
    m_questions.textAnswers.clear();
    m_form.reset(CreateWindows());
    // Gives tests that expect an unmodified project a known start, whatever building the window
    // did to the flag.
    m_form->project().markClean();
}

void TestEditCommands::cleanup()
{
    m_form.reset();
}

// Looks only at the direct entries of the two menus, not at submenus. Going through the menus
// keeps the two RenameColumn1 actions apart, which a search of the whole window by name could not
// do.
QAction* TestEditCommands::menuItem(const QString& name) const
{
    for (const char* menu : {"Edit1", "Div1"})
        for (QAction* item : child<QMenu>(menu)->actions())
            if (item->objectName() == name)
                return item;
    qFatal("no menu item %s", qPrintable(name));
    // Not reached, because qFatal ends the program; it only gives the function a return value on
    // every path.
    return nullptr;
}

QAction* TestEditCommands::contextItem(const QString& name) const
{
    for (QAction* item : m_form->Form2->RxPopupMenu2->actions())
        if (item->objectName() == name)
            return item;
    qFatal("no context item %s", qPrintable(name));
    return nullptr;
}

// A source other than "button" or "menu" is taken as the context menu. The QVERIFY checks return
// from this helper only: a disabled item marks the test as failed, but the calling test goes on
// with its next line.
void TestEditCommands::run(const QString& source, const QString& name)
{
    if (source == QLatin1String("button")) {
        // The QByteArray made by toLatin1() lives until the end of this full expression, so the
        // pointer is valid for the whole call to child().
        auto* button = child<QToolButton>(name.toLatin1().constData());
        QVERIFY(button->isEnabled());
        button->click();
        return;
    }
    QAction* item = source == QLatin1String("menu") ? menuItem(name) : contextItem(name);
    QVERIFY2(item->isEnabled(), qPrintable(name));
    item->trigger();
}

// Each string is one data row with its cells separated by "|". Cells beyond `columns` are dropped
// and absent ones become empty: "q|q" with three columns gives "q", "q" and "". No column names
// are written, and tests that sort or search by row number must call renumber() afterwards.
void TestEditCommands::fill(const QStringList& rows, int columns)
{
    // The changes are made on a copy and handed over in one piece, so the window gets the finished
    // table through ReplaceTable() and not a half-filled one.
    Table t = table();
    // One more than the data columns, for the row numbers in column 0; the row count below allows
    // for the names in row 0 in the same way.
    t.setColumnCount(columns + 1);
    t.setRowCount(int(rows.size()) + 1);
    for (int r = 1; r <= rows.size(); ++r) {
        const QStringList cells = rows[r - 1].split(QLatin1Char('|'));
        t.setCell(0, r, QStringLiteral("x"));
        for (int c = 1; c <= columns; ++c)
            t.setCell(c, r, c - 1 < cells.size() ? cells[c - 1] : QString());
    }
    m_form->project().ReplaceTable(std::move(t));
}

void TestEditCommands::runStep(const QString& step)
{
    // The kind is what stands before the first colon and the rest is everything after it, further
    // colons included: "quick:a:b" searches for "a:b".
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    const QString rest = step.section(QLatin1Char(':'), 1);
    if (kind == QLatin1String("quick")) {
        auto* box = child<QLineEdit>("Edit2");
        box->setText(rest);
        QTest::keyClick(box, Qt::Key_Return);
    } else if (kind == QLatin1String("dialog")) {
        // Find1 has to be triggered first, since opening the dialog clears its text box.
        run("menu", "Find1");
        form4()->Edit1->setText(rest);
        QTest::keyClick(form4()->Edit1, Qt::Key_Return);
    } else {
        run(kind, rest);
    }
}

void TestEditCommands::selectBlock(int left, int top, int right, int bottom)
{
    // The current cell is set before the block is selected, because moving it can change the
    // selection; ClearAndSelect then leaves just the block.
    grid().setCurrentCell(left, top);
    const TableModel& model = grid().tableModel();
    grid().selectionModel()->select(
        QItemSelection(model.indexOf(left, top), model.indexOf(right, bottom)),
        QItemSelectionModel::ClearAndSelect);
    // The commands work on the table's own record of the selection, so this checks that the grid's
    // selection has reached it before a test relies on it.
    QCOMPARE(table().selection(), (CellRect{left, top, right, bottom}));
}

// Each entry point of each command, on a table of three data rows and three
// data columns with the current cell in its middle.
void TestEditCommands::entryPointEffects_data()
{
    // The columns are what to trigger (source and name), then the effects expected. The entry
    // points of one command are listed separately because their effects differ: Insert Row empties
    // the status text from the menu but leaves it from the context menu, and the Sort Ascending
    // button leaves it while the Sort Descending button empties it.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    // Written as 0 or 1 and turned into a bool for the comparison.
    QTest::addColumn<int>("modified");
    QTest::addColumn<bool>("statusEmptied");
    QTest::addColumn<bool>("renumbered");
    QTest::addColumn<int>("rowsAdded");
    QTest::addColumn<int>("columnsAdded");

    // clang-format off
    QTest::newRow("Cut")                  << "menu"    << "Cut1"                 << 1 << false << false <<  0 <<  0;
    QTest::newRow("Cut button")           << "button"  << "SpeedItem7"           << 1 << false << false <<  0 <<  0;
    QTest::newRow("Copy")                 << "menu"    << "Copy1"                << 0 << false << false <<  0 <<  0;
    QTest::newRow("Copy button")          << "button"  << "SpeedItem8"           << 0 << false << false <<  0 <<  0;
    QTest::newRow("Insert Row")           << "menu"    << "InsertRow1"           << 1 << true  << true  <<  1 <<  0;
    QTest::newRow("Insert Row context")   << "context" << "InsertRow2"           << 1 << false << true  <<  1 <<  0;
    QTest::newRow("Insert Column")        << "menu"    << "InsertColumn1"        << 1 << true  << false <<  0 <<  1;
    QTest::newRow("Insert Column context")<< "context" << "InsertColumn2"        << 1 << true  << false <<  0 <<  1;
    QTest::newRow("Delete Row")           << "menu"    << "DeleteRow1"           << 1 << true  << true  << -1 <<  0;
    QTest::newRow("Delete Row context")   << "context" << "DeleteRow2"           << 1 << false << true  << -1 <<  0;
    QTest::newRow("Delete Column")        << "menu"    << "DeleteLastColumn1"    << 1 << true  << false <<  0 << -1;
    QTest::newRow("Delete Column context")<< "context" << "DeleteColumn1"        << 1 << false << false <<  0 << -1;
    QTest::newRow("Rename Column")        << "menu"    << "RenameColumn1"        << 1 << false << false <<  0 <<  0;
    QTest::newRow("Rename Column context")<< "context" << "RenameColumn1"        << 1 << false << false <<  0 <<  0;
    QTest::newRow("Select Multiple Cells")<< "menu"    << "SelectMultipleCells1" << 0 << false << false <<  0 <<  0;
    QTest::newRow("Sort Ascending")       << "menu"    << "SortAscending1"       << 1 << true  << true  <<  0 <<  0;
    QTest::newRow("Sort Ascending button")<< "button"  << "SpeedItem12"          << 1 << false << true  <<  0 <<  0;
    QTest::newRow("Sort Descending")      << "menu"    << "SortDescending1"      << 1 << true  << true  <<  0 <<  0;
    QTest::newRow("Sort Descending button")<< "button" << "SpeedItem13"          << 1 << true  << true  <<  0 <<  0;
    // clang-format on
}

void TestEditCommands::entryPointEffects()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(int, modified);
    QFETCH(bool, statusEmptied);
    QFETCH(bool, renumbered);
    QFETCH(int, rowsAdded);
    QFETCH(int, columnsAdded);

    // All nine cells differ, and the rows are already in ascending order. Sort Ascending is still
    // expected to mark the project as modified and to renumber it.
    fill({"a|b|c", "d|e|f", "g|h|i"}, 3);
    grid().setCurrentCell(2, 2);
    // A known text that is not empty, so that a command that empties the status can be told from
    // one that leaves it alone.
    m_form->SetStatusText(kStatus);
    Project& project = m_form->project();
    project.markClean();
    // Both rename entries have this object name, so the one condition serves the menu and the
    // context row alike. Insert Column also asks for a name but gets no answer here, which counts
    // as Cancel.
    if (name == QLatin1String("RenameColumn1"))
        m_questions.textAnswers << QStringLiteral("Renamed"); // a name that differs

    run(source, name);

    QCOMPARE(project.isModified(), bool(modified));
    QCOMPARE(m_form->StatusText(), statusEmptied ? QString() : kStatus);
    // Four is the three data rows plus the row of names; the columns are counted the same way.
    // Deleting a row must give 4 - 1 = 3.
    QCOMPARE(table().rowCount(), 4 + rowsAdded);
    QCOMPARE(table().columnCount(), 4 + columnsAdded);
    const QStringList numbers = ColumnTexts(table(), 0, 1);
    if (renumbered) {
        for (int r = 0; r < numbers.size(); ++r)
            QCOMPARE(numbers[r], QString::number(r + 1));
    } else {
        // The "x" marks from fill() must all still be there, in a list as long as the table now
        // has data rows.
        QCOMPARE(numbers, QStringList(table().rowCount() - 1, QStringLiteral("x")));
    }
    // The view follows the table.
    QCOMPARE(grid().model()->rowCount(), table().rowCount() - 1);
    // The grid's model leaves out the names row and the number column, hence one less than the
    // table in both directions.
    QCOMPARE(grid().model()->columnCount(), table().columnCount() - 1);
}

void TestEditCommands::deleteGuards_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    // Rows and columns are the table's full counts, headers included: 2 rows means a single data
    // row, which must not be deleted, and 2 columns a single data column.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("removes");

    QTest::newRow("row, one data row") << "menu"
                                       << "DeleteRow1" << 2 << 3 << false;
    QTest::newRow("row context, one data row") << "context"
                                               << "DeleteRow2" << 2 << 3 << false;
    QTest::newRow("row, two data rows") << "menu"
                                        << "DeleteRow1" << 3 << 3 << true;
    QTest::newRow("column, one data column") << "menu"
                                             << "DeleteLastColumn1" << 3 << 2 << false;
    QTest::newRow("column context, one") << "context"
                                         << "DeleteColumn1" << 3 << 2 << false;
    QTest::newRow("column, two data columns") << "menu"
                                              << "DeleteLastColumn1" << 3 << 3 << true;
}

void TestEditCommands::deleteGuards()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, removes);

    // With one data column, fill() drops the "q", so the same row text serves both widths.
    fill(QStringList(rows - 1, QStringLiteral("p|q")), columns - 1);
    grid().setCurrentCell(1, 1);
    m_form->SetStatusText(kStatus);
    m_form->project().markClean();

    run(source, name);

    const int cells = table().rowCount() * table().columnCount();
    // The cell count shows which way the table shrank: a deleted row takes `columns` cells with it
    // and a deleted column takes `rows`. For "row, two data rows" that is 3 * 3 - 3 = 6; a refused
    // delete in a table of 2 by 3 stays at 6.
    QCOMPARE(cells, rows * columns - (removes ? (name.contains("Row") ? columns : rows) : 0));
    if (!removes) {
        // Nothing at all happens.
        QVERIFY(!m_form->project().isModified());
        QCOMPARE(m_form->StatusText(), kStatus);
    }
}

void TestEditCommands::deletingTheLastRowOrColumnMovesTheCurrentCell()
{
    fill({"a|b|c", "d|e|f", "g|h|i"}, 3);
    // The current cell is the bottom right one. Deleting row 3 must move it up to row 2, and
    // deleting column 3 must then move it left to column 2, or it would point outside the table.
    grid().setCurrentCell(3, 3);
    run("menu", "DeleteRow1");
    QCOMPARE(table().currentRow(), 2);
    run("context", "DeleteColumn1");
    QCOMPARE(table().currentColumn(), 2);
    QCOMPARE(DataCells(table()), QStringLiteral("a|b/d|e"));
    QCOMPARE(grid().currentIndex(), grid().tableModel().indexOf(2, 2));
}

void TestEditCommands::insertColumnNamesTheColumn()
{
    fill({"a|b"}, 2);
    grid().setCurrentCell(2, 1);
    // Cancel answers the proposed name, and the column is still inserted.
    run("menu", "InsertColumn1");
    // The new column goes in at the current column, 2, and pushes the old one to 3. The data row
    // below shows the same: "a|b" becomes "a", "", "b".
    QCOMPARE(RowTexts(table(), 0, 1).mid(0, 3),
             (QStringList{table().cell(1, 0), "New Column", table().cell(3, 0)}));
    QCOMPARE(RowTexts(table(), 1, 1), (QStringList{"a", "", "b"}));
    QCOMPARE(table().columnWidth(2), 150);
    QVERIFY(m_questions.asked.contains("Please Enter Column Name:"));

    // A queued empty text is an answer, unlike an empty queue, which is a Cancel: the column is
    // inserted with an empty name instead of "New Column".
    m_questions.textAnswers << QString();
    run("context", "InsertColumn2");
    QCOMPARE(table().cell(2, 0), QString());

    m_questions.textAnswers << QStringLiteral("Title");
    run("context", "RenameColumn1");
    QCOMPARE(table().cell(2, 0), QStringLiteral("Title"));
    m_form->project().markClean();
    run("menu", "RenameColumn1"); // cancelled: the old name stays
    QCOMPARE(table().cell(2, 0), QStringLiteral("Title"));
    QVERIFY(!m_form->project().isModified());
}

void TestEditCommands::copyAndCutShapes()
{
    fill({"a|b|z", "c|d|z", "e|f|z"}, 3);
    selectBlock(1, 1, 2, 3);
    run("menu", "Copy1");
    // Tabs separate the cells and CR LF separates the rows, with no line end after the last row. A
    // single cell, as below, is copied as its bare text.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\r\nc\td\r\ne\tf"));

    selectBlock(2, 2, 2, 2);
    run("button", "SpeedItem8");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("d"));

    selectBlock(2, 1, 3, 2);
    run("menu", "Cut1");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("b\tz\r\nd\tz"));
    // Cut empties the cells but keeps them in place, so the rows and columns do not close up and
    // "z" in row 3 stays in its column.
    QCOMPARE(DataCells(table()), QStringLiteral("a||/c||/e|f|z"));
    // Reads the emptied cell through the grid's model too, so that the view is checked and not
    // only the table.
    QCOMPARE(grid().model()->data(grid().tableModel().indexOf(2, 1)).toString(), QString());
}

void TestEditCommands::copiedBlockPastesBack()
{
    fill({"a|b|", "c|d|", "||"}, 3);
    selectBlock(1, 1, 2, 2);
    run("menu", "Copy1");
    // The item may be enabled only some time after the clipboard changes, so the test waits up to
    // a second before run() insists on an enabled item.
    QTRY_VERIFY_WITH_TIMEOUT(menuItem("Paste1")->isEnabled(), 1000);
    grid().setCurrentCell(2, 2);
    run("menu", "Paste1");
    // The block lands with its top left cell on the current cell (2, 2) and overwrites what is
    // there: "d" becomes "a", and row 3 gets "c" and "d" in columns 2 and 3.
    QCOMPARE(DataCells(table()), QStringLiteral("a|b|/c|a|b/|c|d"));
    // Another program's copy with LF line ends and a final line end: one
    // row per line, and nothing below the block (no row added, no cell emptied).
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\n3\t4\n"));
    grid().setCurrentCell(1, 2);
    run("button", "SpeedItem9");
    QCOMPARE(DataCells(table()), QStringLiteral("a|b|/1|2|b/3|4|d"));
    // Mixed line ends: each one ends a row, none stays inside a cell.
    QGuiApplication::clipboard()->setText(QStringLiteral("5\t6\n7\t8\r\n"));
    grid().setCurrentCell(2, 1);
    run("menu", "Paste1");
    QCOMPARE(DataCells(table()), QStringLiteral("a|5|6/1|7|8/3|4|d"));
}

void TestEditCommands::selectMultipleCellsStopsEditing()
{
    fill({"a|b"}, 2);
    run("menu", "SelectMultipleCells1");
    QVERIFY(!grid().editingEnabled());
    grid().setCurrentCell(1, 1);
    grid().setFocus();
    // A typed letter would normally open the cell editor. With editing off, no editor may appear
    // and the cell must keep its "a".
    QTest::keyClick(&grid(), 'q');
    QVERIFY(!grid().indexWidget(grid().currentIndex())); // no editor opened
    QCOMPARE(table().cell(1, 1), QStringLiteral("a"));
    // Other commands leave it off.
    run("menu", "InsertRow1");
    run("menu", "SortAscending1");
    QVERIFY(!grid().editingEnabled());
    selectBlock(1, 1, 2, 2); // range selection still works
}

void TestEditCommands::sortOrder_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<QStringList>("sorted");

    // The empty text sorts first, then "B", "a", "b", because capitals have lower character codes
    // than small letters. The second column only labels the rows so that their new order can be
    // read off.
    const QStringList cases{"b|1", "B|2", "a|3", "|4"};
    QTest::newRow("code order, empty first")
        << "menu"
        << "SortAscending1" << cases << 1 << QStringList{"|4", "B|2", "a|3", "b|1"};
    QTest::newRow("descending is the reverse")
        << "button"
        << "SpeedItem13" << cases << 1 << QStringList{"b|1", "a|3", "B|2", "|4"};
    QTest::newRow("prefix first") << "button"
                                  << "SpeedItem12" << QStringList{"ab|1", "a|2", "abc|3"} << 1
                                  << QStringList{"a|2", "ab|1", "abc|3"};
    // Column 1 is left of the sort column and never decides.
    QTest::newRow("ties by the columns to the right")
        << "menu"
        << "SortAscending1" << QStringList{"1|k|b", "2|k|a", "0|j|z"} << 2
        << QStringList{"0|j|z", "2|k|a", "1|k|b"};
    // Compared character by character, "10" comes before "9" because "1" is lower than "9".
    QTest::newRow("numbers as text")
        << "menu"
        << "SortAscending1" << QStringList{"9", "10", "1"} << 1 << QStringList{"1", "10", "9"};
}

void TestEditCommands::sortOrder()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QStringList, rows);
    QFETCH(int, sortColumn);
    QFETCH(QStringList, sorted);

    // One more than the separators in the first row; later rows with more cells would lose the
    // extra ones in fill().
    const int columns = int(rows.first().count(QLatin1Char('|'))) + 1;
    fill(rows, columns);
    // The sort column follows a cell becoming current.
    grid().setCurrentCell(sortColumn, 2);
    QCOMPARE(m_form->project().sortColumn(), sortColumn);
    run(source, name);
    QCOMPARE(RowsOf(table(), 1, 1), sorted);
}

void TestEditCommands::sortBeforeAnySelectionUsesTheNumbers()
{
    // Holds only while no cell has become current, so this test must not call setCurrentCell()
    // before sorting.
    QCOMPARE(m_form->project().sortColumn(), 0);
    QStringList rows;
    for (int r = 1; r <= 11; ++r)
        rows << QStringLiteral("r%1").arg(r);
    fill(rows, 1);
    // fill() puts "x" in every row number, which would make all rows equal in the sort column;
    // real numbers are needed here. As text they sort 1, 10, 11, 2 and so on, and the sort then
    // numbers the rows afresh from 1.
    table().renumber();
    run("menu", "SortAscending1");
    QCOMPARE(ColumnTexts(table(), 1, 1),
             (QStringList{"r1", "r10", "r11", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}));
    QCOMPARE(ColumnTexts(table(), 0, 1).mid(0, 3), (QStringList{"1", "2", "3"}));
}

void TestEditCommands::toolbarInWhatIsModeDoesNotRun()
{
    // In descending order on purpose: if the click did sort, "a" would come first.
    fill({"b", "a"}, 1);
    grid().setCurrentCell(1, 1);
    m_form->EnterWhatIsMode();
    run("button", "SpeedItem12");
    QVERIFY(!m_form->WhatIsMode());
    QCOMPARE(ColumnTexts(table(), 1, 1), (QStringList{"b", "a"}));
    QVERIFY(!m_form->project().isModified());
}

void TestEditCommands::findDialogStartsEmpty()
{
    fill({"ab"}, 1);
    run("menu", "Find1");
    TForm4* dialog = form4();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    // The dialog is not modal; the main window is disabled instead while it is open, and must be
    // enabled again on every way out.
    QVERIFY(!m_form->isEnabled());
    QVERIFY(dialog->isEnabled());
    dialog->Edit1->setText(QStringLiteral("zz"));
    dialog->CheckBox1->setChecked(true);
    dialog->CheckBox2->setChecked(true);
    dialog->RxSpeedButton2->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_form->isEnabled());

    // Opened a second time, by the toolbar button, to show that the text and both check boxes from
    // the cancelled search are gone.
    run("button", "SpeedItem11");
    dialog = form4();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Edit1->text(), QString());
    QVERIFY(!dialog->CheckBox1->isChecked());
    QVERIFY(!dialog->CheckBox2->isChecked());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find"));
}

void TestEditCommands::findDialog_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeCell");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");

    // Each pair of options has a different first hit in column 2: "ab" in any case is found inside
    // "xABy" (row 2), with its case in "ab cd" (row 4), as a whole cell in "AB" (row 3), and with
    // both in "ab" (row 5).
    const QStringList rows{"q|q", "q|xABy", "q|AB", "q|ab cd", "q|ab"};
    QTest::newRow("any case") << rows << "ab" << false << false << 2 << 2;
    QTest::newRow("match case") << rows << "ab" << true << false << 2 << 4;
    QTest::newRow("whole cell") << rows << "ab" << false << true << 2 << 3;
    QTest::newRow("both") << rows << "ab" << true << true << 2 << 5;
    // Column 1 is searched down to its last row before column 2 is looked at, so the "x" in row 5
    // of column 1 wins over the one in row 1 of column 2.
    QTest::newRow("columns before rows")
        << QStringList{"|x", "", "", "", "x|"} << "x" << false << false << 1 << 5;
    // Column names and row numbers are never searched.
    QTest::newRow("headers and numbers")
        << QStringList{"q|q", "q|q|1"} << "1" << false << false << 3 << 2;
}

void TestEditCommands::findDialog()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeCell);
    QFETCH(int, column);
    QFETCH(int, row);

    fill(rows, 3);
    table().renumber();
    // Puts the search text in a column name, and renumber() puts a "1" among the row numbers. A
    // search that looked at either would stop there and miss the expected cell.
    table().setCell(1, 0, text);
    grid().setCurrentCell(1, 1);
    run("menu", "Find1");
    TForm4* dialog = form4();
    dialog->Edit1->setText(text);
    dialog->CheckBox1->setChecked(matchCase);
    dialog->CheckBox2->setChecked(wholeCell);
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);

    QCOMPARE(table().currentColumn(), column);
    QCOMPARE(table().currentRow(), row);
    QCOMPARE(grid().currentIndex(), grid().tableModel().indexOf(column, row));
    QCOMPARE(dialog->Edit1->text(), text); // Enter never reached the box
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_form->isEnabled());
    QVERIFY(m_questions.asked.isEmpty());
}

void TestEditCommands::findDialogMissKeepsItOpen()
{
    fill({"abc"}, 1);
    grid().setCurrentCell(1, 1);
    run("menu", "Find1");
    TForm4* dialog = form4();
    dialog->Edit1->setText(QStringLiteral("abcd"));
    dialog->CheckBox1->setChecked(true);
    // The message box takes the focus while it is up, as a real one does.
    QWidget messageBox;
    m_questions.whileMessageShown = [&messageBox] {
        messageBox.show();
        QApplication::setActiveWindow(&messageBox);
        messageBox.close();
    };
    // The callback refers to the local messageBox while m_questions outlives this test. Declared
    // after the box, the guard runs before the box is destroyed, and also when a failed check
    // returns early.
    const auto forget = qScopeGuard([this] { m_questions.whileMessageShown = nullptr; });
    dialog->RxSpeedButton1->click();
    QCOMPARE(m_questions.asked, QStringList{"Text Not Found!"});
    QVERIFY(dialog->isVisible());
    QVERIFY(!m_form->isEnabled());
    QCOMPARE(dialog->Edit1->text(), QStringLiteral("abcd"));
    QVERIFY(dialog->CheckBox1->isChecked());
    QVERIFY(!m_form->project().isModified());
    // The dialog has the focus again, so Esc reaches it.
    QTRY_COMPARE(QApplication::activeWindow(), dialog);
    QCOMPARE(QApplication::focusWidget(), dialog->Edit1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_form->isEnabled());
}

void TestEditCommands::findDialogClosingCountsAsCancel()
{
    run("menu", "Find1");
    TForm4* dialog = form4();
    QVERIFY(!dialog->close()); // refused, but hidden as by Cancel
    QVERIFY(!dialog->isVisible());
    QVERIFY(m_form->isEnabled());
}

void TestEditCommands::findNextAndQuickFind()
{
    fill({"x|", "|aXb", "x|"}, 2);
    grid().setCurrentCell(2, 1);
    // Before any search there is nothing to continue.
    run("menu", "FindNext1");
    QCOMPARE(m_questions.asked, QStringList{"Text Not Found!"});

    auto* box = child<QLineEdit>("Edit2");
    box->setText(QStringLiteral("X"));
    // Quick Find ignores case and starts at the top, not at the current cell (2, 1): the first "x"
    // is at (1, 1). It also leaves its text in the box.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("X"));
    QCOMPARE(grid().currentIndex(), grid().tableModel().indexOf(1, 1));

    // The remaining hits for "X", as column and row: down column 1 to row 3, then "aXb" in column
    // 2. Find Next carries on with the text from Quick Find.
    const QList<QPair<int, int>> hits{{1, 3}, {2, 2}};
    for (const auto& [column, row] : hits) {
        run("button", "SpeedItem10");
        QCOMPARE(table().currentColumn(), column);
        QCOMPARE(table().currentRow(), row);
    }
    m_questions.asked.clear();
    run("menu", "FindNext1"); // after the last hit
    QCOMPARE(m_questions.asked, QStringList{"Text Not Found!"});
    // A miss leaves the current cell on the last hit; only the next Find Next goes back to the
    // first one.
    QCOMPARE(table().currentColumn(), 2);
    QCOMPARE(table().currentRow(), 2);
    run("menu", "FindNext1"); // starts over
    QCOMPARE(table().currentColumn(), 1);
    QCOMPARE(table().currentRow(), 1);

    box->setText(QStringLiteral("none"));
    QTest::keyClick(box, Qt::Key_Enter);
    // One message from running past the last hit and one from this miss, counted since the list
    // was cleared above.
    QCOMPARE(m_questions.asked.size(), 2);
    QCOMPARE(table().currentColumn(), 1);
    QVERIFY(!m_form->project().isModified());
}

// The dialog looks its text up when it shows it; Find Next and Quick Find
// use the message texts read at start-up.
void TestEditCommands::notFoundTextsComeFromTheirSources()
{
    GermanTranslation german(m_form->texts(), "Text Not Found!=Nicht gefunden!\r\n");
    // Deliberately different from the translation above, so that each message in the list shows
    // which source it came from.
    m_form->texts().MessageTexts.MsgTextNotFound = QStringLiteral("Meldung: nicht gefunden");
    fill({"a"}, 1);

    run("menu", "Find1");
    form4()->Edit1->setText(QStringLiteral("zz"));
    form4()->RxSpeedButton1->click();
    // The miss leaves the dialog open and the main window disabled, so it has to be cancelled
    // before the menu and Quick Find are used.
    form4()->RxSpeedButton2->click();
    run("menu", "FindNext1");
    auto* box = child<QLineEdit>("Edit2");
    box->setText(QStringLiteral("zz"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(m_questions.asked, (QStringList{"Nicht gefunden!", "Meldung: nicht gefunden",
                                             "Meldung: nicht gefunden"}));
}

// Sorting, searching and undoing or redoing a sort walk the whole table.
void TestEditCommands::busyCursorWhileWorking_data()
{
    // Steps that set the scene, in order, such as a sort to undo or a search to continue; they run
    // before the counter is read and so do not count for the command.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("command");

    const QStringList none;
    QTest::newRow("Sort Ascending") << none << "menu:SortAscending1";
    QTest::newRow("Sort Ascending button") << none << "button:SpeedItem12";
    QTest::newRow("Sort Descending") << none << "menu:SortDescending1";
    QTest::newRow("Sort Descending button") << none << "button:SpeedItem13";
    QTest::newRow("Undo a sort") << QStringList{"menu:SortAscending1"} << "menu:Undo1";
    QTest::newRow("Redo a sort") << QStringList{"menu:SortAscending1", "menu:Undo1"}
                                 << "menu:Redo1";
    QTest::newRow("Quick Find") << none << "quick:b";
    QTest::newRow("Find Next") << QStringList{"quick:b"} << "menu:FindNext1";
    QTest::newRow("Find Next button") << QStringList{"quick:b"} << "button:SpeedItem10";
    QTest::newRow("Find dialog") << none << "dialog:b";
}

// Each of these runs as long work, whose runner (the box in the program)
// shows the wait cursor: the command's handler has no cursor of its own.
void TestEditCommands::busyCursorWhileWorking()
{
    QFETCH(QStringList, before);
    QFETCH(QString, command);

    // Unsorted, so there is a real sort to undo and redo, and with two "b" cells, so that Find
    // Next still has a hit after Quick Find has taken the first.
    fill({"b", "a", "b"}, 1);
    grid().setCurrentCell(1, 1);
    for (const QString& step : before)
        runStep(step);

    // Read after the preparing steps, which may run long work themselves; without that a command
    // that ran none could still pass.
    const int started = m_questions.longWorksRun;
    runStep(command);
    QVERIFY(m_questions.longWorksRun > started);
    // No override cursor may be set after the command: the scripted runner sets none, so one found
    // here would come from the command itself.
    QVERIFY(!QGuiApplication::overrideCursor());
}

QTEST_MAIN(TestEditCommands)
#include "tst_edit_commands.moc"
