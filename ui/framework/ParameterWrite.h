#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

class PluginProcessor;

//==============================================================================
/**
    How a control changes parameters from one user gesture (a press and its
    drag up to the release, a click, a typed value): the gesture a host
    records and the step of the undo history it becomes.

    begin() at the press; assign() for every value the gesture writes; end() at
    the release. Each parameter gets one host gesture (begin and end of a
    change) from its first write until end(), however many values are written
    in between, so a host's touch and latch recording sees one gesture per
    parameter per user gesture. At end() the gesture becomes one step of the
    processor's undo history, one change per parameter from its value before
    the first write to the last value written (the processor leaves momentary
    parameters out). Nothing the host sets passes here, so the history holds
    the user's edits only.

    A control keeps one ParameterWrite for its gestures; the destructor ends a
    gesture still open. Message thread.
*/
class ParameterWrite
{
public:
    ParameterWrite();
    /** Ends a gesture still open. */
    ~ParameterWrite();

    /** Whether a gesture is a step of the undo history of its own, belongs to the step before it
        (what a control writes in consequence of the change that step made), or is the host's alone
        (what a control writes in consequence of a change the user did not make in the editor:
        host automation, an undo or a redo). */
    enum class Step
    {
        own,
        joinsLast,
        hostOnly
    };

    /** A press or click: ends a gesture still open and starts a new one on a state. */
    void begin (juce::AudioProcessorValueTreeState& state, Step step = Step::own);

    /** Assigns a value in the parameter's own units: nothing when it is not finite or equals the
        current value, otherwise snapped to the range, converted to 0..1 and set with host
        notification, inside the parameter's host gesture (begun at its first write). Outside a
        begun gesture the write is a whole gesture of its own (a double click, a hold switched
        off). Allocates. */
    void assign (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter, float value);

    /** The release: ends the host gesture of every parameter written and records the gesture in the
        undo history: of the state's processor when it is one of ours, else of the undo manager the
        state was given, if any. Nothing when no gesture is open. Allocates. */
    void end();

    /** The gesture now open belongs to the step before it after all (the second press of a double
        click). Nothing when no gesture is open. */
    void joinLastStep() noexcept;

    /** Whether the last gesture that ended put anything into the undo history. */
    bool lastGestureRecorded() const noexcept { return lastRecorded; }

    /** Whether the calling thread is making a user's write at this moment: a listener that hears
        a change can tell the user's edit from the host's, an undo's or a redo's. Any thread;
        lock-free, never allocates. */
    static bool isUserWriteInProgress() noexcept;

    /** Whether a gesture has begun and not yet ended. */
    bool isOpen() const noexcept { return state != nullptr; }

    /** One write that is a whole gesture: a click on a switch or a typed value. Allocates. */
    static void assignAsGesture (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter,
                                 float value);

private:
    struct Written
    {
        juce::RangedAudioParameter* parameter;
        float before, after;
    };

    juce::AudioProcessorValueTreeState* state = nullptr;
    Step step = Step::own;
    bool lastRecorded = false;
    std::vector<Written> written;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterWrite)
};
