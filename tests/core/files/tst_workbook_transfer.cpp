/*
 * Exports tables to .xls files in a temporary folder and reads them back, either as raw cells
 * through Workbook or as a table through ImportWorkbook. Where the input must hold something the
 * exporter would not write, BiffBuilder or WorkbookWriter makes the file instead. The two
 * directions are not mirror images: an export puts table cell (0, 0) in A1, while an import adds a
 * numbering column and an empty name row, so a table that went through both has moved one cell
 * right and down. The failure tests compare the table or the old file with its state before the
 * call.
 */
#include "common/biff_builder.h"
#include "common/error_text.h"
#include "common/file_size_limit.h"
#include "common/one_step_import.h"
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/workbook_reader.h"
#include "core/files/workbook_transfer.h"
#include "core/files/workbook_writer.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// 7 pixels a character, so widths can be worked out by hand.
const Table::TextWidth kTextWidth = [](const QString& text) { return int(text.size()) * 7; };

using Grid = QList<QStringList>;

// Table::cell takes the column first, then the row, both from 0. The numbering column and the name
// row are part of the result, so comparisons cover them too.
Grid rowsOf(const Table& table)
{
    Grid rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.cell(c, r);
        rows << cells;
    }
    return rows;
}

QList<int> widthsOf(const Table& table)
{
    QList<int> widths;
    for (int c = 0; c < table.columnCount(); ++c)
        widths << table.columnWidth(c);
    return widths;
}

// The "<missing>" mark keeps a lost file from passing for an empty one when a test compares
// contents.
QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A table the import must leave alone when it fails.
Table previousTable()
{
    Table table = TableOf({{"", "Artist"}, {"1", "Band"}, {"2", "Other"}});
    // An import could not arrive at this width by itself: with kTextWidth it gives 40 or a
    // multiple of 7 plus 15, and 123 - 15 = 108 is no multiple of 7. A column measured again
    // therefore shows up in widthsOf().
    table.setColumnWidth(1, 123);
    return table;
}

} // namespace

class TestWorkbookTransfer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each test function and each data row; when the check fails, that
    // test is not run.
    void init() { QVERIFY(m_dir.isValid()); }
    void exportWritesTheWholeTableFromA1();
    void exportRangeEndsInTheLastColumnsLetters_data();
    void exportRangeEndsInTheLastColumnsLetters();
    void roundTrip();
    void importAddsNumberingAndEmptyNameRow();
    void importKeepsLineBreaks();
    void importKeepsEveryValueInPlace_data();
    void importKeepsEveryValueInPlace();
    void importKeepsTheRowHeights();
    void failedImportLeavesTableAsItWas_data();
    void failedImportLeavesTableAsItWas();
    void exportRefusesWhatAWorksheetCannotHold_data();
    void exportRefusesWhatAWorksheetCannotHold();
    void failedExportKeepsPreviousFile();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Lives as long as the test object, so files stay until all tests are done. The tests use
    // different file names; data rows of one test overwrite the same file.
    QTemporaryDir m_dir;
};

void TestWorkbookTransfer::exportWritesTheWholeTableFromA1()
{
    // Column names in row 1 from column B, numbers in column A from row 2,
    // A1 empty.
    const Table table = TableOf({{"", "Artist", "Title"}, {"1", "Band", "007"}, {"2", "", "x"}});
    const QString fileName = path("export.xls");
    ExportWorkbook(table, fileName);
    const Workbook book = Workbook::open(fileName);
    const Worksheet& sheet = book.activeSheet();
    QCOMPARE(sheet.usedRangeAddress(), "$A$1:$C$3");
    // cellText() takes the row first and counts from 1, the reverse of Table::cell.
    QCOMPARE(sheet.cellText(1, 1), "");
    QCOMPARE(sheet.cellText(1, 2), "Artist");
    QCOMPARE(sheet.cellText(2, 1), "1");
    // The text keeps its zeros; written as a number it would come back as 7.
    QCOMPARE(sheet.cellText(2, 3), "007");
    QCOMPARE(sheet.cellText(3, 2), "");
    // 3 x 3 cells less the empty A1 and B3 leave 7: empty cells are not counted as values.
    QCOMPARE(sheet.valueCount(), 7);
}

void TestWorkbookTransfer::exportRangeEndsInTheLastColumnsLetters_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("address");
    // Letters run A to Z and then in pairs: 27 = 26 + 1 is AA, 52 = 26 + 26 is AZ, 53 = 2 * 26 + 1
    // is BA, and 256 = 9 * 26 + 22 is IV, the last column of an .xls sheet.
    QTest::newRow("27 columns") << 27 << "$A$1:$AA$2";
    QTest::newRow("52 columns") << 52 << "$A$1:$AZ$2";
    QTest::newRow("53 columns") << 53 << "$A$1:$BA$2";
    QTest::newRow("256 columns") << 256 << "$A$1:$IV$2";
}

void TestWorkbookTransfer::exportRangeEndsInTheLastColumnsLetters()
{
    QFETCH(int, columns);
    Table table;
    table.setColumnCount(columns);
    // The number goes to A2 and brings row 2 into the used range; the text set next lies in row 1.
    table.renumber();
    table.setCell(columns - 1, 0, "last");
    const QString fileName = path("wide.xls");
    ExportWorkbook(table, fileName);
    QTEST(Workbook::open(fileName).activeSheet().usedRangeAddress(), "address");
}

void TestWorkbookTransfer::roundTrip()
{
    // Exported and imported again, every cell of the table is back, one
    // column to the right and one row down.
    Table table;
    table.setColumnCount(5);
    table.setRowCount(3001);
    const QStringList names{"", "Name", "Größe", "Ссылка", "備考"};
    for (int c = 0; c < 5; ++c)
        table.setCell(c, 0, names[c]);
    table.renumber();
    for (int r = 1; r < 3001; ++r) {
        table.setCell(1, r, QStringLiteral("Item %1 😀").arg(r));
        table.setCell(2, r, QString::number(r * 1.5));
        // Every third row leaves this cell empty, so gaps between texts must survive as well.
        if (r % 3)
            table.setCell(3, r, QStringLiteral("http://example.org/%1?a&b").arg(r));
        // The length runs from 0 to 199 characters, so rows 200, 400 and so on hold an empty text
        // here.
        table.setCell(4, r, QString(r % 200, QChar(0x3042 + r % 80)));
    }
    // Below the limit of 32767 characters, yet far longer than the 8224 bytes one BIFF8 record can
    // carry.
    table.setCell(4, 1234, QString(30000, u'é'));
    // The text ends in a line break, which must not be trimmed.
    table.setCell(1, 7, "two\r\nlines\r\n");
    const QString fileName = path("round.xls");
    ExportWorkbook(table, fileName);

    Table imported;
    ImportWorkbook(imported, fileName, kTextWidth);
    // 5 columns and the added numbering column; likewise 3001 rows and the added name row below.
    QCOMPARE(imported.columnCount(), 6);
    QCOMPARE(imported.rowCount(), 3002);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            QCOMPARE(imported.cell(c + 1, r + 1), table.cell(c, r));
}

void TestWorkbookTransfer::importAddsNumberingAndEmptyNameRow()
{
    const QString fileName = path("plain.xls");
    WorkbookWriter book;
    const Grid sheet{{"Artist", "Title"}, {"Band", "First"}, {"Other", "Second"}};
    book.setRangeValue("A1:B3", [&sheet](int row, int column) {
        // The returned view does not own its bytes, so the buffer has to outlive the lambda. Each
        // view is good only until the next call, which overwrites the buffer.
        static QByteArray utf8;
        utf8 = sheet[row][column].toUtf8();
        return QByteArrayView(utf8);
    });
    book.saveAs(fileName);

    Table table = previousTable();
    const TableChange change = ImportWorkbook(table, fileName, kTextWidth);
    QCOMPARE(change, TableChange::everything());
    QCOMPARE(rowsOf(table), (Grid{{"", "", ""},
                                  {"1", "Artist", "Title"},
                                  {"2", "Band", "First"},
                                  {"3", "Other", "Second"}}));
    QCOMPARE(table.fixedColumns(), 1);
    QCOMPARE(table.fixedRows(), 1);
}

void TestWorkbookTransfer::importKeepsLineBreaks()
{
    using namespace BiffBuilder;
    // Line breaks become the table's CR LF, which its file carries; other
    // control characters blanks, as it could not carry a TAB. Columns are then as wide as
    // their widest text + "xx" (14) + 1; an empty column gets "xx" + 1; the
    // numbering column 40.
    const QString fileName = path("widths.xls");
    // label() takes row and column from 0, so label(0, 2) is C1. Nothing is written to column B,
    // which must still appear in the table.
    writeFile(fileName, simpleWorkbook({label(0, 0, "abc"), label(1, 0, "longer one\r\nx"),
                                        label(0, 2, "ab\nlonger after LF"), label(1, 2, "a\tb")}));
    Table table;
    ImportWorkbook(table, fileName, kTextWidth);
    QCOMPARE(rowsOf(table), (Grid{{"", "", "", ""},
                                  {"1", "abc", "", "ab\r\nlonger after LF"},
                                  {"2", "longer one\r\nx", "", "a b"}}));
    // "longer one\r\nx" has 10 + 2 + 1 = 13 characters. "ab\nlonger after LF" has 18 in the file
    // but 19 once its LF is CR LF: widths are measured on the converted text.
    QCOMPARE(widthsOf(table), (QList<int>{40, 13 * 7 + 15, 15, 19 * 7 + 15}));
}

void TestWorkbookTransfer::importKeepsEveryValueInPlace_data()
{
    using namespace BiffBuilder;
    QTest::addColumn<QByteArray>("workbook");
    QTest::addColumn<Grid>("rows");
    // A used range of B2:D5 gives the table A1:D5, so the values above and
    // left of it, and those in column D and row 5, all keep their places.
    QTest::newRow("used range B2:D5")
        << simpleWorkbook({label(1, 1, "b2"), label(4, 3, "d5"), label(2, 2, "c3")})
        << Grid{{"", "", "", "", ""},    {"1", "", "", "", ""}, {"2", "", "b2", "", ""},
                {"3", "", "", "c3", ""}, {"4", "", "", "", ""}, {"5", "", "", "", "d5"}};
    QTest::newRow("one value in C3")
        << simpleWorkbook({label(2, 2, "c3")})
        << Grid{{"", "", "", ""}, {"1", "", "", ""}, {"2", "", "", ""}, {"3", "", "", "c3"}};
    // Even without values the table gets one column and one row beside the numbering and the
    // names.
    QTest::newRow("empty sheet") << simpleWorkbook({}) << Grid{{"", ""}, {"1", ""}};
}

void TestWorkbookTransfer::importKeepsEveryValueInPlace()
{
    QFETCH(QByteArray, workbook);
    const QString fileName = path("placed.xls");
    BiffBuilder::writeFile(fileName, workbook);
    // The import starts from a filled table, so an old text that was not cleared would show in the
    // comparison.
    Table table = previousTable();
    ImportWorkbook(table, fileName, kTextWidth);
    QTEST(rowsOf(table), "rows");
}

void TestWorkbookTransfer::importKeepsTheRowHeights()
{
    const QString fileName = path("heights.xls");
    ExportWorkbook(previousTable(), fileName);
    Table table = previousTable();
    table.sizeAllRows(false, 24);
    ImportWorkbook(table, fileName, kTextWidth);
    QCOMPARE(table.uniformRowHeight(), 30);
    // The old table had rows 0 to 2 only. Row 3 comes from the import and takes the uniform height
    // as well.
    QCOMPARE(table.rowHeight(3), 30);
}

void TestWorkbookTransfer::failedImportLeavesTableAsItWas_data()
{
    using namespace BiffBuilder;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a workbook")
        << QByteArray("1,2,3\r\n") << "Cannot read workbook %1: it is not an Excel workbook";
    // The cell asks for shared text number 9 while the workbook is built without texts.
    QTest::newRow("damaged workbook")
        << workbookFile(stream({}, {{"S", {labelSst(0, 0, 9)}}}))
        << "Cannot read workbook %1: a cell refers to a text that is not in the workbook";
    // Columns past IV do not exist: a record naming one is damage, not a
    // sheet of 65536 x 65536 cells to build.
    QTest::newRow("value past column IV")
        << simpleWorkbook({number(0, 0, 1), number(1, 746, 2)})
        << "Cannot read workbook %1: a cell lies outside the rows and columns of a worksheet";
}

void TestWorkbookTransfer::failedImportLeavesTableAsItWas()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString fileName = path("broken.xls");
    BiffBuilder::writeFile(fileName, bytes);
    Table table = previousTable();
    // %1 in the expected text stands for the file name, which is known only here and not in the
    // data function.
    QCOMPARE(ErrorTextOf([&] { ImportWorkbook(table, fileName, kTextWidth); }),
             error.contains("%1") ? error.arg(fileName) : error);
    QCOMPARE(rowsOf(table), rowsOf(previousTable()));
    QCOMPARE(widthsOf(table), widthsOf(previousTable()));
    QCOMPARE(table.fixedRows(), 1);
    QCOMPARE(table.fixedColumns(), 1);
}

void TestWorkbookTransfer::exportRefusesWhatAWorksheetCannotHold_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("error");
    Table wide;
    // One column more than the 256 of an .xls sheet; the 2 in the expected text is the row count
    // of a new table.
    wide.setColumnCount(257);
    QTest::newRow("257 columns") << wide << WorkbookWriter::tooLargeText(257, 2);
    Table tall;
    tall.setRowCount(65537);
    QTest::newRow("65537 rows") << tall << WorkbookWriter::tooLargeText(2, 65537);
    Table longText = previousTable();
    // Column 1, row 2 is B3, as an .xls export includes the numbering column. The length is one
    // over the limit.
    longText.setCell(1, 2, QString(32768, u'x'));
    QTest::newRow("text longer than a cell holds")
        << longText
        << "The text for cell B3 has 32768 characters; an Excel cell holds at most 32767";
}

void TestWorkbookTransfer::exportRefusesWhatAWorksheetCannotHold()
{
    QFETCH(Table, table);
    const QString fileName = path("refused.xls");
    // The file exists beforehand, so the test can tell that a refused export did not touch it.
    BiffBuilder::writeFile(fileName, "previous");
    QTEST(ErrorTextOf([&] { ExportWorkbook(table, fileName); }), "error");
    QCOMPARE(readFile(fileName), QByteArray("previous"));
}

void TestWorkbookTransfer::failedExportKeepsPreviousFile()
{
    // A folder of its own, so that the listing below shows nothing from other tests.
    QVERIFY(QDir(m_dir.path()).mkdir("kept"));
    const QString fileName = path("kept/kept.xls");
    BiffBuilder::writeFile(fileName, "previous");
    Table big;
    big.setRowCount(20'000);
    big.renumber();
    QString error;
    {
        const FileSizeLimit limit(8192);
        error = ErrorTextOf([&] { ExportWorkbook(big, fileName); });
    }
    // Only the start is compared; the reason after the colon is left open.
    QVERIFY2(error.startsWith("Cannot write file " + fileName + ": "), qPrintable(error));
    QCOMPARE(readFile(fileName), QByteArray("previous"));
    // Hidden files are listed too, so a partly written file left beside the old one would be
    // found.
    QCOMPARE(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xls"});

    const QString missing = path("missing/folder.xls");
    QCOMPARE(ErrorTextOf([&] { ExportWorkbook(big, missing); }), "Cannot create file " + missing);
}

QTEST_APPLESS_MAIN(TestWorkbookTransfer)
#include "tst_workbook_transfer.moc"
