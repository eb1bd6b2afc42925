#include "gui/common/long_work_box.h"

#include "gui/common/busy_cursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

namespace {

// How long work may run before the box appears, and how often the box
// looks at the work's progress.
constexpr int kQuietMilliseconds = 300;
constexpr int kPollMilliseconds = 50;

// What the work's thread and the window's thread share.
struct Shared
{
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancelled{false};
    std::exception_ptr failure;
};

int percentOf(const Shared& shared)
{
    return LongWork::percentOf(shared.done, shared.total);
}

// Waits for the thread without a box, drawing the window but keeping the
// user's input for later; true when the work ended in that time.
bool endedQuietly(QThread& thread, QEventLoop& loop)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(kPollMilliseconds);
    while (!thread.isFinished() && clock.elapsed() < kQuietMilliseconds)
        loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    return thread.isFinished();
}

void waitInBox(const LongWork& work, Shared& shared, QThread& thread, QEventLoop& loop)
{
    // The box asks for a choice (Cancel): the arrow, not the wait cursor.
    const NormalCursorWhileAsking normalCursor;
    QProgressDialog box(work.text, QApplication::translate("QProgressDialog", "Cancel"), 0, 100,
                        QApplication::activeWindow());
    box.setObjectName(QStringLiteral("LongWorkBox"));
    box.setWindowTitle(QApplication::applicationName());
    box.setWindowModality(Qt::ApplicationModal);
    box.setMinimumDuration(0);
    box.setAutoReset(false);
    box.setAutoClose(false);
    // Cancel, Esc and closing the box all stop the work.
    QObject::connect(&box, &QProgressDialog::canceled, [&] { shared.cancelled = true; });
    QObject::connect(&box, &QDialog::rejected, [&] { shared.cancelled = true; });
    int shown = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const int percent = percentOf(shared);
        if (percent == shown)
            return;
        shown = percent;
        box.setValue(percent);
        if (work.showPercent)
            work.showPercent(percent);
    });
    poll.start(kPollMilliseconds);
    box.show();
    if (!thread.isFinished())
        loop.exec();
}

} // namespace

void RunLongWorkInBox(const LongWork& work)
{
    // Lives until the thread has ended: the function waits for it below.
    Shared shared;
    std::unique_ptr<QThread> thread(QThread::create([&work, &shared] {
        try {
            work.run([&shared](qint64 done, qint64 total) {
                shared.done = done;
                shared.total = total;
                if (shared.cancelled)
                    throw WorkCancelled();
            });
        } catch (...) {
            shared.failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (!endedQuietly(*thread, loop))
        waitInBox(work, shared, *thread, loop);
    thread->wait();
    if (shared.failure)
        std::rethrow_exception(shared.failure);
}
