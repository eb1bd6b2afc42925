/*
 * Takes the program from its command line to its exit status. The arguments are parsed twice,
 * before and after the application object exists, so that help, version and plain mistakes need no
 * display. After that the services come first, then the windows, then the offer of recovery, and
 * the message loop last.
 */
#include "gui/app/command_line.h"
#include "gui/app/dialog_questions.h"
#include "gui/app/main_window.h"
#include "gui/app/quellary_application.h"
#include "gui/app/startup.h"
#include "gui/common/long_work_box.h"
#include "gui/common/modal_windows.h"

#include <cstdio>
#include <memory>

namespace {

int print(FILE* stream, const QString& text, int status)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // Help, version and mistakes need no display. An unknown option may be
    // one of Qt's own (-style), read again once the application object has
    // taken those out.
    const CommandLine first = ParseCommandLine(ArgumentsOf(argc, argv));
    if (first.action == CommandLine::Action::ShowHelp ||
        first.action == CommandLine::Action::ShowVersion)
        return print(stdout, first.message, 0);
    if (first.action == CommandLine::Action::Fail && first.unknownOptions.isEmpty())
        return print(stderr, first.message, 2);

    QuellaryApplication app(argc, argv);
    const CommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
    if (commandLine.action == CommandLine::Action::Fail)
        return print(stderr, commandLine.message, 2);

    // The questions are installed before CreateWindows because TForm1's constructor reads
    // Questions::current(). Being declared before mainWindow, dialogs and longWork are also
    // destroyed after it, so they outlast the window.
    DialogQuestions dialogs;
    Questions::install(&dialogs);
    LongWorkInBox longWork;
    LongWorkRunner::install(&longWork);
    ModalWindows::UseEventLoop();
    InitializeApplication();
    const std::unique_ptr<TForm1> mainWindow(CreateWindows());
    KeepUnsavedWorkAtSessionEnd(*mainWindow);
    OfferRecoveryAtStartup(*mainWindow, commandLine.projectFile);
    const int status = app.exec();
    mainWindow->ProgramEnding();
    return status;
}
