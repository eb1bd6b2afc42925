#pragma once

#include <QApplication>

// The application object. An error that escapes a command ends that command
// and reaches the user through the one general error report, instead of
// ending the program.
class QuellaryApplication : public QApplication
{
public:
    QuellaryApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
