#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

//==============================================================================
/**
    The listener binding of a control: registers the control as state listener
    of each of its identifiers (once per identifier), hands it each parameter's
    current value so that it starts in step, and removes the registrations when
    the binding goes.

    The control's parameterChanged then runs on whatever thread changes the
    parameter (the audio thread under automation) and must only store the value
    and a pending flag for its refresh on the message thread. Attach on the
    message thread; keep the binding as a member of the listening control.
*/
class StateListenerBinding
{
public:
    explicit StateListenerBinding (juce::AudioProcessorValueTreeState::Listener& owner);
    ~StateListenerBinding();

    /** Registers the owner for an identifier (once) and calls its parameterChanged with the
        current real value. Returns the host parameter, or null when the state has none
        (then nothing is registered). Allocates. */
    juce::RangedAudioParameter* attach (juce::AudioProcessorValueTreeState& state, const std::string& identifier);

    /** The state the binding attached to, or null before the first attach. */
    juce::AudioProcessorValueTreeState* getState() const noexcept { return state; }

private:
    juce::AudioProcessorValueTreeState::Listener& owner;
    juce::AudioProcessorValueTreeState* state = nullptr;
    juce::StringArray identifiers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateListenerBinding)
};
