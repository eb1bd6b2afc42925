// The About box's version line from the build's version.
#include "core/app/program_version.h"

#include <QFile>
#include <QRegularExpression>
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

    // The version is the one the build file's project() line gives, so a
    // new version number is written in one place; the About line shows its
    // first two numbers.
    void theBuildsVersion()
    {
        QFile buildFile(QStringLiteral(QUELLARY_TEST_DATA "/../../CMakeLists.txt"));
        QVERIFY(buildFile.open(QIODevice::ReadOnly));
        static const QRegularExpression project(
            QStringLiteral(R"(project\(Quellary\s+VERSION\s+((\d+)\.(\d+)\.\d+\.\d+)\b)"));
        const QRegularExpressionMatch given = project.match(QString::fromUtf8(buildFile.readAll()));
        QVERIFY2(given.hasMatch(), "no four-part version in the build file's project() line");
        QCOMPARE(ProgramVersion(), given.captured(1));
        QCOMPARE(VersionLine(),
                 QStringLiteral("Version %1.%2").arg(given.captured(2), given.captured(3)));
    }
};

QTEST_APPLESS_MAIN(TestProgramVersion)
#include "tst_program_version.moc"
