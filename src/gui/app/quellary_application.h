#pragma once

#include <QApplication>

#include <functional>

// The application object. An error that escapes a command ends that command
// and reaches the user through the one general error report, instead of
// ending the program.
class QuellaryApplication : public QApplication
{
public:
    QuellaryApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs `work` and reports an error it raises through the general error
// report; returns whether it ran to its end. A command runs inside this, so
// that its error never unwinds through Qt's own frames (a signal's
// emission, an action's activation), which are not built to be unwound.
bool RunReportingErrors(const std::function<void()>& work);
