#include "engine/RampState.h"

#include "engine/VectorOps.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// A request packs the ramp length (high word), the rounding flag (bit 31 of the
// high word) and the target's bits (low word) into one lock-free atomic.
constexpr uint64_t roundingBit = (uint64_t) 1 << 63;

uint64_t packRequest (float target, uint32_t length, bool round) noexcept
{
    return ((uint64_t) (length & 0x7fffffffu) << 32) | (round ? roundingBit : 0) | std::bit_cast<uint32_t> (target);
}
} // namespace

RampState::RampState()
    : buffer ((size_t) capacity, true)
{
}

void RampState::setTarget (float newTarget, uint32_t rampLengthSamples, bool roundToInteger) noexcept
{
    target.store (newTarget, std::memory_order_relaxed);
    pendingRequest.store (packRequest (newTarget, rampLengthSamples, roundToInteger), std::memory_order_release);

    if (requestCounter != nullptr)
        requestCounter->fetch_add (1, std::memory_order_release);
}

void RampState::applyPendingTarget() noexcept
{
    // A plain load first: most blocks find nothing waiting, and a read costs far less than a swap.
    if (pendingRequest.load (std::memory_order_relaxed) == noRequest)
        return;

    const auto request = pendingRequest.exchange (noRequest, std::memory_order_acquire);

    if (request == noRequest)
        return;

    auto t = std::bit_cast<float> ((uint32_t) (request & 0xffffffffu));
    const auto n = (uint64_t) ((request >> 32) & 0x7fffffffu);

    if ((request & roundingBit) != 0)
        t = std::nearbyint (t);

    if (n == 0)
    {
        filled = false;
        step = 0.0f;
    }
    else
    {
        // Continue from wherever the running ramp has got to.
        step = ((float) remaining * step + end - t) / (float) n;
    }

    end = t;
    remaining = n;
}

bool RampState::render (int numSamples) noexcept
{
    jassert (numSamples >= 0 && numSamples <= capacity);
    numSamples = std::clamp (numSamples, 0, capacity);

    applyPendingTarget();

    if (remaining > 0)
    {
        const auto start = end + (float) remaining * step;
        const auto low = std::min (start, end);
        const auto high = std::max (start, end);

        for (int i = 0; i < numSamples; ++i)
            buffer[i] = std::clamp (start - (float) i * step, low, high);

        remaining = remaining > (uint64_t) numSamples ? remaining - (uint64_t) numSamples : 0;
        filled = false;
        return true;
    }

    if (! filled || (uint64_t) numSamples != filledLength)
    {
        VectorOps::fill (buffer.get(), end, numSamples);
        filled = true;
        filledLength = (uint64_t) numSamples;
        return true;
    }

    return false;
}
