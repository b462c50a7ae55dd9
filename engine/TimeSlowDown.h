#pragma once

#include "engine/ThreeBandsEqualizer.h"
#include "engine/TimeEffect.h"

#include <atomic>

//==============================================================================
/**
    The slow-down effect: a TimeEffect whose playback speed is one of the
    speed ratios, changed (like the loop division) at once or at the next
    trigger while quantised, and whose optional band filter slows only the band
    between two cut-off frequencies: below and above them the input passes at
    normal speed. Each band is summed with a gain of 1 dB.

    Targets and the filter switch may be set from any thread (atomics); all
    processing is on the audio thread and never allocates.
*/
class TimeSlowDown final : public TimeEffect
{
public:
    /** Builds both band splitters; filter off, no speed yet. */
    TimeSlowDown();

    /** The base preparation plus both band splitters, one filter stage per band. Message thread; allocates. */
    void prepare (int numChannels, double newSampleRate) override;

    //==============================================================================
    /** Asks for a speed ratio (1 = normal): at once, or at the next trigger (the first speed ever asked
        for applies at once), as `timing` says. Any thread. */
    void requestSpeed (double ratio, ChangeRequest::Timing timing) noexcept;
    /** The speed in force and the one asked for (each -1 before the first). */
    double getCurrentSpeed() const noexcept { return currentSpeed.load (std::memory_order_relaxed); }
    double getTargetSpeed() const noexcept;

    /** Fills the segment's speed buffer: the speed in force, from the sample at which it took effect. Audio thread. */
    void fillSpeedBuffer (int numSamples) noexcept;

    /** Switches the band filter, from the next segment on; switching it on clears the splitters first. Any thread. */
    void setFilterOn (bool shouldFilter) noexcept;
    bool isFilterOn() const noexcept { return filterOn.load (std::memory_order_relaxed); }
    /** Whether the band filter runs in the current segment (the switch as the segment took it up). Audio thread. */
    bool isExtraStageRunning() const noexcept override { return filterActive; }

    /** The segment's split frequencies in Hz, per sample; owned by the caller. Audio thread. */
    void setSplitFrequencies (const float* lowHz, const float* highHz) noexcept;

    /** The band gain, in dB, of each of the three bands. */
    static constexpr float bandGainDecibels = 1.0f;

private:
    void checkPendingSpeed() noexcept override;
    void applyPendingSpeed() noexcept override;
    void processExtraStage (float* buffer, int numSamples, int channel) noexcept override;
    void takeUpRequests() noexcept override;

    std::atomic<bool> filterOn { false };
    bool filterActive = false; // the switch as the current segment took it up
    const float* lowCutoffs = nullptr;
    const float* highCutoffs = nullptr;
    std::atomic<double> currentSpeed { -1.0 };
    ChangeRequest speedRequest;
    double segmentTargetSpeed = -1.0; // the target as the current segment took it up
    double speedBeforeChange = -1.0;
    int speedChangeOffset = 0;
    ThreeBandsEqualizer wetSplitter, drySplitter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeSlowDown)
};
