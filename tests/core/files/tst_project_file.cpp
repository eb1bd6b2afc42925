/*
 * Checks saving a table to a project file and loading it back, including files that are damaged,
 * cut short, merged by hand or far too large. The reading cases write raw bytes into a fresh
 * temporary folder, load them over a table filled with "o" and compare the result, so what a file
 * leaves alone is checked along with what it sets. Where loading is refused, the error text is
 * compared and the old cells must still be there. Round trips start from a table instead, and the
 * failed writes check what is left on disk.
 */
#include "common/error_text.h"
#include "common/file_size_limit.h"
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/base/checked_build.h"
#include "core/document/table.h"
#include "core/files/project_file.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Three columns (numbering, Artist, Title), the name row and two items;
// cell (1, 2) is empty and cell (2, 2) holds a line break.
const QByteArray kWorkedExample = "3,3\r\n"
                                  "cw 0,40\r\n"
                                  "cw 1,150\r\n"
                                  "cw 2,150\r\n"
                                  "1,0,Artist\r\n"
                                  "2,0,Title\r\n"
                                  "0,1,1\r\n"
                                  "1,1,Band, The\r\n"
                                  "2,1,First Album\r\n"
                                  "0,2,2\r\n"
                                  "2,2,Side A\x09\x08Side B\r\n";

// Builds the table whose saved form is kWorkedExample, byte for byte. Only column 0 is given a
// width; the 150 of the other two is what a new column starts with. Cell (1, 2) is not set, and
// the file has no line for it.
Table workedExampleTable()
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(3);
    table.setColumnWidth(0, 40);
    table.setCell(1, 0, "Artist");
    table.setCell(2, 0, "Title");
    table.setCell(0, 1, "1");
    table.setCell(1, 1, "Band, The");
    table.setCell(2, 1, "First Album");
    table.setCell(0, 2, "2");
    // The CR LF inside the cell is stored as the bytes 09 08, since a real CR would end the line
    // in the file.
    table.setCell(2, 2, "Side A\r\nSide B");
    return table;
}

// The table a file is read into in the reading cases: 3 x 3, every cell "o",
// so the cells a file leaves alone show.
Table previousTable()
{
    Table table;
    table.setColumnCount(3);
    table.setRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            table.setCell(c, r, "o");
    return table;
}

// Lists the widths in column order, so one comparison checks the number of columns too.
QList<int> widthsOf(const Table& table)
{
    QList<int> widths;
    for (int c = 0; c < table.columnCount(); ++c)
        widths << table.columnWidth(c);
    return widths;
}

// WriteOnly alone empties an existing file, so a test can reuse a name. The bytes are flushed when
// file goes out of scope, before the caller loads them. A failed check in here leaves this helper
// only, not the test that called it.
void writeFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened yields a marker text, so a comparison fails with a readable value
// and not with empty bytes.
QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot open>";
    return file.readAll();
}

} // namespace

// QtTest runs the private slots as tests, apart from init() and the _data slots, which prepare for
// them. A _data slot feeds the test of the same name, which runs once for each row. The only
// shared state is m_dir.
class TestProjectFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void writesWorkedExample();
    void readsWorkedExample();
    void reading_data();
    void reading();
    void notAProject_data();
    void notAProject();
    void outsideAndUnreadableLines_data();
    void outsideAndUnreadableLines();
    void cutShort_data();
    void cutShort();
    void readingKeepsWhatTheFileDoesNotHold();
    void roundTrip();
    void roundTripOfALargeTable();
    void missingFile();
    void absurdDimensions_data();
    void absurdDimensions();
    void hugeEmptyTableCostsNoMemory();
    void writeIntoMissingFolder();
    void failedWriteKeepsPreviousFile();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Owns the folder: replacing or destroying the object removes the folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs before each test and again for each data row. Replacing the object removes the previous
// folder, so a reused name such as case.qlx does not meet an old file.
void TestProjectFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestProjectFile::writesWorkedExample()
{
    const QString fileName = path("example.qlx");
    writeFile(fileName, QByteArray(4096, 'x')); // a longer file is replaced whole
    SaveToProjectFile(workedExampleTable(), fileName);
    // Compared as raw bytes and not by loading, which fixes the order of the lines (counts,
    // widths, then cells row by row) and the CR LF ends.
    QCOMPARE(readFile(fileName), kWorkedExample);
}

void TestProjectFile::readsWorkedExample()
{
    const QString fileName = path("example.qlx");
    writeFile(fileName, kWorkedExample);
    Table table;
    LoadFromProjectFile(table, fileName);

    QCOMPARE(widthsOf(table), (QList<int>{40, 150, 150}));
    // The line break is read back into a single-line table: only "Side A" stays.
    QCOMPARE(RowsOf(table), (QStringList{"|Artist|Title", "1|Band, The|First Album", "2||Side A"}));
}

// Each row gives the bytes of a file, then the cells and widths expected after loading it over
// previousTable(). A table row is shown as its cells joined by |, so "o|o|o|" is four cells, the
// last one empty.
void TestProjectFile::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QList<int>>("widths");

    const QList<int> unchangedWidths{150, 150, 150};
    const QStringList unchanged{"o|o|o", "o|o|o", "o|o|o"};

    // Going from 3 x 3 to 4 x 2 drops the third row and adds an empty column 3. Only cell (3, 1)
    // is listed, so (3, 0) stays empty. Columns 1 and 2 have no cw line and keep 150.
    QTest::newRow("counts and widths; unlisted cells keep their text")
        << QByteArray("4,2\r\ncw 3,70\r\ncw 0,30\r\n3,1,new\r\n")
        << QStringList{"o|o|o|", "o|o|o|new"} << QList<int>{30, 150, 150, 70};
    // Lines without a column and a row number cannot be placed: left out.
    QTest::newRow("a blank line is skipped")
        << QByteArray("3,3\r\n\r\n") << unchanged << unchangedWidths;
    QTest::newRow("no comma: left out")
        << QByteArray("3,3\r\nhello world\r\n") << unchanged << unchangedWidths;
    QTest::newRow("one comma: left out")
        << QByteArray("3,3\r\n2,xyz\r\n") << unchanged << unchangedWidths;
    // The second count still reads as 2 because the number ends at the LF. The rest belongs to the
    // same line, so column 0 keeps 150 and no cell becomes x.
    QTest::newRow("LF alone is no line end: only the dimension line")
        << QByteArray("4,2\ncw 0,40\n1,1,x\n") << QStringList{"o|o|o|", "o|o|o|"}
        << QList<int>{150, 150, 150, 150};
    // After 1,1,x the CR takes one LF with it. The second LF is a line of its own and, without
    // commas, places nothing.
    QTest::newRow("CR alone ends a line; LF after it is skipped once")
        << QByteArray("3,3\r1,1,x\r\n\n") << QStringList{"o|o|o", "o|x|o", "o|o|o"}
        << unchangedWidths;
    QTest::newRow("LF inside a line is text")
        << QByteArray("3,3\r\n1,1,a\nb\r\n") << QStringList{"o|o|o", "o|a\nb|o", "o|o|o"}
        << unchangedWidths;
    // The text before the mark still counts, so cell (2, 1) gets ab. The line for (2, 2) is not
    // read.
    QTest::newRow("1A ends the file") << QByteArray("3,3\r\n1,1,a\r\n2,1,ab\x1A"
                                                    "cd\r\n2,2,b\r\n")
                                      << QStringList{"o|o|o", "o|a|ab", "o|o|o"} << unchangedWidths;
    QTest::newRow("0,0 gives one cell")
        << QByteArray("0,0\r\n") << QStringList{"o"} << QList<int>{150};
    // With three columns the last index is 2, so cw 3 has no column to set. A width line does not
    // add columns, while a cell line beyond the declared size does.
    QTest::newRow("out-of-range widths and negative cells are ignored")
        << QByteArray("3,3\r\ncw 3,99\r\ncw -1,99\r\n-1,1,x\r\n1,-1,x\r\n") << unchanged
        << unchangedWidths;
    QTest::newRow("the last of duplicate cells wins")
        << QByteArray("3,3\r\n1,1,first\r\n1,1,second\r\n")
        << QStringList{"o|o|o", "o|second|o", "o|o|o"} << unchangedWidths;
    // This is why a stored line break, TAB then BS, loses its second half on reading: the TAB is
    // met first and the rest is dropped. A BS with no TAB before it keeps both parts.
    QTest::newRow("TAB cuts the text, BS reads as LF")
        << QByteArray("3,3\r\n1,1,before\tafter\r\n2,1,a\x08"
                      "b\r\n")
        << QStringList{"o|o|o", "o|before|a\nb", "o|o|o"} << unchangedWidths;
    // The first two commas give column 1 and row 2; what follows is text, whatever commas it
    // holds.
    QTest::newRow("commas in the text stay")
        << QByteArray("3,3\r\n1,2,Band, The, Best of\r\n")
        << QStringList{"o|o|o", "o|o|o", "o|Band, The, Best of|o"} << unchangedWidths;
    // A number may have blanks and a plus before it and other characters after it: "  +3x" is 3, "
    // 1x " is 1 and "+77px" is 77. A part without digits is not taken as 0, so a,b,zero leaves
    // cell (0, 0) alone.
    QTest::newRow("lenient numbers")
        << QByteArray("  +3x,3 rows\r\ncw  1abc,+77px\r\n +2 , 1x ,t\r\na,b,zero\r\n")
        << QStringList{"o|o|o", "o|o|t", "o|o|o"} << QList<int>{150, 77, 150};
    // In cw2,60 the fourth character is the comma, so the 2 is not taken as the index and column 2
    // keeps 150. After both lines it is column 0 that has changed, to a width of 2.
    QTest::newRow("cw: the index starts at the fourth character")
        << QByteArray("3,3\r\ncw2,60\r\ncw 2\r\n") << unchanged << QList<int>{2, 150, 150};
    // 99999999999 does not fit in 32 bits, so it must be capped as a large number and not cut down
    // to whatever its low bits give.
    QTest::newRow("widths outside 0..100000 are clamped")
        << QByteArray("3,3\r\ncw 1,-5\r\ncw 2,99999999999\r\n") << unchanged
        << QList<int>{150, 0, 100000};
    QTest::newRow("Windows-1252 bytes")
        << QByteArray("3,3\r\n1,1,Caf\xE9\r\n2,1,\x80 5\r\n")
        << QStringList{"o|o|o", "o|Café|€ 5", "o|o|o"} << unchangedWidths;
    QTest::newRow("encoding decided line by line")
        << QByteArray("3,3\r\n1,1,Caf\xC3\xA9\r\n2,1,\x80 5\r\n1,2,S\xC3\xBC\xC3\x9F\r\n")
        << QStringList{"o|o|o", "o|Café|€ 5", "o|Süß|o"} << unchangedWidths;
    QTest::newRow("valid UTF-8 is kept")
        << QByteArray("3,3\r\n1,1,Caf\xC3\xA9\r\n2,1,\xE2\x82\xAC 5\r\n")
        << QStringList{"o|o|o", "o|Café|€ 5", "o|o|o"} << unchangedWidths;
    // Left in place, the mark would stand before the digits and the file would be refused like
    // x3,3. The literal is split because the hex escape would otherwise take in the 3 as another
    // digit.
    QTest::newRow("a byte-order mark is skipped")
        << QByteArray("\xEF\xBB\xBF"
                      "3,2\r\n1,1,x\r\n")
        << QStringList{"o|o|o", "o|x|o"} << unchangedWidths;
}

// QTEST compares with the data column it names, so only the file's bytes are fetched by hand.
void TestProjectFile::reading()
{
    QFETCH(QByteArray, file);
    const QString fileName = path("case.qlx");
    writeFile(fileName, file);
    Table table = previousTable();
    LoadFromProjectFile(table, fileName);
    QTEST(RowsOf(table), "rows");
    QTEST(widthsOf(table), "widths");
}

// None of these files begins with two numbers parted by a comma. Missing digits are refused here
// while 0,0 is accepted in reading_data: a count must be there, but it may be zero.
void TestProjectFile::notAProject_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR");
    QTest::newRow("text") << QByteArray("Artist,Title\r\n1,2,3\r\n");
    QTest::newRow("no comma") << QByteArray("5\r\n1,1,x\r\n");
    QTest::newRow("no digits after the comma") << QByteArray("3,x\r\n");
    QTest::newRow("letter before the digits") << QByteArray("x3,3\r\n");
    QTest::newRow("empty first line") << QByteArray("\r\n1,1,x\r\n");
    QTest::newRow("0 bytes") << QByteArray();
    // Reading stops at 1A before there is a first line, so the 3,3 after it does not help.
    QTest::newRow("nothing before the end mark") << QByteArray("\x1A"
                                                               "3,3\r\n");
}

// A file that does not start with a dimension line is refused whole, so
// that Save cannot write an empty table over it.
void TestProjectFile::notAProject()
{
    QFETCH(QByteArray, file);
    const QString fileName = path("other.qlx");
    writeFile(fileName, file);
    Table table = previousTable();
    QCOMPARE(ErrorTextOf([&] { LoadFromProjectFile(table, fileName); }),
             "This file is not a Quellary project");
    QCOMPARE(RowsOf(table), RowsOf(previousTable()));
    QCOMPARE(widthsOf(table), widthsOf(previousTable()));
}

void TestProjectFile::outsideAndUnreadableLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("outside");
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<QList<qint64>>("named");

    // Cell (4, 3) needs five columns and four rows, so the declared 3 x 2 ends as 5 x 4. Row 2 was
    // dropped by the declared size before it was added again, so its old "o" texts are gone.
    QTest::newRow("cells below and right of the declared size: the table grows")
        << QByteArray("3,2\r\n1,1,a\r\n1,2,extra A\r\n4,3,extra B\r\n2,1,b\r\n")
        << QStringList{"o|o|o||", "o|a|b||", "|extra A|||", "||||extra B"} << 2 << 0
        << QList<qint64>{};
    // Lines are counted, not cells: both name cell (1, 2), so outside is 2.
    QTest::newRow("a repeated cell outside: the last wins")
        << QByteArray("3,2\r\n1,2,first\r\n1,2,second\r\n")
        << QStringList{"o|o|o", "o|o|o", "|second|"} << 2 << 0 << QList<qint64>{};
    QTest::newRow("conflict markers of a merge are left out")
        << QByteArray("3,3\r\n1,1,a\r\n<<<<<<< HEAD\r\n2,1,ours\r\n=======\r\n"
                      "2,1,theirs\r\n>>>>>>> other, branch\r\n")
        << QStringList{"o|o|o", "o|a|theirs", "o|o|o"} << 0 << 3 << QList<qint64>{3, 5, 7};
    QTest::newRow("the first five unreadable lines are named")
        << QByteArray("3,3\r\nx\r\n-1,1,x\r\ny\r\n1,z,x\r\nw\r\nv\r\n1,1,kept\r\n")
        << QStringList{"o|o|o", "o|kept|o", "o|o|o"} << 0 << 6 << QList<qint64>{2, 3, 4, 5, 6};
    QTest::newRow("an LF after CR LF is a line of its own")
        << QByteArray("3,3\r1,1,x\r\n\n\r\n") << QStringList{"o|o|o", "o|x|o", "o|o|o"} << 0 << 1
        << QList<qint64>{3};
}

// A hand-edited or merged file: every cell line it holds is shown, the
// table grown for those beyond the declared size, and lines that cannot be
// placed are counted and left out; the rest loads.
void TestProjectFile::outsideAndUnreadableLines()
{
    QFETCH(QByteArray, file);
    const QString fileName = path("merged.qlx");
    writeFile(fileName, file);
    Table table = previousTable();
    const ProjectFileReading reading = LoadFromProjectFile(table, fileName);
    QTEST(RowsOf(table), "rows");
    // Cast because QTEST needs the same type on both sides and the data column is an int.
    QTEST(int(reading.cellsOutside), "outside");
    QTEST(int(reading.unreadableLines), "unreadable");
    QTEST(reading.firstUnreadableLines, "named");
    // Each data row ends with CR LF, so none of these files may be reported as cut.
    QVERIFY(!reading.cutShort);
}

void TestProjectFile::cutShort_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QString>("cell");
    QTest::newRow("whole file") << kWorkedExample << false << "First Album";
    // The file now ends in "2,1,First ", and the cell gets what is there, trailing blank included.
    QTest::newRow("cut in a cell line")
        << kWorkedExample.left(kWorkedExample.indexOf("Album")) << true << "First ";
    // One byte less leaves a CR at the end. The text is complete, but without the LF the file
    // still counts as cut.
    QTest::newRow("cut between CR and LF")
        << kWorkedExample.left(kWorkedExample.size() - 1) << true << "First Album";
    QTest::newRow("cut after the dimension line") << QByteArray("3,3") << true << "o";
    QTest::newRow("1A inside a line") << QByteArray("3,3\r\n2,1,First\x1A"
                                                    " Album\r\n")
                                      << true << "First";
    // Here the mark follows a complete line, which is no cut; in the row before, it stands inside
    // a line, which is.
    QTest::newRow("1A after the last line")
        << QByteArray("3,3\r\n2,1,First Album\r\n\x1A") << false << "First Album";
    QTest::newRow("LF line ends: one line, read as the dimension line")
        << QByteArray("3,3\n2,1,First Album\n") << true << "o";
}

// Reading stays lenient, but a file that ends in the middle of a line says
// so: its writer ends every line with CR LF.
void TestProjectFile::cutShort()
{
    QFETCH(QByteArray, file);
    const QString fileName = path("cut.qlx");
    writeFile(fileName, file);
    Table table = previousTable();
    QTEST(LoadFromProjectFile(table, fileName).cutShort, "cutShort");
    QTEST(table.cell(2, 1), "cell");
}

void TestProjectFile::readingKeepsWhatTheFileDoesNotHold()
{
    Table table = previousTable();
    table.setRowCount(6);
    table.setRowHeight(2, 44);
    table.setRowHeight(5, 55); // dropped with its row
    // Row 4 is the last of the five rows the file declares, so the current cell and the selection
    // still fit once row 5 is dropped.
    table.setCurrentCell(2, 4);
    table.setSelection({1, 2, 2, 4});

    const QString fileName = path("keep.qlx");
    writeFile(fileName, "3,5\r\n1,1,x\r\n");
    LoadFromProjectFile(table, fileName);

    QCOMPARE(table.rowCount(), 5);
    QCOMPARE(table.fixedColumns(), 1);
    QCOMPARE(table.fixedRows(), 1);
    QCOMPARE(table.rowHeight(2), 44);
    QCOMPARE(table.currentColumn(), 2);
    QCOMPARE(table.currentRow(), 4);
    QCOMPARE(table.selection(), (CellRect{1, 2, 2, 4}));
    QCOMPARE(table.cell(2, 2), QStringLiteral("o"));

    // Growing again shows that the dropped row took its height along.
    writeFile(fileName, "3,6\r\n");
    LoadFromProjectFile(table, fileName);
    // 20 is the height a new row gets; 55 would mean that the height had outlived its row.
    QCOMPARE(table.rowHeight(5), 20);
}

void TestProjectFile::roundTrip()
{
    Table written;
    written.setColumnCount(4);
    written.setRowCount(4);
    written.setColumnWidth(3, 321);
    written.setCell(1, 1, "Motörhead — “Ace of Spades” 🂡");
    written.setCell(2, 1, QString(300, QLatin1Char('y')));
    // Saved as 3,1,,,leading commas: the first two commas divide the line and the other two belong
    // to the text.
    written.setCell(3, 1, ",,leading commas");
    written.setCell(1, 2, " blanks kept ");
    // Byte 1A would end the file for the reader: it is left out so that
    // the cells after it survive.
    written.setCell(2, 2,
                    QStringLiteral("a\x1A"
                                   "b"));
    written.setCell(3, 3, "after");
    // The table holds one line a cell; should a TAB or lone CR slip in, it
    // comes back as a blank, not as the end of the text. LF survives, and
    // a CR LF pair is stored as the file's line break.
    written.setCell(1, 3, "a\tb");
    written.setCell(2, 3, "a\rb");
    written.setCell(3, 2, "a\nb");
    written.setCell(0, 3, "a\r\nb");

    const QString fileName = path("round.qlx");
    SaveToProjectFile(written, fileName);
    Table read;
    LoadFromProjectFile(read, fileName);

    QCOMPARE(widthsOf(read), widthsOf(written));
    QCOMPARE(read.cell(2, 2), QStringLiteral("ab"));
    QCOMPARE(read.cell(1, 3), QStringLiteral("a b"));
    QCOMPARE(read.cell(2, 3), QStringLiteral("a b"));
    QCOMPARE(read.cell(3, 2), QStringLiteral("a\nb"));
    QCOMPARE(read.cell(0, 3), QStringLiteral("a"));
    // These four cells are meant to differ after a round trip, so they are set back to the written
    // text. The comparison below then covers the other cells, among them (3, 2) with its LF.
    for (const auto& [c, r] : {std::pair{2, 2}, {1, 3}, {2, 3}, {0, 3}})
        read.setCell(c, r, written.cell(c, r));
    QCOMPARE(RowsOf(read), RowsOf(written));
}

void TestProjectFile::roundTripOfALargeTable()
{
    // Several megabytes: the file is written in pieces, and one cell is
    // longer than a piece.
    Table written;
    written.setColumnCount(3);
    written.setRowCount(40000);
    written.renumber();
    // Odd rows get their title in column 2 and even rows in column 1, so empty cells are spread
    // through the file as well.
    for (int r = 1; r < written.rowCount(); ++r)
        written.setCell(1 + r % 2, r, QStringLiteral("Title number %1, side %2").arg(r).arg(r % 2));
    // Row 20000 is even, so its title is in column 1 and the long text does not replace it.
    written.setCell(2, 20000, QString(3'000'000, QLatin1Char('z')));

    const QString fileName = path("large.qlx");
    SaveToProjectFile(written, fileName);
    Table read;
    LoadFromProjectFile(read, fileName);
    QCOMPARE(RowsOf(read), RowsOf(written));
}

void TestProjectFile::missingFile()
{
    Table table = previousTable();
    const QString fileName = path("nowhere/none.qlx");
    QCOMPARE(ErrorTextOf([&] { LoadFromProjectFile(table, fileName); }),
             "File " + fileName + " not found");
    QCOMPARE(RowsOf(table), RowsOf(previousTable()));

    // Neither a folder nor an endless device can be read as a project.
    for (const QString& notAFile : {m_dir->path(), QStringLiteral("/dev/zero")})
        QCOMPARE(ErrorTextOf([&] { LoadFromProjectFile(table, notAFile); }),
                 "File " + notAFile + " not found");
    QCOMPARE(RowsOf(table), RowsOf(previousTable()));
}

// A grid of 7071 x 7071, which is 49,999,041 cells, still loads in a later test; 10000 x 10000 is
// 100 million and does not. Columns have a limit of their own, as 1777777 x 1 shows.
void TestProjectFile::absurdDimensions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("two billion each") << QByteArray("2000000000,2000000000\r\n1,1,x\r\n");
    QTest::newRow("too many cells") << QByteArray("10000,10000\r\n");
    QTest::newRow("too many rows") << QByteArray("1,60000000\r\n");
    QTest::newRow("too many columns") << QByteArray("60000000,1\r\n");
    QTest::newRow("more columns than a view can lay out") << QByteArray("1777777,1\r\n");
    // The number must not wrap round to a small count that would pass.
    QTest::newRow("beyond 64 bits") << QByteArray("2,99999999999999999999999\r\n");
    QTest::newRow("a cell far below the declared size")
        << QByteArray("3,3\r\n1,1,x\r\n1,99999999,x\r\n");
    QTest::newRow("a cell far right of the declared size") << QByteArray("3,3\r\n60000000,1,x\r\n");
}

void TestProjectFile::absurdDimensions()
{
    QFETCH(QByteArray, file);
    const QString fileName = path("absurd.qlx");
    writeFile(fileName, file);
    Table table = previousTable();
    const QString error = ErrorTextOf([&] { LoadFromProjectFile(table, fileName); });
    QVERIFY2(error.contains(fileName) && error.contains("too large"), qPrintable(error));
    QCOMPARE(RowsOf(table), RowsOf(previousTable()));
}

// Resident memory of this process, in bytes.
static qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : -1;
}

// A damaged 11-byte file that declares 7071 x 7071 (50 million cells, at
// the limit) opens as that table, but its empty cells are pages never
// written: they cost no memory (800 MB if they were touched).
void TestProjectFile::hugeEmptyTableCostsNoMemory()
{
    const QString fileName = path("huge.qlx");
    // Cell (1, 7070) lies in the last row, so a text at the far end must not cause the empty cells
    // before it to be written.
    writeFile(fileName, "7071,7071\r\n1,7070,last\r\n");
    const qint64 before = residentBytes();
    Table table;
    LoadFromProjectFile(table, fileName);
    QCOMPARE(table.columnCount(), 7071);
    QCOMPARE(table.rowCount(), 7071);
    QCOMPARE(table.cell(1, 7070), QString("last"));
    QVERIFY(table.isCellEmpty(7070, 7069));
    const qint64 grown = residentBytes() - before;
    // Under a checker, the checker itself touched the whole block.
    QVERIFY2(kCheckerTouchesBlocks || grown < 64 * 1024 * 1024, qPrintable(QString::number(grown)));

    // Shrinking and growing again brings back empty cells, not old texts.
    table.setRowCount(2);
    table.setRowCount(7071);
    QVERIFY(table.isCellEmpty(1, 7070));
}

void TestProjectFile::writeIntoMissingFolder()
{
    const QString fileName = path("missing/folder.qlx");
    const QString error = ErrorTextOf([&] { SaveToProjectFile(workedExampleTable(), fileName); });
    // Only the start is compared, since the cause after the colon comes from outside the test.
    QVERIFY2(error.startsWith("Cannot write file " + fileName + ": "), qPrintable(error));
    QVERIFY(!QFileInfo::exists(fileName));
}

void TestProjectFile::failedWriteKeepsPreviousFile()
{
    const QString fileName = path("kept.qlx");
    writeFile(fileName, kWorkedExample);
    Table big;
    big.setRowCount(1000);
    big.renumber();

    QString error;
    {
        // Scoped to the save alone, so that the checks below run without the limit.
        const FileSizeLimit limit(64);
        error = ErrorTextOf([&] { SaveToProjectFile(big, fileName); });
    }
    QVERIFY2(error.startsWith("Cannot write file " + fileName + ": "), qPrintable(error));
    QCOMPARE(readFile(fileName), kWorkedExample);
    // No half-written temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.qlx"});
}

QTEST_APPLESS_MAIN(TestProjectFile)
#include "tst_project_file.moc"
