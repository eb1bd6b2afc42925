/*
 * Pastes text into small tables and compares every data cell, the size of the table and the
 * rectangle reported as written. TAB separates cells; CR LF, a lone CR or a lone LF ends a row.
 * The table grows when the text reaches past its edge. The size is also predicted before each
 * paste and has to match the real one afterwards.
 */
#include "common/paste_table.h"
#include "common/table_text.h"
#include "core/document/paste_text.h"

#include <QtTest>

class TestPasteText : public QObject
{
    Q_OBJECT
private slots:
    void paste_data();
    void paste();
    void newColumnsGetTheDefaultWidth();
};

// In the expected texts "|" separates cells and "/" separates rows. "-" is a cell the paste did
// not touch, and nothing at all is an empty cell. The target has three data columns, and column
// and row count from 1 because row 0 and column 0 are fixed.
void TestPasteText::paste_data()
{
    QTest::addColumn<int>("dataRows");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("single cell") << 2 << 2 << 1 << "x"
                                 << "-|x|-/-|-|-";
    QTest::newRow("cells split at TAB") << 2 << 1 << 2 << "a\tb"
                                        << "-|-|-/a|b|-";
    // The empty middle cell is written too: it replaces the "-" that was there.
    QTest::newRow("empty cells between tabs") << 1 << 1 << 1 << "a\t\tc"
                                              << "a||c";
    QTest::newRow("two lines into existing rows") << 2 << 1 << 1 << "a\r\nb"
                                                  << "a|-|-/b|-|-";
    // Cells of an added row start out empty, so the two that the text does not reach show as
    // nothing and not as "-".
    QTest::newRow("second line into the last row adds one row") << 1 << 1 << 1 << "a\r\nb"
                                                                << "a|-|-/b||";
    // A spreadsheet ends every copied block with a line end: it closes the
    // last line and touches nothing below the block.
    QTest::newRow("final CR LF adds no row at the end") << 1 << 2 << 1 << "a\r\nb\r\n"
                                                        << "-|a|-/|b|";
    QTest::newRow("final CR LF over filled rows keeps the row below")
        << 4 << 1 << 1 << "a\tb\r\nc\td\r\n"
        << "a|b|-/c|d|-/-|-|-/-|-|-";
    QTest::newRow("final CR alone") << 2 << 1 << 1 << "a\r"
                                    << "a|-|-/-|-|-";
    // Every line end ends a row, in any mix, as spreadsheets and editors
    // copy them; nothing after a line end is skipped.
    QTest::newRow("LF alone") << 1 << 1 << 1 << "a\nb"
                              << "a|-|-/b||";
    QTest::newRow("lone CR keeps the next character") << 2 << 1 << 1 << "a\rxb"
                                                      << "a|-|-/xb|-|-";
    QTest::newRow("LF then CR LF") << 3 << 1 << 1 << "X1\tY1\nX2\tY2\r\nX3\tY3"
                                   << "X1|Y1|-/X2|Y2|-/X3|Y3|-";
    QTest::newRow("CR LF on the last line only") << 1 << 1 << 1 << "a\tb\nc\td\ne\tf\r\n"
                                                 << "a|b|-/c|d|/e|f|";
    // LF ends "a", then CR ends an empty line, so "b" lands in the third row. Only CR followed by
    // LF counts as one line end.
    QTest::newRow("LF CR is two line ends") << 1 << 1 << 1 << "a\n\rb"
                                            << "a|-|-/||/b||";
    QTest::newRow("final LF adds no row") << 1 << 1 << 1 << "a\tb\n"
                                          << "a|b|-";
    // A character outside the Basic Multilingual Plane right after a line
    // end stays whole.
    QTest::newRow("lone CR before an emoji") << 2 << 1 << 1 << "a\tb\r\U0001F600x\tc"
                                             << "a|b|-/\U0001F600x|c|-";
    // U+FEFF at a line's start is a character of the cell, not a mark.
    QTest::newRow("U+FEFF twice at a line start") << 1 << 1 << 1 << "a\n\uFEFF\uFEFFb"
                                                  << "a|-|-/\uFEFF\uFEFFb||";
    QTest::newRow("emoji after a lone CR at the end") << 1 << 1 << 1 << "\t\t\r\U0001F600"
                                                      << "||/\U0001F600||";
    // Three cells from column 2 on need columns 2 to 4, one more than the table has.
    QTest::newRow("a line wider than the table adds columns") << 1 << 2 << 1 << "a\tb\tc"
                                                              << "-|a|b|c";
}

void TestPasteText::paste()
{
    QFETCH(int, dataRows);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    Table table = PasteTargetTable(dataRows);
    // Has to be worked out before the paste, while the table still has its old size.
    const PastedSize size = PastedTableSize(table, column, row, text);
    const CellRect written = PasteText(table, column, row, text);
    QCOMPARE(DataCells(table), expected);
    QCOMPARE(size.rows, qint64(table.rowCount()));
    QCOMPARE(size.columns, qint64(table.columnCount()));
    // The rectangle is inclusive, so its last row has to be a row that exists after the paste.
    QVERIFY(written.bottom < table.rowCount());
    // Paste leaves the numbering column alone: added rows are not numbered.
    for (int r = 0; r < table.rowCount(); ++r)
        QVERIFY(table.cell(0, r).isEmpty());
}

void TestPasteText::newColumnsGetTheDefaultWidth()
{
    Table table = PasteTargetTable(1);
    // A width other than the default shows that the existing column keeps its own width while
    // columns 4 and 5 are added.
    table.setColumnWidth(3, 40);
    const CellRect written = PasteText(table, 3, 1, u"a\tb\tc");
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(table.columnWidth(3), 40);
    QCOMPARE(table.columnWidth(4), Table::kDefaultColumnWidth);
    QCOMPARE(table.columnWidth(5), Table::kDefaultColumnWidth);
    // The extra parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators of macro arguments.
    QCOMPARE(written, (CellRect{3, 1, 5, 1}));
}

QTEST_APPLESS_MAIN(TestPasteText)
#include "tst_paste_text.moc"
