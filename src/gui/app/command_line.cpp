/*
 * Turns the program's arguments into a CommandLine that says whether to run, print a text or fail.
 * ArgumentsOf() makes the list from main()'s arguments and ParseCommandLine() reads it without
 * printing or exiting, so acting on the result is left to the caller. Mistakes are checked first,
 * then help, then version, and last the project file.
 */
#include "gui/app/command_line.h"

#include "core/app/program_version.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

QString helpText(const QCommandLineParser& parser, const QString& programPath)
{
    // Qt names the program in the usage line only once the application
    // object exists, and --help must work before it (without a display).
    QString text = parser.helpText();
    // The first line is Qt's own usage line. For the path "/usr/bin/quellary" it becomes "Usage:
    // quellary [options] [project]", and the rest of the text stays.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    text.replace(
        0, lineEnd,
        QStringLiteral("Usage: %1 [options] [project]").arg(QFileInfo(programPath).fileName()));
    return text;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Quellary, a catalogue of a private media collection."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("project"),
                                 QStringLiteral("A project file (*.qlx) to open at start-up."),
                                 QStringLiteral("[project]"));

    CommandLine result;
    const QString program = arguments.value(0, QStringLiteral("quellary"));
    // parse() reports a mistake through its return value, whereas process() would print it and end
    // the program.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Fail;
        result.message = parser.errorText() + QLatin1Char('\n');
        result.unknownOptions = parser.unknownOptionNames();
        return result;
    }
    // addHelpOption() also adds --help-all, which the returned option does not cover, so it is
    // asked for by name.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.action = CommandLine::Action::ShowHelp;
        result.message = helpText(parser, program);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
        result.message = QStringLiteral("Quellary %1\n").arg(ProgramVersion());
        return result;
    }
    const QStringList projects = parser.positionalArguments();
    // Tested after help and version, so "--help a b" still shows the help.
    if (projects.size() > 1) {
        result.action = CommandLine::Action::Fail;
        result.message = QStringLiteral("Only one project file can be opened at a time.\n");
        return result;
    }
    // An empty argument counts as no project; QFileInfo would otherwise make a path from it.
    if (!projects.isEmpty() && !projects.first().isEmpty())
        result.projectFile = QFileInfo(projects.first()).absoluteFilePath();
    return result;
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
