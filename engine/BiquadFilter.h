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

    //==============================================================================
    /** The delay line of one section: the last two inputs and outputs. */
    struct State
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };

    /** One section's coefficients and a working copy of its delay line, for callers that run
        several filters in one loop; finish() stores the delay line back into the filter. */
    struct Section
    {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
        State state;
        State* target = nullptr;

        /** Filters one sample (direct form I: the delay line survives coefficient changes). */
        double tick (double x) noexcept
        {
            // The feedback of the last output comes last, which keeps the loop-carried path short.
            const auto y = b0 * x + b1 * state.x1 + b2 * state.x2 - a2 * state.y2 - a1 * state.y1;
            state.x2 = state.x1;
            state.x1 = x;
            state.y2 = state.y1;
            state.y1 = y;
            return y;
        }

        void finish() noexcept
        {
            if (target != nullptr)
                *target = state;
        }
    };

    /** Updates the coefficients for a call's parameters (their first sample) and returns
        the first section of `channel`. Audio thread. */
    Section beginCall (int channel, const BiquadFilterParameters& parameters) noexcept;

private:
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
