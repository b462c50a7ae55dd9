#pragma once

#include "engine/ProcessBlock.h"

//==============================================================================
/**
    A DSP block that processes one buffer at a time and keeps no per-channel
    state. `Parameters` is the block's per-segment parameter record.
*/
template <typename Parameters>
class MonoProcessBlock : public ProcessBlock
{
public:
    /** Processes `numSamples` (at most 4096) in place. Audio thread; never allocates. */
    virtual void process (float* buffer, int numSamples, const Parameters& parameters) noexcept = 0;
};
