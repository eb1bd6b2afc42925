/*
 * Checks SameFileName under both letter-case rules, then the rule that applies on Linux. Each data
 * row holds two paths and the answer expected under either rule; the test function runs once per
 * row and fetches the columns by name.
 */
#include "core/base/file_names.h"

#include <QtTest>

class TestFileNames : public QObject
{
    Q_OBJECT
private slots:
    void sameFileName_data();
    void sameFileName();
    void linuxKeepsLetterCase();
};

void TestFileNames::sameFileName_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("sameWithCase");
    QTest::addColumn<bool>("sameWithoutCase");
    QTest::newRow("identical") << "/data/Tapes.qlx"
                               << "/data/Tapes.qlx" << true << true;
    QTest::newRow("other case") << "/data/Tapes.qlx"
                                << "/data/tapes.qlx" << false << true;
    QTest::newRow("other case in the folder") << "/Data/x.qlx"
                                              << "/data/x.qlx" << false << true;
    // Folding ASCII letters alone would leave Ä and ä different and fail this row.
    QTest::newRow("other case beyond ASCII") << "/Ärger.qlx"
                                             << "/ärger.qlx" << false << true;
    QTest::newRow("other file") << "/data/Tapes.qlx"
                                << "/data/Tape.qlx" << false << false;
}

void TestFileNames::sameFileName()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, sameWithCase);
    QFETCH(bool, sameWithoutCase);
    QCOMPARE(SameFileName(a, b, FileNameCase::Sensitive), sameWithCase);
    QCOMPARE(SameFileName(a, b, FileNameCase::Insensitive), sameWithoutCase);
    // Swapping the two names must not change the answer.
    QCOMPARE(SameFileName(b, a, FileNameCase::Insensitive), sameWithoutCase);
}

void TestFileNames::linuxKeepsLetterCase()
{
#ifdef Q_OS_LINUX
    QCOMPARE(kPlatformFileNameCase, FileNameCase::Sensitive);
    // No rule is passed here, so this checks that the default keeps the two names apart as well.
    QVERIFY(!SameFileName("/data/Tapes.qlx", "/data/tapes.qlx"));
#else
    QSKIP("Linux only");
#endif
}

QTEST_APPLESS_MAIN(TestFileNames)
#include "tst_file_names.moc"
