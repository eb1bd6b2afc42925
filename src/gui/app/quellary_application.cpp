/*
 * Turns exceptions that escape from event handling into error reports, so that the event loop goes
 * on. Qt's delivery of an event runs inside RunReportingErrors, which other code can also call
 * directly.
 */
#include "gui/app/quellary_application.h"

#include "core/app/questions.h"
#include "core/app/user_error.h"

#include <new>

QuellaryApplication::QuellaryApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuellaryApplication::notify(QObject* receiver, QEvent* event)
{
    // Stays false when the delivery throws.
    bool handled = false;
    RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool RunReportingErrors(const std::function<void()>& work)
{
    // std::bad_alloc derives from std::exception, so its handler has to come first.
    try {
        work();
        return true;
    } catch (const WorkCancelled&) {
        // The user stopped it: nothing went wrong.
    } catch (const UserError& error) {
        ReportError(error.text());
    } catch (const std::bad_alloc&) {
        ReportError(QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        ReportError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
