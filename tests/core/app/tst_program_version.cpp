// The About box's version line from the build's version.
#include "core/app/program_version.h"

#include <QtTest>

class TestProgramVersion : public QObject
{
    Q_OBJECT

private slots:
    void versionLine_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("line");
        QTest::newRow("four parts") << "1.0.1.97"
                                    << "Version 1.0";
        QTest::newRow("two parts") << "2.13"
                                   << "Version 2.13";
        QTest::newRow("one part") << "3"
                                  << "Version Unknown";
        QTest::newRow("empty") << ""
                               << "Version Unknown";
        QTest::newRow("not numbers") << "a.b.c.d"
                                     << "Version Unknown";
    }

    void versionLine()
    {
        QFETCH(QString, version);
        QFETCH(QString, line);
        QCOMPARE(VersionLine(version), line);
    }

    void theBuildsVersion()
    {
        QCOMPARE(ProgramVersion(), QString("1.0.1.97"));
        QCOMPARE(VersionLine(), QString("Version 1.0"));
    }
};

QTEST_APPLESS_MAIN(TestProgramVersion)
#include "tst_program_version.moc"
