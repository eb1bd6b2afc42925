#pragma once

#include "core/app/long_work.h"

// Runs a long work on a thread of its own and keeps the window alive
// meanwhile, under the wait cursor. Work that ends within a moment shows
// nothing (the event loop goes on drawing, the user's input waits); longer
// work gets a modal box with a progress bar and Cancel (Esc and closing the
// box too), so the user can touch nothing the work may read. After a Cancel
// the box stays up, saying the work is stopping, until the thread has ended.
// Returns when the work has ended and rethrows what it threw.
void RunLongWorkInBox(const LongWork& work);

// The program's long-work runner: every long work goes through the box.
class LongWorkInBox : public LongWorkRunner
{
public:
    void run(const LongWork& work) override { RunLongWorkInBox(work); }
};
