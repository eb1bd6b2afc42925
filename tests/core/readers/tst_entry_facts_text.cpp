/*
 * Checks the texts shown for a file's size and modification time. Sizes use decimal units with one
 * decimal place from 1 kB up, and times are local with the seconds cut off.
 */
#include "core/readers/entry_facts_text.h"

#include <QDateTime>
#include <QtTest>

class TestEntryFactsText : public QObject
{
    Q_OBJECT
private slots:
    void sizes_data();
    void sizes();
    void modifiedIsLocalTimeToTheMinute();
};

void TestEntryFactsText::sizes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QByteArray>("text");
    // The casts are needed: a row's value must have exactly the column's type, and a bare string
    // literal would be stored as a QString.
    QTest::newRow("nothing") << qint64(0) << QByteArray("0 B");
    QTest::newRow("bytes") << qint64(812) << QByteArray("812 B");
    QTest::newRow("last in bytes") << qint64(999) << QByteArray("999 B");
    QTest::newRow("a kilobyte, decimal") << qint64(1000) << QByteArray("1.0 kB");
    QTest::newRow("not binary") << qint64(1024) << QByteArray("1.0 kB");
    QTest::newRow("rounded") << qint64(1'250'001) << QByteArray("1.3 MB");
    // 999.96 kB to one decimal would read "1000.0 kB", so the unit has to be chosen with the
    // rounding in mind.
    QTest::newRow("rounds up into the next unit") << qint64(999'960) << QByteArray("1.0 MB");
    QTest::newRow("gigabytes") << qint64(4'700'000'000) << QByteArray("4.7 GB");
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QByteArray("9.2 EB");
    QTest::newRow("negative is nothing") << qint64(-5) << QByteArray("0 B");
}

void TestEntryFactsText::sizes()
{
    QFETCH(qint64, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(FileSizeText(bytes), text);
}

void TestEntryFactsText::modifiedIsLocalTimeToTheMinute()
{
    // 23:59:59 must stay 23:59 and not round into the next year. The last time, taken as UTC, is
    // the first second that a signed 32-bit count cannot hold.
    for (const QDateTime& when : {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
                                  QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
                                  QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8))}) {
        QCOMPARE(QString::fromLatin1(ModifiedText(when.toSecsSinceEpoch())),
                 when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
}

QTEST_GUILESS_MAIN(TestEntryFactsText)
#include "tst_entry_facts_text.moc"
