// The project file is read in blocks: wherever a block ends (inside a
// line, between CR and LF, inside a UTF-8 sequence or a Windows-1252 line),
// the lines come out the same.
#include "core/files/project_file_lines.h"

#include <QtTest>

namespace {

// What one pass over a file gives: its lines without their ends, and whether the last one was
// properly ended.
struct Reading
{
    QList<QByteArray> lines;
    bool endedWithLineEnd = false;
};

Reading readAll(const QString& fileName, qsizetype blockSize)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    ProjectFileLines lines(file, blockSize);
    Reading reading;
    QByteArrayView line;
    // The view owns no bytes, so each line is copied before next() is called again.
    while (lines.next(line))
        reading.lines.append(line.toByteArray());
    // Asked after the loop, because it tells how the last line ended.
    reading.endedWithLineEnd = lines.endedWithLineEnd();
    return reading;
}

} // namespace

class TestProjectFileLines : public QObject
{
    Q_OBJECT

private slots:
    void sameLinesWhereverABlockEnds_data();
    void sameLinesWhereverABlockEnds();
};

void TestProjectFileLines::sameLinesWhereverABlockEnds_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<bool>("endedWithLineEnd");

    QTest::newRow("CR LF lines") << QByteArray("3,3\r\n1,1,abc\r\n")
                                 << QList<QByteArray>{"3,3", "1,1,abc"} << true;
    QTest::newRow("CR alone; one LF after it belongs to the end")
        << QByteArray("3,3\r1,1,x\r\n\n") << QList<QByteArray>{"3,3", "1,1,x", "\n"} << false;
    // The ends are CR LF, CR LF, CR and CR LF. The lone CR is followed by another CR and not by an
    // LF, so it ends a line by itself and leaves an empty one.
    QTest::newRow("empty lines") << QByteArray("3,3\r\n\r\n\r\r\n")
                                 << QList<QByteArray>{"3,3", "", "", ""} << true;
    QTest::newRow("no line end at the end")
        << QByteArray("3,3\r\n1,1,x") << QList<QByteArray>{"3,3", "1,1,x"} << false;
    // The text is whole, but a CR at the very end lacks its LF and does not count as a line end.
    QTest::newRow("ends in CR") << QByteArray("3,3\r\n1,1,x\r") << QList<QByteArray>{"3,3", "1,1,x"}
                                << false;
    QTest::newRow("1A ends the file") << QByteArray("3,3\r\n1,1,ab\x1A"
                                                    "cd\r\n2,2,b\r\n")
                                      << QList<QByteArray>{"3,3", "1,1,ab"} << false;
    QTest::newRow("1A right after a line end")
        << QByteArray("3,3\r\n\x1A\r\n") << QList<QByteArray>{"3,3"} << true;
    QTest::newRow("UTF-8 kept whole")
        << QByteArray("3,3\r\n1,1,Caf\xC3\xA9 \xE2\x82\xAC\r\n")
        << QList<QByteArray>{"3,3", "1,1,Caf\xC3\xA9 \xE2\x82\xAC"} << true;
    // Lines come out as UTF-8 either way: E9 in the third line becomes C3 A9, and the others stay
    // as they are.
    QTest::newRow("a Windows-1252 line among UTF-8 ones")
        << QByteArray("3,3\r\n1,1,S\xC3\xBC\r\n2,1,Caf\xE9\r\n1,2,\xC3\xA9\r\n")
        << QList<QByteArray>{"3,3", "1,1,S\xC3\xBC", "2,1,Caf\xC3\xA9", "1,2,\xC3\xA9"} << true;
    // The part before the LF is not valid UTF-8 and is converted; the part after it is valid and
    // stays. One decision for the whole line would turn C3 A9 into two letters.
    QTest::newRow("encoding decided between LFs too")
        << QByteArray("3,3\r\n1,1,\x80\n\xC3\xA9\r\n")
        << QList<QByteArray>{"3,3", "1,1,\xE2\x82\xAC\n\xC3\xA9"} << true;
    QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF"
                                                           "3,2\r\n1,1,x\r\n")
                                             << QList<QByteArray>{"3,2", "1,1,x"} << true;
    // E9 keeps this line from being UTF-8, so the three bytes of the mark are read as three
    // letters, which take two bytes each in UTF-8.
    QTest::newRow("byte-order mark of a Windows-1252 first line stays as its letters")
        << QByteArray("\xEF\xBB\xBF"
                      "3,2\xE9\r\n")
        << QList<QByteArray>{"\xC3\xAF\xC2\xBB\xC2\xBF"
                             "3,2\xC3\xA9"}
        << true;
    QTest::newRow("empty file") << QByteArray() << QList<QByteArray>{} << false;
}

void TestProjectFileLines::sameLinesWhereverABlockEnds()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("lines.qlx"));
    QFile out(fileName);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    // Size 1 puts a block end after each byte, and the last size is larger than the file, so all
    // of it fits in one block. An empty file still gets one pass.
    for (qsizetype blockSize = 1; blockSize <= file.size() + 1; ++blockSize) {
        const Reading reading = readAll(fileName, blockSize);
        QTEST(reading.lines, "lines");
        QTEST(reading.endedWithLineEnd, "endedWithLineEnd");
    }
}

QTEST_APPLESS_MAIN(TestProjectFileLines)
#include "tst_project_file_lines.moc"
