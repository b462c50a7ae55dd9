#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

/** The fastest of `repetitions` runs of `run`, in seconds (a benchmark's figure, not a test's). */
inline double bestOf (int repetitions, const std::function<void()>& run)
{
    auto best = 1.0e30;

    for (int r = 0; r < repetitions; ++r)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min (best, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }

    return best;
}
