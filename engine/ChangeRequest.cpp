#include "engine/ChangeRequest.h"

#include <bit>
#include <cmath>
#include <limits>

namespace
{
/** No finite value has this bit pattern (a quiet NaN). */
constexpr uint64_t emptySlot = std::bit_cast<uint64_t> (std::numeric_limits<double>::quiet_NaN());
} // namespace

ChangeRequest::ChangeRequest() noexcept
{
    for (auto& slot : slots)
        slot.store (emptySlot, std::memory_order_relaxed);
}

int ChangeRequest::slotOf (double value) noexcept
{
    const auto bits = std::bit_cast<uint64_t> (value);

    for (int i = 0; i < maxValues; ++i)
    {
        auto held = slots[(size_t) i].load (std::memory_order_acquire);

        // An empty slot is claimed once; when another thread claims it first, `held` tells with what.
        if (held == emptySlot && slots[(size_t) i].compare_exchange_strong (held, bits, std::memory_order_acq_rel,
                                                                          std::memory_order_acquire))
            return i;

        if (held == bits)
            return i;
    }

    return -1;
}

double ChangeRequest::valueOf (uint32_t field) const noexcept
{
    if (field == 0 || field > (uint32_t) maxValues)
        return std::numeric_limits<double>::quiet_NaN();

    return std::bit_cast<double> (slots[(size_t) field - 1].load (std::memory_order_acquire));
}

bool ChangeRequest::ask (double value, Timing timing) noexcept
{
    if (! std::isfinite (value))
        return false;

    const auto slot = slotOf (value);
    jassert (slot >= 0); // more distinct values than a request can carry

    if (slot < 0)
        return false;

    const auto field = (uint32_t) slot + 1;
    auto current = word.load (std::memory_order_relaxed);
    uint32_t next;

    do
    {
        next = (current & ~targetField) | field;

        if (timing == Timing::atOnce)
            next = (next & ~atOnceField) | (field << atOnceShift);
    }
    while (! word.compare_exchange_weak (current, next, std::memory_order_release, std::memory_order_relaxed));

    return true;
}

ChangeRequest::Taken ChangeRequest::takeUp() noexcept
{
    auto current = word.load (std::memory_order_acquire);

    // Consumes the change to apply at once; a failed exchange means a new request came in, which is
    // then taken up whole.
    while ((current & atOnceField) != 0
           && ! word.compare_exchange_weak (current, current & ~atOnceField, std::memory_order_acquire,
                                            std::memory_order_acquire))
    {
    }

    return { valueOf ((current & atOnceField) >> atOnceShift), valueOf (current & targetField) };
}

double ChangeRequest::getTarget() const noexcept
{
    return valueOf (word.load (std::memory_order_acquire) & targetField);
}
