/*
 * Tests inserting, deleting and renaming at the current cell of a table whose row 0 holds the
 * names and whose column 0 holds the numbers. Each test sets the current cell, runs one operation
 * and compares the reported change with the table itself: texts, row heights or column widths, and
 * where the current cell ends up. Inserting or removing a row also has to renew the numbers.
 * Growth past the size limit and deleting the last data row or column have to be refused with the
 * table left as it was.
 */
#include "core/app/user_error.h"
#include "core/document/row_column_edits.h"

#include <QtTest>

#include <functional>

class TestRowColumnEdits : public QObject
{
    Q_OBJECT
private slots:
    void insertRowAtTheCurrentRow();
    void insertColumnAtTheCurrentColumn();
    void growthStopsAtTheSizeLimit();
    void deleteGuards_data();
    void deleteGuards();
    void deleteRow_data();
    void deleteRow();
    void deleteColumn_data();
    void deleteColumn();
    void renameColumn();
};

namespace {

// `dataColumns` x `dataRows` data cells holding "c:r", column names "H1"..,
// numbered rows; row r has the height 100 + r, column c the width 10 + c.
Table labelledTable(int dataColumns, int dataRows)
{
    Table table;
    table.setColumnCount(dataColumns + 1);
    table.setRowCount(dataRows + 1);
    for (int r = 1; r <= dataRows; ++r)
        for (int c = 1; c <= dataColumns; ++c)
            table.setCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    for (int c = 1; c <= dataColumns; ++c)
        table.setCell(c, 0, QStringLiteral("H%1").arg(c));
    // Each row and column gets a size of its own, so a size that fails to move along with its row
    // or column shows up in the comparison.
    for (int r = 0; r <= dataRows; ++r)
        table.setRowHeight(r, 100 + r);
    for (int c = 0; c <= dataColumns; ++c)
        table.setColumnWidth(c, 10 + c);
    table.renumber();
    return table;
}

QStringList column(const Table& table, int c)
{
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r)
        texts << table.cell(c, r);
    return texts;
}

QStringList row(const Table& table, int r)
{
    QStringList texts;
    for (int c = 0; c < table.columnCount(); ++c)
        texts << table.cell(c, r);
    return texts;
}

QList<int> heights(const Table& table)
{
    QList<int> result;
    for (int r = 0; r < table.rowCount(); ++r)
        result << table.rowHeight(r);
    return result;
}

QList<int> widths(const Table& table)
{
    QList<int> result;
    for (int c = 0; c < table.columnCount(); ++c)
        result << table.columnWidth(c);
    return result;
}

} // namespace

void TestRowColumnEdits::insertRowAtTheCurrentRow()
{
    // Row 3 of 5: six data rows numbered 1 to 6, the new empty row is row 3.
    Table table = labelledTable(2, 5);
    table.setCurrentCell(2, 3);
    QCOMPARE(InsertRow(table), TableChange::rowsInserted(3, 1));
    QCOMPARE(column(table, 0), (QStringList{"", "1", "2", "3", "4", "5", "6"}));
    QCOMPARE(column(table, 1), (QStringList{"H1", "1:1", "1:2", "", "1:3", "1:4", "1:5"}));
    // The new row takes the default height, and the old row 3 takes its 103 along to row 4.
    QCOMPARE(heights(table), (QList<int>{100, 101, 102, Table::kDefaultRowHeight, 103, 104, 105}));
    QCOMPARE(table.currentColumn(), 2);
    // The current cell keeps its position, which now makes it a cell of the new row.
    QCOMPARE(table.currentRow(), 3);
}

void TestRowColumnEdits::insertColumnAtTheCurrentColumn()
{
    Table table = labelledTable(3, 2);
    table.setCurrentCell(2, 2);
    // An inserted column is reported as a change of the whole table, whereas an inserted row is
    // reported by position and count.
    QCOMPARE(InsertColumn(table, QStringLiteral("New Column")), TableChange::everything());
    QCOMPARE(row(table, 0), (QStringList{"", "H1", "New Column", "H2", "H3"}));
    QCOMPARE(row(table, 2), (QStringList{"2", "1:2", "", "2:2", "3:2"}));
    QCOMPARE(widths(table), (QList<int>{10, 11, Table::kDefaultColumnWidth, 12, 13}));
    QCOMPARE(table.currentColumn(), 2);
    QCOMPARE(table.currentRow(), 2);

    // An empty answer gives an empty header.
    table.setCurrentCell(4, 1);
    // Column 4 is "H3" by now, because the first insertion moved it from 3, so the empty name goes
    // in front of it.
    InsertColumn(table, QString());
    QCOMPARE(row(table, 0), (QStringList{"", "H1", "New Column", "H2", "", "H3"}));
}

void TestRowColumnEdits::growthStopsAtTheSizeLimit()
{
    // A table exactly at the limit (800 MB of cells): one more row or column
    // is refused with the limit's message, and the table stays as it was.
    const int rows = int(Table::kMaxCells / 2);
    // No column count is set: a new table has two columns, as the check further down confirms, and
    // half of kMaxCells rows therefore fills it to the limit.
    Table table;
    table.setRowCount(rows);
    // A text in the very last cell would reveal an attempt that moved or dropped rows before it
    // was refused.
    table.setCell(1, rows - 1, QStringLiteral("last"));
    table.setCurrentCell(1, rows - 1);

    // Turns a refusal into its message so that it can be compared. If nothing is thrown, the fixed
    // text comes back and the comparison fails; an exception of another type passes through. Both
    // returns have to be a QString, since the return type is deduced from them.
    const auto refusal = [](const std::function<void()>& grow) {
        try {
            grow();
        } catch (const UserError& error) {
            return error.text();
        }
        return QStringLiteral("(not refused)");
    };
    // The message names the size that was asked for, fixed row and column included. The sum is
    // done in 64 bits.
    QCOMPARE(refusal([&table] { InsertRow(table); }), Table::tooLargeText(2, qint64(rows) + 1));
    QCOMPARE(refusal([&table] { InsertColumn(table, QStringLiteral("New Column")); }),
             Table::tooLargeText(3, rows));
    QCOMPARE(table.columnCount(), 2);
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(table.cell(1, rows - 1), QStringLiteral("last"));
    QVERIFY(table.cell(1, 0).isEmpty());
}

void TestRowColumnEdits::deleteGuards_data()
{
    QTest::addColumn<int>("dataColumns");
    QTest::addColumn<int>("dataRows");
    QTest::addColumn<bool>("canDeleteRow");
    QTest::addColumn<bool>("canDeleteColumn");

    // One data row or column always has to remain, so each guard needs two of its own kind and
    // ignores the other.
    QTest::newRow("one data cell") << 1 << 1 << false << false;
    QTest::newRow("two data rows") << 1 << 2 << true << false;
    QTest::newRow("two data columns") << 2 << 1 << false << true;
    QTest::newRow("two of each") << 2 << 2 << true << true;
}

void TestRowColumnEdits::deleteGuards()
{
    QFETCH(int, dataColumns);
    QFETCH(int, dataRows);
    QFETCH(bool, canDeleteRow);
    QFETCH(bool, canDeleteColumn);

    Table table = labelledTable(dataColumns, dataRows);
    QCOMPARE(CanDeleteRow(table), canDeleteRow);
    QCOMPARE(CanDeleteColumn(table), canDeleteColumn);
    // A refused delete changes nothing at all.
    QCOMPARE(DeleteRow(table).isNone(), !canDeleteRow);
    // dataRows leaves out the row of names, so the full count before a delete is dataRows + 1.
    // With two data rows, 3 becomes 2.
    QCOMPARE(table.rowCount(), canDeleteRow ? dataRows : dataRows + 1);
    // Runs on the table the row delete has already changed. The expected values still hold,
    // because removing a row does not alter the number of columns.
    QCOMPARE(DeleteColumn(table).isNone(), !canDeleteColumn);
    QCOMPARE(table.columnCount(), canDeleteColumn ? dataColumns : dataColumns + 1);
    QVERIFY(table.rowCount() >= 2 && table.columnCount() >= 2);
}

void TestRowColumnEdits::deleteRow_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("heights");
    QTest::addColumn<int>("currentAfter");

    // Of heights 100 to 104 only 102 goes, together with the texts of row 2. The current cell
    // stays at row 2, which now holds the old row 3.
    QTest::newRow("middle row: the current cell stays")
        << 2 << QStringList{"H1", "1:1", "1:3", "1:4"} << QList<int>{100, 101, 103, 104} << 2;
    // Row 4 no longer exists after the delete, so the current cell has to go to row 3, the new
    // last one.
    QTest::newRow("last row: the current cell moves up")
        << 4 << QStringList{"H1", "1:1", "1:2", "1:3"} << QList<int>{100, 101, 102, 103} << 3;
}

void TestRowColumnEdits::deleteRow()
{
    QFETCH(int, current);
    QFETCH(int, currentAfter);
    Table table = labelledTable(2, 4);
    table.setCurrentCell(2, current);
    QCOMPARE(DeleteRow(table), TableChange::rowsRemoved(current, 1));
    QTEST(column(table, 1), "texts");
    QTEST(heights(table), "heights");
    // The numbers close up to 1, 2, 3 whichever row was removed.
    QCOMPARE(column(table, 0), (QStringList{"", "1", "2", "3"}));
    QCOMPARE(table.currentRow(), currentAfter);
    QCOMPARE(table.currentColumn(), 2);
}

void TestRowColumnEdits::deleteColumn_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("currentAfter");

    QTest::newRow("middle column: the current cell stays")
        << 2 << QStringList{"", "H1", "H3"} << QList<int>{10, 11, 13} << 2;
    // With three data columns, deleting column 3 leaves 2 as the last one, and the current cell
    // goes there. Its row does not change.
    QTest::newRow("last column: the current cell moves left")
        << 3 << QStringList{"", "H1", "H2"} << QList<int>{10, 11, 12} << 2;
}

void TestRowColumnEdits::deleteColumn()
{
    QFETCH(int, current);
    QFETCH(int, currentAfter);
    Table table = labelledTable(3, 2);
    table.setCurrentCell(current, 2);
    QCOMPARE(DeleteColumn(table), TableChange::everything());
    QTEST(row(table, 0), "names");
    QTEST(widths(table), "widths");
    QCOMPARE(table.currentColumn(), currentAfter);
    QCOMPARE(table.currentRow(), 2);
}

void TestRowColumnEdits::renameColumn()
{
    Table table = labelledTable(3, 2);
    table.setCurrentCell(2, 2);
    // The name is written to row 0 of the current column although the current cell is in row 2,
    // and only that one cell is reported as changed.
    QCOMPARE(RenameColumn(table, QStringLiteral("Title")), TableChange::inCells({2, 0, 2, 0}));
    QCOMPARE(row(table, 0), (QStringList{"", "H1", "Title", "H3"}));
    // An empty name is accepted and clears the header; the data cell below it has to keep its
    // text.
    RenameColumn(table, QString());
    QVERIFY(table.cell(2, 0).isEmpty());
    QCOMPARE(table.cell(2, 2), QStringLiteral("2:2"));
}

QTEST_APPLESS_MAIN(TestRowColumnEdits)
#include "tst_row_column_edits.moc"
