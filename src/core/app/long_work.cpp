/*
 * Keeps the process-wide runner pointer and supplies the fallback that runs work on the caller's
 * thread.
 */
#include "core/app/long_work.h"

namespace {

LongWorkRunner* installedRunner = nullptr;

} // namespace

LongWorkRunner& LongWorkRunner::current()
{
    static InlineLongWork here;
    return installedRunner ? *installedRunner : here;
}

void LongWorkRunner::install(LongWorkRunner* runner)
{
    installedRunner = runner;
}

void InlineLongWork::run(const LongWork& work)
{
    // No percentage equals -1, so even a first 0 is passed on.
    int shown = -1;
    work.run([&](qint64 done, qint64 total) {
        const int percent = LongWork::percentOf(done, total);
        if (percent != shown && work.showPercent)
            work.showPercent(percent);
        shown = percent;
    });
}
