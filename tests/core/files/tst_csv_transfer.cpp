// CSV export and import: the bytes written, how other files are read, a
// lossless round trip, what Python's csv module sees, and bad files.
#include "common/error_text.h"
#include "common/one_step_import.h"
#include "common/table_text.h"
#include "core/app/user_error.h"
#include "core/document/table.h"
#include "core/files/csv_parser.h"
#include "core/files/csv_transfer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Handed to the importer as its text measure. Counting UTF-16 units instead of using a real font
// makes the column widths in importSizesAndNumbers exact numbers.
int charCount(const QString& text)
{
    return int(text.size());
}

// Texts that a careless writer or reader would break.
Table trickyTable()
{
    // Row 0 holds the column names and column 0 the row numbers. "=1+1" and "007" must come back
    // as the same characters, not as a result or a number, and the blanks around "padded" must
    // survive.
    return TableOf({
        {"", "Artist", "Title, with comma", "Notes"},
        {"1", "Björk", "Say \"hi\"", "a;b;c"},
        {"2", "坂本龍一", "", "tab\there"},
        {"3", "  padded  ", "Emoji 😀 𝄞", "\"\""},
        {"4", "", "", ""},
        {"5", "=1+1", "007", "€ and ß"},
    });
}

// The records the parser finds in bytes fed in pieces, each record's
// fields joined by "|".
class Records : public CsvParser::Sink
{
public:
    // The parser hands over one field at a time, so fields gather here until endRecord turns them
    // into one line and clears the list for the next record.
    void field(QByteArray& bytes) override { m_fields << QString::fromUtf8(bytes); }
    void endRecord() override
    {
        lines << m_fields.join(u'|');
        m_fields.clear();
    }
    QStringList lines;

private:
    QStringList m_fields;
};

// One parser takes all the pieces, since it has to carry an unfinished field or quote from one
// piece to the next. The call to finish closes a last record that has no line end, such as
// "x\ty\tz" in the TAB row.
QStringList recordsOf(const QList<QByteArrayView>& pieces, char delimiter)
{
    CsvParser parser(delimiter);
    Records records;
    for (const QByteArrayView piece : pieces)
        parser.feed(piece, records);
    parser.finish(records);
    return records.lines;
}

} // namespace

// Each test writes its files into one temporary folder, which lives as long as the test object.
// File names may be used again from row to row, because every write replaces the old content.
class TestCsvTransfer : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and data row, so a folder that could not be
    // made fails the test before any file is touched.
    void init() { QVERIFY(m_dir.isValid()); }

    void exportWritesRfc4180WithoutNumbering();
    void loneEmptyFieldIsQuoted();
    void roundTripIsLossless_data();
    void roundTripIsLossless();
    void pythonReadsTheSameTexts();

    void importReadsOtherWriters_data();
    void importReadsOtherWriters();
    // Qt Test finds rows by the function's name plus _data. Forwarding the call runs the chunk
    // test on the same inputs as the import test, and a row added there serves both.
    void parserReadsAlikeWhereverAChunkEnds_data() { importReadsOtherWriters_data(); }
    void parserReadsAlikeWhereverAChunkEnds();
    void importSizesAndNumbers();
    void recordLimit_data();
    void recordLimit();
    void missingFileIsRefused();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Returns the full path, or an empty string if the file cannot be opened. The file is closed
    // on return, so the bytes are written out before the importer opens it.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return file.fileName();
    }
    static QByteArray bytesOf(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

// Column 0 is left out of the file. Fields get quotes for a comma, a quote, a line break or a
// semicolon, and quotes inside are doubled. An unquoted semicolon could count as a delimiter when
// the file is read back.
void TestCsvTransfer::exportWritesRfc4180WithoutNumbering()
{
    const QString fileName = path("out.csv");
    ExportCsvFile(TableOf({{"", "Name", "Size"},
                           {"1", "a,b", "say \"x\""},
                           {"2", "Ärger", ""},
                           {"3", "line\r\nbreak", "semi;colon"}}),
                  fileName);
    // A byte-order mark first, so that spreadsheets take the file as UTF-8.
    QCOMPARE(bytesOf(fileName), QByteArray("\xEF\xBB\xBFName,Size\r\n"
                                           "\"a,b\",\"say \"\"x\"\"\"\r\n"
                                           "\xC3\x84rger,\r\n"
                                           "\"line\r\nbreak\",\"semi;colon\"\r\n"));
}

void TestCsvTransfer::loneEmptyFieldIsQuoted()
{
    // One data column: an empty cell must not become an empty line, which
    // readers skip.
    const QString fileName = path("one.csv");
    ExportCsvFile(TableOf({{"", "Name"}, {"1", ""}, {"2", "x"}}), fileName);
    // The empty cell is written as a pair of quotes, so its record still has one field. On import
    // it becomes row 1 with an empty cell, and "x" stays row 2.
    QCOMPARE(bytesOf(fileName), QByteArray("\xEF\xBB\xBFName\r\n\"\"\r\nx\r\n"));
    Table back;
    ImportCsvFile(back, fileName, charCount);
    QCOMPARE(RowsOf(back), QStringList({"|Name", "1|", "2|x"}));
}

void TestCsvTransfer::roundTripIsLossless_data()
{
    QTest::addColumn<QList<QStringList>>("rows"); // row 0 and column 0 included
    QTest::addColumn<QStringList>("expected");
    QList<QStringList> tricky;
    for (int r = 0; r < trickyTable().rowCount(); ++r)
        tricky << RowTexts(trickyTable(), r);
    // The TAB is the one loss a cell may take: the project file cannot
    // carry it.
    QStringList withoutTab = RowsOf(trickyTable());
    // Entry 2 is the row numbered 2, since entry 0 holds the names. Its last cell comes back as
    // "tab here".
    withoutTab[2].replace('\t', ' ');
    QTest::newRow("tricky texts") << tricky << withoutTab;
    // The file starts with a byte-order mark of its own; the name's own
    // U+FEFF comes after it and stays.
    QTest::newRow("first name starts with U+FEFF")
        << QList<QStringList>{{"", QStringLiteral("\uFEFFTitle"), "b"},
                              {"1", QStringLiteral("\uFEFF\uFEFFx"), QStringLiteral("\uFEFF")}}
        << QStringList{QStringLiteral("|\uFEFFTitle|b"), QStringLiteral("1|\uFEFF\uFEFFx|\uFEFF")};
    // The breaks are CR LF already, the form that import gives to any line end inside quotes. A
    // lone LF in a cell would come back changed and could not be expected here unaltered.
    QTest::newRow("line breaks in cells")
        << QList<QStringList>{{"", "Two\r\nlines"}, {"1", "a\r\nb\r\n"}, {"2", "\r\n"}}
        << QStringList{"|Two\r\nlines", "1|a\r\nb\r\n", "2|\r\n"};
}

void TestCsvTransfer::roundTripIsLossless()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, expected);
    const QString fileName = path("round.csv");
    ExportCsvFile(TableOf(rows), fileName);
    Table back;
    ImportCsvFile(back, fileName, charCount);
    // The row numbers are compared too, although they were not in the file: the import makes them
    // anew.
    QCOMPARE(RowsOf(back), expected);
}

void TestCsvTransfer::pythonReadsTheSameTexts()
{
    // The search is limited to /usr/bin, so a python3 found elsewhere through PATH is not used.
    const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    QVERIFY2(!python.isEmpty(), "python3 is missing");
    const Table table = trickyTable();
    const QString fileName = path("python.csv");
    ExportCsvFile(table, fileName);
    QProcess process;
    // The utf-8-sig codec takes off the byte-order mark, which would otherwise stick to the first
    // name, and newline='' leaves line ends to the csv module. With -c the file name arrives as
    // sys.argv[1].
    process.start(python, {"-c",
                           "import csv, json, sys\n"
                           "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                           "    print(json.dumps(list(csv.reader(f))))\n",
                           fileName});
    QVERIFY(process.waitForFinished(60'000));
    QCOMPARE(process.exitCode(), 0);
    // By default json.dumps writes non-ASCII characters as escapes, so the result does not depend
    // on the encoding of Python's output.
    const QJsonArray rows = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    QCOMPARE(rows.size(), table.rowCount());
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (const QJsonValue cell : rows[r].toArray())
            cells << cell.toString();
        // Compared from column 1, as the numbering is not exported. The TAB is still expected
        // here, because the texts come straight from the file and not through an import.
        QCOMPARE(cells, RowTexts(table, r, 1));
    }
}

void TestCsvTransfer::importReadsOtherWriters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows"); // from column 1, cells joined by "|"
    QTest::newRow("comma, LF") << QByteArray("a,b\n1,2\n") << QStringList{"a|b", "1|2"};
    QTest::newRow("semicolon, CR LF, commas in fields")
        << QByteArray("Name;Price\r\nTea;1,50\r\n") << QStringList{"Name|Price", "Tea|1,50"};
    QTest::newRow("TAB") << QByteArray("a\tb\tc\nx\ty\tz") << QStringList{"a|b|c", "x|y|z"};
    QTest::newRow("lone CR ends records") << QByteArray("a,b\r1,2\r") << QStringList{"a|b", "1|2"};
    // One semicolon and one comma stand in the first line, but the semicolon is inside quotes. The
    // comma wins, and "a;b" stays one field.
    QTest::newRow("quoted delimiter does not vote")
        << QByteArray("\"a;b\",c\n1,2\n") << QStringList{"a;b|c", "1|2"};
    // CR LF counts as one line end, not two, so three breaks go in and three come out.
    QTest::newRow("line ends in quotes become CR LF")
        << QByteArray("n\n\"one\r\ntwo\nthree\rfour\"\n")
        << QStringList{"n", "one\r\ntwo\r\nthree\r\nfour"};
    // The first quote opens the field and each doubled one yields a single quote. Of the three at
    // the end, two make a quote and the last closes the field.
    QTest::newRow("doubled quotes")
        << QByteArray("n\n\"say \"\"hi\"\"\"\n") << QStringList{"n", "say \"hi\""};
    // A quote opens a field only at its start, so the one in ab"c is an ordinary character. Text
    // after a closing quote is joined on: "x" followed by y gives xy.
    QTest::newRow("stray quotes taken as they are")
        << QByteArray("n,m\nab\"c,\"x\"y\n") << QStringList{"n|m", "ab\"c|xy"};
    // With no closing quote the comma and the line end belong to the field, and the end of the
    // file closes it.
    QTest::newRow("quote left open takes the rest")
        << QByteArray("n\n\"open,\nrest") << QStringList{"n", "open,\r\nrest"};
    QTest::newRow("short records leave cells empty")
        << QByteArray("a,b,c\n1\n2,3\n") << QStringList{"a|b|c", "1||", "2|3|"};
    QTest::newRow("blank line is an empty row")
        << QByteArray("a,b\n\n1,2\n") << QStringList{"a|b", "|", "1|2"};
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBFK\xC3\xBCnstler\n\xE2\x82\xAC\n")
        << QStringList{"Künstler", "€"};
    QTest::newRow("only the first byte-order mark is taken off")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFTitle\nx\n")
        << QStringList{QStringLiteral("\uFEFFTitle"), "x"};
    // The TAB is inside quotes and so is no delimiter; it becomes a blank like the byte 0x01.
    QTest::newRow("other control characters become blanks")
        << QByteArray("n\n\"a\tb\x01\"\n") << QStringList{"n", "a b "};
    QTest::newRow("UTF-8 without mark")
        << QByteArray("K\xC3\xBCnstler\n\xF0\x9F\x98\x80\n") << QStringList{"Künstler", "😀"};
    // The byte 0xFC followed by n is not valid UTF-8, so the file is read as Windows-1252, where
    // 0x80 is the euro sign and 0x93 and 0x94 are curly quotes.
    QTest::newRow("Windows-1252") << QByteArray("K\xFCnstler\n\x80 \x93q\x94\n")
                                  << QStringList{"Künstler", "€ “q”"};
    QTest::newRow("header only gets one empty data row")
        << QByteArray("a,b\r\n") << QStringList{"a|b", "|"};
    // Even with no bytes at all the table gets a name row and one data row.
    QTest::newRow("empty file") << QByteArray() << QStringList{"", ""};
}

void TestCsvTransfer::importReadsOtherWriters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    Table table;
    ImportCsvFile(table, writeFile("in.csv", bytes), charCount);
    QCOMPARE(RowsOf(table, 0, 1), rows);
}

void TestCsvTransfer::parserReadsAlikeWhereverAChunkEnds()
{
    // A file is read a chunk at a time: a field, a quote or a line end may
    // be cut anywhere.
    QFETCH(QByteArray, bytes);
    // The delimiter is found once from the whole input, so a difference between the runs can only
    // come from the parser's state between pieces.
    const char delimiter = CsvParser::detectDelimiter(bytes);
    const QByteArrayView all(bytes);
    const QStringList whole = recordsOf({all}, delimiter);
    // Cuts at 0 and at the full size are included, which feeds an empty piece first or last. In
    // between, every cut is tried, such as between CR and LF, between two doubled quotes or inside
    // a UTF-8 character.
    for (qsizetype cut = 0; cut <= all.size(); ++cut)
        QCOMPARE(recordsOf({all.first(cut), all.sliced(cut)}, delimiter), whole);
}

void TestCsvTransfer::importSizesAndNumbers()
{
    Table table;
    ImportCsvFile(table, writeFile("s.csv", "Title,X\nA much longer title,y\n"), charCount);
    QCOMPARE(ColumnTexts(table, 0), QStringList({"", "1"}));
    QCOMPARE(table.fixedRows(), 1);
    QCOMPARE(table.fixedColumns(), 1);
    QCOMPARE(table.columnWidth(0), 40);
    // The longest text of a column sets its width, the name included. Here 19 characters beat the
    // 5 of "Title", giving 19 + 2 + 1 = 22; the one-letter texts of column 2 give 4.
    QCOMPARE(table.columnWidth(1), int(QString("A much longer title").size()) + 2 + 1);
    QCOMPARE(table.columnWidth(2), 1 + 2 + 1);
}

void TestCsvTransfer::recordLimit_data()
{
    // A record of `fill` x between `before` and `after`, after a name row.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<qsizetype>("fill");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("refusedLine"); // 0: read
    constexpr qsizetype kLimit = CsvParser::kMaxRecordBytes;
    QTest::newRow("at the limit, ending the file")
        << QByteArray("n\n") << kLimit << QByteArray() << 0;
    // The line end that ends a record is not part of it.
    QTest::newRow("at the limit, CR LF after")
        << QByteArray("n\r\n") << kLimit << QByteArray("\r\n") << 0;
    QTest::newRow("at the limit, lone CR after")
        << QByteArray("n\r") << kLimit << QByteArray("\r") << 0;
    // The limit counts the bytes in the file, quotes included: two quotes and kLimit - 2 letters
    // just fit.
    QTest::newRow("at the limit with its quotes")
        << QByteArray("n\n\"") << kLimit - 2 << QByteArray("\"\r\n") << 0;
    QTest::newRow("one byte over") << QByteArray("n\n") << kLimit + 1 << QByteArray("\r\n") << 2;
    QTest::newRow("quote left open")
        << QByteArray("a,b\n1,2\n\"") << kLimit + 10 << QByteArray() << 3;
}

void TestCsvTransfer::recordLimit()
{
    QFETCH(QByteArray, before);
    QFETCH(qsizetype, fill);
    QFETCH(QByteArray, after);
    QFETCH(int, refusedLine);
    const QString fileName = writeFile("long.csv", before + QByteArray(fill, 'x') + after);
    // The table is filled beforehand, so that the test can tell an import that replaced it from a
    // refused one that left it alone.
    Table table = TableOf({{"", "Name"}, {"1", "kept"}});
    const QString error = ErrorTextOf([&] { ImportCsvFile(table, fileName, charCount); });
    if (refusedLine == 0) {
        QCOMPARE(error, QString());
        QCOMPARE(table.rowCount(), 2);
        // The cell holds the x bytes alone; neither quotes nor the line end may be counted in.
        QCOMPARE(table.cellUtf8(1, 1).size(), fill);
        return;
    }
    QVERIFY2(error.startsWith(QStringLiteral("Line %1 of %2 starts a record longer than 16 MB")
                                  .arg(refusedLine)
                                  .arg(fileName)),
             qPrintable(error));
    // A refused import leaves the old table whole, even though the records before the long one
    // could be read.
    QCOMPARE(RowsOf(table), QStringList({"|Name", "1|kept"}));
}

void TestCsvTransfer::missingFileIsRefused()
{
    Table table = TableOf({{"", "Name"}, {"1", "kept"}});
    const QString fileName = path("none.csv");
    QCOMPARE(ErrorTextOf([&] { ImportCsvFile(table, fileName, charCount); }),
             "File " + fileName + " not found");
    // As with a record that is too long, a failed import must not touch the table.
    QCOMPARE(RowsOf(table), QStringList({"|Name", "1|kept"}));
}

// Provides a QCoreApplication, with no display needed; one of the tests starts a QProcess.
QTEST_GUILESS_MAIN(TestCsvTransfer)
#include "tst_csv_transfer.moc"
