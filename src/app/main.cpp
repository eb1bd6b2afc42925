/*
 * Runs the event loop over a main window that is destroyed before the application object.
 */
#include "app/main_window.h"
#include "app/quellary_application.h"
#include "app/startup.h"

#include <memory>

int main(int argc, char** argv)
{
    QuellaryApplication app(argc, argv);
    InitializeApplication();
    const std::unique_ptr<TForm1> mainWindow(CreateWindows());
    return app.exec();
}
