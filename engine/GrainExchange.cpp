/*
 * Triple-buffers grain lists. The producer fills the slot it alone owns, then one atomic exchange
 * makes that slot the newest and takes back the previous newest slot to write next. The reader
 * swaps its own slot for the newest only while the fresh bit shows an unread publish.
 */
#include "engine/GrainExchange.h"

#include <algorithm>

void GrainExchange::publish (const Grain* grains, size_t count) noexcept
{
    auto& slot = slots[(size_t) writeSlot];
    // A null list publishes as empty, and longer lists are cut to capacity.
    slot.count = grains != nullptr ? std::min (count, capacity) : 0;
    std::copy (grains, grains + slot.count, slot.grains.begin());

    // The low two bits of newestSlot hold a slot index, and freshBit marks it unread. Masking the
    // returned value strips that bit from the slot that comes back.
    writeSlot = newestSlot.exchange (writeSlot | freshBit, std::memory_order_acq_rel) & indexMask;
}

bool GrainExchange::take (std::vector<Grain>& into)
{
    if ((newestSlot.load (std::memory_order_acquire) & freshBit) == 0)
        return false;

    // The reader's old slot goes back without freshBit, so take() returns false until the next
    // publish.
    readSlot = newestSlot.exchange (readSlot, std::memory_order_acq_rel) & indexMask;

    const auto& slot = slots[(size_t) readSlot];
    into.assign (slot.grains.begin(), slot.grains.begin() + (std::ptrdiff_t) slot.count);
    return true;
}

void GrainExchange::copyLastTaken (std::vector<Grain>& into) const
{
    const auto& slot = slots[(size_t) readSlot];
    into.assign (slot.grains.begin(), slot.grains.begin() + (std::ptrdiff_t) slot.count);
}
