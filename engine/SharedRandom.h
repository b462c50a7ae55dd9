#pragma once

#include <cstdint>

//==============================================================================
/**
    The process-wide pseudo-random generator with 15-bit results (0 to 32767).

    One sequence is shared by the dice command on the message thread and the
    random features of the audio thread, as a C run-time rand() would be; the
    range is fixed at 0..maxValue whatever the platform's RAND_MAX. Drawing is
    lock-free and allocation-free, so it is safe on the audio thread.
*/
class SharedRandom
{
public:
    /** The largest value that next() returns. */
    static constexpr int maxValue = 32767;

    /** Restarts the sequence from a seed. Any thread. */
    static void seed (uint32_t newSeed) noexcept;

    /** Seeds from the current calendar time in seconds. Any thread. */
    static void seedFromTime() noexcept;

    /** The next value, 0 to maxValue. Any thread; lock-free. */
    static int next() noexcept;

    /** The next value divided by maxValue: 0 to 1 inclusive, single precision. */
    static float nextUnit() noexcept;
};
