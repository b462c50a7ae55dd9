#pragma once

#include "engine/Grain.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

//==============================================================================
/**
    Hands lists of grains from the thread that makes them (the audio thread,
    say) to the message thread, without locks and without allocating: three
    fixed slots, one being written, one being read and one holding the newest
    complete list, swapped by one atomic exchange on each side.

    One producer thread calls publish(); the message thread calls take().
    A list longer than the capacity is cut to it. Older lists that the reader
    never took are dropped: only the newest counts.

    The kernel keeps one per table entry that carries grains, so that it lives
    as long as its producer: granular views of editors that open and close
    take from it, never the producer into a view that has gone.
*/
class GrainExchange
{
public:
    /** The most grains one list carries. */
    static constexpr size_t capacity = 256;

    GrainExchange() = default;

    /** Publishes a list (the first `capacity` grains of it). One producer thread; lock-free,
        no allocation. */
    void publish (const Grain* grains, size_t count) noexcept;

    /** When a list newer than the last one taken is waiting, copies it into `into` and returns
        true; `into` allocates only when it holds less than the list. Message thread. */
    bool take (std::vector<Grain>& into);

    /** Copies the list last taken into `into` (nothing taken yet: an empty list), for a view that
        opens after another took it. Message thread; allocates as take() does. */
    void copyLastTaken (std::vector<Grain>& into) const;

private:
    struct Slot
    {
        std::array<Grain, capacity> grains {};
        size_t count = 0;
    };

    static constexpr int indexMask = 3;
    static constexpr int freshBit = 4;

    std::array<Slot, 3> slots;
    int writeSlot = 0;
    int readSlot = 1;
    std::atomic<int> newestSlot { 2 };
};
