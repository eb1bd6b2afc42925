/*
 * Checks Table through its public calls: counts and fixed cells, inserting, removing, moving and
 * permuting, clearing, sizing, current cell and selection, UTF-8 texts and copying. A test builds
 * its own table, often with labelledTable, changes it and reads it back as whole lists of texts,
 * heights or widths, so a neighbour moved by mistake shows as well as the target. Nothing is
 * shared between tests, so their order does not matter. Text widths come from fake fonts passed in
 * as functions, since the tests run without an application object.
 */
#include "common/table_text.h"
#include "core/document/table.h"

#include <QtTest>

#include <cmath>

namespace {

// A table whose every cell holds "c:r", so moved or dropped cells show.
Table labelledTable(int columns, int rows)
{
    Table table;
    table.setColumnCount(columns);
    table.setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table.setCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    return table;
}

QList<int> rowHeights(const Table& table)
{
    QList<int> heights;
    for (int r = 0; r < table.rowCount(); ++r)
        heights << table.rowHeight(r);
    return heights;
}

QList<int> columnWidths(const Table& table)
{
    QList<int> widths;
    for (int c = 0; c < table.columnCount(); ++c)
        widths << table.columnWidth(c);
    return widths;
}

// Every row gets its own height 100 + r, every column the width 10 + c.
void giveDistinctSizes(Table& table)
{
    // These values stay clear of the defaults, 20 for a height and 150 for a width, as long as the
    // table is small: a freshly inserted row or column then stands out from one that moved.
    for (int r = 0; r < table.rowCount(); ++r)
        table.setRowHeight(r, 100 + r);
    for (int c = 0; c < table.columnCount(); ++c)
        table.setColumnWidth(c, 10 + c);
}

// A fake font: every character is 7 pixels wide.
int sevenPerCharacter(const QString& text)
{
    return 7 * int(text.size());
}

} // namespace

// QtTest runs the private slots in turn. A slot ending in _data is no test itself: it fills the
// rows for the slot of the same name without the suffix, which then runs once for each row. There
// is no init slot and no member, so a new test must build all it needs.
class TestTable : public QObject
{
    Q_OBJECT
private slots:
    void newTableHasOneDataCell();
    void counts_data();
    void counts();
    void shrinkingDropsTextsAndGrowingAddsEmptyDefaultCells();
    void insertAndRemoveRows();
    void insertAndRemoveColumns();
    void removeKeepsAtLeastOneRowAndColumn();
    void moveRow_data();
    void moveRow();
    void moveColumn_data();
    void moveColumn();
    void permuteRowsCarriesTextsAndHeights();
    void permuteRowsRefusesWhatIsNoPermutation();
    void clearDataKeepsNamesAndNumbers();
    void clearAllEmptiesEverything();
    void renumber();
    void sizeColumns();
    void sizingMeasuresOnlyTextsThatCouldBeWidest_data();
    void sizingMeasuresOnlyTextsThatCouldBeWidest();
    void sizeRows();
    void currentCell_data();
    void currentCell();
    void selectionFollowsShrinking();
    void utf8CellBytes();
    void copiesAreIndependent();
};

void TestTable::newTableHasOneDataCell()
{
    const Table table;
    QCOMPARE(table.columnCount(), 2);
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.fixedColumns(), 1);
    QCOMPARE(table.fixedRows(), 1);
    QCOMPARE(columnWidths(table), (QList<int>{150, 150}));
    QCOMPARE(rowHeights(table), (QList<int>{20, 20}));
    QCOMPARE(table.currentColumn(), 1);
    QCOMPARE(table.currentRow(), 1);
    // CellRect lists left column, top row, right column, bottom row. The selection starts as the
    // single cell (1, 1), the same as the current cell.
    QCOMPARE(table.selection(), (CellRect{1, 1, 1, 1}));
}

void TestTable::counts_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("expectedColumns");
    QTest::addColumn<int>("expectedRows");
    QTest::addColumn<int>("expectedFixedColumns");
    QTest::addColumn<int>("expectedFixedRows");

    QTest::newRow("ordinary") << 5 << 7 << 5 << 7 << 1 << 1;
    QTest::newRow("two by two keeps the fixed row and column") << 2 << 2 << 2 << 2 << 1 << 1;
    QTest::newRow("one column lowers the fixed columns") << 1 << 4 << 1 << 4 << 0 << 1;
    QTest::newRow("one row lowers the fixed rows") << 4 << 1 << 4 << 1 << 1 << 0;
    QTest::newRow("zero becomes one, nothing fixed") << 0 << 0 << 1 << 1 << 0 << 0;
    QTest::newRow("negative becomes one") << -3 << -1 << 1 << 1 << 0 << 0;
}

void TestTable::counts()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    Table table;
    table.setColumnCount(columns);
    table.setRowCount(rows);
    QTEST(table.columnCount(), "expectedColumns");
    QTEST(table.rowCount(), "expectedRows");
    QTEST(table.fixedColumns(), "expectedFixedColumns");
    QTEST(table.fixedRows(), "expectedFixedRows");
    // The current cell starts at (1, 1). When a count falls to 1, that column or row is gone, so
    // the current cell must have been pulled back inside the table.
    QVERIFY(table.isValidCell(table.currentColumn(), table.currentRow()));

    // A lowered fixed count stays lowered when the table grows again.
    table.setColumnCount(6);
    table.setRowCount(6);
    QTEST(table.fixedColumns(), "expectedFixedColumns");
    QTEST(table.fixedRows(), "expectedFixedRows");
}

void TestTable::shrinkingDropsTextsAndGrowingAddsEmptyDefaultCells()
{
    Table table = labelledTable(4, 4);
    // Column 3 and row 3 get sizes of their own and are then cut off by the counts of 3. When the
    // counts grow to 5, index 3 is a new column and a new row and must come back at 150 and 20,
    // not at 77 and 33.
    table.setColumnWidth(3, 77);
    table.setRowHeight(3, 33);
    table.setColumnCount(3);
    table.setRowCount(3);
    table.setColumnCount(5);
    table.setRowCount(5);

    QCOMPARE(RowTexts(table, 2), (QStringList{"0:2", "1:2", "2:2", "", ""}));
    QCOMPARE(ColumnTexts(table, 1), (QStringList{"1:0", "1:1", "1:2", "", ""}));
    QCOMPARE(table.columnWidth(3), 150);
    QCOMPARE(table.rowHeight(3), 20);
}

void TestTable::insertAndRemoveRows()
{
    Table table = labelledTable(2, 4);
    giveDistinctSizes(table);

    // Two rows go in before row 2: old rows 2 and 3 become 4 and 5 and take 102 and 103 with them,
    // while the new ones get the default 20.
    table.insertRows(2, 2);
    QCOMPARE(ColumnTexts(table, 1), (QStringList{"1:0", "1:1", "", "", "1:2", "1:3"}));
    QCOMPARE(rowHeights(table), (QList<int>{100, 101, 20, 20, 102, 103}));

    table.insertRows(table.rowCount(), 1); // at the row count: appends
    QCOMPARE(table.cell(1, 6), QString());
    QCOMPARE(table.rowHeight(6), 20);

    table.removeRows(1, 3);
    QCOMPARE(ColumnTexts(table, 1), (QStringList{"1:0", "1:2", "1:3", ""}));
    QCOMPARE(rowHeights(table), (QList<int>{100, 102, 103, 20}));
}

void TestTable::insertAndRemoveColumns()
{
    Table table = labelledTable(4, 2);
    giveDistinctSizes(table);

    table.insertColumns(1, 2);
    QCOMPARE(RowTexts(table, 1), (QStringList{"0:1", "", "", "1:1", "2:1", "3:1"}));
    QCOMPARE(columnWidths(table), (QList<int>{10, 150, 150, 11, 12, 13}));

    table.removeColumns(3, 2);
    QCOMPARE(RowTexts(table, 0), (QStringList{"0:0", "", "", "3:0"}));
    QCOMPARE(columnWidths(table), (QList<int>{10, 150, 150, 13}));
}

void TestTable::removeKeepsAtLeastOneRowAndColumn()
{
    Table table = labelledTable(3, 3);
    // A count beyond the end is cut down so that one row remains. Rows go from the given index on,
    // so the survivor is the last one: after both calls the old cell (2, 2) stands at (0, 0).
    table.removeRows(0, 10);
    table.removeColumns(0, 10);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.columnCount(), 1);
    QCOMPARE(table.fixedRows(), 0);
    QCOMPARE(table.fixedColumns(), 0);
    QCOMPARE(table.cell(0, 0), QStringLiteral("2:2"));

    table.removeRows(5, 1); // out of range: nothing happens
    table.removeColumns(-1, 1);
    QCOMPARE(table.cell(0, 0), QStringLiteral("2:2"));
}

void TestTable::moveRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("heights");

    // The target is the index the row has afterwards: row 1 ends at 3, and rows 2 and 3 each close
    // up by one.
    QTest::newRow("down") << 1 << 3 << QStringList{"0", "2", "3", "1", "4"}
                          << QList<int>{100, 102, 103, 101, 104};
    QTest::newRow("up") << 4 << 1 << QStringList{"0", "4", "1", "2", "3"}
                        << QList<int>{100, 104, 101, 102, 103};
    QTest::newRow("to the neighbour")
        << 2 << 3 << QStringList{"0", "1", "3", "2", "4"} << QList<int>{100, 101, 103, 102, 104};
    QTest::newRow("onto itself") << 2 << 2 << QStringList{"0", "1", "2", "3", "4"}
                                 << QList<int>{100, 101, 102, 103, 104};
    // With five rows the last index is 4. A target of 5 is refused and not cut down to 4, or row 2
    // would have gone to the end.
    QTest::newRow("out of range") << 2 << 5 << QStringList{"0", "1", "2", "3", "4"}
                                  << QList<int>{100, 101, 102, 103, 104};
}

void TestTable::moveRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Table table;
    table.setRowCount(5);
    for (int r = 0; r < 5; ++r) {
        table.setCell(1, r, QString::number(r));
        table.setRowHeight(r, 100 + r);
    }
    table.moveRow(from, to);
    QTEST(ColumnTexts(table, 1), "texts");
    QTEST(rowHeights(table), "heights");
}

void TestTable::moveColumn_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("right") << 1 << 3 << QStringList{"0", "2", "3", "1"}
                           << QList<int>{10, 12, 13, 11};
    QTest::newRow("left") << 3 << 0 << QStringList{"3", "0", "1", "2"}
                          << QList<int>{13, 10, 11, 12};
}

void TestTable::moveColumn()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Table table;
    table.setColumnCount(4);
    table.setRowCount(3);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r)
            table.setCell(c, r, QString::number(c));
        table.setColumnWidth(c, 10 + c);
    }
    table.moveColumn(from, to);
    // Every row moves alike.
    for (int r = 0; r < 3; ++r)
        QTEST(RowTexts(table, r), "texts");
    QTEST(columnWidths(table), "widths");
}

void TestTable::permuteRowsCarriesTextsAndHeights()
{
    // Two cycles (1 2 3) and (4 5) and a fixed point 0, with texts held
    // inline and on the heap.
    Table table = labelledTable(3, 6);
    table.setCell(2, 4, QString(30, QLatin1Char('H')));
    table.setRowHeight(1, 31);
    table.setRowHeight(4, 44);
    // Entry i names the old row that comes to row i. Row 1 takes old row 2, so old row 1 lands at
    // 3 with its height 31, and old row 4 lands at 5 with its 44 and its long text.
    table.permuteRows({0, 2, 3, 1, 5, 4});
    QCOMPARE(ColumnTexts(table, 1), (QStringList{"1:0", "1:2", "1:3", "1:1", "1:5", "1:4"}));
    QCOMPARE(table.cell(2, 5), QString(30, QLatin1Char('H')));
    QCOMPARE(rowHeights(table), (QList<int>{20, 20, 20, 31, 20, 44}));
    // Only rows that differ from the default height count as exceptions; still two here means that
    // the heights were moved and none was left behind.
    QCOMPARE(table.rowHeightExceptions().size(), std::size_t(2));
}

void TestTable::permuteRowsRefusesWhatIsNoPermutation()
{
    // For a table of four rows: a list too short, one naming row 1 twice, one naming row 4, which
    // does not exist, and one with a negative row. Applying the second would lose row 2 and
    // duplicate row 1.
    const std::vector<std::vector<int>> bad{{0, 1, 2}, {0, 1, 1, 3}, {0, 1, 2, 4}, {-1, 1, 2, 3}};
    for (const std::vector<int>& sourceOf : bad) {
        Table table = labelledTable(2, 4);
        table.permuteRows(sourceOf);
        QCOMPARE(ColumnTexts(table, 1), (QStringList{"1:0", "1:1", "1:2", "1:3"}));
    }
}

void TestTable::clearDataKeepsNamesAndNumbers()
{
    Table table = labelledTable(3, 3);
    table.clearDataCells();
    QCOMPARE(RowTexts(table, 0), (QStringList{"0:0", "1:0", "2:0"}));
    QCOMPARE(ColumnTexts(table, 0), (QStringList{"0:0", "0:1", "0:2"}));
    QCOMPARE(RowTexts(table, 2), (QStringList{"0:2", "", ""}));
}

void TestTable::clearAllEmptiesEverything()
{
    Table table = labelledTable(3, 3);
    table.setCell(2, 2, QString(40, QLatin1Char('x'))); // a long text too
    table.clearAllCells();
    for (int r = 0; r < 3; ++r)
        QCOMPARE(RowTexts(table, r), (QStringList{"", "", ""}));
    QCOMPARE(table.columnCount(), 3);
}

void TestTable::renumber()
{
    Table table = labelledTable(2, 4);
    table.renumber();
    QCOMPARE(ColumnTexts(table, 0), (QStringList{"0:0", "1", "2", "3"}));
    QCOMPARE(table.cell(1, 2), QStringLiteral("1:2"));
}

void TestTable::sizeColumns()
{
    Table table;
    table.setColumnCount(4);
    table.setRowCount(3);
    table.setCell(0, 2, "12345");       // 35 px, the fixed column
    table.setCell(1, 0, "Artist");      // 42 px, header counts too
    table.setCell(1, 2, "ABC");         // 21 px
    table.setCell(2, 1, "Longer text"); // 77 px
    // column 3 is empty: only the "xx" margin

    table.sizeColumn(1, sevenPerCharacter);
    QCOMPARE(table.columnWidth(1), 42 + 14);

    // A width its text would not give (35 + 14 = 49), so it shows that passing false leaves the
    // fixed column alone. The others become 42 + 14 = 56, 77 + 14 = 91 and 0 + 14 = 14.
    table.setColumnWidth(0, 40);
    table.sizeAllColumns(false, 0, sevenPerCharacter);
    QCOMPARE(columnWidths(table), (QList<int>{40, 56, 91, 14}));

    table.sizeAllColumns(true, 5, sevenPerCharacter);
    QCOMPARE(columnWidths(table), (QList<int>{35 + 14 + 5, 61, 96, 19}));
}

void TestTable::sizingMeasuresOnlyTextsThatCouldBeWidest_data()
{
    QTest::addColumn<double>("advance"); // of every character, in pixels
    QTest::addColumn<QString>("widest");
    // The generated numbers run from 1000007 to 1070000, all seven digits, so "9999999" ties with
    // them in length, while "12345678" is longer: at 6.3 pixels a character that is 50 against 44
    // after rounding.
    QTest::newRow("whole pixels") << 7.0 << "9999999";
    QTest::newRow("fractions") << 6.3 << "9999999";
    QTest::newRow("one longer text") << 6.3 << "12345678";
}

// A column of 10,000 numbers of one length, as a column of file sizes or
// years holds: their bounds tie with the widest, so none needs measuring.
void TestTable::sizingMeasuresOnlyTextsThatCouldBeWidest()
{
    QFETCH(double, advance);
    QFETCH(QString, widest);
    Table table;
    table.setRowCount(10'001);
    for (int r = 1; r <= 10'000; ++r)
        table.setCell(1, r, QString::number(1'000'000 + r * 7));
    table.setCell(1, 5000, widest);
    int measured = 0;
    const auto fractional = [&](const QString& text) {
        ++measured;
        return int(std::lround(advance * double(text.size())));
    };
    table.sizeColumn(1, fractional);
    QCOMPARE(table.columnWidth(1), fractional(widest) + fractional("xx"));
    // The comparison above has itself measured two texts, so they are in the count. The limit of
    // 210 is far below the 10,000 texts in the column, so measuring each one would fail the test.
    QVERIFY2(measured < 200 + 10, qPrintable(QString::number(measured)));
}

void TestTable::sizeRows()
{
    Table table;
    table.setRowCount(4);
    table.setRowHeight(0, 30);
    table.setRowHeight(2, 50);

    table.sizeAllRows(false, 14); // 14 + 14 / 4 = 17
    QCOMPARE(rowHeights(table), (QList<int>{30, 17, 17, 17}));

    table.insertRows(2, 1); // a new row takes the sized height
    QCOMPARE(rowHeights(table), (QList<int>{30, 17, 17, 17, 17}));
    // Sizing changes the default height and does not store 17 for each row: only row 0 is still an
    // exception.
    QVERIFY(table.rowHeightExceptions().size() == 1);

    table.sizeAllRows(true, 17); // 17 + 4 = 21
    QCOMPARE(rowHeights(table), (QList<int>{21, 21, 21, 21, 21}));
}

void TestTable::currentCell_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expectedColumn");
    QTest::addColumn<int>("expectedRow");

    QTest::newRow("data cell") << 2 << 3 << 2 << 3;
    QTest::newRow("fixed cells move to the first data cell") << 0 << 0 << 1 << 1;
    QTest::newRow("beyond the end stays on the last cell") << 9 << 99 << 3 << 4;
    QTest::newRow("negative") << -5 << -5 << 1 << 1;
}

void TestTable::currentCell()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, expectedColumn);
    QFETCH(int, expectedRow);
    Table table;
    table.setColumnCount(4);
    table.setRowCount(5);
    table.setCurrentCell(column, row);
    QCOMPARE(table.currentColumn(), expectedColumn);
    QCOMPARE(table.currentRow(), expectedRow);
    QCOMPARE(table.selection(),
             (CellRect{expectedColumn, expectedRow, expectedColumn, expectedRow}));
}

void TestTable::selectionFollowsShrinking()
{
    Table table;
    table.setColumnCount(6);
    table.setRowCount(6);
    table.setCurrentCell(5, 5);
    // Must follow setCurrentCell, which makes the selection a single cell.
    table.setSelection({2, 2, 5, 5});
    // The cuts leave rows 0 to 3 and columns 0 to 2. The far corner of the selection and the
    // current cell move in from (5, 5) to (2, 3), while the near corner (2, 2) stays.
    table.setRowCount(4);
    table.removeColumns(3, 3);
    QCOMPARE(table.currentColumn(), 2);
    QCOMPARE(table.currentRow(), 3);
    QCOMPARE(table.selection(), (CellRect{2, 2, 2, 3}));
}

void TestTable::utf8CellBytes()
{
    Table table;
    const QString longText = QStringLiteral("Motörhead – Ace of Spades (1980)");
    table.setCell(1, 1, longText);
    table.setCellUtf8(1, 0, "Caf\xC3\xA9");
    QCOMPARE(table.cellUtf8(1, 1), longText.toUtf8());
    QCOMPARE(table.cell(1, 0), QStringLiteral("Café"));
    QVERIFY(!table.isCellEmpty(1, 0));
    table.setCell(1, 1, QString());
    QVERIFY(table.isCellEmpty(1, 1));

    // A cell set from a piece of its own text, inline and on the heap.
    table.setCellUtf8(1, 0, table.cellUtf8(1, 0).first(3));
    QCOMPARE(table.cell(1, 0), QStringLiteral("Caf"));
    table.setCell(1, 1, longText);
    // The source is the text of the very cell being written, so the old bytes must last until the
    // new ones are stored.
    table.setCellUtf8(1, 1, table.cellUtf8(1, 1));
    QCOMPARE(table.cell(1, 1), longText);
    // The piece starts at byte 4, the second byte of ö, so it does not begin on a character; the
    // expected text is cut from the same bytes.
    table.setCellUtf8(1, 1, table.cellUtf8(1, 1).sliced(4, 20));
    QCOMPARE(table.cell(1, 1), longText.toUtf8().sliced(4, 20));
}

void TestTable::copiesAreIndependent()
{
    Table original = labelledTable(4, 300);
    original.setCell(1, 1, QString(40, QLatin1Char('L'))); // held on the heap
    // The copy is destroyed at the end of each round. If it shared heap texts with the original,
    // the next round could read freed memory.
    for (int round = 0; round < 20; ++round) {
        // Hand memory full of 0xFF bytes back to the allocator, so that a copy
        // that does not initialise its cells before filling them would take
        // the garbage for heap texts and free it.
        QByteArray garbage(2 * 4 * 300 * 16, char(0xFF));
        // Must come before the copy is made, so that the allocator has this block to hand out
        // again.
        garbage.clear();
        Table copy = original;
        copy.setCell(1, 1, "changed");
        copy.setCell(2, 2, QString(30, QLatin1Char('C')));
        QCOMPARE(original.cell(1, 1), QString(40, QLatin1Char('L')));
        QCOMPARE(original.cell(2, 2), QStringLiteral("2:2"));
        QCOMPARE(copy.cell(3, 299), QStringLiteral("3:299"));
    }
}

QTEST_APPLESS_MAIN(TestTable)
#include "tst_table.moc"
