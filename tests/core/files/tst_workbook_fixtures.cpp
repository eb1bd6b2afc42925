// Workbooks made by Excel and by LibreOffice import with the texts a user
// sees in those programs. The fixtures and their sources are listed in
// tests/data/files/SOURCES.md.

#include "common/one_step_import.h"
#include "core/document/table.h"
#include "core/files/sheet_address.h"
#include "core/files/workbook_transfer.h"

#include <QtTest>

namespace {

// A fixed seven units per character gives column widths without a font, so the import runs without
// a GUI application. The test compares texts only, not widths.
const Table::TextWidth kTextWidth = [](const QString& text) { return int(text.size()) * 7; };

// A sheet cell by its name ("B7") and the text it must give.
struct Cell
{
    // Read by SheetAddress::parseRange(), so a mistyped name fails the test instead of being
    // skipped.
    QString name;
    QString text;
};

} // namespace

Q_DECLARE_METATYPE(QList<Cell>)

class TestWorkbookFixtures : public QObject
{
    Q_OBJECT

private slots:
    void imports_data();
    void imports();
};

// Only chosen cells are listed for each file, while the column and row counts pin the size of the
// whole sheet. An expected empty text may stand for an empty cell or for one outside the sheet.
void TestWorkbookFixtures::imports_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("columns"); // of the sheet, from A1
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<Cell>>("cells");

    // C1 lies right of the two columns and must read as empty.
    QTest::newRow("LibreOffice: dates, times, numbers")
        << "Formate.xls" << 2 << 10
        << QList<Cell>{{"A1", "Huber"},      {"B1", "1907-07-03"}, {"A2", "Äcker"},
                       {"B2", "2005-02-23"}, {"B3", "1988-05-03"}, {"B4", "06:34:00"},
                       {"B5", "12:56:00"},   {"B6", "17:47:13"},   {"B7", "0.974"},
                       {"B9", "1000.3"},     {"B10", "1.2"},       {"C1", ""}};
    // B3 is a seventh, given with 15 significant digits. B5 holds a formula whose result is a text
    // of no length.
    QTest::newRow("Excel: formula results") << "formula_test_sjmachin.xls" << 2 << 8
                                            << QList<Cell>{{"A1", "Description"},
                                                           {"B1", "Data"},
                                                           {"B2", "МОСКВА Москва"},
                                                           {"B3", "0.142857142857143"},
                                                           {"B4", "ABCDEF"},
                                                           {"B5", ""},
                                                           {"A5", "formula zero-length text"},
                                                           {"B6", "TRUE"},
                                                           {"B7", "#DIV/0!"},
                                                           {"B8", "МОСКВА Москва"}};
    // The texts are those of the active sheet, not of the first one. C25 has two dots and must
    // stay the text it is.
    QTest::newRow("Excel: third sheet active")
        << "namesdemo.xls" << 14 << 27
        << QList<Cell>{{"A1", ""},       {"B1", "Jan"},          {"N1", "Year Tot"},
                       {"A2", "Sales"},  {"M4", "4321"},         {"A17", "TRUE"},
                       {"A18", "FALSE"}, {"A19", "65536"},       {"A21", "-1"},
                       {"A25", "αβγδε"}, {"C25", "12.3456.789"}, {"A26", "2006-12-07"},
                       {"E27", "256"}};
    QTest::newRow("Excel: shared strings over CONTINUE records")
        << "sst_continue.xls" << 1 << 136
        << QList<Cell>{{"A1", "This is a long string with a serial number at the end 0001"},
                       {"A2", "This is a long string with a serial number at the end 0002"},
                       {"A136", "New CONTINUE block"}};
    // Days count from 1904-01-01 as day 0, so A3 is day 10 plus a fraction for the time of day.
    QTest::newRow("LibreOffice: 1904 dates") << "date_1904.xls" << 2 << 3
                                             << QList<Cell>{{"A1", "2021-01-01"},
                                                            {"A2", "2021-01-02"},
                                                            {"A3", "1904-01-11 15:10:10"},
                                                            {"B3", "17"}};
}

void TestWorkbookFixtures::imports()
{
    QFETCH(QString, file);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QList<Cell>, cells);
    Table table;
    ImportWorkbook(table, QUELLARY_TEST_DATA "/files/" + file, kTextWidth);
    // The table has one column and one row more than the sheet, at index 0. A1 therefore lands in
    // cell (1, 1), and sheet numbers serve as table indexes unchanged: a 2 x 10 sheet gives a
    // table of 3 x 11.
    QCOMPARE(table.columnCount(), columns + 1);
    QCOMPARE(table.rowCount(), rows + 1);
    for (const Cell& cell : cells) {
        const auto range = SheetAddress::parseRange(cell.name);
        // QVERIFY leaves the function when it fails, so the optional is only read below if it
        // holds a range.
        QVERIFY(range);
        const int column = range->first.column, row = range->first.row;
        // C1 of a two-column sheet is column 3 in a table with columns 0 to 2, so the index is
        // checked before the cell is read.
        const QString text = table.isValidCell(column, row) ? table.cell(column, row) : QString();
        // The message names the cell, since one row of test data covers many of them.
        QVERIFY2(text == cell.text,
                 qPrintable(cell.name + ": " + text + " instead of " + cell.text));
    }
}

QTEST_APPLESS_MAIN(TestWorkbookFixtures)
#include "tst_workbook_fixtures.moc"
