/*
 * Steps one atomic linear congruential state that all threads share, and returns 15 bits of each
 * new state.
 */
#include "engine/SharedRandom.h"

#include <atomic>
#include <ctime>

namespace
{
// Until it is seeded, every process draws the same sequence, starting from state 1.
std::atomic<uint32_t> state { 1 };

constexpr uint32_t advance (uint32_t s) noexcept
{
    // A linear congruential step whose bits 16 to 30 make the classic 15-bit result.
    return s * 214013u + 2531011u;
}
} // namespace

void SharedRandom::seed (uint32_t newSeed) noexcept
{
    state.store (newSeed, std::memory_order_relaxed);
}

void SharedRandom::seedFromTime() noexcept
{
    seed ((uint32_t) std::time (nullptr));
}

int SharedRandom::next() noexcept
{
    auto current = state.load (std::memory_order_relaxed);
    uint32_t next;

    // Retries when another thread has moved the state first, so each caller gets its own step.
    do
        next = advance (current);
    while (! state.compare_exchange_weak (current, next, std::memory_order_relaxed));

    return (int) ((next >> 16) & 0x7fffu);
}

float SharedRandom::nextUnit() noexcept
{
    return (float) next() / (float) maxValue;
}
