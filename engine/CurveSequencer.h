#pragma once

#include "engine/ParameterInput.h"
#include "engine/Sequencer.h"

#include <array>
#include <atomic>
#include <cstdint>

//==============================================================================
/**
    The speed sequencer's curve: 16 steps, each with a value (0..1) and a curve
    kind, rendered into a per-sample speed.

    At each trigger it moves to the step under the song position and draws the
    speed from that step towards the next one by the step's kind:
    0 hold, 1 ramp to the next step, 2 ramp up to 1, 3 ramp down from 1,
    4 sine-eased ramp to the next step. The amount pulls every value towards
    the neutral speed (1 = normal speed), the randomness moves each step's
    target by up to ±0.5.

    Step values, kinds and the length may be set from any thread (atomics);
    rendering runs on the audio thread and never allocates.
*/
class CurveSequencer final : public Sequencer
{
public:
    /** The kinds of a step's curve. */
    enum CurveKind : int
    {
        hold = 0,
        rampToNext = 1,
        rampUp = 2,
        rampDown = 3,
        sineToNext = 4
    };

    /** 16 steps of value 0 and kind 1, `stepsPerBeat` steps per quarter note, `length`
        steps in use and the value at amount 0 (`neutral`). */
    CurveSequencer (double stepsPerBeat, int length, float neutral);

    //==============================================================================
    /** Renders the speed of a segment from its triggers. `amount` and `randomness` are
        fractions (0..1) per sample. The segment's tempo and song position (at its first
        sample) come from setTransport(). Audio thread. */
    void render (const float* triggers, ParameterInput amount, ParameterInput randomnessAmount, float* output,
                 int numSamples) noexcept;

    /** Steps per quarter note from sample `offset` of the next render on (the samples
        before it keep the old value). Audio thread. */
    void setStepsPerBeatFrom (double newStepsPerBeat, int offset) noexcept;

    /** Latches the current and the next step; called at every step change. */
    void stepChanged() noexcept;

    /** Moves to the step under the first sample of the next render, as a trigger there would,
        for a transport that starts between two steps (its first trigger is a step away).
        Follows setTransport(). Audio thread. */
    void selectStepAtStart() noexcept;

    /** Back to the start, with the step timing cleared. */
    void reset() override;

    //==============================================================================
    /** Step `index` (0..15): value 0..1 and curve kind 0..4. Any thread. */
    void setStepValue (int index, float value) noexcept;
    void setStepKind (int index, int kind) noexcept;
    float getStepValue (int index) const noexcept;
    int getStepKind (int index) const noexcept;

    /** The position within the current step, 0..1. */
    double getPhase() const noexcept { return phase; }
    /** ⌊steps per beat × song position⌋ at the last trigger. */
    int64_t getRawStepIndex() const noexcept { return rawStepIndex; }
    /** The last rendered sample. */
    float getLastOutput() const noexcept { return lastOutput; }

    /** Samples over which a step change crossfades from the previous output (0: none). */
    void setStepFadeLength (int samples) noexcept { stepFadeLength = samples; }
    /** Map the output from 0..1 to -1..1. */
    void setBipolar (bool shouldBeBipolar) noexcept { bipolar = shouldBeBipolar; }
    /** Advance by time only, ignoring triggers. */
    void setFreeRunning (bool shouldRunFree) noexcept { freeRunning = shouldRunFree; }
    /** By-count mode: wrap to the first step at the end. */
    void setLoop (bool shouldLoop) noexcept { loop = shouldLoop; }
    /** A step counter shared between sequencers (by-count mode), or null. */
    void setSharedStepCounter (int* counter) noexcept { sharedStepCounter = counter; }

private:
    struct Step
    {
        std::atomic<float> value { 0.0f };
        std::atomic<int> kind { rampToNext };
    };

    /** Where the current step's curve starts and ends, after the randomness and the amount. */
    struct StepEnds
    {
        float from, to;
    };

    void advanceByTime (double beatsPerSample) noexcept;
    StepEnds stepEnds (float amountValue, float randomnessValue) const noexcept;
    float shape (StepEnds ends) const noexcept;

    std::array<Step, maxSteps> steps;
    int stepFadeLength = 0;
    bool bipolar = false;
    bool freeRunning = false;
    bool loop = true;
    bool countEveryTrigger = true;
    bool sharedStep = true;
    int* sharedStepCounter = nullptr;
    float nextValue = 0.0f;
    int nextKind = rampToNext;
    float currentValue = 1.0f;
    int currentKind = rampToNext;
    float neutralValue = 1.0f;
    float lastOutput = 1.0f;
    float stepStartValue = 1.0f;
    int64_t rawStepIndex = 0;
    double phase = 0.0;
    float currentDeviation = 0.0f;
    float nextDeviation = 0.0f;
    int samplesInStep = 0;
    double timeInStep = 0.0;
    bool running = true;
    int64_t stepsPlayed = 0;
    uint32_t stepChanges = 0;
    double pendingStepsPerBeat = 0.0;
    int pendingOffset = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencer)
};
