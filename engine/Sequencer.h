#pragma once

#include "engine/ProcessBlock.h"

#include <atomic>
#include <vector>

//==============================================================================
/**
    A step sequencer over a list of values. At each trigger it moves to the
    step under the song position (or, counting, to the next step every few
    triggers) and holds that step's value, plus a random deviation, until the
    next trigger.

    The step count may be changed from any thread (an atomic); everything else
    belongs to the audio thread. Never allocates after construction.
*/
class Sequencer : public ProcessBlock
{
public:
    /** Most steps a sequencer holds. */
    static constexpr int maxSteps = 16;

    /** 16 steps of value 0, 4 steps per beat. Allocates. */
    Sequencer();

    //==============================================================================
    /** Writes the held value at every sample of a segment that starts `startOffset`
        samples into the host block. Audio thread. */
    void process (const float* triggers, float* output, int numSamples, int startOffset) noexcept;

    /** Back to the start step, with no output, deviation or counted triggers. */
    void reset() override;

    //==============================================================================
    /** Takes the segment's tempo (bpm; ignored unless finite and above 0) and song position (quarter notes). */
    void setTransport (double tempoBpm, double songPositionQuarters) noexcept;

    /** The step playing now (-1 before the first trigger). */
    int getCurrentStep() const noexcept { return currentStep; }

    /** Steps in use, 1..16. Any thread. */
    void setLength (int numSteps) noexcept;
    int getLength() const noexcept { return length.load (std::memory_order_relaxed); }

    /** Steps per quarter note (> 0; others are ignored). */
    void setStepsPerBeat (double steps) noexcept;
    double getStepsPerBeat() const noexcept { return stepsPerBeat; }

    /** The plain sequencer's value of step `index`. */
    void setValue (int index, float value) noexcept;

    /** Percent of random deviation of the plain sequencer. */
    void setRandomness (float percent) noexcept { randomness = percent; }

    /** Select the step under the song position (true) or count triggers (false). */
    void setByPosition (bool shouldFollowPosition) noexcept { byPosition = shouldFollowPosition; }
    /** Triggers counted before the step advances (by-count mode). */
    void setTriggersPerStep (int count) noexcept { triggersPerStep = std::max (1, count); }

protected:
    /** The step count in use, kept within 1..16. */
    int getLengthInUse() const noexcept;

    int startStep = -1;
    bool byPosition = true;
    float randomness = 0.0f;
    int triggersPerStep = 1;
    std::vector<float> values;
    double stepsPerBeat = 4.0;
    int currentStep = -1;
    std::atomic<int> length { 16 };
    double songPosition = 0.0;
    double tempo = 120.0;
    int triggerCount = 0;
    float output = 0.0f;
    float deviation = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Sequencer)
};
