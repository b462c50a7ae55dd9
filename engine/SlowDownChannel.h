#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

//==============================================================================
/**
    One channel of a SlowDown: the ring of recorded input and the two playback
    voices (the current one and the previous one, which plays on during the
    crossfade after a loop restart).

    Allocates its ring at construction (message thread); everything else runs
    on the audio thread without allocating.
*/
class SlowDownChannel
{
public:
    /** A silent ring of `ringLength` samples (at least 1). */
    explicit SlowDownChannel (int ringLength);

    /** Writes `numSamples` of input at the write position, wrapping at the ring's end. */
    void write (const float* input, int numSamples) noexcept;

    /** The ring index of any integer position: a true modulo, whatever its sign or size. */
    int wrap (int64_t index) const noexcept;
    /** The same for a fractional position, into [0, ring length). */
    double wrap (double position) const noexcept
    {
        const auto length = (double) ringLength;

        if (position >= 0.0 && position < length)
            return position;

        return wrapOutside (position);
    }

    int getRingLength() const noexcept { return ringLength; }
    const float* getRing() const noexcept { return ring.get(); }

    //==============================================================================
    int writePosition = 0;          ///< next ring index to write
    int64_t loopPosition = 0;       ///< samples played since the last loop start
    double readOffset = -1.0;       ///< ring samples advanced since the loop start (the sum of the speeds)
    double previousReadOffset = -1.0;
    int loopStart = 0;              ///< ring index from which the current voice reads
    int previousLoopStart = 0;      ///< ring index from which the previous voice reads
    float speed = 1.0f;             ///< last speed of the current voice
    float previousSpeed = 0.0f;     ///< the speed at the last restart, kept by the previous voice
    int loopFadeLength = 0;         ///< the loop fade, in samples, when the last restart's crossfade began

private:
    double wrapOutside (double position) const noexcept;

    juce::HeapBlock<float> ring;
    int ringLength;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlowDownChannel)
};
