#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quellary"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quellary"));
    window.show();
    return app.exec();
}
