/*
 * Checks the conversions between sheet addresses and numbers in both directions: column letters,
 * ranges, and the size an address covers. In most tests a _data function fills a table of named
 * rows, and Qt Test runs the matching function once per row, which fetches its inputs by column
 * name. Columns and rows count from 1 here, so 0 is free to mean "no column", and texts that are
 * no address give an empty optional.
 */
#include "core/files/sheet_address.h"

#include <QtTest>

using SheetAddress::Size;

// Test tables hold their values by meta-type, so the optional results must be declared before they
// can be table columns. QTEST then compares them as optionals: an empty one equals only another
// empty one.
Q_DECLARE_METATYPE(std::optional<Size>)
Q_DECLARE_METATYPE(std::optional<SheetAddress::Range>)

class TestSheetAddress : public QObject
{
    Q_OBJECT

private slots:
    void columnLetters_data();
    void columnLetters();
    void columnNumberRejects_data();
    void columnNumberRejects();
    void exportRange_data();
    void exportRange();
    void importedSize_data();
    void importedSize();
    void usedRangeAddress();
    void parseRange_data();
    void parseRange();
};

// Letters work as a base-26 count without a zero digit: AA is 1 * 26 + 1 = 27, ZZ is 26 * 26 + 26
// = 702, and XFD is 24 * 676 + 6 * 26 + 4 = 16384. The rows sit on both sides of the carries,
// where an off-by-one shows.
void TestSheetAddress::columnLetters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("letters");
    QTest::newRow("first") << 1 << "A";
    QTest::newRow("last single letter") << 26 << "Z";
    QTest::newRow("first pair") << 27 << "AA";
    QTest::newRow("second pair") << 28 << "AB";
    QTest::newRow("end of A pairs") << 52 << "AZ";
    QTest::newRow("start of B pairs") << 53 << "BA";
    QTest::newRow("last BIFF8 column") << 256 << "IV";
    QTest::newRow("last pair") << 702 << "ZZ";
    QTest::newRow("first triple") << 703 << "AAA";
    QTest::newRow("last Excel 2007 column") << 16384 << "XFD";
}

// Each row is checked as a round trip. Letters come out in upper case but are read in either case.
void TestSheetAddress::columnLetters()
{
    QFETCH(int, column);
    QFETCH(QString, letters);
    QCOMPARE(SheetAddress::columnLetters(column), letters);
    QCOMPARE(SheetAddress::columnNumber(letters), column);
    QCOMPARE(SheetAddress::columnNumber(letters.toLower()), column);
}

void TestSheetAddress::columnNumberRejects_data()
{
    QTest::addColumn<QString>("letters");
    QTest::newRow("empty") << "";
    QTest::newRow("digit") << "A1";
    QTest::newRow("dollar") << "$A";
    // Ä counts as a letter in Unicode, so a general letter test would let it through; only A to Z
    // are accepted.
    QTest::newRow("accented letter") << "Ä";
    // Eight Zs would be about 217 billion, so the sum must be stopped before it overflows an int.
    QTest::newRow("past INT_MAX") << "ZZZZZZZZ";
}

void TestSheetAddress::columnNumberRejects()
{
    QFETCH(QString, letters);
    QCOMPARE(SheetAddress::columnNumber(letters), 0);
}

void TestSheetAddress::exportRange_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("range");
    QTest::newRow("3 x 12") << 3 << 12 << "A1:C12";
    QTest::newRow("27 columns") << 27 << 2 << "A1:AA2";
    QTest::newRow("52 columns") << 52 << 2 << "A1:AZ2";
    QTest::newRow("53 columns") << 53 << 2 << "A1:BA2";
    // A block keeps both corners even for one cell, unlike absoluteAddress(), which shortens that
    // case to "$C$3".
    QTest::newRow("one cell") << 1 << 1 << "A1:A1";
}

void TestSheetAddress::exportRange()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QTEST(SheetAddress::blockFromA1(columns, rows), "range");
}

void TestSheetAddress::importedSize_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<std::optional<Size>>("size");
    const std::optional<Size> invalid;
    QTest::newRow("from A1") << "$A$1:$D$20" << std::optional(Size{4, 20});
    // Sized from A1 to the second corner: nothing left of or above the
    // range is lost, nothing right of or below it is cut off.
    QTest::newRow("not from A1") << "$B$2:$D$5" << std::optional(Size{4, 5});
    QTest::newRow("one cell") << "$C$3" << std::optional(Size{3, 3});
    // An empty sheet has the same address as one with only A1 filled, so both give 1 x 1.
    QTest::newRow("empty sheet") << "$A$1" << std::optional(Size{1, 1});
    QTest::newRow("two-letter column") << "$A$1:$AB$7" << std::optional(Size{28, 7});
    QTest::newRow("lower-case letters") << "$a$1:$c$2" << std::optional(Size{3, 2});
    QTest::newRow("last BIFF8 cell") << "$A$1:$IV$65536" << std::optional(Size{256, 65536});
    QTest::newRow("only one leading dollar is dropped") << "$A$1:$$D$4" << invalid;
    QTest::newRow("relative address") << "A1:D20" << invalid;
    QTest::newRow("first corner broken") << "$A1:$D$20" << invalid;
    QTest::newRow("row not a number") << "$A$1:$D$2x" << invalid;
    // QString::toInt() would take "+2" as 2, so the row needs a stricter check than a plain
    // conversion.
    QTest::newRow("row with sign") << "$A$1:$D$+2" << invalid;
    QTest::newRow("row zero") << "$A$1:$D$0" << invalid;
    QTest::newRow("no row") << "$A$1:$D$" << invalid;
    QTest::newRow("no letters") << "$A$1:$$20" << invalid;
    QTest::newRow("no dollar at all") << "$A$1:D" << invalid;
    QTest::newRow("second colon") << "$A$1:$B$2:$C$3" << invalid;
    QTest::newRow("row past INT_MAX") << "$A$1:$B$99999999999" << invalid;
    QTest::newRow("empty") << "" << invalid;
}

void TestSheetAddress::importedSize()
{
    QFETCH(QString, address);
    QTEST(SheetAddress::importedSize(address), "size");
}

// Corners are given as column, then row: {27, 2} becomes $AA$2. Equal corners give a single cell
// address.
void TestSheetAddress::usedRangeAddress()
{
    QCOMPARE(SheetAddress::absoluteAddress({{1, 1}, {4, 20}}), "$A$1:$D$20");
    QCOMPARE(SheetAddress::absoluteAddress({{3, 3}, {3, 3}}), "$C$3");
    QCOMPARE(SheetAddress::absoluteAddress({{27, 2}, {53, 65536}}), "$AA$2:$BA$65536");
}

void TestSheetAddress::parseRange_data()
{
    using SheetAddress::Range;
    QTest::addColumn<QString>("address");
    QTest::addColumn<std::optional<Range>>("range");
    QTest::newRow("block") << "A1:C12" << std::optional(Range{{1, 1}, {3, 12}});
    QTest::newRow("absolute") << "$B$2:$D$5" << std::optional(Range{{2, 2}, {4, 5}});
    QTest::newRow("one cell") << "AA7" << std::optional(Range{{27, 7}, {27, 7}});
    // The corners are put in order, so first is the top left one whichever way the text names
    // them.
    QTest::newRow("corners swapped") << "C12:A1" << std::optional(Range{{1, 1}, {3, 12}});
    QTest::newRow("no row") << "A:C" << std::optional<Range>();
    QTest::newRow("no column") << "1:3" << std::optional<Range>();
}

void TestSheetAddress::parseRange()
{
    QFETCH(QString, address);
    QTEST(SheetAddress::parseRange(address), "range");
}

QTEST_APPLESS_MAIN(TestSheetAddress)
#include "tst_sheet_address.moc"
