// The Read Disk dialog's column boxes: reading their text and stepping them.
#include "core/readers/read_disk_columns.h"

#include <QtTest>

// Qt Test pairs each slot with its _data slot and runs it once for every row there.
class TestReadDiskColumns : public QObject
{
    Q_OBJECT
private slots:
    void columnNumber_data();
    void columnNumber();
    void step_data();
    void step();
};

void TestReadDiskColumns::columnNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::newRow("number") << "4" << 4;
    QTest::newRow("leading zero") << "02" << 2;
    QTest::newRow("blanks around") << " 3 " << 3;
    // Text that gives no usable column, be it empty, zero, negative, a word or an overflow, reads
    // as 0, so real columns start at 1.
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-2" << 0;
    QTest::newRow("not a number") << "x1" << 0;
    // The value does not fit a 32-bit int and must give 0, not a wrapped number.
    QTest::newRow("too big for a number") << "99999999999" << 0;
}

void TestReadDiskColumns::columnNumber()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QCOMPARE(ColumnNumber(text), column);
}

void TestReadDiskColumns::step_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("result");
    QTest::newRow("up") << "2" << 1 << 5 << 3;
    QTest::newRow("down") << "2" << -1 << 5 << 1;
    QTest::newRow("no wrap at the top") << "5" << 1 << 5 << 5;
    QTest::newRow("no wrap at the bottom") << "1" << -1 << 5 << 1;
    // 9 - 1 = 8 is still above 5, so the result is held at 5.
    QTest::newRow("beyond the maximum comes back") << "9" << -1 << 5 << 5;
    // Empty text counts as 0, and 0 + 1 = 1.
    QTest::newRow("empty comes to 1") << "" << 1 << 5 << 1;
    QTest::newRow("one data column") << "1" << 1 << 1 << 1;
    // The lower bound of 1 wins over a maximum of 0.
    QTest::newRow("no data column at all") << "3" << 1 << 0 << 1;
}

void TestReadDiskColumns::step()
{
    QFETCH(QString, text);
    QFETCH(int, step);
    QFETCH(int, maximum);
    QFETCH(int, result);
    QCOMPARE(StepColumnNumber(text, step, maximum), result);
}

QTEST_APPLESS_MAIN(TestReadDiskColumns)
#include "tst_read_disk_columns.moc"
