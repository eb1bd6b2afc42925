#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, a closed
// terminal, Ctrl+C) into a signal on the window's thread. The handler only
// writes the signal's number into a socket pair, the one thing a signal
// handler may safely do here; a notifier on the other end emits
// terminationRequested from the event loop.
class TerminationWatch : public QObject
{
    Q_OBJECT
public:
    explicit TerminationWatch(QObject* parent = nullptr);
    ~TerminationWatch() override;

signals:
    void terminationRequested(int signal);

private:
    void readSignal();

    QSocketNotifier* m_notifier = nullptr;
};
