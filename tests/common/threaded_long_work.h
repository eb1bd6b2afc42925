#pragma once

#include "core/app/long_work.h"

#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

// Runs long work the way the program's box does, on a thread of its own,
// while the caller's thread waits and tells the percentages; the user
// cancels at a chosen point. The cancel is noticed where the box notices
// it: at the work's next report of progress.
class ThreadedLongWork : public LongWorkRunner
{
public:
    enum class CancelAt
    {
        Never,
        BeforeFirstReport, // pressed before the work first reported
        Halfway,           // pressed when the work reported half of it done
        AtEnd              // pressed when the work reported all of it done
    };
    CancelAt cancelAt = CancelAt::Never;
    int worksRun = 0;

    void run(const LongWork& work) override
    {
        ++worksRun;
        std::atomic<bool> cancelled{cancelAt == CancelAt::BeforeFirstReport};
        std::atomic<qint64> done{0};
        std::atomic<qint64> total{0};
        std::atomic<bool> ended{false};
        std::exception_ptr failure;
        const CancelAt at = cancelAt;
        std::thread thread([&] {
            try {
                work.run([&](qint64 doneNow, qint64 totalNow) {
                    done = doneNow;
                    total = totalNow;
                    if (cancelled)
                        throw WorkCancelled();
                    if ((at == CancelAt::Halfway && totalNow > 0 && 2 * doneNow >= totalNow) ||
                        (at == CancelAt::AtEnd && totalNow > 0 && doneNow >= totalNow))
                        cancelled = true;
                });
            } catch (...) {
                failure = std::current_exception();
            }
            ended = true;
        });
        int shown = -1;
        while (!ended) {
            const int percent = LongWork::percentOf(done, total);
            if (percent != shown && work.showPercent)
                work.showPercent(percent);
            shown = percent;
            QThread::msleep(1);
        }
        thread.join();
        if (failure)
            std::rethrow_exception(failure);
    }
};
