/*
 * Builds small Excel 97-2003 workbooks record by record and checks what the reader makes of them:
 * cell texts, the active sheet, the used range, and the error message when a file is refused. The
 * bytes are written to a temporary folder and opened by file name, so container and record parsing
 * are both exercised. Records count rows and columns from 0, the reader from 1, so number(0, 1,
 * ...) is looked up as row 1, column 2. The last test feeds in systematically damaged copies,
 * where only an opened workbook or a UserError is acceptable.
 */
#include "common/biff_builder.h"
#include "common/error_text.h"
#include "core/app/user_error.h"
#include "core/files/workbook_reader.h"
#include "core/files/workbook_transfer.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace BiffBuilder;

namespace {

// row, column (both 1-based) and the text the sheet gives.
struct Expected
{
    int row;
    int column;
    QString text;
};

// An RK value packs a number into 32 bits: bit 1 marks a whole number in the upper 30 bits, bit 0
// a division by 100. Without bit 1 the upper bits are the top of a double. Cell format 15 leaves
// numbers plain; the date formats in values_data() start at 16.
QByteArray rk(int row, int column, quint32 value, int xf = 15)
{
    return record(0x027E, cellHead(row, column, xf) + u32(value));
}

// The same byte is a truth value or an error code depending on the flag after it: 1 with flag 0 is
// TRUE, 0x07 with flag 1 is #DIV/0!.
QByteArray boolErr(int row, int column, quint8 value, bool error)
{
    return record(0x0205, cellHead(row, column, 15) + u8(value) + u8(error ? 1 : 0));
}

// A formula cell with its stored result and a one-token formula after it.
QByteArray formula(int row, int column, const QByteArray& result, int xf = 15)
{
    return record(0x0006, cellHead(row, column, xf) + result + u16(0) + u32(0) + u16(1) + u8(0x17));
}

// A result fills eight bytes, as a double would. The closing 0xFFFF would make that double a NaN,
// which marks the result as something else: kind 0 is a text that follows in a STRING record, 1 a
// truth value, 2 an error code, 3 an empty text. The value sits in the third byte.
QByteArray specialResult(quint8 kind, quint8 value = 0)
{
    return u8(kind) + u8(0) + u8(value) + u8(0) + u8(0) + u8(0) + u16(0xFFFF);
}

QByteArray chartInsideSheet()
{
    // A chart object's stream nested in the sheet's; its records are no cells.
    return bof(0x0020) + number(0, 0, 999) + eof();
}

} // namespace

Q_DECLARE_METATYPE(QList<Expected>)

class TestWorkbookReader : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function, so a temporary folder that could not be created fails there
    // and not as a puzzling read error.
    void init() { QVERIFY(m_dir.isValid()); }
    void values_data();
    void values();
    void sharedStringsOverContinueRecords();
    void activeSheetFromWindowRecord();
    void usedRange_data();
    void usedRange();
    void brokenWorkbooks_data();
    void brokenWorkbooks();
    void missingFile();
    void damagedCopiesNeverCrash();

private:
    // Uses one name for all workbooks, so only the latest one is on disk. The folder is removed
    // together with m_dir.
    QString file(const QByteArray& bytes)
    {
        const QString fileName = m_dir.filePath("book.xls");
        writeFile(fileName, bytes);
        return fileName;
    }
    QTemporaryDir m_dir;
};

// Each list must name all cells that hold a value, empty texts included, because values() compares
// the count as well.
void TestWorkbookReader::values_data()
{
    QTest::addColumn<QByteArray>("workbook");
    QTest::addColumn<QList<Expected>>("expected");

    // 0.1 + 0.2 is not exactly 0.3 as a double, so the text must be rounded. For the RK values,
    // 12345 with both low bits set is 12345 / 100 = 123.45, and 2.5 is 0x4004000000000000 as a
    // double, whose upper half is stored. The last record holds several cells of one row: row 2,
    // first column 1, two pairs of format and value, last column 2, which gives B3 and C3.
    QTest::newRow("numbers") << simpleWorkbook({
                                    number(0, 0, 3.5),
                                    number(0, 1, 0.1 + 0.2),
                                    rk(1, 0, (123u << 2) | 0x02),
                                    rk(1, 1, quint32(-5 << 2) | 0x02),
                                    rk(1, 2, (12345u << 2) | 0x03),
                                    rk(1, 3, 0x40040000), // the top 30 bits of 2.5
                                    record(0x00BD, u16(2) + u16(1) + u16(15) + u32((7u << 2) | 2) +
                                                       u16(15) + u32((8u << 2) | 2) + u16(2)),
                                })
                             << QList<Expected>{{1, 1, "3.5"}, {1, 2, "0.3"},    {2, 1, "123"},
                                                {2, 2, "-5"},  {2, 3, "123.45"}, {2, 4, "2.5"},
                                                {3, 2, "7"},   {3, 3, "8"}};

    // The clef takes two UTF-16 units, so it must survive as a surrogate pair. The third record
    // carries formatting runs after its text, which must not become part of it.
    QTest::newRow("texts") << simpleWorkbook({
                                  label(0, 0, "Straße"),
                                  label(0, 1, "坂本 𝄞", true),
                                  record(0x00D6, cellHead(0, 2, 15) + unicodeString("rich", false) +
                                                     u16(1) + u32(0)),
                              })
                           << QList<Expected>{{1, 1, "Straße"}, {1, 2, "坂本 𝄞"}, {1, 3, "rich"}};

    QTest::newRow("truth values and errors")
        << simpleWorkbook({boolErr(0, 0, 1, false), boolErr(0, 1, 0, false),
                           boolErr(0, 2, 0x07, true), boolErr(0, 3, 0x2A, true)})
        << QList<Expected>{{1, 1, "TRUE"}, {1, 2, "FALSE"}, {1, 3, "#DIV/0!"}, {1, 4, "#N/A"}};

    // Formulas by their stored results; a text result comes in the STRING
    // record after the formula, here split over a CONTINUE record.
    QTest::newRow("formula results")
        << simpleWorkbook({
               formula(0, 0, f64(7)),
               formula(0, 1, specialResult(0)),
               record(0x0207, u16(6) + u8(1) + characters("МОС", true)),
               record(0x003C, u8(1) + characters("КВА", true)),
               formula(0, 2, specialResult(1, 1)),
               formula(0, 3, specialResult(2, 0x0F)),
               formula(0, 4, specialResult(3)),
               formula(0, 5, specialResult(0)), // its STRING record is missing
               number(1, 0, 1),
           })
        << QList<Expected>{{1, 1, "7"}, {1, 2, "МОСКВА"}, {1, 3, "TRUE"}, {1, 4, "#VALUE!"},
                           {1, 5, ""},  {1, 6, ""},       {2, 1, "1"}};

    // Cell formats 16 (built-in date 14), 17 (custom "hh:mm") and
    // 18 (custom "yyyy-mm-dd hh:mm").
    const QList<QByteArray> dateFormats{
        record(0x041E, u16(164) + unicodeString("hh:mm", false)),
        record(0x041E, u16(165) + unicodeString("yyyy\\-mm\\-dd hh:mm", false)), xf(14), xf(164),
        xf(165)};
    // The format decides that a number is a date or time, but its pattern is not followed: "hh:mm"
    // still gives seconds. Day 60 is 1900-02-29, a day that never was but that Excel counts. The
    // last cell has the value of the first in format 15 and stays a number.
    QTest::newRow("dates, 1900 epoch")
        << simpleWorkbook({number(0, 0, 44197, 16), number(0, 1, 0.5, 17),
                           number(0, 2, 44197.75, 18), rk(0, 3, (60u << 2) | 2, 16),
                           formula(0, 4, f64(44198), 16), number(0, 5, 44197, 15)},
                          dateFormats)
        << QList<Expected>{{1, 1, "2021-01-01"},          {1, 2, "12:00:00"},
                           {1, 3, "2021-01-01 18:00:00"}, {1, 4, "1900-02-29"},
                           {1, 5, "2021-01-02"},          {1, 6, "44197"}};
    // The added record switches the workbook to the 1904 epoch. The same date is 1462 days smaller
    // there: 44197 - 1462 = 42735, and day 0 is a real date.
    QTest::newRow("dates, 1904 epoch")
        << simpleWorkbook({number(0, 0, 42735, 16), number(0, 1, 0, 16), number(0, 2, 0.25, 17)},
                          dateFormats + QList<QByteArray>{record(0x0022, u16(1))})
        << QList<Expected>{{1, 1, "2021-01-01"}, {1, 2, "1904-01-01"}, {1, 3, "06:00:00"}};

    // If the nested stream were read as cells, its 999 would replace the 1 in A1, and its end
    // record would close the sheet before A2.
    QTest::newRow("charts nested in the sheet are skipped")
        << simpleWorkbook({number(0, 0, 1), chartInsideSheet(), number(1, 0, 2)})
        << QList<Expected>{{1, 1, "1"}, {2, 1, "2"}};
    // 65535 and 255 are the highest indexes allowed; brokenWorkbooks_data() checks that column 256
    // is refused.
    QTest::newRow("the last row and column of a worksheet")
        << simpleWorkbook({label(65535, 255, "IV65536")})
        << QList<Expected>{{65536, 256, "IV65536"}};
    // The second record replaces the first, so the sheet counts one value, not two.
    QTest::newRow("the last record for a cell counts")
        << simpleWorkbook({number(0, 0, 1), label(0, 0, "second")})
        << QList<Expected>{{1, 1, "second"}};
}

void TestWorkbookReader::values()
{
    QFETCH(QByteArray, workbook);
    QFETCH(QList<Expected>, expected);
    // The workbook is kept in a variable because activeSheet() is held by reference below.
    const Workbook book = Workbook::open(file(workbook));
    const Worksheet& sheet = book.activeSheet();
    for (const Expected& cell : expected)
        QCOMPARE(sheet.cellText(cell.row, cell.column), cell.text);
    // Catches cells that should not be there, which looking up the expected ones would miss.
    QCOMPARE(sheet.valueCount(), expected.size());
}

void TestWorkbookReader::sharedStringsOverContinueRecords()
{
    // The second text's characters are split: the CONTINUE record starts
    // with a flags byte of its own, here switching to two-byte characters.
    // The third text starts in the CONTINUE record with its own count.
    const QByteArray sst = record(0x00FC, u32(3) + u32(3) + unicodeString("first", false) + u16(7) +
                                              u8(0) + characters("Déj", false));
    // The count of 7 written in the first record covers both parts: three characters of "Déj" and
    // four of "à vu". The flags byte is not counted, and reading it as a character would shift all
    // that follows.
    const QByteArray continued =
        record(0x003C, u8(1) + characters("à vu", true) + unicodeString("Ωμέγα", true));
    const QByteArray workbook =
        simpleWorkbook({labelSst(0, 0, 0), labelSst(1, 0, 1), labelSst(2, 0, 2)}, {sst, continued});
    const Workbook book = Workbook::open(file(workbook));
    const Worksheet& sheet = book.activeSheet();
    QCOMPARE(sheet.cellText(1, 1), "first");
    QCOMPARE(sheet.cellText(2, 1), "Déjà vu");
    QCOMPARE(sheet.cellText(3, 1), "Ωμέγα");
}

// The sixth field of the window record is the active tab, counted from 0, so 1 is the second
// sheet.
void TestWorkbookReader::activeSheetFromWindowRecord()
{
    // The window record names the second tab: that sheet is read, not the first.
    const QByteArray window1 = record(0x003D, u16(0) + u16(0) + u16(0) + u16(0) + u16(0x38) +
                                                  u16(1) + u16(0) + u16(1) + u16(600));
    QList<QByteArray> globals;
    // Sixteen formats make index 15 valid, the one the cell helpers above use unless told
    // otherwise.
    for (int i = 0; i < 16; ++i)
        globals << xf(0);
    globals << window1;
    const QByteArray workbook = workbookFile(stream(
        globals, {{"First", {label(0, 0, "not this")}}, {"Zweite", {label(0, 0, "this one")}}}));
    const Workbook book = Workbook::open(file(workbook));
    QCOMPARE(book.activeSheetName(), "Zweite");
    QCOMPARE(book.activeSheet().cellText(1, 1), "this one");
}

void TestWorkbookReader::usedRange_data()
{
    QTest::addColumn<QByteArray>("workbook");
    QTest::addColumn<QString>("address");
    // The values are in C2, B5 and D3, so neither corner of the box holds one: rows and columns
    // must be widened separately.
    QTest::newRow("bounding box of the values")
        << simpleWorkbook({label(1, 2, "a"), number(4, 1, 1), boolErr(2, 3, 1, false)})
        << "$B$2:$D$5";
    // Blank cells hold formatting only, no value.
    QTest::newRow("blank cells do not count")
        << simpleWorkbook({number(0, 0, 1), record(0x0201, cellHead(9, 9, 15)),
                           record(0x00BE, u16(7) + u16(0) + u16(15) + u16(15) + u16(1))})
        << "$A$1";
    QTest::newRow("one cell") << simpleWorkbook({label(2, 2, "c3")}) << "$C$3";
    // A sheet without values still gives an address, the same as one with only A1 filled.
    QTest::newRow("empty sheet") << simpleWorkbook({}) << "$A$1";
}

void TestWorkbookReader::usedRange()
{
    QFETCH(QByteArray, workbook);
    QTEST(Workbook::open(file(workbook)).activeSheet().usedRangeAddress(), "address");
}

// A reason of "" marks files refused by the container library, whose wording is not fixed here.
void TestWorkbookReader::brokenWorkbooks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray good = stream({}, {{"Sheet1", {number(0, 0, 1)}}});

    QTest::newRow("text file") << QByteArray("Artist,Title\r\n") << "it is not an Excel workbook";
    QTest::newRow("empty file") << QByteArray() << "it is not an Excel workbook";
    // The signature is right but the header after it is zeros, so the refusal has to come from the
    // container library.
    QTest::newRow("compound file signature only")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(100, '\0') << "";
    QTest::newRow("no workbook inside") << workbookFile(good, "Contents") << "it holds no workbook";
    // These are the same bytes as in a good workbook; the stream name "Book" alone decides. The
    // next row has the right name and is refused for the version in its first record.
    QTest::newRow("Excel 5.0/95") << workbookFile(good, "Book")
                                  << "it is in the Excel 5.0/95 format; only Excel 97-2003 "
                                     "workbooks can be read";
    QTest::newRow("older version in a Workbook stream")
        << workbookFile(bof(0x0005, 0x0500) + eof()) << "it is not in the Excel 97-2003 format";
    QTest::newRow("empty workbook stream")
        << workbookFile(QByteArray("")) << "the workbook stream is empty";
    QTest::newRow("password") << workbookFile(stream({record(0x002F, u16(1))}, {{"S", {}}}))
                              << "it is protected by a password";
    QTest::newRow("no sheets") << workbookFile(stream({}, {})) << "it has no sheets";
    QTest::newRow("chart sheet active") << workbookFile(stream({}, {{"Chart1", {}, 2}}))
                                        << "its active sheet is a chart or a "
                                           "module, not a worksheet";
    // Index 5 points into a workbook without any shared strings.
    QTest::newRow("shared string out of range")
        << workbookFile(stream({}, {{"S", {labelSst(0, 0, 5)}}}))
        << "a cell refers to a text that is not in the workbook";
    // The end record is four bytes long, so cutting six also takes two from the number record,
    // which then promises more bytes than are left.
    QTest::newRow("record past the end")
        << workbookFile(good.left(good.size() - 6)) << "a record runs past the end of the workbook";
    // The record is whole but holds only row and column, with neither format nor number.
    QTest::newRow("record too short for its fields")
        << workbookFile(stream({}, {{"S", {record(0x0203, u16(0) + u16(0))}}}))
        << "a record is shorter than its contents";
    // The text claims 500 characters where five follow.
    QTest::newRow("string longer than its record")
        << workbookFile(stream({}, {{"S",
                                     {record(0x0204, cellHead(0, 0, 0) + u16(500) + u8(0) +
                                                         QByteArray("short"))}}}))
        << "a record is shorter than its contents";
    QByteArray offsetPastEnd = stream({}, {{"S", {}}});
    // With no other globals, the sheet's entry comes right after the opening record of 4 + 16 = 20
    // bytes. Its own header takes 4 more, and then comes the offset that is overwritten. Adding a
    // record to the globals would move this place.
    qToLittleEndian(quint32(1'000'000), offsetPastEnd.data() + 20 + 4);
    QTest::newRow("sheet offset past the end")
        << workbookFile(offsetPastEnd) << "the active sheet is missing";
    // Offset 0 lies inside the stream and even holds an opening record, but that of the globals,
    // so checking the bounds alone is not enough.
    QTest::newRow("sheet offset into the globals") << workbookFile([] {
        QByteArray s = stream({}, {{"S", {}}});
        qToLittleEndian(quint32(0), s.data() + 20 + 4);
        return s;
    }()) << "a sheet does not start where the workbook says";
    // A record can name columns up to 65535; a worksheet ends at IV (256).
    const QString outside = "a cell lies outside the rows and columns of a worksheet";
    // One cell outside refuses the whole workbook, although the first cell is valid. Index 256 is
    // the column after IV.
    QTest::newRow("number past column IV")
        << simpleWorkbook({number(0, 0, 1), number(65535, 256, 2)}) << outside;
    // The position must be checked at the formula itself, since no STRING record follows here.
    QTest::newRow("text formula past column IV")
        << simpleWorkbook({formula(0, 65535, specialResult(0))}) << outside;
    // The first of the two cells is in column IV and still valid; the second is one too far, so
    // checking the first column only would let it in.
    QTest::newRow("numbers running past column IV")
        << simpleWorkbook(
               {record(0x00BD, u16(0) + u16(255) + u16(15) + u32(2) + u16(15) + u32(2) + u16(256))})
        << outside;
    QFile damaged(QUELLARY_TEST_DATA "/files/damaged_container.xls");
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QTest::newRow("damaged container from elsewhere") << damaged.readAll() << "";
}

void TestWorkbookReader::brokenWorkbooks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString fileName = file(bytes);
    const QString error = ErrorTextOf([&] { Workbook::open(fileName); });
    // Where the container library words the reason, only the start is ours.
    QVERIFY2(error.startsWith("Cannot read workbook " + fileName + ": " + reason),
             qPrintable(error));
    // For rows with an empty reason the check above passes with the bare prefix, so this one makes
    // sure that some reason follows it.
    QVERIFY(error.size() > QString("Cannot read workbook " + fileName + ": ").size());
}

// A file that is not there gets a message of its own, without the "Cannot read workbook" start.
void TestWorkbookReader::missingFile()
{
    const QString fileName = m_dir.filePath("gone.xls");
    QCOMPARE(ErrorTextOf([&] { Workbook::open(fileName); }), "File " + fileName + " not found");
}

void TestWorkbookReader::damagedCopiesNeverCrash()
{
    // Copies of a workbook with every kind of record, cut short at many
    // places and with bytes overwritten: each either opens or gives the
    // user's error message; none crashes or hangs.
    const QByteArray sst = record(0x00FC, u32(2) + u32(2) + unicodeString("shared", false) +
                                              u16(4) + u8(0) + characters("ab", false));
    const QByteArray workbookStream =
        stream({xf(0), sst, record(0x003C, u8(1) + characters("cd", true))},
               {{"S",
                 {number(0, 0, 1), rk(0, 1, 6), labelSst(1, 0, 1), label(1, 1, "x", true),
                  formula(2, 0, specialResult(0)), record(0x0207, unicodeString("r", false)),
                  boolErr(2, 1, 1, false), chartInsideSheet()}}});
    // The undamaged workbook must open first, or the refusals below would prove nothing. The six
    // values are the number, the RK value, the two labels, the formula and the truth value; the
    // STRING record belongs to its formula and the chart is skipped.
    QVERIFY(Workbook::open(file(workbookFile(workbookStream))).activeSheet().valueCount() == 6);

    int opened = 0, refused = 0;
    // Only UserError is caught. Another exception type leaves the function and fails the test.
    const auto attempt = [&](const QByteArray& bytes) {
        const QString fileName = file(bytes);
        try {
            Workbook::open(fileName);
            ++opened;
        } catch (const UserError&) {
            ++refused;
        }
    };
    // The stream is cut before it is packed, so the container stays intact and the damage reaches
    // the record parser.
    for (qsizetype length = 0; length < workbookStream.size(); ++length)
        attempt(workbookFile(workbookStream.left(length)));
    // Each byte in turn becomes 0, 0x7F and 0xFF, which drives lengths, counts and offsets to
    // small and very large values.
    for (qsizetype at = 0; at < workbookStream.size(); ++at)
        for (const char value : {'\0', '\x7F', '\xFF'}) {
            QByteArray changed = workbookStream;
            changed[at] = value;
            attempt(workbookFile(changed));
        }
    const QByteArray container = workbookFile(workbookStream);
    // Here the container itself is cut. Steps of 61 share no factor with its 512-byte sectors, so
    // the cuts fall at varying places within them.
    for (qsizetype length = 0; length < container.size(); length += 61)
        attempt(container.left(length));
    // The first 512 bytes are the container's header. Inverting a byte changes it for certain,
    // while a fixed value might already be there.
    for (qsizetype at = 0; at < 512; at += 3) {
        QByteArray changed = container;
        changed[at] = char(~changed[at]);
        attempt(changed);
    }
    // Both outcomes must occur: damage to bytes that carry no structure still opens, and if all
    // copies went one way the loops would test little.
    QVERIFY(opened > 0);
    QVERIFY(refused > 0);
}

QTEST_APPLESS_MAIN(TestWorkbookReader)
#include "tst_workbook_reader.moc"
