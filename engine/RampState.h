#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

//==============================================================================
/**
    The smoothing state of one parameter: a linear ramp towards the value last
    asked for, rendered into a buffer of up to `capacity` samples per block.

    A new target may be asked for from any thread (host automation on the audio
    thread; editor, presets, state restore and dice on the message thread). The
    request is handed over through one lock-free atomic word and taken up by the
    next render on the audio thread, where the ramp continues from the value it
    had reached: no lock and no allocation on either side.
*/
class RampState
{
public:
    /** Samples one render can cover. */
    static constexpr int capacity = 4096;

    /** Allocates and zeroes the buffer (message thread). */
    RampState();

    //==============================================================================
    /** Asks for a ramp to `newTarget` over `rampLengthSamples` (0: at once). Any thread; lock-free.
        With `roundToInteger` the ramp ends on the nearest integer. */
    void setTarget (float newTarget, uint32_t rampLengthSamples, bool roundToInteger) noexcept;

    /** A counter that every new target increments, so that a renderer of many ramps can tell at a glance
        whether any has a request waiting. Set once, before audio runs. */
    void setRequestCounter (std::atomic<uint32_t>* counter) noexcept { requestCounter = counter; }

    /** Whether the buffer holds the settled value for `numSamples` and nothing moves: a render of that many
        samples would change nothing. Audio thread. */
    bool isSettledFor (int numSamples) const noexcept { return remaining == 0 && filled && filledLength == (uint64_t) numSamples; }

    /** The value last asked for, before rounding. Any thread. */
    float getTarget() const noexcept { return target.load (std::memory_order_relaxed); }

    //==============================================================================
    /** Takes up a pending target and writes the next `numSamples` (at most capacity)
        values into the buffer. Returns true when the buffer was written. Audio thread. */
    bool render (int numSamples) noexcept;

    /** The rendered samples. Audio thread. */
    const float* getBuffer() const noexcept { return buffer.get(); }

    /** The value the ramp moves to. Audio thread. */
    float getEnd() const noexcept { return end; }
    /** Samples left in the running ramp. Audio thread. */
    uint64_t getRemaining() const noexcept { return remaining; }

private:
    void applyPendingTarget() noexcept;

    static constexpr uint64_t noRequest = ~(uint64_t) 0;

    std::atomic<float> target { 0.0f };
    std::atomic<uint64_t> pendingRequest { noRequest };
    std::atomic<uint32_t>* requestCounter = nullptr;

    float end = 0.0f;
    float step = 0.0f;
    uint64_t remaining = 0;
    bool filled = false;
    uint64_t filledLength = 0;
    juce::HeapBlock<float> buffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RampState)
};
