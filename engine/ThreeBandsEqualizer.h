#pragma once

#include "engine/BiquadFilter.h"
#include "engine/Gain.h"
#include "engine/MultiChannelProcessBlock.h"
#include "engine/ParameterInput.h"

#include <memory>

/** The parameters of a ThreeBandsEqualizer for one call. */
struct ThreeBandsEqualizerParameters
{
    ParameterInput lowFrequency;  ///< Hz: the split between the low and the middle band
    ParameterInput highFrequency; ///< Hz: the split between the middle and the high band
    ParameterInput lowGain;       ///< dB
    ParameterInput middleGain;    ///< dB
    ParameterInput highGain;      ///< dB
};

//==============================================================================
/**
    Splits a signal into three bands with low-pass and high-pass biquads (each
    of `stageCount` sections, Q 0.8128) and sums them, each with its own gain.
    After process() the owner reads the three bands.

    prepare() allocates (message thread); process() runs on the audio thread
    and never allocates.
*/
class ThreeBandsEqualizer final : public MultiChannelProcessBlock<ThreeBandsEqualizerParameters>
{
public:
    /** Allocates the band buffers; the filters are built by prepare(). */
    ThreeBandsEqualizer();

    //==============================================================================
    /** Builds and prepares the four filters with the stage count. Message thread; allocates. */
    void prepare (int numChannels, double newSampleRate) override;
    /** Clears the filters' delay lines. */
    void reset() override;

    /** Splits `numSamples` (at most 4096) of `channel` and writes the sum of the bands into the buffer. Audio thread. */
    void process (float* buffer, int numSamples, int channel, const ThreeBandsEqualizerParameters& parameters) noexcept override;

    /** Which bands processBands() computes. */
    enum Bands : int
    {
        lowBandOnly = 1,
        middleBandOnly = 2,
        highBandOnly = 4,
        allBands = 7
    };

    /** Computes only the bands asked for (a combination of Bands) from `input`, leaving the
        others as they were; for owners that use only some bands. With one section per filter
        they run in one loop; with more, filter by filter. Audio thread. */
    void processBands (const float* input, int numSamples, int channel, const ThreeBandsEqualizerParameters& parameters,
                       int bands) noexcept;

    //==============================================================================
    /** Sections per filter, used by the next prepare() (4 unless set). */
    void setStageCount (int newCount) noexcept { stageCount = newCount; }
    int getStageCount() const noexcept { return stageCount; }

    /** The bands of the last call. Audio thread. */
    const float* getLowBand() const noexcept { return lowBand.get(); }
    const float* getMiddleBand() const noexcept { return middleBand.get(); }
    const float* getHighBand() const noexcept { return highBand.get(); }

    /** Q of every filter, in dB (Q = 0.8128). */
    static constexpr float filterQDecibels = -1.8f;

    /** The middle band of `middleInput` through `middleSplitter` and the low and high bands of
        `edgeInput` through `edgeSplitter`, in one pass: the same bands as processBands() on each
        splitter (middle only, and low and high). Audio thread. */
    static void processMiddleAndEdges (ThreeBandsEqualizer& middleSplitter, const float* middleInput,
                                       ThreeBandsEqualizer& edgeSplitter, const float* edgeInput, int numSamples,
                                       int channel, const ThreeBandsEqualizerParameters& parameters) noexcept;

private:
    /** Whether the one-pass split applies: one section per filter. */
    bool runsInOnePass (int channel) const noexcept;
    BiquadFilter::Section beginLow (int channel, const ThreeBandsEqualizerParameters& p) noexcept;
    BiquadFilter::Section beginMiddleHighPass (int channel, const ThreeBandsEqualizerParameters& p) noexcept;
    BiquadFilter::Section beginMiddleLowPass (int channel, const ThreeBandsEqualizerParameters& p) noexcept;
    BiquadFilter::Section beginHigh (int channel, const ThreeBandsEqualizerParameters& p) noexcept;

    /** The band split of one section per filter, the one every caller uses: the middle band of `middleInput`
        through `middleSplitter`, the low and high bands of `edgeInput` through `edgeSplitter` (the same splitter
        and input for a plain split), only the bands asked for; constant or per-sample band gains. */
    static void splitInOnePass (ThreeBandsEqualizer& middleSplitter, const float* middleInput, ThreeBandsEqualizer& edgeSplitter,
                                const float* edgeInput, int numSamples, int channel, const ThreeBandsEqualizerParameters& p,
                                int bands) noexcept;
    void processStages (const float* input, int numSamples, int channel, const ThreeBandsEqualizerParameters& p,
                        int bands) noexcept;

    juce::HeapBlock<float> lowBand, middleBand, highBand;
    int stageCount = 4;
    std::unique_ptr<BiquadFilter> lowBandLowPass, highBandHighPass, middleBandLowPass, middleBandHighPass;
    Gain gain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreeBandsEqualizer)
};
