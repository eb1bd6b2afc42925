/*
 * Carries a process signal into the event loop through a socket pair: the handler writes the
 * number at one end, and the notifier wakes readSignal at the other. The pair and the signal
 * handlers belong to the whole process, so only one watch may exist at a time.
 */
#include "gui/app/termination_watch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the handler, [1] read by the notifier.
int signalSockets[2] = {-1, -1};

void onSignal(int signal)
{
    // write can change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const char number = char(signal);
    // Nothing to do when it fails: the socket is full of signals already.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &number, 1);
    errno = savedErrno;
}

} // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets) != 0)
        return;
    ::fcntl(signalSockets[0], F_SETFL, O_NONBLOCK);
    // A set notifier also tells the destructor that the setup succeeded.
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationWatch::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

TerminationWatch::~TerminationWatch()
{
    if (!m_notifier)
        return;
    // The default actions return first, so the handler cannot write to a closed socket.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
    delete m_notifier;
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void TerminationWatch::readSignal()
{
    char number = 0;
    // Takes one signal per call; the notifier fires again while bytes remain.
    if (::read(signalSockets[1], &number, 1) != 1)
        return;
    emit terminationRequested(int(number));
}
