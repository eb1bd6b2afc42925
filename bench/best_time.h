#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

// The fastest of `repetitions` runs, in milliseconds: the figure least
// disturbed by whatever else the machine does.
inline double BestMilliseconds(const std::function<void()>& run, int repetitions = 3)
{
    double best = 1e300;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
