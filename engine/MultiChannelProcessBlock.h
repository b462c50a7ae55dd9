#pragma once

#include "engine/ProcessBlock.h"

//==============================================================================
/**
    A DSP block that keeps state per channel and processes one channel's buffer
    at a time. `Parameters` is the block's per-segment parameter record.
*/
template <typename Parameters>
class MultiChannelProcessBlock : public ProcessBlock
{
public:
    /** Processes `numSamples` (at most 4096) of `channel` in place. Audio thread; never allocates. */
    virtual void process (float* buffer, int numSamples, int channel, const Parameters& parameters) noexcept = 0;
};
