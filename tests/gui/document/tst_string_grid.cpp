/*
 * Drives the grid with simulated keys, clicks and header drags and checks what reaches the Table,
 * which holds texts, sizes, current cell and selection. An edit runs from the grid through the
 * project into the table, and the project's tableChanged signal brings it back to the view through
 * StringGrid::apply. A test that changes the Table directly has to call apply itself before it
 * looks at the view. Some effects, such as the editor opening on the next cell, arrive later, and
 * those checks wait with the QTRY macros. Lookup, link, width and model tests need no window.
 */
#include "common/project_fixture.h"
#include "core/document/lookup_list.h"
#include "gui/document/link_cell.h"
#include "gui/document/string_grid.h"
#include "gui/document/table_model.h"
#include "gui/document/widest_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Cell = QPair<int, int>; // (column, row)

namespace {

// A shown grid over a table of `columns` x `rows` cells (fixed ones
// included); cell (c, r) holds "c,r", headers "H1", "H2", ..., numbers 1...
struct Fixture : ProjectFixture
{
    // These references point into the base class's project, which is built before the members here
    // and destroyed after them. The grid is a child of window, so it too goes before the project.
    Table& table = project.table();
    DocumentSettings& settings = project.settings();
    QWidget window;
    StringGrid* grid = nullptr;

    Fixture(int columns, int rows)
    {
        // The table is filled before the grid is created, so the grid starts from the finished
        // contents and the set-up needs no apply.
        table.setColumnCount(columns);
        table.setRowCount(rows);
        for (int c = 1; c < columns; ++c) {
            table.setCell(c, 0, QStringLiteral("H%1").arg(c));
            for (int r = 1; r < rows; ++r)
                table.setCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        }
        table.renumber();
        grid = new StringGrid(project, &window);
        // The model reports no edits to the view by itself, so without this connection a change
        // would reach the table but not the screen.
        QObject::connect(&project, &Project::tableChanged, grid, &StringGrid::apply);
        grid->resize(900, 500);
        window.resize(900, 500);
        window.show();
        // Keys are sent to QApplication::focusWidget(), which is null until a window is active.
        // The window must therefore be shown and activated before the grid takes the focus.
        QApplication::setActiveWindow(&window);
        grid->setFocus();
    }

    Cell current() const { return {table.currentColumn(), table.currentRow()}; }
    QWidget* focus() const { return QApplication::focusWidget(); }
    // An open editor is recognised by the focus: whichever line edit has it counts as the cell's
    // editor.
    bool editing() const
    {
        return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
    }
    // Null while no editor is open, so check editing() before using the result.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Takes table numbers, where the first data cell is (1, 1), and gives viewport coordinates,
    // which is what mouse events sent to the viewport expect.
    QPoint centreOf(int column, int row) const
    {
        return grid->visualRect(grid->tableModel().indexOf(column, row)).center();
    }
    // Each key goes to whatever has the focus: the first one opens the editor.
    static void typeInto(const QString& text)
    {
        // keyClick takes a single char, so this helper is meant for ASCII text. The completion
        // test sends its "Ä" as a key event that carries its own text.
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
};

// A table whose column 1 holds the texts, one a row.
Table columnOfTexts(const QStringList& texts)
{
    // The first text goes into row 0, the fixed header row, so the width tests count the header
    // like any other cell.
    Table table;
    table.setRowCount(int(texts.size()));
    for (int r = 0; r < texts.size(); ++r)
        table.setCell(1, r, texts[r]);
    return table;
}

// The width of a text in an 11-pixel Arial.
Table::TextWidth arialWidth()
{
    // If Arial is not installed, Qt substitutes another font. The tests still hold, because
    // expected and actual widths come from the same function. The metrics are captured by value,
    // as the local variable ends with this call.
    QFont font("Arial");
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

} // namespace

// There is no init or cleanup slot: each test builds its own table, project or grid, so none
// relies on what an earlier one left behind.
class TestStringGrid : public QObject
{
    Q_OBJECT
private slots:
    void lookupCompletion_data();
    void lookupCompletion();
    void lookupRememberIgnoresAsciiCase();
    void linkDetection_data();
    void linkDetection();

    void widestTextMatchesMeasuringAll_data();
    void widestTextMatchesMeasuringAll();
    void widestTextFollowsOneCellEdits_data();
    void widestTextFollowsOneCellEdits();
    void modelShowsFixedCellsAsHeaders();
    void refreshTakesSizesFromTable();
    void wideTableTakesEveryWidth();
    void typingReplacesAndReportsEdit();
    void enterAdvances_data();
    void enterAdvances();
    void escapeRestoresTextOfEntering();
    void escapeTypedRightAfterEnterKeepsTheText();
    void escapeAfterRowOperationKeepsEveryText_data();
    void escapeAfterRowOperationKeepsEveryText();
    void rowKeysMarkModified_data();
    void rowKeysMarkModified();
    void tabWraps_data();
    void tabWraps();
    void insertKeyAddsRowAfterCurrent();
    void deleteKey_data();
    void deleteKey();
    void clipboardKeysReachTheWindow();
    void draggingRowNumberMovesTableRow();
    void draggingHeaderMovesColumnWithWidth();
    void resizingSectionsWritesTable();
    void draggingFixedLinesWritesTable();
    void selectionModeStopsRowSizingAndThumbTracking();
    void fixedCellClicksSelectWithoutSelectCell();
    void rightClickKeepsCurrentCell();
    void contextMenuArmedByFirstRightPress();
    void linkCellClick_data();
    void linkCellClick();
    void rightClickOnLinkEditsIt();
    void autoCompletionInEditor();
    void lookupHistory_data();
    void lookupHistory();
    void sizeWhileTyping_data();
    void sizeWhileTyping();
};

void TestStringGrid::lookupCompletion_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected"); // empty: no completion

    // A typed "b" matches all three entries. The first one remembered wins, not the first in the
    // alphabet, which would be "Bach".
    const QStringList bands{"Beatles", "Bach", "beach boys"};
    QTest::newRow("first in list order") << bands << "b"
                                         << "Beatles";
    QTest::newRow("longer prefix") << bands << "BEAC"
                                   << "beach boys";
    // The result has the stored spelling, not the typed one. Keeping the user's own letters is the
    // editor's job, tested in autoCompletionInEditor.
    QTest::newRow("exact entry") << bands << "bach"
                                 << "Bach";
    QTest::newRow("no match") << bands << "x"
                              << "";
    QTest::newRow("nothing typed") << bands << ""
                                   << "";
    // Letter case is ignored for ASCII letters only, so "ä" does not find "Ärzte" while "Är" does.
    QTest::newRow("non-ASCII case kept") << QStringList{"Ärzte"} << "ä"
                                         << "";
    QTest::newRow("non-ASCII exact") << QStringList{"Ärzte"} << "Är"
                                     << "Ärzte";
    QTest::newRow("typed longer than entry") << QStringList{"ab"} << "abc"
                                             << "";
}

void TestStringGrid::lookupCompletion()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    LookupList list;
    for (const QString& e : entries)
        list.remember(e);
    // completionFor returns an optional. Turning "no completion" into an empty string lets the
    // data rows state both outcomes in one text column.
    QCOMPARE(list.completionFor(typed).value_or(QString()), expected);
}

// remember returns whether the list grew. "HELLO" equals "Hello" apart from case, so it is refused
// and the first spelling stays; empty text is refused as well.
void TestStringGrid::lookupRememberIgnoresAsciiCase()
{
    LookupList list;
    QVERIFY(list.remember("Hello"));
    QVERIFY(!list.remember("HELLO"));
    QVERIFY(!list.remember(""));
    QVERIFY(list.remember("éa"));
    QVERIFY(list.remember("ÉA")); // only ASCII letters fold
    QCOMPARE(list.entries(), (QStringList{"Hello", "éa", "ÉA"}));
}

void TestStringGrid::linkDetection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("link");
    // A link may start in the middle of the text. What counts is "://" after a scheme or a
    // lower-case "mailto:"; a colon alone, as in "a:b", is not enough.
    QTest::newRow("web") << "see http://example.org" << true;
    QTest::newRow("mail") << "mailto:me@example.org" << true;
    QTest::newRow("any scheme") << "ftp://host" << true;
    QTest::newRow("plain") << "example.org" << false;
    QTest::newRow("colon only") << "a:b" << false;
    QTest::newRow("MAILTO upper") << "MAILTO:x" << false;
}

void TestStringGrid::linkDetection()
{
    QFETCH(QString, text);
    QFETCH(bool, link);
    QCOMPARE(IsLinkText(text), link);
    // The QString and UTF-8 versions are separate functions and must agree on each row, or a cell
    // could count as a link in one place and not in another.
    QCOMPARE(IsLinkUtf8(text.toUtf8()), link);
}

void TestStringGrid::widestTextMatchesMeasuringAll_data()
{
    QTest::addColumn<QStringList>("texts");
    // The texts are chosen so that the number of characters misleads: in a proportional font
    // twelve "i" are narrower than six "W". Kerning, non-ASCII letters and digits of similar width
    // strain other shortcuts.
    QTest::newRow("narrow letters outnumbered") << QStringList{"iiiiiiiiiiii", "WWWWWW", "Header"};
    QTest::newRow("kerning pairs") << QStringList{"AVAVAVAV", "AAAAAAAA", "VVVVVVV"};
    QTest::newRow("non-ASCII") << QStringList{"Ääääää", "ÆØÅÆØÅ", "日本語テキスト", "abc"};
    QTest::newRow("empty cells") << QStringList{"", "x", ""};
    QTest::newRow("numbers of one length")
        << QStringList{"1048576", "7777777", "1111111", "4444444", "9999999", "2000000"};
    QTest::newRow("paths") << QStringList{"/media/anna/HOLIDAY/DCIM/IMG_0001.JPG",
                                          "/media/anna/HOLIDAY/DCIM/IMG_0002.JPG",
                                          "/media/anna/HOLIDAY/Wasserfall im Wald.mov"};
}

void TestStringGrid::widestTextMatchesMeasuringAll()
{
    QFETCH(QStringList, texts);
    Table t = columnOfTexts(texts);
    const Table::TextWidth width = arialWidth();
    // The plain answer, found by measuring each text. widestText has to reach the same number by
    // whatever route it takes.
    int all = 0;
    for (const QString& text : texts)
        all = std::max(all, width(text));
    // Neither a row number nor the -1 that means "none", so the check below also proves that
    // widestText wrote to it.
    int row = -2;
    QCOMPARE(t.widestText(1, width, 0, &row), all);
    QVERIFY(row >= 0 && row < texts.size());
    // Compares widths, not row numbers: when several texts tie for the widest, any of them is a
    // correct answer.
    QCOMPARE(width(texts[row]), all);
    // One pixel below the maximum is the tightest bound at which the widest text must still be
    // found.
    QCOMPARE(t.widestText(1, width, all - 1, &row), all);
    QCOMPARE(width(texts[row]), all);
    // When no text goes beyond the bound, the bound itself comes back and the row is -1. With a
    // widest text of 60, a bound of 65 gives 65.
    QCOMPARE(t.widestText(1, width, all + 5, &row), all + 5);
    QCOMPARE(row, -1);
}

// The answer kept while typing, after one cell's text changed, is the one a
// fresh measurement gives, for bounds below and above the texts.
void TestStringGrid::widestTextFollowsOneCellEdits_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    const QStringList texts{"Header", "a short one", "the widest text of them all", "medium text"};
    QTest::newRow("the widest narrows") << texts << 0 << 2 << "x";
    QTest::newRow("the widest emptied") << texts << 0 << 2 << "";
    QTest::newRow("another narrows") << texts << 0 << 3 << "y";
    QTest::newRow("another grows widest")
        << texts << 0 << 1 << "a text much wider than every other one of the column";
    QTest::newRow("the widest grows") << texts << 0 << 2 << "the widest text of them all, and more";
    QTest::newRow("header grows widest")
        << texts << 0 << 0 << "A header wider than every text below it, by far";
    // A bound of 400 starts out above the texts, so the kept answer is "none". It must still
    // notice when one edited cell grows past the bound.
    QTest::newRow("none beyond the bound, one grows past it")
        << texts << 400 << 1 << QString(80, QLatin1Char('W'));
    QTest::newRow("none beyond the bound, one narrows") << texts << 400 << 2 << "z";
    const QStringList ties{"", "same width", "same width", "short"};
    // Row 2 is as wide as row 1, so narrowing row 1 must leave the answer unchanged. Dropping the
    // old maximum without looking for its equal would give too small a width.
    QTest::newRow("one of two ties narrows") << ties << 0 << 1 << "s";
}

void TestStringGrid::widestTextFollowsOneCellEdits()
{
    QFETCH(QStringList, texts);
    QFETCH(int, bound);
    QFETCH(int, row);
    QFETCH(QString, text);
    Table t = columnOfTexts(texts);
    const Table::TextWidth width = arialWidth();
    WidestTexts widest(t);
    // Asked once before the edit so that there is a kept answer for cellChanged to bring up to
    // date.
    widest.beyond(1, bound, width);
    t.setCell(1, row, text);
    // The table gets the new text first, then the keeper is told its width, so anything it has to
    // measure again is already current. Empty text is reported as width 0.
    widest.cellChanged(1, row, text.isEmpty() ? 0 : width(text));
    // The later bounds are equal, one higher and far higher, as when a column has widened in the
    // meantime. Each must match a fresh measurement.
    for (const int later : {bound, bound + 1, bound + 1000})
        QCOMPARE(widest.beyond(1, later, width), t.widestText(1, width, later));
}

void TestStringGrid::modelShowsFixedCellsAsHeaders()
{
    ProjectFixture f;
    Table& table = f.project.table();
    table.setColumnCount(3);
    table.setRowCount(4);
    table.setCell(2, 0, "Name");
    table.setCell(0, 3, "3");
    table.setCell(2, 3, "http://x");
    TableModel model(f.project);
    // The fixed row and column become headers: a table of 3 by 4 gives a model of 2 by 3. Header
    // sections count from 0, so section 1 is table column 2, while indexOf takes table numbers.
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Name"));
    QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QString("3"));
    const QModelIndex link = model.indexOf(2, 3);
    QCOMPARE(model.data(link).toString(), QString("http://x"));
    QVERIFY(model.data(link, Qt::FontRole).value<QFont>().underline());
    QCOMPARE(model.data(link, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
    // A plain cell gives no font of its own, which leaves the view's normal font in force.
    QVERIFY(!model.data(model.indexOf(1, 1), Qt::FontRole).isValid());

    // An edit is the project's: the model itself tells the view nothing.
    QSignalSpy changes(&f.project, &Project::tableChanged);
    QSignalSpy modelChanges(&model, &TableModel::dataChanged);
    // Each line-break character becomes one space, so "\r\n" turns into two. That is why setting
    // "a  b" afterwards counts as unchanged: it still returns true but emits nothing.
    QVERIFY(model.setData(model.indexOf(1, 2), "a\r\nb"));
    QCOMPARE(table.cell(1, 2), QString("a  b")); // cells stay one line
    QVERIFY(f.project.isModified());
    QVERIFY(model.setData(model.indexOf(1, 2), "a  b"));
    QCOMPARE(changes.count(), 1); // an unchanged text is no edit
    QCOMPARE(changes.first().first().value<TableChange>(), TableChange::inCells({1, 2, 1, 2}));
    QCOMPARE(modelChanges.count(), 0);
}

void TestStringGrid::refreshTakesSizesFromTable()
{
    // The 1001 rows include the fixed one, so table row 500 is section 499 in the view.
    Fixture f(4, 1001);
    f.table.sizeAllRows(false, 16); // uniform 20 for data rows
    f.table.setRowHeight(500, 45);
    // Row 0 and column 0 have no section of their own. Their sizes become the height of the
    // horizontal header and the width of the vertical one.
    f.table.setRowHeight(0, 30);
    f.table.setColumnWidth(0, 40);
    f.table.setColumnWidth(2, 77);
    // Setters called on the Table directly send no signal, so the view has to be told.
    f.grid->apply(TableChange::everything());
    QHeaderView* rows = f.grid->verticalHeader();
    QCOMPARE(rows->defaultSectionSize(), 20);
    QCOMPARE(rows->sectionSize(0), 20);
    QCOMPARE(rows->sectionSize(499), 45);
    QCOMPARE(f.grid->horizontalHeader()->sectionSize(1), 77);
    QCOMPARE(rows->width(), 40);
    QCOMPARE(f.grid->horizontalHeader()->height(), 30);

    // A later refresh forgets heights the table no longer has.
    f.table.setRowHeight(500, 20);
    // The view gave section 499 a size of its own in the first pass. Changing just the default
    // section size would leave it at 45, so apply has to reset such sections too.
    f.table.sizeAllRows(false, 20); // uniform 25
    f.grid->apply(TableChange::everything());
    QCOMPARE(rows->sectionSize(499), 25);
    QCOMPARE(rows->sectionSize(0), 25);
}

// A project file can declare any number of columns: the view takes each
// width (the default ones without a resize of their own) and its header
// draws again afterwards.
void TestStringGrid::wideTableTakesEveryWidth()
{
    Fixture f(4, 3);
    f.grid->resize(600, 300);
    f.grid->show();
    f.table.setColumnCount(20'001);
    // Every seventh column gets a width between 30 and 79 and the others keep the default, so both
    // kinds lie side by side across the whole header.
    for (int c = 1; c < f.table.columnCount(); c += 7)
        f.table.setColumnWidth(c, 30 + c % 50);
    f.grid->apply(TableChange::everything());
    QHeaderView* columns = f.grid->horizontalHeader();
    QCOMPARE(columns->count(), 20'000);
    for (int c = 1; c < f.table.columnCount(); ++c)
        QCOMPARE(columns->sectionSize(c - 1), f.table.columnWidth(c));
    // A header left with updates switched off would stop painting, so they must be on again once
    // the widths are in.
    QVERIFY(columns->updatesEnabled());
    // The last section has to end exactly at the header's length, which shows that the positions
    // were worked out again and not just the sizes.
    QCOMPARE(columns->sectionPosition(19'999), columns->length() - f.table.columnWidth(20'000));
}

void TestStringGrid::typingReplacesAndReportsEdit()
{
    Fixture f(4, 4);
    QSignalSpy status(&f.project, &Project::statusTextChanged);
    f.grid->setCurrentCell(2, 2);
    // The cell holds "2,2". The first letter opens the editor and replaces that text instead of
    // adding to it, so the result is "new".
    f.typeInto("new");
    QVERIFY(f.editing());
    QCOMPARE(f.editor()->text(), QString("new"));
    QTest::keyClick(f.focus(), Qt::Key_Return);
    QTRY_COMPARE(f.table.cell(2, 2), QString("new"));
    QVERIFY(f.project.isModified());
    // Three letters and Enter make one edit and send one status text. It is empty, which clears
    // whatever message stood there before.
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.first(), QVariantList{QString()});
}

void TestStringGrid::enterAdvances_data()
{
    QTest::addColumn<Cell>("start");
    QTest::addColumn<Cell>("next");
    QTest::addColumn<int>("rowCount");
    // Table of 3 data columns and 3 data rows.
    QTest::newRow("next column") << Cell{1, 2} << Cell{2, 2} << 4;
    QTest::newRow("wraps to next row") << Cell{3, 2} << Cell{1, 3} << 4;
    // Enter in the last cell adds a row: from (3, 3) the current cell goes to (1, 4) and the row
    // count, fixed row included, rises from 4 to 5.
    QTest::newRow("appends after last cell") << Cell{3, 3} << Cell{1, 4} << 5;
}

void TestStringGrid::enterAdvances()
{
    QFETCH(Cell, start);
    QFETCH(Cell, next);
    QFETCH(int, rowCount);
    Fixture f(4, 4);
    f.grid->setCurrentCell(start.first, start.second);
    QTest::keyClick(f.focus(), Qt::Key_Return); // opens the editor
    QVERIFY(f.editing());
    f.typeInto("v");
    // This second Return commits "v" and moves on; the first one merely opened the editor.
    QTest::keyClick(f.focus(), Qt::Key_Return);
    QTRY_COMPARE(f.current(), next);
    QCOMPARE(f.table.cell(start.first, start.second), QString("v"));
    QCOMPARE(f.table.rowCount(), rowCount);
    // The last row carries its own number, so an appended row 4 must already show "4".
    QCOMPARE(f.table.cell(0, rowCount - 1), QString::number(rowCount - 1));
    QTRY_VERIFY(f.editing()); // the editor opens on the new current cell
    QCOMPARE(f.editor()->text(), f.table.cell(next.first, next.second));
}

void TestStringGrid::escapeRestoresTextOfEntering()
{
    Fixture f(4, 4);
    f.grid->setCurrentCell(2, 2);
    f.typeInto("typed");
    QTest::keyClick(f.focus(), Qt::Key_Escape);
    QTRY_VERIFY(!f.editing());
    QCOMPARE(f.table.cell(2, 2), QString("2,2"));

    // Also after the edit was committed while the cell stayed current.
    f.typeInto("kept");
    f.grid->finishEditing();
    QCOMPARE(f.table.cell(2, 2), QString("kept"));
    QTest::keyClick(f.focus(), Qt::Key_Escape);
    QCOMPARE(f.table.cell(2, 2), QString("2,2"));
    // Read through the model as well, since the view paints from there.
    QCOMPARE(f.grid->model()->data(f.grid->tableModel().indexOf(2, 2)).toString(), QString("2,2"));
}

// Enter and Esc typed ahead reach the grid in one go, before the event loop
// turns: Enter has committed the text and moved on, so Esc leaves only the
// next cell's editor.
void TestStringGrid::escapeTypedRightAfterEnterKeepsTheText()
{
    Fixture f(4, 4);
    f.grid->setCurrentCell(1, 2);
    f.typeInto("ahead");
    // The two keys follow each other without a QTRY wait. Waiting would let the event loop run in
    // between and hide the case being tested.
    QTest::keyClick(f.focus(), Qt::Key_Return);
    QTest::keyClick(f.focus(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(f.table.cell(1, 2), QString("ahead"));
    QCOMPARE(f.current(), Cell(2, 2));
    QCOMPARE(f.table.cell(2, 2), QString("2,2"));
    QTRY_VERIFY(!f.editing());
}

// Esc after rows came or went under the current cell gives back the text
// that cell holds now, never the text of the row that was there before.
void TestStringGrid::escapeAfterRowOperationKeepsEveryText_data()
{
    QTest::addColumn<QString>("operation");
    // Each string has to match a branch in the test exactly, because the branch is what carries
    // out the operation.
    QTest::newRow("Delete key") << "delete key";
    QTest::newRow("Insert > Delete Row") << "delete row";
    QTest::newRow("Insert key") << "insert key";
    QTest::newRow("Insert > Insert Row") << "insert row";
    QTest::newRow("row dragged") << "move row";
    QTest::newRow("Undo of a deleted row") << "undo delete";
}

void TestStringGrid::escapeAfterRowOperationKeepsEveryText()
{
    QFETCH(QString, operation);
    Fixture f(2, 5); // column 1: "1,1" … "1,4"
    // Entering the cell makes "1,1" the text to restore. After Delete the same cell holds "1,2",
    // and an Esc working from the old text would write "1,1" over it.
    f.grid->setCurrentCell(1, 1);
    if (operation == "delete key") {
        QTest::keyClick(f.focus(), Qt::Key_Delete);
    } else if (operation == "delete row") {
        f.project.DeleteRow(EntryPoint::Menu);
    } else if (operation == "insert key") {
        f.grid->setCurrentCell(1, 1);
        QTest::keyClick(f.focus(), Qt::Key_Insert);
    } else if (operation == "insert row") {
        f.project.InsertRow(EntryPoint::Menu);
    } else if (operation == "move row") {
        // Brings "1,2" into row 1, under a current cell that was entered when it held "1,1".
        f.project.MoveRow(2, 1);
    } else if (operation == "undo delete") {
        QTest::keyClick(f.focus(), Qt::Key_Delete);
        f.project.Undo();
    }
    // Taken after the operation, so the comparison shows the effect of Esc alone.
    QStringList before;
    for (int row = 1; row < f.table.rowCount(); ++row)
        before << f.table.cell(1, row);
    QTest::keyClick(f.focus(), Qt::Key_Escape);
    QStringList after;
    for (int row = 1; row < f.table.rowCount(); ++row)
        after << f.table.cell(1, row);
    QCOMPARE(after, before);
}

// Every change of the table's rows marks the project modified, whatever
// key made it: quitting must ask before the change is lost.
void TestStringGrid::rowKeysMarkModified_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Insert") << int(Qt::Key_Insert);
    QTest::newRow("Enter at the last cell") << int(Qt::Key_Return);
}

void TestStringGrid::rowKeysMarkModified()
{
    QFETCH(int, key);
    Fixture f(3, 4);
    const int rows = f.table.rowCount();
    if (key == Qt::Key_Return) {
        // The last cell of 2 data columns and 3 data rows, the one place where Enter changes the
        // number of rows.
        f.grid->setCurrentCell(2, 3);
        QTest::keyClick(f.focus(), Qt::Key_Return); // opens the editor
        QTest::keyClick(f.focus(), Qt::Key_Return); // leaves the last cell
        QTRY_COMPARE(f.table.rowCount(), rows + 1);
    } else {
        f.grid->setCurrentCell(1, 2);
        QTest::keyClick(f.focus(), Qt::Key(key));
        // Unequal covers both keys: Delete leaves one row fewer, Insert one more.
        QVERIFY(f.table.rowCount() != rows);
    }
    QVERIFY(f.project.isModified());
}

void TestStringGrid::tabWraps_data()
{
    QTest::addColumn<Cell>("start");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<Cell>("next");
    QTest::newRow("tab within row") << Cell{1, 1} << false << Cell{2, 1};
    QTest::newRow("tab at row end") << Cell{3, 1} << false << Cell{1, 2};
    // Tab goes round to the first cell at the end of the table, where Enter would append a row
    // instead.
    QTest::newRow("tab at last cell") << Cell{3, 3} << false << Cell{1, 1};
    QTest::newRow("backtab at row start") << Cell{1, 2} << true << Cell{3, 1};
    QTest::newRow("backtab at first cell") << Cell{1, 1} << true << Cell{3, 3};
}

void TestStringGrid::tabWraps()
{
    QFETCH(Cell, start);
    QFETCH(bool, backwards);
    QFETCH(Cell, next);
    Fixture f(4, 4);
    f.grid->setCurrentCell(start.first, start.second);
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so both are sent together.
    QTest::keyClick(f.focus(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(f.current(), next);
}

void TestStringGrid::insertKeyAddsRowAfterCurrent()
{
    Fixture f(3, 6); // 5 data rows
    // The new row becomes row 4 and the old row 4 moves to 5. Its height of 33 must then be found
    // at section 4, which is table row 5.
    f.table.setRowHeight(4, 33);
    f.grid->apply(TableChange::everything());
    f.grid->setCurrentCell(2, 3);
    QTest::keyClick(f.focus(), Qt::Key_Insert);
    QCOMPARE(f.table.rowCount(), 7);
    QCOMPARE(f.current(), Cell(2, 4));
    QVERIFY(f.table.isCellEmpty(1, 4) && f.table.isCellEmpty(2, 4));
    QCOMPARE(f.table.cell(1, 5), QString("1,4"));
    for (int r = 1; r < 7; ++r)
        QCOMPARE(f.table.cell(0, r), QString::number(r));
    QVERIFY(f.project.isModified());
    // The tall row moved down with its height.
    QCOMPARE(f.grid->verticalHeader()->sectionSize(4), 33);
    // The inserted row's height in the view must come from the table, not from the tall row that
    // used to be there.
    QCOMPARE(f.grid->verticalHeader()->sectionSize(3), f.table.rowHeight(4));

    QTest::keyClick(f.focus(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(f.table.rowCount(), 7); // Ctrl+Insert is not the row key
}

void TestStringGrid::deleteKey_data()
{
    QTest::addColumn<int>("dataRows");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QString>("textAtCurrentRow");
    QTest::addColumn<QString>("numberAtCurrentRow"); // not renumbered
    // Row counts include the fixed row, so a single data row means 2 before and 2 after: Delete
    // keeps the last remaining data row.
    QTest::newRow("one data row stays") << 1 << 1 << 2 << "1,1"
                                        << "1";
    QTest::newRow("middle row goes") << 3 << 2 << 3 << "1,3"
                                     << "3";
    // Deleting the bottom row leaves no row at that position, so the current cell moves up from
    // row 3 to row 2.
    QTest::newRow("last row goes") << 3 << 3 << 3 << "1,2"
                                   << "2";
}

void TestStringGrid::deleteKey()
{
    QFETCH(int, dataRows);
    QFETCH(int, currentRow);
    QFETCH(int, rowsAfter);
    QFETCH(QString, textAtCurrentRow);
    QFETCH(QString, numberAtCurrentRow);
    Fixture f(3, dataRows + 1);
    f.grid->setCurrentCell(1, currentRow);
    QTest::keyClick(f.focus(), Qt::Key_Delete);
    QCOMPARE(f.table.rowCount(), rowsAfter);
    // Reads the row the table now calls current, which differs from the starting row when the last
    // row was deleted.
    QCOMPARE(f.table.cell(1, f.table.currentRow()), textAtCurrentRow);
    QCOMPARE(f.table.cell(0, f.table.currentRow()), numberAtCurrentRow);
}

void TestStringGrid::clipboardKeysReachTheWindow()
{
    Fixture f(3, 3);
    auto* copy = new QAction(&f.window);
    copy->setShortcut(QKeySequence::Copy);
    f.window.addAction(copy);
    QSignalSpy triggered(copy, &QAction::triggered);
    // The shortcut belongs to the window. If the grid took Ctrl+C for itself while it has the
    // focus, the action would not be triggered.
    QTest::keyClick(f.focus(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);

    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    // Sent straight to the grid, past the shortcut handling, to see the grid's own verdict on the
    // key. Qt hands an ignored key event on to the parent widget.
    QApplication::sendEvent(f.grid, &paste);
    QVERIFY(!paste.isAccepted()); // left for the parent
}

void TestStringGrid::draggingRowNumberMovesTableRow()
{
    Fixture f(3, 7); // 6 data rows
    f.table.setRowHeight(5, 40);
    f.grid->apply(TableChange::everything());
    // Row 6 lies outside the moved range of rows 2 to 5. Its wrong number shows that a drop
    // renumbers the whole column, not just the rows that shifted.
    f.table.setCell(0, 6, "stale");
    f.grid->verticalHeader()->moveSection(4, 1); // row 5 dropped at row 2

    QVERIFY(f.project.isModified());
    for (int r = 1; r <= 6; ++r)
        QCOMPARE(f.table.cell(0, r), QString::number(r));
    const QStringList expected{"1,1", "1,5", "1,2", "1,3", "1,4", "1,6"};
    for (int r = 1; r <= 6; ++r)
        QCOMPARE(f.table.cell(1, r), expected[r - 1]);
    QCOMPARE(f.table.rowHeight(2), 40);
    // The height of 40 travels with the row to position 2. Position 5 now holds the former row 4,
    // which has the default 20.
    QCOMPARE(f.table.rowHeight(5), 20);
    QHeaderView* rows = f.grid->verticalHeader();
    QCOMPARE(rows->sectionSize(1), 40);
    QCOMPARE(rows->sectionSize(4), 20);
    // The Table is reordered, so the header has to take back its own section move. Keeping both
    // would show the row moved twice.
    QCOMPARE(rows->logicalIndex(1), 1); // the view keeps the Table's order
    QCOMPARE(f.grid->model()->data(f.grid->tableModel().indexOf(1, 2)).toString(), QString("1,5"));
}

void TestStringGrid::draggingHeaderMovesColumnWithWidth()
{
    Fixture f(5, 3);
    f.table.setColumnWidth(1, 60);
    f.grid->apply(TableChange::everything());
    // Header sections count from 0. The order H1, H2, H3, H4 becomes H2, H3, H1, H4, and the width
    // of 60 goes along to column 3, leaving the default 150 in column 1.
    f.grid->horizontalHeader()->moveSection(0, 2); // column 1 dropped at column 3
    QVERIFY(f.project.isModified());
    QCOMPARE(f.table.cell(3, 0), QString("H1"));
    QCOMPARE(f.table.cell(1, 0), QString("H2"));
    QCOMPARE(f.table.cell(3, 2), QString("1,2"));
    QCOMPARE(f.table.columnWidth(3), 60);
    QCOMPARE(f.table.columnWidth(1), 150);
    QCOMPARE(f.grid->horizontalHeader()->sectionSize(2), 60);
    QCOMPARE(f.grid->horizontalHeader()->logicalIndex(2), 2);
}

void TestStringGrid::resizingSectionsWritesTable()
{
    Fixture f(4, 4);
    f.grid->horizontalHeader()->resizeSection(1, 123);
    f.grid->verticalHeader()->resizeSection(2, 33);
    // Section numbers are one less than table numbers: section 1 is column 2 and section 2 is row
    // 3.
    QCOMPARE(f.table.columnWidth(2), 123);
    QCOMPARE(f.table.rowHeight(3), 33);
    // Only the resized row is stored as an exception; the others keep sharing the uniform height.
    QCOMPARE(f.table.rowHeightExceptions().size(), std::size_t(1));
}

void TestStringGrid::fixedCellClicksSelectWithoutSelectCell()
{
    Fixture f(5, 6); // 4 data columns, 5 data rows
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.centreOf(3, 2));
    QCOMPARE(f.current(), Cell(3, 2));
    // A click on a data cell sets the sort column. The header, row and corner clicks that follow
    // move the current cell too but must leave it at 3.
    QCOMPARE(f.project.sortColumn(), 3);

    QHeaderView* columns = f.grid->horizontalHeader();
    // Five pixels into the section keeps clear of its edge, where a press would start a resize
    // instead of a selection.
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      QPoint(columns->sectionViewportPosition(3) + 5, 5));
    QCOMPARE(f.project.sortColumn(), 3);
    QCOMPARE(f.table.selection(), (CellRect{4, 1, 4, 5}));
    QCOMPARE(f.current(), Cell(4, 5)); // bottom-right of the block

    QHeaderView* rows = f.grid->verticalHeader();
    const auto rowPoint = [rows](int row) {
        return QPoint(5, rows->sectionViewportPosition(row - 1) + 5);
    };
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowPoint(2));
    // Ctrl adds row 4 to the selection beside row 2. The current cell goes to the last column of
    // the row clicked last.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(4));
    const QModelIndexList selectedRows = f.grid->selectionModel()->selectedRows();
    QCOMPARE(selectedRows.size(), 2);
    QCOMPARE(f.current(), Cell(4, 4));
    QCOMPARE(f.project.sortColumn(), 3);

    // The table view's corner button has no public accessor, so it is looked up as a child. It
    // selects all data cells but not the fixed ones.
    auto* corner = f.grid->findChild<QAbstractButton*>();
    QVERIFY(corner);
    corner->click();
    QCOMPARE(f.table.selection(), (CellRect{1, 1, 4, 5}));
    QCOMPARE(f.current(), Cell(4, 5));
    QCOMPARE(f.project.sortColumn(), 3);
}

void TestStringGrid::rightClickKeepsCurrentCell()
{
    Fixture f(4, 4);
    f.grid->setCurrentCell(1, 1);
    QSignalSpy rightClicks(f.grid, &StringGrid::rightClickCell);
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.centreOf(3, 2));
    // A right click on a plain cell reports the cell, column first and in table numbers, but moves
    // neither the current cell nor the selection.
    QCOMPARE(f.current(), Cell(1, 1));
    QCOMPARE(rightClicks.count(), 1);
    QCOMPARE(rightClicks.first(), (QVariantList{3, 2}));
    QVERIFY(f.grid->selectionModel()->isSelected(f.grid->tableModel().indexOf(1, 1)));
}

void TestStringGrid::contextMenuArmedByFirstRightPress()
{
    Fixture f(4, 4);
    QMenu menu;
    menu.addAction("Insert Row");
    f.grid->setContextMenu(&menu);
    const QPoint at = f.centreOf(1, 1);
    const auto menuKey = [&] {
        // Built by hand as a keyboard request, so that asking for the menu involves no mouse press
        // that could arm it.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at,
                                f.grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(f.grid->viewport(), &event);
    };
    // Before any right press the request has to be swallowed. The press below arms the menu, and
    // the same request then opens it.
    menuKey();
    QVERIFY(!menu.isVisible());
    QTest::mousePress(f.grid->viewport(), Qt::RightButton, {}, at);
    QVERIFY(f.grid->contextMenuArmed());
    menuKey();
    QTRY_VERIFY(menu.isVisible());
    // An open popup holds on to mouse and keyboard, which would disturb the tests that follow.
    menu.close();
}

void TestStringGrid::linkCellClick_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened"); // empty: nothing opened
    const QString longLink = "http://example.org/" + QString(300, 'a');
    QTest::newRow("web") << "http://example.org"
                         << "http://example.org";
    QTest::newRow("mail") << "mailto:me@example.org"
                          << "mailto:me@example.org";
    // The link has 19 + 300 = 319 characters; just the first 255 are handed to openLink.
    QTest::newRow("first 255 characters") << longLink << longLink.left(255);
    QTest::newRow("plain text") << "example.org"
                                << "";
}

void TestStringGrid::linkCellClick()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    Fixture f(3, 3);
    f.table.setCell(2, 2, text);
    QStringList calls;
    // Replaces the real opener, so that no browser or mail program starts and the target can be
    // compared.
    f.grid->openLink = [&calls](const QString& target) { calls << target; };
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.centreOf(2, 2));
    QCOMPARE(f.current(), Cell(2, 2));
    QCOMPARE(calls, opened.isEmpty() ? QStringList() : QStringList{opened});
    const QPoint at = f.centreOf(2, 2);
    // A move with no button held, as when the pointer merely hovers. The hand cursor must appear
    // over links alone.
    QMouseEvent move(QEvent::MouseMove, at, f.grid->viewport()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.grid->viewport(), &move);
    QCOMPARE(f.grid->viewport()->cursor().shape(),
             opened.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// A left click on a link opens it, so a right click is the way in to edit one. Unlike on a plain
// cell, it makes the link cell current and opens the editor with the text unchanged.
void TestStringGrid::rightClickOnLinkEditsIt()
{
    Fixture f(3, 3);
    f.table.setCell(2, 2, "mailto:me@example.org");
    f.grid->setCurrentCell(1, 1);
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.centreOf(2, 2));
    QCOMPARE(f.current(), Cell(2, 2));
    QVERIFY(f.editing());
    QCOMPARE(f.editor()->text(), QString("mailto:me@example.org"));
}

void TestStringGrid::autoCompletionInEditor()
{
    Fixture f(3, 3);
    f.grid->lookupList().remember("Beatles");
    f.grid->lookupList().remember("Bach");
    f.grid->lookupList().remember("Ärzte");
    f.grid->setCurrentCell(1, 1);
    f.typeInto("b"); // the typed letters stay as typed
    // "b" matches "Beatles" first. The added letters are selected, so the next key overwrites
    // them: "a" gives "ba", which now matches "Bach" and shows "bach" with "ch" selected.
    QCOMPARE(f.editor()->text(), QString("beatles"));
    QCOMPARE(f.editor()->selectedText(), QString("eatles"));
    f.typeInto("a"); // replaces the completed part
    QCOMPARE(f.editor()->text(), QString("bach"));
    QCOMPARE(f.editor()->selectedText(), QString("ch"));
    // If deleting brought the completion straight back, the user could never shorten the text.
    QTest::keyClick(f.focus(), Qt::Key_Backspace); // removes the completion, adds none
    QCOMPARE(f.editor()->text(), QString("ba"));
    QTest::keyClick(f.focus(), Qt::Key_Escape);

    f.grid->setCurrentCell(2, 1);
    // The event has no known key code and carries the letter just as text, so the editor has to
    // open on the text of a key press, not on its code.
    QTest::sendKeyEvent(QTest::KeyAction::Click, f.focus(), Qt::Key_unknown, QString("Ä"),
                        Qt::NoModifier);
    QVERIFY(f.editing());
    QCOMPARE(f.editor()->text(), QString("Ärzte"));
    QCOMPARE(f.editor()->selectedText(), QString("rzte"));
}

void TestStringGrid::lookupHistory_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("on") << true << QStringList{"Hello", "World"};
    QTest::newRow("off") << false << QStringList{};
}

void TestStringGrid::lookupHistory()
{
    QFETCH(bool, on);
    QFETCH(QStringList, expected);
    Fixture f(4, 3);
    f.settings.lookupHistory = on;
    f.grid->setCurrentCell(1, 1);
    f.typeInto("Hello");
    QTest::keyClick(f.focus(), Qt::Key_Return);
    QTRY_COMPARE(f.current(), Cell(2, 1));
    QTRY_VERIFY(f.editing());
    // Set directly instead of typed, because typing would trigger completion from the "Hello"
    // already in the list and change the text under test.
    f.editor()->setText("HELLO"); // the same text in other letter case
    QTest::keyClick(f.focus(), Qt::Key_Return);
    QTRY_COMPARE(f.current(), Cell(3, 1));
    QTRY_VERIFY(f.editing());
    f.editor()->setText("World");
    QTest::keyClick(f.focus(), Qt::Key_Escape); // leaving by Esc counts too
    QTRY_VERIFY(!f.editing());
    // "HELLO" adds no entry, since it matches "Hello" apart from case. With the setting off,
    // neither Enter nor Esc stores anything.
    QCOMPARE(f.grid->lookupList().entries(), expected);
}

void TestStringGrid::sizeWhileTyping_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("startWidth");
    QTest::addColumn<bool>("widens");
    QTest::newRow("narrow column widens") << true << 30 << true;
    // Typing can widen a column but must not shrink one that already has room, so 600 stays 600.
    QTest::newRow("wide column stays") << true << 600 << false;
    QTest::newRow("off") << false << 30 << false;
}

void TestStringGrid::sizeWhileTyping()
{
    QFETCH(bool, on);
    QFETCH(int, startWidth);
    QFETCH(bool, widens);
    Fixture f(3, 3);
    f.table.setColumnWidth(2, startWidth);
    f.grid->apply(TableChange::everything());
    f.settings.sizeWhileTypingWidth = on;
    f.grid->setCurrentCell(2, 1);
    const QString typed = "A rather long text typed into the cell";
    f.typeInto(typed);
    // The margin beside the text is the width of "xx" in the grid's own font, so the expected
    // value follows the font and is not a fixed number.
    const int expected = widens ? f.grid->textWidth(typed) + f.grid->textWidth("xx") : startWidth;
    QCOMPARE(f.table.columnWidth(2), expected);
    QCOMPARE(f.grid->horizontalHeader()->sectionSize(1), expected);
}

// The line below the fixed row and the line right of the fixed column can
// be dragged like the others.
void TestStringGrid::draggingFixedLinesWritesTable()
{
    Fixture f(4, 5);
    f.table.setColumnWidth(0, 40);
    f.grid->apply(TableChange::everything());
    QHeaderView* numbers = f.grid->verticalHeader();
    QCOMPARE(numbers->width(), 40);
    // Pixel 39 is the last one of a header 40 wide, where the dividing line is grabbed. The new
    // width is the pointer position at release, 70, not the old width plus the distance.
    QTest::mousePress(numbers->viewport(), Qt::LeftButton, {}, QPoint(39, 5));
    QTest::mouseMove(numbers->viewport(), QPoint(70, 5));
    QTest::mouseRelease(numbers->viewport(), Qt::LeftButton, {}, QPoint(70, 5));
    QCOMPARE(f.table.columnWidth(0), 70);
    // The table has the new width at once; the header may follow when events are processed, hence
    // the wait.
    QTRY_COMPARE(numbers->width(), 70);

    QHeaderView* names = f.grid->horizontalHeader();
    const int height = names->height();
    // The same drag for row 0: pressed on the header's bottom pixel and released 15 beyond its
    // height, it gives a height of height + 15.
    QTest::mousePress(names->viewport(), Qt::LeftButton, {}, QPoint(5, height - 1));
    QTest::mouseMove(names->viewport(), QPoint(5, height + 15));
    QTest::mouseRelease(names->viewport(), Qt::LeftButton, {}, QPoint(5, height + 15));
    QCOMPARE(f.table.rowHeight(0), height + 15);
    QTRY_COMPARE(names->height(), height + 15);
    QCOMPARE(f.table.columnWidth(1), Table::kDefaultColumnWidth); // no section resized
}

// With editing off, rows keep their heights under the mouse (the line below
// the fixed row included), columns stay sizable, and the view scrolls only
// when the scroll-bar thumb is let go.
void TestStringGrid::selectionModeStopsRowSizingAndThumbTracking()
{
    Fixture f(4, 5);
    f.grid->setEditingEnabled(false);
    QHeaderView* numbers = f.grid->verticalHeader();
    // Fixed keeps rows from being resized with the mouse, while Interactive leaves the columns
    // sizable.
    QCOMPARE(numbers->sectionResizeMode(1), QHeaderView::Fixed);
    QCOMPARE(f.grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    QVERIFY(!f.grid->verticalScrollBar()->hasTracking());
    QVERIFY(!f.grid->horizontalScrollBar()->hasTracking());

    QHeaderView* names = f.grid->horizontalHeader();
    const int height = names->height();
    // The same drag that changes row 0 in draggingFixedLinesWritesTable. Here the height must
    // stay, since that line is handled apart from the header's section resize mode.
    QTest::mousePress(names->viewport(), Qt::LeftButton, {}, QPoint(5, height - 1));
    QTest::mouseMove(names->viewport(), QPoint(5, height + 15));
    QTest::mouseRelease(names->viewport(), Qt::LeftButton, {}, QPoint(5, height + 15));
    QCOMPARE(f.table.rowHeight(0), height);
}

// QTEST_MAIN creates the QApplication that the widgets, fonts and focus handling in these tests
// depend on.
QTEST_MAIN(TestStringGrid)
#include "tst_string_grid.moc"
