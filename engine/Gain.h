#pragma once

#include "engine/MonoProcessBlock.h"
#include "engine/ParameterInput.h"

#include <juce_core/juce_core.h>

/** The parameters of a Gain for one call. */
struct GainParameters
{
    ParameterInput gainDecibels; ///< dB, constant or per sample
};

//==============================================================================
/**
    Multiplies a buffer by a gain given in decibels, constant or per sample.
    Audio thread; never allocates (its work buffer is made at construction).
*/
class Gain final : public MonoProcessBlock<GainParameters>
{
public:
    /** Allocates the 4096-sample work buffer. */
    Gain();

    /** buffer[i] *= 10^(gain[i] / 20), for at most 4096 samples. Audio thread. */
    void process (float* buffer, int numSamples, const GainParameters& parameters) noexcept override;

    /** The linear factor of a gain in dB, as process() computes it. */
    static float decibelsToFactor (float decibels) noexcept;

private:
    juce::HeapBlock<float> work;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Gain)
};
