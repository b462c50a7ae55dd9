/*
 * Records input into a fixed-length ring and maps any integer or fractional position, whatever its
 * sign, onto an index of that ring.
 */
#include "engine/SlowDownChannel.h"

#include "engine/VectorOps.h"

#include <algorithm>
#include <cmath>

// Both the ring and its length are clamped to at least 1, so the modulo in wrap() never divides by
// zero.
SlowDownChannel::SlowDownChannel (int length)
    : ring ((size_t) std::max (1, length), true),
      ringLength (std::max (1, length))
{
}

void SlowDownChannel::write (const float* input, int numSamples) noexcept
{
    while (numSamples > 0)
    {
        // A write that crosses the ring's end is split; with length 10, write position 8 and 5
        // samples, 2 go to indices 8–9 and 3 to 0–2.
        const auto chunk = std::min (numSamples, ringLength - writePosition);
        VectorOps::copy (ring.get() + writePosition, input, chunk);
        input += chunk;
        numSamples -= chunk;
        writePosition += chunk;

        if (writePosition >= ringLength)
            writePosition = 0;
    }
}

int SlowDownChannel::wrap (int64_t index) const noexcept
{
    // The C++ remainder keeps the dividend's sign: -3 % 10 is -3, which becomes 7.
    const auto r = index % ringLength;
    return (int) (r < 0 ? r + ringLength : r);
}

double SlowDownChannel::wrapOutside (double position) const noexcept
{
    const auto length = (double) ringLength;

    // One subtraction or addition covers a position just past either end; fmod runs only for
    // positions further away.
    if (position >= length)
    {
        position -= length;

        if (position >= length)
            position = std::fmod (position, length);
    }
    else if (position < 0.0)
    {
        position += length;

        if (position < 0.0)
            position = std::fmod (position, length) + length;
    }

    // fmod plus the length can round up to exactly the length for a tiny negative position, which
    // is folded to 0.
    return position >= length ? 0.0 : position;
}
