#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: "quellary [--help] [--version] [project]".
struct CommandLine
{
    enum class Action
    {
        Run,
        ShowHelp,
        ShowVersion,
        Fail
    };
    Action action = Action::Run;
    // The project file to open once the program has started, as an absolute
    // path; empty when none was named.
    QString projectFile;
    // What to print for help, version or a mistake.
    QString message;
    // Options this program does not know; they may be Qt's own (-style),
    // which only the application object takes out of the arguments.
    QStringList unknownOptions;
};

// Reads the arguments, the program's own name first. A relative project
// path is taken from the current folder.
CommandLine ParseCommandLine(const QStringList& arguments);

// The arguments of main() as texts.
QStringList ArgumentsOf(int argc, char** argv);
