#include "gui/app/dialog_questions.h"
#include "gui/app/main_window.h"
#include "gui/app/quellary_application.h"
#include "gui/app/startup.h"
#include "gui/common/modal_windows.h"

#include <memory>

int main(int argc, char** argv)
{
    QuellaryApplication app(argc, argv);
    DialogQuestions dialogs;
    Questions::install(&dialogs);
    ModalWindows::UseEventLoop();
    InitializeApplication();
    const std::unique_ptr<TForm1> mainWindow(CreateWindows());
    const int status = app.exec();
    mainWindow->ProgramEnding();
    return status;
}
