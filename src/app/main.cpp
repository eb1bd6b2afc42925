#include "app/main_window.h"
#include "app/startup.h"

#include <QApplication>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitializeApplication();
    const std::unique_ptr<TForm1> mainWindow(CreateWindows());
    return app.exec();
}
