#pragma once

#include <QString>

#include <algorithm>
#include <exception>
#include <functional>

// Work that may take long and that the user can stop. It runs on a thread of
// its own while the window stays alive, so it must touch nothing the window
// uses except to read it, and hands its results back only when it has ended.
// It tells how far it has got through `progress`, often enough that a Cancel
// takes effect within a tenth of a second; once the user has cancelled, that
// call throws WorkCancelled, which ends the work the way any error would and
// reaches the command's caller.
struct LongWork
{
    using Progress = std::function<void(qint64 done, qint64 total)>;
    std::function<void(const Progress& progress)> run;
    // What the box says while the work runs, and once the user has cancelled
    // and the work is coming to an end.
    QString text;
    QString stoppingText;
    // Hears the percentage done, on the thread that started the work.
    std::function<void(int percent)> showPercent;

    // The percentage `done` is of `total`, 0 to 100; 0 while the total is unknown.
    static int percentOf(qint64 done, qint64 total)
    {
        return total > 0 ? int(std::clamp<qint64>(done * 100 / total, 0, 100)) : 0;
    }
};

// The user stopped a long work: not an error, nothing to report.
class WorkCancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "Cancelled"; }
};

// Where long work runs. The program runs it on a thread of its own behind a
// box with a progress bar and Cancel, under the wait cursor, so a command
// that may take long needs nothing of the window; an answerer without a
// window runs it on the caller's thread.
class LongWorkRunner
{
public:
    virtual ~LongWorkRunner() = default;
    // Runs the work and returns once it has ended, rethrowing what it threw.
    virtual void run(const LongWork& work) = 0;

    // The runner installed for the run (not owned), or one that runs the
    // work on the caller's thread while none is.
    static LongWorkRunner& current();
    static void install(LongWorkRunner* runner);
};

// Runs the work on the calling thread, telling each new percentage.
class InlineLongWork : public LongWorkRunner
{
public:
    void run(const LongWork& work) override;
};
