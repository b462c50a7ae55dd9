#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

//==============================================================================
/**
    The base of every DSP block of the engine: it remembers the sample rate and
    channel count it was prepared with, and the longest chunk it hands to a
    filter kernel at once.

    prepare() and reset() come from the message thread while audio is stopped;
    the subclasses' process() runs on the audio thread.
*/
class ProcessBlock
{
public:
    ProcessBlock() = default;
    virtual ~ProcessBlock() = default;

    /** Stores the channel count and sample rate (Hz). Subclasses allocate here. Message thread. */
    virtual void prepare (int numChannels, double newSampleRate);

    /** Returns the block to its initial state; does nothing in the base. */
    virtual void reset();

    //==============================================================================
    /** The sample rate in Hz (44100 until prepared). */
    double getSampleRate() const noexcept { return sampleRate; }
    /** The channel count (2 until prepared). */
    int getChannelCount() const noexcept { return channelCount; }

    /** The longest chunk, in samples, that a block working in chunks hands to its filter kernel at once (64). */
    int64_t getBlockSize() const noexcept { return blockSize; }
    void setBlockSize (int64_t samples) noexcept { blockSize = samples; }

protected:
    double sampleRate = 44100.0;
    int channelCount = 2;
    int64_t blockSize = 64;

    JUCE_DECLARE_NON_COPYABLE (ProcessBlock)
};
