#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

//==============================================================================
/**
    A setting of a time effect (a loop division, a speed ratio) asked for from
    any thread and taken up by the audio thread once per segment.

    A request holds the value to reach (the target) and, when the value was
    asked for without quantisation, a change to apply at once. Both travel in
    one atomic word, so the audio thread never sees a new target without the
    way it is to apply, and a change asked for at once is not lost when a
    quantised one follows before the audio thread has taken it up: the first
    applies at once, the second waits for its trigger.

    To fit two exact doubles into one word, a value is carried as the number
    of a slot that is filled once, with the value, and never changes. A request
    has room for 32 distinct values over its life (the effects ask for ten at
    most); a value beyond them is refused.

    ask() may run on any thread, takeUp() on the audio thread; both are
    lock-free and never allocate.
*/
class ChangeRequest
{
public:
    /** How an asked-for value meets the running effect. */
    enum class Timing
    {
        atNextTrigger, ///< quantised: it waits for the next trigger (the first value ever asked for applies at once)
        atOnce         ///< without quantisation: it applies at the start of the next segment
    };

    /** What the audio thread takes up for a segment; NaN where nothing was asked for. */
    struct Taken
    {
        double atOnce; ///< a change to apply at once, consumed by the take-up
        double target; ///< the value last asked for
    };

    ChangeRequest() noexcept;

    /** Asks for a finite value. Returns false, changing nothing, for a value that is not finite
        or when every slot holds another value. Any thread. */
    bool ask (double value, Timing timing) noexcept;

    /** The target and the change to apply at once, read together; the change to apply at once is
        consumed, the target stays. Audio thread. */
    Taken takeUp() noexcept;

    /** The value last asked for, NaN before the first. Any thread. */
    double getTarget() const noexcept;

    /** How many distinct values a request can carry. */
    static constexpr int maxValues = 32;

private:
    int slotOf (double value) noexcept;
    double valueOf (uint32_t field) const noexcept;

    /** A field holds a slot number plus one; 0 names no value. */
    static constexpr uint32_t targetField = 0xffu;
    static constexpr int atOnceShift = 8;
    static constexpr uint32_t atOnceField = 0xffu << atOnceShift;

    std::array<std::atomic<uint64_t>, maxValues> slots; // bit patterns of the values; emptySlot until filled
    std::atomic<uint32_t> word { 0 };

    JUCE_DECLARE_NON_COPYABLE (ChangeRequest)
};
