// .xlsx export and import: workbooks of other programs read right, ours
// open in openpyxl and Gnumeric with the same texts and come back whole,
// and damaged or hostile files are refused with the table kept.
#include "common/error_text.h"
#include "common/one_step_import.h"
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/workbook_transfer.h"
#include "core/files/xlsx_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

namespace {

// One unit for each UTF-16 code unit, so imports need no font. No test in this file checks column
// widths.
int charCount(const QString& text)
{
    return int(text.size());
}

// Holds no TAB or line break, because the Gnumeric test splits its output at both; tests that need
// a line break set one themselves. Each row has some text after the numbering column, which that
// test relies on as well. The number texts, TRUE and =1+1 have to stay texts in every reader.
Table catalogue()
{
    return TableOf({
        {"", "Artist", "Title", "Notes", "Price"},
        {"1", "Björk", "Homogenic", "Café \"live\", 1997", "007"},
        {"2", "坂本龍一", "戦場のメリークリスマス", "", "1.50"},
        {"3", "Μίκης", "TRUE", "=1+1", "<b>&amp;</b>"},
        {"4", "", "Emoji 😀 and 𝄞", "   padded   ", "a_b"},
    });
}

using Parts = QList<QPair<QString, QByteArray>>;

// A zip archive of the given parts, written with libzip.
bool writeZip(const QString& fileName, const Parts& parts)
{
    int error = 0;
    // ZIP_TRUNCATE drops what an earlier data row wrote under the same name, so parts of two
    // archives never mix.
    zip_t* archive =
        zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, bytes] : parts) {
        // With the last argument 0, libzip neither copies nor frees the bytes. It reads them in
        // zip_close(), so the parts must stay alive and unchanged until then; iterating by
        // reference keeps them in the caller's list.
        zip_source_t* source =
            zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, 0) < 0)
            return false;
    }
    // The archive is written only here, so an error on disk shows up in this result and not in the
    // calls above.
    return zip_close(archive) == 0;
}

// The entry point of the package: a reader starts at _rels/.rels and follows this target to the
// workbook. Its rId1 has nothing to do with the rId1 in the workbook's own relationships.
const QByteArray kRels =
    "<?xml version=\"1.0\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
// The sheet has no path here, only r:id, which is looked up in kWorkbookRels. No active tab is
// named, so the first and only sheet counts as the active one.
const QByteArray kWorkbook =
    "<?xml version=\"1.0\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">\n"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The target is relative to the workbook's folder and so means xl/worksheets/sheet1.xml. No styles
// or shared strings are listed, so sheets built on this must carry their texts inline.
const QByteArray kWorkbookRels =
    "<?xml version=\"1.0\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>";

// The data goes in as it is, neither escaped nor checked, so tests can pass broken XML too.
QByteArray sheetOf(const QByteArray& sheetData)
{
    return "<?xml version=\"1.0\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           sheetData + "</sheetData></worksheet>";
}

// A workbook in the 1904 date system, as Excel for the Mac saves one, with
// dates in a format of its own and the same dates as formula texts beside.
// Its extension list holds a second, later workbookPr of a newer namespace
// that says nothing of the date system.
Parts workbook1904()
{
    const QByteArray workbook =
        "<?xml version=\"1.0\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<workbookPr date1904=\"1\" defaultThemeVersion=\"166925\"/>"
        "<bookViews><workbookView xWindow=\"0\" yWindow=\"0\"/></bookViews>"
        "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
        "<extLst><ext uri=\"{140A7094-0E35-4892-8432-C4D2E57EDEB5}\" "
        "xmlns:x15=\"http://schemas.microsoft.com/office/spreadsheetml/2010/11/main\">"
        "<x15:workbookPr chartTrackingRefBase=\"1\"/></ext></extLst></workbook>";
    const QByteArray rels =
        "<?xml version=\"1.0\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/></Relationships>";
    // A cell's s attribute is a position in cellXfs, not a format number: s="1" picks the second
    // xf, whose numFmtId 164 leads to the date format above it.
    const QByteArray styles =
        "<?xml version=\"1.0\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd;@\"/>"
        "</numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\"/>"
        "<xf numFmtId=\"164\" fontId=\"0\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>";
    // Day 0 of the 1904 system is 1904-01-01, so 1 is 1904-01-02 and 11 is 1904-01-12. Column B
    // stores the same dates as formula results of type str, so both columns must read alike;
    // counting from 1900 would make them differ.
    const QByteArray sheet =
        sheetOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Date</t></is></c>"
                "<c r=\"B1\" t=\"inlineStr\"><is><t>Text</t></is></c></row>"
                "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>1</v></c>"
                "<c r=\"B2\" t=\"str\"><f>TEXT(A2,\"yyyy-mm-dd\")</f><v>1904-01-02</v></c></row>"
                "<row r=\"3\"><c r=\"A3\" s=\"1\"><v>11</v></c>"
                "<c r=\"B3\" t=\"str\"><f>TEXT(A3,\"yyyy-mm-dd\")</f><v>1904-01-12</v></c></row>");
    return {{"_rels/.rels", kRels},
            {"xl/workbook.xml", workbook},
            {"xl/_rels/workbook.xml.rels", rels},
            {"xl/styles.xml", styles},
            {"xl/worksheets/sheet1.xml", sheet}};
}

// The smallest package the importer accepts. The sheet has to stay the last part, as the test for
// a missing sheet takes it away with removeLast().
Parts workbookWithSheet(const QByteArray& sheet)
{
    return {{"_rels/.rels", kRels},
            {"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", kWorkbookRels},
            {"xl/worksheets/sheet1.xml", sheet}};
}

} // namespace

// Files go to one temporary folder, each test under its own names. Exports call XlsxWriter
// directly, while imports use the same ImportWorkbook as .xls files. Unlike there, the sheet's
// first row becomes the name row, so A1 is table cell (1, 0).
class TestXlsxTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void readsWorkbooksOfOtherPrograms_data();
    void readsWorkbooksOfOtherPrograms();
    void readsDatesOfThe1904System();
    void readsCellsWithoutNamesAndInlineTexts();
    void readsCellsInAnyOrder();
    void readsNumbersAsExcelShowsThem_data();
    void readsNumbersAsExcelShowsThem();
    void exportComesBackWhole();
    void openpyxlReadsTheSameTexts();
    void gnumericReadsTheSameTexts();
    void tooLongTextKeepsTheOldFile();

    void badWorkbookKeepsTheTable_data();
    void badWorkbookKeepsTheTable();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Returns the full path, so the call can stand as an argument of an import. A folder inside
    // the name must exist already.
    QString exported(const Table& table, const QString& name)
    {
        const QString fileName = path(name);
        XlsxWriter::ExportXlsxWorkbook(table, fileName);
        return fileName;
    }

    QTemporaryDir m_dir;
};

void TestXlsxTransfer::readsWorkbooksOfOtherPrograms_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("rows"); // from row 0, column 1: the first row names the columns
    // Each string is one table row with its cells joined by "|". Dates are expected as formatted
    // text, not as the day numbers stored in the sheet.
    QTest::newRow("LibreOffice dates")
        << "date.xlsx" << QStringList{"2021-01-01|15", "2021-01-02|16", "1900-01-10 15:10:10|17"};
    // The two date systems differ in their first day: day 10 is 1900-01-10 in the 1900 system and
    // 1904-01-11 in the 1904 system.
    QTest::newRow("LibreOffice 1904 dates")
        << "date_1904.xlsx"
        << QStringList{"2021-01-01|15", "2021-01-02|16", "1904-01-11 15:10:10|17"};
    // The results are expected, not the formulas.
    QTest::newRow("Excel shared formula")
        << "shared_formula_simple.xlsx" << QStringList{"1|2", "2|4", "3|6"};
    QTest::newRow("Excel errors, first of three sheets")
        << "errors.xlsx"
        << QStringList{"#DIV/0!", "#NAME?", "#VALUE!", "#NULL!", "#REF!", "#NUM!", "#N/A"};
    // Rows 1 and 2 lie above the used range and come out as two empty cells each; the first of
    // them serves as the name row.
    QTest::newRow("used range A3:B4 read from A1")
        << "no-header.xlsx" << QStringList{"|", "|", "a|0", "b|1"};
    // A sheet of one row gives the names and one empty data row.
    QTest::newRow("phonetic reading left out") << "rph.xlsx" << QStringList{"課きく　毛こ", ""};
}

void TestXlsxTransfer::readsWorkbooksOfOtherPrograms()
{
    QFETCH(QString, file);
    QFETCH(QStringList, rows);
    Table table;
    ImportWorkbook(table, QUELLARY_TEST_DATA "/xlsx/" + file, charCount);
    // Starts at row 0 to include the names and at column 1 to leave out the numbering.
    QCOMPARE(RowsOf(table, 0, 1), rows);
}

void TestXlsxTransfer::readsDatesOfThe1904System()
{
    const QString fileName = path("mac1904.xlsx");
    QVERIFY(writeZip(fileName, workbook1904()));
    Table table;
    ImportWorkbook(table, fileName, charCount);
    QCOMPARE(RowsOf(table, 0, 1),
             QStringList({"Date|Text", "1904-01-02|1904-01-02", "1904-01-12|1904-01-12"}));
}

void TestXlsxTransfer::readsCellsWithoutNamesAndInlineTexts()
{
    // Excel's rich inline and shared strings with prefixed element names,
    // and line breaks that become the table's CR LF.
    Table table;
    ImportWorkbook(table, QUELLARY_TEST_DATA "/xlsx/richtext-namespaced.xlsx", charCount);
    QCOMPARE(table.cell(1, 0), QString("inline string\r\nLine 2\r\nLine 3"));
    QCOMPARE(table.cell(8, 0), QString("shared string\r\nLine 2\r\nLine 3"));

    const QString fileName = path("plain.xlsx");
    // These cells carry no r attribute, so their place follows from counting: the empty <c/> still
    // takes column A and puts "x" in B. _x000D_ is an escaped CR and becomes CR LF, the TAB
    // becomes a blank, and the boolean 1 reads as TRUE. The first row has two cells and is filled
    // up to the three of the second.
    QVERIFY(writeZip(
        fileName,
        workbookWithSheet(sheetOf(
            "<row><c t=\"inlineStr\"><is><t>a_x000D_b\tc</t></is></c><c t=\"b\"><v>1</v></c></row>"
            "<row><c/><c t=\"str\"><v>x</v></c><c><v>0.1</v></c></row>"))));
    // The table still holds the first workbook, which this import must replace completely.
    ImportWorkbook(table, fileName, charCount);
    QCOMPARE(RowsOf(table, 0, 1), QStringList({"a\r\nb c|TRUE|", "|x|0.1"}));
}

void TestXlsxTransfer::readsCellsInAnyOrder()
{
    // Rows and cells out of order, and a cell named twice: the later value
    // wins, as it does for cells in order.
    const QString fileName = path("unordered.xlsx");
    // Row 3 comes twice, with row 1 in between. B3 is first "b3" and then 4, while A3 from the
    // first part must survive the second. A2 changes from a number to a text within one row.
    QVERIFY(writeZip(fileName, workbookWithSheet(sheetOf(
                                   "<row r=\"3\"><c r=\"B3\" t=\"inlineStr\"><is><t>b3</t></is></c>"
                                   "<c r=\"A3\"><v>3</v></c></row>"
                                   "<row r=\"1\"><c r=\"C1\"><v>1</v></c></row>"
                                   "<row r=\"3\"><c r=\"B3\"><v>4</v></c></row>"
                                   "<row r=\"2\"><c r=\"A2\"><v>2</v></c>"
                                   "<c r=\"A2\" t=\"inlineStr\"><is><t>a2</t></is></c></row>"))));
    Table table;
    ImportWorkbook(table, fileName, charCount);
    // C1 and row 3 span A1:C3, so every row has three cells, empty ones included.
    QCOMPARE(RowsOf(table, 0, 1), QStringList({"||1", "a2||", "3|4|"}));
}

void TestXlsxTransfer::readsNumbersAsExcelShowsThem_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << QByteArray("42") << "42";
    QTest::newRow("negative") << QByteArray("-17") << "-17";
    QTest::newRow("zero") << QByteArray("0") << "0";
    QTest::newRow("negative zero") << QByteArray("-0") << "0";
    // This is a number cell, so the zeros go; the text "007" in catalogue() keeps them.
    QTest::newRow("leading zeros") << QByteArray("007") << "7";
    QTest::newRow("blanks around") << QByteArray(" 5 ") << "5";
    QTest::newRow("15 digits") << QByteArray("123456789012345") << "123456789012345";
    // Numbers are shown with at most 15 significant digits: 1234567890123456 is rounded to
    // 1.23456789012346 and takes an exponent, while the 15 digits above fit as they are.
    QTest::newRow("16 digits") << QByteArray("1234567890123456") << "1.23456789012346E+15";
    // Rounded to 15 digits this is 0.300000000000000, and the zeros at the end are dropped.
    QTest::newRow("fraction") << QByteArray("0.30000000000000004") << "0.3";
    QTest::newRow("exponent") << QByteArray("1E2") << "100";
    // A value that is no number is kept as its text; the import does not fail over it.
    QTest::newRow("no number") << QByteArray("12a") << "12a";
}

void TestXlsxTransfer::readsNumbersAsExcelShowsThem()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    const QString fileName = path("numbers.xlsx");
    QVERIFY(
        writeZip(fileName, workbookWithSheet(sheetOf("<row><c><v>" + value + "</v></c></row>"))));
    Table table;
    ImportWorkbook(table, fileName, charCount);
    // The only cell is A1, which lands in the name row.
    QCOMPARE(table.cell(1, 0), text);
}

void TestXlsxTransfer::exportComesBackWhole()
{
    Table table = catalogue();
    // More than 26 columns, so cell names with two letters are needed.
    table.setColumnCount(28);
    table.setCell(27, 3, "in AB");
    // Excel reads "_xHHHH_" as an escaped character: a text that looks
    // like one is written escaped itself.
    table.setCell(4, 2, "_x0041_ and _x005F_");
    // The line break at the end must survive, not only the one in the middle.
    table.setCell(3, 4, "Side A\r\nSide B\r\n");
    // Empty rows and columns at the end are the table's too.
    table.setColumnCount(30);
    table.setRowCount(table.rowCount() + 2);
    // The import numbers its rows itself and the comparison includes the numbering column, so the
    // two added rows need their numbers here.
    table.renumber();
    // As with CSV, the names are the sheet's first row and the numbering
    // column stays out: every cycle gives the same table.
    Table back;
    ImportWorkbook(back, exported(table, "round.xlsx"), charCount);
    QCOMPARE(RowsOf(back), RowsOf(table));
    // A second cycle finds changes that build up, such as a text escaped once more with every
    // export. It is compared with the first table, not with the copy in between.
    Table again;
    ImportWorkbook(again, exported(back, "again.xlsx"), charCount);
    QCOMPARE(RowsOf(again), RowsOf(table));
    // Readable as any new file of the user's is.
    QFile plain(path("plain.txt"));
    // Creating an ordinary file shows which permissions a new file gets here. An export left with
    // the owner-only permissions of a temporary file would differ.
    QVERIFY(plain.open(QIODevice::WriteOnly));
    QCOMPARE(QFileInfo(path("round.xlsx")).permissions(), plain.permissions());
}

void TestXlsxTransfer::openpyxlReadsTheSameTexts()
{
    Table table = catalogue();
    table.setCell(3, 2, "Side A\r\nSide B"); // a line break is an LF in a workbook
    const QString fileName = exported(table, "openpyxl.xlsx");
    QProcess process;
    // With -c, sys.argv[1] is the first argument after the script, here the workbook. openpyxl
    // gives None for an empty cell, which the script turns into '' so that each cell can be
    // compared as a string.
    process.start("/usr/bin/python3",
                  {"-c",
                   "import json, sys, openpyxl\n"
                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                   "print(json.dumps([[c if c is not None else '' for c in row]\n"
                   "                  for row in ws.iter_rows(values_only=True)]))\n",
                   fileName});
    QVERIFY(process.waitForFinished(60'000));
    // When the script fails, Python's own message becomes the test's message.
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const QJsonArray rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    QCOMPARE(rows.size(), table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (const QJsonValue cell : rows[r].toArray()) {
            // JSON keeps the type openpyxl saw: "007" or TRUE stored as a number or a boolean
            // would arrive as one and fail here, even if its text looked right.
            QVERIFY2(cell.isString(), "every cell is a text cell");
            cells << cell.toString();
        }
        // Column 1 is the first one exported. The table's CR LF is compared as the LF that the
        // workbook holds.
        QCOMPARE(cells, RowTexts(table, r, 1).replaceInStrings("\r\n", "\n"));
    }
}

void TestXlsxTransfer::gnumericReadsTheSameTexts()
{
    const Table table = catalogue();
    const QString fileName = exported(table, "gnumeric.xlsx");
    const QString text = path("gnumeric.txt");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps Gnumeric's settings in memory, so it needs no settings service, whose absence could
    // put warnings on stderr.
    environment.insert("GSETTINGS_BACKEND", "memory");
    QProcess process;
    process.setProcessEnvironment(environment);
    // TAB-separated, never quoted: the texts come out as they are.
    process.start("ssconvert", {"--export-type=Gnumeric_stf:stf_assistant", "-O",
                                "separator=\"\t\" quoting-mode=never eol=unix", fileName, text});
    QVERIFY(process.waitForFinished(120'000));
    // A warning fails the test even if the texts are right.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    QFile file(text);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Drops the empty piece after the last line end. A row without any character would vanish too,
    // but each catalogue row has text.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r)
        QCOMPARE(lines[r].split('\t'), RowTexts(table, r, 1));
}

void TestXlsxTransfer::tooLongTextKeepsTheOldFile()
{
    QVERIFY(QDir(m_dir.path()).mkdir("kept"));
    const QString fileName = exported(catalogue(), "kept/kept.xlsx");
    // The lambda's QFile is closed on return, so the old file is not held open while the export
    // runs.
    const QByteArray before = [&] {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    Table table = catalogue();
    // One character over the limit. Table column 2 is B because the numbering column stays out,
    // and row 3 is sheet row 4 because the names take row 1: the message must name B4.
    table.setCell(2, 3, QString(XlsxWriter::kMaxTextLength + 1, u'é'));
    QCOMPARE(ErrorTextOf([&] { XlsxWriter::ExportXlsxWorkbook(table, fileName); }),
             QString("The text for cell B4 has 32768 characters; an Excel cell holds at most "
                     "32767"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // Counts hidden files as well, so a temporary file left behind would make it two.
    QCOMPARE(QDir(path("kept")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestXlsxTransfer::badWorkbookKeepsTheTable_data()
{
    QTest::addColumn<Parts>("parts");
    QTest::addColumn<QString>("message"); // a part of the error text
    // 300 levels go past the limit of 256. The element is not one a worksheet knows, so the depth
    // must be counted for unknown elements too.
    const QByteArray deep = QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300);
    QTest::newRow("elements nest without end")
        << workbookWithSheet(sheetOf(deep)) << "elements nest more than 256 deep";
    // The cut falls inside the namespace attribute of the worksheet tag, which ends at byte 96, so
    // the XML breaks off before any row.
    QTest::newRow("XML cut short") << workbookWithSheet(sheetOf("<row><c><v>1</v>").left(90))
                                   << "part xl/worksheets/sheet1.xml is damaged";
    // The document type alone is reason to refuse; the message speaks of it and not of the entity
    // used later.
    QTest::newRow("entities declared")
        << workbookWithSheet("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaa\">]><w>&a;</w>")
        << "declares a document type";
    Parts noSheet = workbookWithSheet({});
    // Takes away the sheet part only; the workbook and its relationships still point to it.
    noSheet.removeLast();
    QTest::newRow("active sheet missing") << noSheet << "its active sheet is missing";
    QTest::newRow("no workbook") << Parts{{"_rels/.rels", kRels}} << "it holds no workbook";
    // XFD is the last column of an .xlsx sheet: 24 * 676 + 6 * 26 + 4 = 16384. XFE is one further.
    QTest::newRow("cell outside a worksheet")
        << workbookWithSheet(sheetOf("<row><c r=\"XFE1\"><v>1</v></c></row>"))
        << "cell XFE1 lies outside a worksheet";
    // 100 MB of one byte inflate from about 100 KB: a thousand to one.
    QTest::newRow("zip bomb") << workbookWithSheet(QByteArray(100 << 20, ' '))
                              << "inflates to more than 64 MB";
}

void TestXlsxTransfer::badWorkbookKeepsTheTable()
{
    QFETCH(Parts, parts);
    QFETCH(QString, message);
    const QString fileName = path("bad.xlsx");
    QVERIFY(writeZip(fileName, parts));
    // Filled beforehand, so a partial import or a cleared table would show in the last check.
    Table table = TableOf({{"", "Name"}, {"1", "kept"}});
    const QString error = ErrorTextOf([&] { ImportWorkbook(table, fileName, charCount); });
    // Looks for a part of the text, so the wording around the reason is free; on a mismatch the
    // whole message is printed.
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(RowsOf(table), QStringList({"|Name", "1|kept"}));
}

// Gives the tests a QCoreApplication but needs no display, as charCount stands in for a font.
QTEST_GUILESS_MAIN(TestXlsxTransfer)
#include "tst_xlsx_transfer.moc"
