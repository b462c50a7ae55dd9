#pragma once

#include "engine/FilterDSPKernel.h"
#include "engine/SpeedSequencer.h"
#include "engine/TimeEffect.h"
#include "engine/TimeSlowDown.h"
#include "engine/TriggeredRamp.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <vector>

//==============================================================================
/**
    The product's audio kernel: three time effects in series on every channel
    (slow down, speed sequencer, time stop), with the time-stop ramp that turns
    the trigger into a speed envelope.

    The stepped parameters become settings of the effects through
    parameterValueChanged(); the smoothed ones are read per sample from the
    ramp buffers. The status values the editor polls are atomics written at the
    end of every process() call, so the editor reads them without a lock.

    All buffers are made at construction and in prepare(); process() never
    allocates, locks or blocks, and handles at most 4096 samples per call.
*/
class TimeStretchDSPKernel final : public FilterDSPKernel
{
public:
    /** Builds the effects and the parameter table, and pushes every default in without smoothing. */
    TimeStretchDSPKernel();
    ~TimeStretchDSPKernel() override;

    //==============================================================================
    void stateLoaded() override;
    /** Keeps the dice's filter frequencies usable: the low one within 20..2000 Hz, the high one at least
        500 Hz above the low one in force and at most 20 kHz. Message thread. */
    float constrainRandomValue (std::map<int, float> chosen, int index, float value) override;
    /** Prepares every unit for the kernel's sample rate and channel count. Message thread; allocates. */
    void prepare() override;
    /** Runs the three effects over a segment of `numSamples` that starts `startSample` samples into the
        host block. Audio thread. */
    void process (int numSamples, int startSample, int busIndex) override;
    /** Applies a stepped parameter. Any thread. */
    void parameterValueChanged (int index, float value) override;

    //==============================================================================
    /** The current segment's samples of a smoothed parameter, or null. Audio thread. */
    const float* getParameterBuffer (int index) const noexcept;

    /** The sequencer step playing now (-1 before the first step). Any thread. */
    int getSequencerStep() const noexcept { return sequencerStep.load (std::memory_order_relaxed); }
    /** Whether the time-stop hold keeps the speed below full. Any thread. */
    bool isRampHolding() const noexcept { return rampHolding.load (std::memory_order_relaxed); }
    /** The last playback speed of the time stop's first channel; 0 before prepare(). Any thread. */
    float getTimeStopSpeed() const noexcept { return timeStopSpeed.load (std::memory_order_relaxed); }
    /** Whether a quantised slow-down change waits for its trigger. Any thread. */
    bool isSlowDownChanging() const noexcept { return slowDownChanging.load (std::memory_order_relaxed); }
    /** The slow-down loop position, 0..1 (0 until a loop length exists). Any thread. */
    float getSlowDownProgress() const noexcept { return slowDownProgress.load (std::memory_order_relaxed); }

    /** The on/off fade of every effect, in samples (441 at 44.1 kHz; 0 before prepare()). */
    int getOnOffFadeLength() const noexcept { return onOffFadeLength; }

    /** The current segment's split frequencies of the slow-down band filter, in Hz. Audio thread. */
    const float* getLowCutoffs() const noexcept { return lowCutoffs.get(); }
    const float* getHighCutoffs() const noexcept { return highCutoffs.get(); }

    //==============================================================================
    /** The stages of process(), in order (the last four per channel). */
    enum class Stage : int
    {
        start,
        parameterRamps,
        loopTriggers,
        timeStopRamp,
        playerControl,
        speedCurve,
        splitFrequencies,
        channelCopies,
        slowDown,
        speedSequencer,
        timeStop,
        status,
        count
    };

    /** Told when each stage of process() is done: lets a profiler see where the time goes.
        Called on the audio thread; it must not block. */
    struct StageListener
    {
        virtual ~StageListener() = default;
        virtual void stageDone (Stage stage) noexcept = 0;
    };

    /** Sets the stage listener (null, the default, for none). Not while audio runs. */
    void setStageListener (StageListener* listener) noexcept { stageListener = listener; }

    /** The effects, for tests and the benchmark. */
    const TimeSlowDown& getSlowDown() const noexcept { return slowDown; }
    const SpeedSequencer& getSpeedSequencer() const noexcept { return speedSequencer; }
    const TimeEffect& getTimeStop() const noexcept { return timeStop; }

    /** Speed ratios by "SlowDownFactor" (index 0 is "OFF": normal speed). */
    static constexpr std::array<double, 6> speedRatios { 1.0, 0.75, 2.0 / 3.0, 0.5, 1.0 / 3.0, 0.25 };
    /** Loops per quarter note by "SlowDownLoopSize": 1/16 up to 8 bars in 4/4. */
    static constexpr std::array<double, 10> loopDivisions { 4.0, 3.0, 2.0, 1.0, 0.5, 0.25, 0.125, 1.0 / 12.0, 0.0625, 0.03125 };
    /** Sequencer steps per quarter note by "SequencerStepsPerBeat". */
    static constexpr std::array<double, 8> stepsPerBeat { 0.25, 0.5, 1.0, 2.0, 3.0, 4.0, 6.0, 8.0 };

private:
    const float* buffer (int index) const noexcept { return parameterBuffers.getBuffer (index); }
    void renderSplitFrequencies (int numSamples) noexcept;
    void publishStatus() noexcept;

    void markStage (Stage stage) noexcept
    {
        if (stageListener != nullptr)
            stageListener->stageDone (stage);
    }

    TimeSlowDown slowDown;
    TimeEffect timeStop;
    SpeedSequencer speedSequencer;
    TriggeredRamp ramp;
    juce::HeapBlock<float> channelScratch, lowCutoffs, highCutoffs, silence;
    std::atomic<bool> triggerOn { false };
    std::atomic<bool> holdOn { false };
    std::atomic<int> pendingRampMode { -1 };
    float onOffFadeTimeMs = 10.0f;
    int onOffFadeLength = 0;

    std::atomic<bool> slowDownChanging { false };
    std::atomic<int> sequencerStep { -1 };
    std::atomic<bool> rampHolding { false };
    std::atomic<float> timeStopSpeed { 0.0f };
    std::atomic<float> slowDownProgress { 0.0f };
    StageListener* stageListener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStretchDSPKernel)
};
