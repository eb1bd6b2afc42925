/*
 * Checks how a table is divided into printed pages, in plain pixel numbers that can be worked out
 * by hand. MakeTable() builds a table whose cell texts name their own column and row, Page() sizes
 * the paper to hold a wanted number of rows, and Layout() joins both with fixed text measures and
 * a fixed print time. The tests then ask the layout for single pages and compare cells, texts and
 * lines, mostly through RowsOf(), TextsOf() and TextAt(). Pages are numbered from 1, while table
 * rows and columns count from 0, with the names in row 0 and the row numbers in column 0.
 */
#include "core/document/table.h"
#include "core/print/print_layout.h"
#include "core/print/print_page_texts.h"

#include <QtTest>

#include <algorithm>
#include <limits>

namespace {

// At 96 dots per inch a screen pixel is a device pixel; a margin of 20
// tenths of a millimetre is 8 pixels.
constexpr int kMargin = 8;
constexpr int kRowHeight = 20;
constexpr int kHeaderLine = 30;
constexpr int kFooterLine = 15;
// The top of the first row with a title line: the line and the 2 mm space.
constexpr int kTableTop = kHeaderLine + kMargin;

// Every character 10 pixels wide; each font one fixed line height.
PrintMeasure FixedMeasure()
{
    // Text width depends on the character count alone, whatever the font role, so an expected
    // width is ten times the text's length. The font ratio is not given here and keeps its
    // default; columnsTakeTheirWidestPrintedText() sets it itself.
    return {[](PrintFontRole, const QString& text) { return int(text.size()) * 10; },
            [](PrintFontRole font) {
                return font == PrintFontRole::Header   ? kHeaderLine
                       : font == PrintFontRole::Footer ? kFooterLine
                                                       : kRowHeight;
            }};
}

// A page that holds the name row and `bodyRows` rows under the title line,
// with `printable` pixels between the side margins.
PrintPageGeometry Page(int bodyRows, int printable = 500)
{
    // Page(3) is 500 + 16 = 516 pixels wide and 38 + 4 × 20 + 15 = 133 high. The height counts on
    // a title line at the top, so a test without a title gets more room than `bodyRows` says.
    return {printable + 2 * kMargin, kTableTop + (bodyRows + 1) * kRowHeight + kFooterLine, 96};
}

// Names "Name1" … in row 0, "c<column>r<row>" in the data cells; column 0
// 50 pixels wide, the others 100.
Table MakeTable(int columns, int dataRows)
{
    Table table;
    table.setColumnCount(columns);
    table.setRowCount(dataRows + 1);
    // Fills column 0 with the row numbers the tests expect as "1", "2" and so on, so it has to
    // follow setRowCount(). The corner cell (0, 0) stays empty, which is why name rows read
    // "|Name1".
    table.renumber();
    table.setColumnWidth(0, 50);
    for (int c = 1; c < columns; ++c) {
        table.setColumnWidth(c, 100);
        table.setCell(c, 0, QStringLiteral("Name%1").arg(c));
        for (int r = 1; r <= dataRows; ++r)
            table.setCell(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    }
    return table;
}

// Day, month, hour and minute are single digits, so padded and unpadded notations give different
// texts, and day and month differ, so swapping them would show.
const QDateTime kPrintedAt(QDate(2026, 3, 5), QTime(9, 7, 42));

// `cells` is given as left column, top row, right column, bottom row, with both ends included.
// Left out, it stands for the whole table. The table must outlive the returned layout, which goes
// on reading it; a temporary table is fine only when the page is taken in the same expression.
PrintLayout Layout(const Table& table, const PrintSettings& settings, const PrintPageGeometry& page,
                   CellRect cells = {})
{
    if (cells == CellRect{})
        cells = {0, 0, table.columnCount() - 1, table.rowCount() - 1};
    return PrintLayout(table, cells, settings, page, FixedMeasure(), kPrintedAt);
}

QStringList TextsOf(const PrintedPage& page)
{
    QStringList texts;
    for (const PrintedText& text : page.texts)
        texts << text.text;
    return texts;
}

// The rows of a page, each as its cell texts joined by "|".
QStringList RowsOf(const PrintedPage& page)
{
    // Relies on a page listing its cells row by row: a change of row number starts a new string.
    // The isEmpty() test keeps last() from being called on an empty list.
    QStringList rows;
    int row = -1;
    for (const PrintedCell& cell : page.cells) {
        if (cell.row != row || rows.isEmpty())
            rows << QString();
        else
            rows.last() += QLatin1Char('|');
        rows.last() += cell.text;
        row = cell.row;
    }
    return rows;
}

// Gives the first text that matches exactly, or null. The pointer leads into `page`, so the page
// must be a named object that lives as long as the pointer is used.
const PrintedText* TextAt(const PrintedPage& page, const QString& text)
{
    for (const PrintedText& t : page.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the test of the same name, which then runs once per row.
class TestPrintLayout : public QObject
{
    Q_OBJECT

private slots:
    void pageNumbers_data();
    void pageNumbers();
    void rowsRunOnUnderTheNameRow();
    void wideTablesPrintInBandsWithTheNumbersInTheFirst();
    void fitToPage_data();
    void fitToPage();
    void columnsTakeTheirWidestPrintedText_data();
    void columnsTakeTheirWidestPrintedText();
    void selectionPrintsItsRowsUnderTheNameRow();
    void titleDateAndTimePositions();
    void withoutTopTextsTheTableStartsAtTheHeaderSpace();
    void bordersAndPlacement();
    void hugeSizesStayOnThePage();
    void dateAndTimeNotation_data();
    void dateAndTimeNotation();
};

void TestPrintLayout::pageNumbers_data()
{
    QTest::addColumn<int>("dataRows");
    QTest::addColumn<QStringList>("pageTexts");
    // The page in pageNumbers() holds 11 rows, one of them the repeated name row, which leaves 10
    // data rows per page: 10 rows fill one page, 11 need two and 30 need three. The total is
    // printed only when there is more than one page.
    QTest::newRow("one page") << 10 << QStringList{"page 1"};
    QTest::newRow("one row over") << 11 << QStringList{"page 1/2", "page 2/2"};
    QTest::newRow("three pages") << 30 << QStringList{"page 1/3", "page 2/3", "page 3/3"};
}

void TestPrintLayout::pageNumbers()
{
    QFETCH(int, dataRows);
    QFETCH(QStringList, pageTexts);
    const Table table = MakeTable(3, dataRows);
    PrintSettings settings;
    settings.title = PrintPosition::None;
    // Without a title the table starts at the margin instead of kTableTop, so Page() does not fit
    // here. The height is 8 + 11 × 20 + 15 = 243.
    const PrintPageGeometry geometry{516, kMargin + 11 * kRowHeight + kFooterLine, 96};
    const PrintLayout layout = Layout(table, settings, geometry);
    // A failed QCOMPARE leaves the test, so past this point pageTexts[n - 1] stays within the
    // list.
    QCOMPARE(layout.pageCount(), pageTexts.size());
    for (int n = 1; n <= layout.pageCount(); ++n) {
        const PrintedPage page = layout.page(n);
        // Comparing the complete list also shows that the page number is the sole text on the
        // page, which makes front() below the right one.
        QCOMPARE(TextsOf(page), QStringList{pageTexts[n - 1]});
        // Bottom right, in the foot line, ending at the right margin.
        const PrintedText& number = page.texts.front();
        QCOMPARE(number.font, PrintFontRole::Footer);
        // "page 1" has 6 characters and is 60 pixels wide, so its left edge is 516 - 8 - 60 = 448
        // and its top 243 - 15 = 228.
        QCOMPARE(number.rect,
                 QRect(geometry.width - kMargin - 10 * int(number.text.size()),
                       geometry.height - kFooterLine, 10 * int(number.text.size()), kFooterLine));
    }
}

void TestPrintLayout::rowsRunOnUnderTheNameRow()
{
    const Table table = MakeTable(2, 7);
    const PrintLayout layout = Layout(table, PrintSettings(), Page(3));
    QCOMPARE(layout.pageCount(), 3);
    QCOMPARE(RowsOf(layout.page(1)), (QStringList{"|Name1", "1|c1r1", "2|c1r2", "3|c1r3"}));
    QCOMPARE(RowsOf(layout.page(2)), (QStringList{"|Name1", "4|c1r4", "5|c1r5", "6|c1r6"}));
    QCOMPARE(RowsOf(layout.page(3)), (QStringList{"|Name1", "7|c1r7"}));
    // Every page's rows start below the title line and follow each other.
    const PrintedPage last = layout.page(3);
    // The x position is compared with itself because centring decides it; what is checked here is
    // the top, the width and the height. With two columns, cells[2] is the first cell of the
    // second printed row.
    QCOMPARE(last.cells[0].rect, QRect(last.cells[0].rect.x(), kTableTop, 50, kRowHeight));
    QCOMPARE(last.cells[2].rect.top(), kTableTop + kRowHeight);

    // Without repeating, the name row is an ordinary row of the first page.
    PrintSettings once;
    once.repeatFixedRows = false;
    const PrintLayout plain = Layout(table, once, Page(3));
    // The first page looks the same with and without repeating, since row 0 comes first either
    // way. The difference shows on the second page, which now begins directly with row 4.
    QCOMPARE(RowsOf(plain.page(1)), (QStringList{"|Name1", "1|c1r1", "2|c1r2", "3|c1r3"}));
    QCOMPARE(RowsOf(plain.page(2)).first(), QStringLiteral("4|c1r4"));
}

void TestPrintLayout::wideTablesPrintInBandsWithTheNumbersInTheFirst()
{
    // 50 + 5 × 100 pixels on 300: columns 0-2, then 3-5.
    const Table table = MakeTable(6, 5);
    // The first band takes 50 + 100 + 100 = 250 pixels, as another 100 would pass 300; the second
    // takes exactly 300. Five data rows at three per page need two pages per band. The pages go
    // down one band before the next begins, so pages 3 and 4 belong to the second band.
    const PrintLayout layout = Layout(table, PrintSettings(), Page(3, 300));
    QCOMPARE(layout.pageCount(), 4);
    QCOMPARE(RowsOf(layout.page(1)),
             (QStringList{"|Name1|Name2", "1|c1r1|c2r1", "2|c1r2|c2r2", "3|c1r3|c2r3"}));
    QCOMPARE(RowsOf(layout.page(2)), (QStringList{"|Name1|Name2", "4|c1r4|c2r4", "5|c1r5|c2r5"}));
    QCOMPARE(RowsOf(layout.page(3)), (QStringList{"Name3|Name4|Name5", "c3r1|c4r1|c5r1",
                                                  "c3r2|c4r2|c5r2", "c3r3|c4r3|c5r3"}));
    QCOMPARE(RowsOf(layout.page(4)).last(), QStringLiteral("c3r5|c4r5|c5r5"));
    // Title and page number appear in later bands as well, and the numbering counts through all
    // bands.
    QCOMPARE(TextsOf(layout.page(4)), (QStringList{"Quellary", "page 4/4"}));

    // Repeated, the numbering column heads the later bands too.
    PrintSettings repeat;
    // The repeated column uses 50 of the 300 pixels in each later band, leaving room for two data
    // columns instead of three, so Name5 no longer fits beside Name3 and Name4.
    repeat.repeatFixedCols = true;
    const PrintLayout repeated = Layout(table, repeat, Page(3, 300));
    QCOMPARE(RowsOf(repeated.page(3)).first(), QStringLiteral("|Name3|Name4"));
}

void TestPrintLayout::fitToPage_data()
{
    QTest::addColumn<int>("fit");
    QTest::addColumn<int>("printable");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("firstPageWidths");
    QTest::addColumn<int>("pages");
    // The enum values travel through the test data as int and are cast back in fitToPage().
    const int grow = int(PrintFitToPage::Grow);
    const int never = int(PrintFitToPage::Never);
    // The table is 50 + 100 + 100 = 250 pixels wide; on 500 printable pixels each column doubles.
    QTest::newRow("narrow table grows") << grow << 500 << 3 << QList<int>{100, 200, 200} << 1;
    QTest::newRow("not fitted") << never << 500 << 3 << QList<int>{50, 100, 100} << 1;
    QTest::newRow("exact width stays") << grow << 250 << 3 << QList<int>{50, 100, 100} << 1;
    // The 550 pixels do not fit on 300, so the table splits into two bands. The first band keeps
    // its 250 pixels and is not stretched over the 50 left free.
    QTest::newRow("wide table is never shrunk")
        << grow << 300 << 6 << QList<int>{50, 100, 100} << 2;
}

void TestPrintLayout::fitToPage()
{
    QFETCH(int, fit);
    QFETCH(int, printable);
    QFETCH(int, columns);
    QFETCH(QList<int>, firstPageWidths);
    QFETCH(int, pages);
    PrintSettings settings;
    settings.fitToPage = PrintFitToPage(fit);
    // Centring would move the first cell away from the margin, which the last comparison expects
    // as its left edge.
    settings.centered = false;
    const Table table = MakeTable(columns, 2);
    const PrintLayout layout = Layout(table, settings, Page(3, printable));
    QCOMPARE(layout.pageCount(), pages);
    QList<int> widths;
    const PrintedPage page = layout.page(1);
    for (const PrintedCell& cell : page.cells)
        if (cell.row == 0)
            widths << cell.rect.width();
    QCOMPARE(widths, firstPageWidths);
    QCOMPARE(page.cells.front().rect.left(), kMargin);
}

void TestPrintLayout::columnsTakeTheirWidestPrintedText_data()
{
    // Column 1 is 100 pixels on screen; every character prints 10 wide and
    // a cell's text sits 2 pixels in from each side.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("fontRatio");
    QTest::addColumn<CellRect>("cells");
    QTest::addColumn<int>("width");
    const CellRect all{0, 0, 2, 3};
    QTest::newRow("short text keeps the screen width") << "C90" << 1.0 << all << 100;
    // 19 characters make 190 pixels; the 2 pixels on each side and one more give 195, which beats
    // the screen width of 100.
    QTest::newRow("long text widens its column") << "recorded from radio" << 1.0 << all << 195;
    QTest::newRow("larger print font widens by the ratio") << "C90" << 1.5 << all << 150;
    // Half the screen width would be 50, but the name "Name1" needs 50 + 5 = 55, so the text wins.
    // The ratio scales the screen width, not the measured text.
    QTest::newRow("smaller print font narrows by it, to its widest text")
        << "C90" << 0.5 << all << 55;
    // The 80 characters would take 800 pixels, and the column is held to the 500 between the
    // margins.
    QTest::newRow("wider than the page is cut to it")
        << QString(80, QLatin1Char('w')) << 1.0 << all << 500;
    // The long text goes into row 3, while this selection ends at row 2, so column 1 keeps its 100
    // pixels.
    QTest::newRow("a row outside the selection does not count")
        << "recorded from radio" << 1.0 << CellRect{1, 1, 2, 2} << 100;
}

void TestPrintLayout::columnsTakeTheirWidestPrintedText()
{
    QFETCH(QString, text);
    QFETCH(double, fontRatio);
    QFETCH(CellRect, cells);
    QFETCH(int, width);
    Table table = MakeTable(3, 3);
    table.setCell(1, 3, text);
    PrintSettings settings;
    settings.centered = false;
    PrintMeasure measure = FixedMeasure();
    measure.cellFontRatio = fontRatio;
    // Built directly because Layout() passes an unchanged FixedMeasure(), without the font ratio
    // set here.
    const PrintLayout layout(table, cells, settings, Page(5), measure, kPrintedAt);
    // A column as wide as the page gets a band of its own.
    for (int number = 1; number <= layout.pageCount(); ++number) {
        const PrintedPage page = layout.page(number);
        for (const PrintedCell& cell : page.cells)
            if (cell.column == 1) {
                QCOMPARE(cell.rect.width(), width);
                return;
            }
    }
    QFAIL("column 1 is not printed");
}

void TestPrintLayout::selectionPrintsItsRowsUnderTheNameRow()
{
    const Table table = MakeTable(5, 20);
    // Selects columns 2 to 3 and rows 5 to 9. The name row is added although it lies outside the
    // selection; the numbering column is not.
    const PrintLayout layout = Layout(table, PrintSettings(), Page(10), CellRect{2, 5, 3, 9});
    QCOMPARE(layout.pageCount(), 1);
    QCOMPARE(RowsOf(layout.page(1)), (QStringList{"Name2|Name3", "c2r5|c3r5", "c2r6|c3r6",
                                                  "c2r7|c3r7", "c2r8|c3r8", "c2r9|c3r9"}));
}

void TestPrintLayout::titleDateAndTimePositions()
{
    PrintSettings settings;
    settings.titleText = QStringLiteral("Tapes");
    // Date and time share one position, so they come out as a single text, joined by a space: 16
    // characters, 160 pixels.
    settings.date = PrintPosition::BottomLeft;
    settings.time = PrintPosition::BottomLeft;
    const PrintPageGeometry geometry = Page(3);
    const PrintedPage page = Layout(MakeTable(3, 2), settings, geometry).page(1);

    const PrintedText* title = TextAt(page, QStringLiteral("Tapes"));
    // Ends the test on a null pointer, before the lines below read through it.
    QVERIFY(title);
    QCOMPARE(title->font, PrintFontRole::Header);
    // "Tapes" is 50 pixels wide; centred in the 500 printable pixels it starts at 8 + 225 = 233.
    QCOMPARE(title->rect, QRect(kMargin + (500 - 50) / 2, 0, 50, kHeaderLine));

    const PrintedText* stamp = TextAt(page, QStringLiteral("05/03/2026 09:07"));
    QVERIFY(stamp);
    QCOMPARE(stamp->font, PrintFontRole::Footer);
    QCOMPARE(stamp->rect, QRect(kMargin, geometry.height - kFooterLine, 160, kFooterLine));
    QVERIFY(stamp->alignment & Qt::AlignLeft);
    QVERIFY(TextAt(page, QStringLiteral("page 1")));

    // With the date gone the time stands alone, without the joining space.
    settings.date = PrintPosition::None;
    const PrintedPage timeOnly = Layout(MakeTable(3, 2), settings, geometry).page(1);
    QVERIFY(TextAt(timeOnly, QStringLiteral("09:07")));
}

void TestPrintLayout::withoutTopTextsTheTableStartsAtTheHeaderSpace()
{
    PrintSettings settings;
    settings.title = PrintPosition::None;
    settings.pageNr = PrintPosition::None;
    const Table table = MakeTable(3, 2); // the layout reads it until it is gone
    const PrintLayout layout = Layout(table, settings, Page(3));
    // The header line's 30 pixels are given up when nothing is printed at the top, so the table
    // moves up from 38 to 8.
    QCOMPARE(layout.tableTop(), kMargin);
    QVERIFY(layout.page(1).texts.empty());
    QCOMPARE(layout.page(1).cells.front().rect.top(), kMargin);
}

void TestPrintLayout::bordersAndPlacement()
{
    const Table table = MakeTable(3, 2); // 250 pixels wide, 3 rows
    PrintSettings settings;
    const PrintedPage centred = Layout(table, settings, Page(3)).page(1);
    QCOMPARE(centred.cells.front().rect.left(), kMargin + (500 - 250) / 2);
    // Single borders: a line above and below every row, left and right of
    // every column, across the whole printed table.
    QCOMPARE(centred.lines.size(), std::size_t(4 + 4));
    const int left = kMargin + 125;
    QVERIFY(std::find(centred.lines.begin(), centred.lines.end(),
                      QLine(left, kTableTop, left + 250, kTableTop)) != centred.lines.end());
    QVERIFY(std::find(centred.lines.begin(), centred.lines.end(),
                      QLine(left + 250, kTableTop, left + 250, kTableTop + 3 * kRowHeight)) !=
            centred.lines.end());

    settings.borders = PrintBorders::NoBorder;
    settings.centered = false;
    const PrintedPage plain = Layout(table, settings, Page(3)).page(1);
    QVERIFY(plain.lines.empty());
    QCOMPARE(plain.cells.front().rect.left(), kMargin);
}

void TestPrintLayout::hugeSizesStayOnThePage()
{
    // Sizes as a damaged project file may give them.
    Table table = MakeTable(3, 2);
    // Adding anything positive to such a size overflows an int, so the layout has to limit sizes
    // before it sums them.
    table.setColumnWidth(1, std::numeric_limits<int>::max());
    table.setRowHeight(2, std::numeric_limits<int>::max());
    PrintSettings settings;
    settings.centered = false;
    const PrintLayout layout = Layout(table, settings, Page(3));
    // Column 1 is cut to the page width and gets its own band, which makes three bands: column 0,
    // column 1, column 2. The huge row 2 does not fit under the name row together with row 1, so
    // each band takes two pages: 3 × 2 = 6.
    QCOMPARE(layout.pageCount(), 6);
    for (int n = 1; n <= layout.pageCount(); ++n)
        for (const PrintedCell& cell : layout.page(n).cells) {
            // QRect::right() and bottom() give the last pixel inside the rectangle, left + width -
            // 1, hence the strict comparison with the limit.
            QVERIFY(cell.rect.left() >= kMargin && cell.rect.right() < 500 + kMargin);
            QVERIFY(cell.rect.top() >= kTableTop && cell.rect.bottom() < Page(3).height);
        }
}

void TestPrintLayout::dateAndTimeNotation_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    // In this notation "mm" is the month and "nn" the minutes, unlike Qt's own format strings,
    // where "mm" means minutes.
    QTest::newRow("date") << "dd/mm/yyyy"
                          << "05/03/2026";
    QTest::newRow("time") << "hh:nn"
                          << "09:07";
    // A single letter prints the number without a leading zero, and "yy" prints the last two
    // digits of the year.
    QTest::newRow("short fields") << "d.m.yy h:n:ss"
                                  << "5.3.26 9:7:42";
    // Text between single quotes is copied as it stands, so the "d" in 'day' is not replaced by
    // the day, and the quotes themselves are dropped.
    QTest::newRow("quoted text") << "'day' d"
                                 << "day 5";
}

void TestPrintLayout::dateAndTimeNotation()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QCOMPARE(FormatPrintDateTime(format, kPrintedAt), text);
}

// Runs without a GUI application, which works here because the text sizes come from FixedMeasure()
// and not from real fonts. The moc file is included below because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_print_layout.moc"
