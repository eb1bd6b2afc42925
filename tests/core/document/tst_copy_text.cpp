/*
 * Checks that a rectangle of cells copied as text has TAB between cells and CR LF between rows,
 * that pasting the text gives the same cells back, and that a cut empties just the cells it took.
 * Rectangles are inclusive on all four sides. Row 0 holds the column names and column 0 the row
 * numbers; copy and cut have to clip both off. Each test builds its own tables, so no test depends
 * on another having run.
 */
#include "core/document/copy_text.h"
#include "core/document/paste_text.h"

#include <QtTest>

Q_DECLARE_METATYPE(CellRect)

class TestCopyText : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: copy_data() fills the rows, then copy() runs once for each of
    // them.
    void copy_data();
    void copy();
    void copiedBlockPastesBackAsTheSameBlock_data();
    void copiedBlockPastesBackAsTheSameBlock();
    void cutEmptiesTheBlockOnly();
    void cutNeverEmptiesNamesOrNumbers();
};

namespace {

// 4 data columns and 4 data rows; data cell (c, r) holds "c:r", the column
// names and row numbers are "H1".. and "1"...
Table labelledTable()
{
    Table table;
    table.setColumnCount(5);
    table.setRowCount(5);
    // This fill also covers row 0 and column 0, so the names and numbers have to be written after
    // it.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            table.setCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    for (int c = 1; c < 5; ++c)
        table.setCell(c, 0, QStringLiteral("H%1").arg(c));
    table.renumber();
    return table;
}

QStringList texts(const Table& table, const CellRect& rect)
{
    QStringList result;
    for (int r = rect.top; r <= rect.bottom; ++r)
        for (int c = rect.left; c <= rect.right; ++c)
            result << table.cell(c, r);
    return result;
}

} // namespace

void TestCopyText::copy_data()
{
    QTest::addColumn<CellRect>("rect");
    QTest::addColumn<QString>("expected");

    QTest::newRow("single cell is its text alone") << CellRect{2, 3, 2, 3} << "2:3";
    QTest::newRow("one row: TAB between cells") << CellRect{1, 2, 3, 2} << "1:2\t2:2\t3:2";
    QTest::newRow("one column: CR LF between rows, none after")
        << CellRect{4, 1, 4, 3} << "4:1\r\n4:2\r\n4:3";
    QTest::newRow("block") << CellRect{2, 3, 3, 4} << "2:3\t3:3\r\n2:4\t3:4";
    // Row 0 and column 0 are clipped off, which leaves column 1 of rows 1 and 2.
    QTest::newRow("fixed cells are left out") << CellRect{0, 0, 1, 2} << "1:1\r\n1:2";
    QTest::newRow("beyond the table is left out") << CellRect{4, 4, 9, 9} << "4:4";
    QTest::newRow("nothing but fixed cells") << CellRect{0, 0, 0, 4} << "";
}

void TestCopyText::copy()
{
    QFETCH(CellRect, rect);
    QFETCH(QString, expected);
    QCOMPARE(CopyText(labelledTable(), rect), expected);
}

void TestCopyText::copiedBlockPastesBackAsTheSameBlock_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("cells"); // row by row
    QTest::addColumn<QString>("text");

    QTest::newRow("a to f") << 2 << QStringList{"a", "b", "c", "d", "e", "f"}
                            << "a\tb\r\nc\td\r\ne\tf";
    QTest::newRow("empty cells") << 2 << QStringList{"", "x", "", "", "", ""} << "\tx\r\n\t\r\n\t";
    // The last CR LF separates "y" from the empty third row, but a paste takes it as the end of
    // "y" and writes two rows. The third cell still matches because the target starts out empty.
    QTest::newRow("one column, last cell empty: the text ends in CR LF")
        << 1 << QStringList{"x", "y", ""} << "x\r\ny\r\n";
    QTest::newRow("non-ASCII and long texts")
        << 2 << QStringList{"Café", "日本語", QString(40, QLatin1Char('L')), "😀"}
        << "Café\t日本語\r\n" + QString(40, QLatin1Char('L')) + "\t😀";
}

void TestCopyText::copiedBlockPastesBackAsTheSameBlock()
{
    QFETCH(int, width);
    QFETCH(QStringList, cells);
    QFETCH(QString, text);
    // The number of cells has to be a multiple of the width. Six cells of width 2 give height 3
    // and the block {2, 2, 3, 4}, which just fits the rows of the 5 by 5 source table.
    const int height = int(cells.size()) / width;
    Table source = labelledTable();
    const CellRect block{2, 2, 2 + width - 1, 2 + height - 1};
    for (int i = 0; i < cells.size(); ++i)
        source.setCell(block.left + i % width, block.top + i / width, cells[i]);
    QCOMPARE(CopyText(source, block), text);

    // Pasted into a table just large enough, the block comes back in place
    // and adds nothing, also when an empty last row ends the text in CR LF.
    Table target;
    target.setColumnCount(1 + width);
    target.setRowCount(1 + height);
    PasteText(target, 1, 1, text);
    QCOMPARE(texts(target, {1, 1, width, height}), cells);
    QCOMPARE(target.columnCount(), 1 + width);
    QCOMPARE(target.rowCount(), 1 + height);
}

void TestCopyText::cutEmptiesTheBlockOnly()
{
    Table table = labelledTable();
    const CutResult cut = CutText(table, {2, 1, 3, 2});
    QCOMPARE(cut.text, QStringLiteral("2:1\t3:1\r\n2:2\t3:2"));
    QCOMPARE(cut.change, TableChange::inCells({2, 1, 3, 2}));
    QCOMPARE(table.columnCount(), 5);
    QCOMPARE(table.rowCount(), 5);
    // Reads one more column on either side and one more row below, so a cut that reaches too far
    // would show.
    QCOMPARE(texts(table, {1, 1, 4, 3}),
             (QStringList{"1:1", "", "", "4:1", "1:2", "", "", "4:2", "1:3", "2:3", "3:3", "4:3"}));
}

void TestCopyText::cutNeverEmptiesNamesOrNumbers()
{
    Table table = labelledTable();
    const CutResult cut = CutText(table, {0, 0, 1, 1});
    QCOMPARE(cut.text, QStringLiteral("1:1"));
    QCOMPARE(cut.change, TableChange::inCells({1, 1, 1, 1}));
    QCOMPARE(table.cell(1, 0), QStringLiteral("H1"));
    QCOMPARE(table.cell(0, 1), QStringLiteral("1"));
    QVERIFY(table.cell(1, 1).isEmpty());

    // A rectangle of row numbers alone leaves nothing to cut, so no change may be reported.
    QCOMPARE(CutText(table, {0, 1, 0, 4}).change, TableChange::none());
    QCOMPARE(table.cell(0, 4), QStringLiteral("4"));
}

QTEST_APPLESS_MAIN(TestCopyText)
#include "tst_copy_text.moc"
