#pragma once

#include "engine/BiquadCoefficients.h"
#include "engine/MultiChannelProcessBlock.h"
#include "engine/ParameterInput.h"

#include <vector>

/** The parameters of a BiquadFilter for one call. */
struct BiquadFilterParameters
{
    ParameterInput frequency; ///< Hz
    ParameterInput q;         ///< dB: Q = 10^(q / 20)
    ParameterInput gain;      ///< dB (peak type only)
};

//==============================================================================
/**
    A multi-channel cascade of identical biquad sections.

    Each channel and stage keeps its own delay line, which survives coefficient
    changes, so the response can move while audio runs without clicks. The
    coefficients are recomputed only when the type or a parameter changes: once
    per call, or once per block-size chunk when both the frequency and the Q
    are per-sample buffers.

    prepare() allocates (message thread); process() runs on the audio thread
    and never allocates.
*/
class BiquadFilter final : public MultiChannelProcessBlock<BiquadFilterParameters>
{
public:
    /** A filter of `numStages` sections of one type. */
    BiquadFilter (BiquadType filterType, int numStages);

    //==============================================================================
    /** Creates silent delay lines for channels × stages. Message thread; allocates. */
    void prepare (int numChannels, double newSampleRate) override;

    /** Clears every delay line. */
    void reset() override;

    /** Filters `numSamples` of `channel` in place. Audio thread. */
    void process (float* buffer, int numSamples, int channel, const BiquadFilterParameters& parameters) noexcept override;

    //==============================================================================
    BiquadType getType() const noexcept { return type; }
    void setType (BiquadType newType) noexcept { type = newType; }

    /** Sections in series per channel; a change takes effect at the next prepare(). */
    int getStages() const noexcept { return stages; }
    void setStages (int newStages) noexcept { stages = newStages; }

    /** The coefficients in use. */
    const BiquadCoefficients& getCoefficients() const noexcept { return coefficients; }

private:
    struct State
    {
        double z1 = 0.0, z2 = 0.0;
    };

    void updateCoefficients (float frequency, float q, float gain) noexcept;
    void filter (float* samples, int numSamples, State& state) const noexcept;

    std::vector<State> states; // index = stage * channel count + channel
    BiquadType type;
    int stages;
    int stagesAtPrepare;
    float lastFrequency = 0.0f, lastQ = 0.0f, lastGain = 0.0f;
    bool dirty = false;
    int lastType = 0;
    BiquadCoefficients coefficients;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BiquadFilter)
};
