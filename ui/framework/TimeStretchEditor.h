#pragma once

#include "ui/framework/Editor.h"

#include <array>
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

    Parameter changes arrive on any thread and only raise flags, in atomics; the
    timer reads the parameters whose flag is raised and applies their values on
    the message thread. The filter band's greying belongs to the design's
    enable rule alone.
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
    /** Any thread: raises the flag of a value the editor follows; the timer reads the value. */
    void parameterIndexChanged (int parameterIndex, float newValue) override;

private:
    /** The parameter values the editor follows, each with a flag raised by a change. */
    enum Followed
    {
        slowDownOnOff,
        timeStopOnOff,
        sequencerOnOff,
        sequencerLength,
        sequencerStepsPerBeat,
        sequencerAmount,
        sequencerRandomness,
        sequencerSnap,
        numFollowed
    };

    void adjustControls();
    void greyOut (std::initializer_list<int> indices, bool greyed);
    /** Lowers a followed value's flag and reads the value the parameter holds now, when the flag
        was raised. */
    bool takeChange (Followed followed, float& value);

    std::unique_ptr<TimeStretchStatusUpdater> statusUpdater;

    // The flags start raised, so that the first tick applies every value. A value is read from its
    // parameter when the timer applies it, after the flag is lowered: a change after the read raises
    // the flag again, and a change that races the registration of the listener is read all the same.
    std::array<std::atomic<bool>, numFollowed> changed;
    std::array<std::atomic<float>*, numFollowed> values {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TimeStretchEditor)
};
