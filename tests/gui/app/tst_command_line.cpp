// What the command line asks for: help, version, a project file to open.
#include "gui/app/command_line.h"

#include <QDir>
#include <QtTest>

// Lets the enumeration be a column of the test data, which QTest stores by meta-type.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
};

void TestCommandLine::parses_data()
{
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("projectFile");
    QTest::addColumn<QString>("messagePart");

    // A relative project name is expected as an absolute path, so those rows are built from the
    // folder the test runs in.
    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList{"quellary"} << Action::Run << QString() << QString();
    QTest::newRow("absolute project") << QStringList{"quellary", "/data/Music CDs.qlx"}
                                      << Action::Run << "/data/Music CDs.qlx" << QString();
    QTest::newRow("relative project: from the start folder")
        << QStringList{"quellary", "tapes/Jazz.qlx"} << Action::Run << here + "/tapes/Jazz.qlx"
        << QString();
    // After "--" a leading dash no longer marks an option, so the name is taken as a project and
    // made absolute.
    QTest::newRow("a name that looks like an option, after --")
        << QStringList{"quellary", "--", "-odd.qlx"} << Action::Run << here + "/-odd.qlx"
        << QString();
    QTest::newRow("--help") << QStringList{"/usr/bin/quellary", "--help"} << Action::ShowHelp
                            << QString() << "Usage: quellary [options] [project]";
    // The project name is dropped when help is asked for, even though it comes first.
    QTest::newRow("-h wins over a project")
        << QStringList{"quellary", "x.qlx", "-h"} << Action::ShowHelp << QString() << "--version";
    QTest::newRow("--version") << QStringList{"quellary", "--version"} << Action::ShowVersion
                               << QString() << "Quellary " QUELLARY_VERSION "\n";
    QTest::newRow("two projects") << QStringList{"quellary", "a.qlx", "b.qlx"} << Action::Fail
                                  << QString() << "Only one project file";
    // The message must name the option that was not understood.
    QTest::newRow("unknown option")
        << QStringList{"quellary", "--frobnicate"} << Action::Fail << QString() << "frobnicate";
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, projectFile);
    QFETCH(QString, messagePart);
    const CommandLine commandLine = ParseCommandLine(arguments);
    QCOMPARE(commandLine.action, action);
    QCOMPARE(commandLine.projectFile, projectFile);
    // Rows without an expected message pass here with any text, since every string contains the
    // empty one.
    QVERIFY2(commandLine.message.contains(messagePart), qPrintable(commandLine.message));
    // Tells the two failures apart: "two projects" must leave unknownOptions empty, "--frobnicate"
    // must fill it. A new failing row with another unknown option needs this condition widened.
    if (action == CommandLine::Action::Fail)
        QCOMPARE(commandLine.unknownOptions.isEmpty(), !arguments.contains("--frobnicate"));
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
