#pragma once

#include "engine/ProcessBlock.h"

#include <juce_core/juce_core.h>

namespace VelmorDSP
{
//==============================================================================
/**
    Mixes a dry and a wet signal by a per-sample amount in percent.

    With the crossfade on (the default), each side keeps full level up to the
    middle and the other fades in: wet = min (2m, 1), dry = min (2 - 2m, 1),
    optionally shaped by a power of 1.5. With the crossfade off the mix is
    linear: dry × (1 - m) + wet × m. Audio thread; never allocates.
*/
class DryWet final : public ProcessBlock
{
public:
    /** Allocates the three 4096-sample work buffers. */
    DryWet();

    /** output = dry × dry gain + wet × wet gain; `output` may be `wet` or `dry`. At most 4096 samples. Audio thread. */
    void mix (const float* dry, const float* wet, float* output, int numSamples, const float* mixPercent) noexcept;

    /** Equal-level crossfade (true) or linear mix (false). */
    void setCrossfade (bool shouldCrossfade) noexcept { crossfade = shouldCrossfade; }
    /** Raises the crossfade gains to the power 1.5. */
    void setShaping (bool shouldShape) noexcept { shaping = shouldShape; }

private:
    juce::HeapBlock<float> dryGain, wetGain, exponent;
    bool crossfade = true;
    bool shaping = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DryWet)
};
} // namespace VelmorDSP
