#pragma once

#include "ui/framework/Editor.h"

#include <atomic>
#include <memory>

class TimeStretchProcessor;
class TimeStretchStatusUpdater;

//==============================================================================
/**
    The product's editor: the window of the product's design, which greys out
    the controls of each effect that is switched off, hands the sequencer
    settings to the step grid, and shows the engine's status (the pulsing loop
    meter while a slow-down change waits, the time-stop speed and "HOLDING..."
    on the trigger pad, the active sequencer step).

    Parameter changes arrive on any thread and are only stored, in atomics; the
    timer applies them on the message thread.
*/
class TimeStretchEditor : public Editor
{
public:
    /** Builds the product's window for a processor. Allocates. */
    explicit TimeStretchEditor (TimeStretchProcessor& processor);
    ~TimeStretchEditor() override;

    void timerCallback() override;

    /** Steps per beat of each "SequencerStepsPerBeat" choice, "1 bar" to "1/32". */
    static float stepsPerBeatForChoice (float choice) noexcept;

protected:
    /** Any thread: stores what changed, in atomics; the timer applies it. */
    void parameterIndexChanged (int parameterIndex, float newValue) override;

private:
    void adjustControls();
    void readInitialValues();
    void greyOut (std::initializer_list<int> indices, bool greyed);
    void applySequencerLength();

    std::unique_ptr<TimeStretchStatusUpdater> statusUpdater;

    std::atomic<bool> slowDownDirty { true }, timeStopDirty { true }, sequencerDirty { true }, filterDirty { true },
        lengthDirty { true }, stepsPerBeatDirty { true }, amountDirty { true }, randomnessDirty { true },
        snapDirty { true };
    std::atomic<bool> slowDownOn { true }, timeStopOn { true }, sequencerOn { true }, filterOn { false }, snapOn { false };
    std::atomic<int> sequencerLength { 16 };
    std::atomic<float> stepsPerBeat { 1.0f }, amount { 1.0f }, randomness { 1.0f };

    // Everything above is stored before the editor listens: the base registers last.
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStretchEditor)
};
