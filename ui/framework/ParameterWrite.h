#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

//==============================================================================
/**
    How a control changes a parameter from a mouse action: one undo transaction
    per press or click, then the new real value assigned with host
    notification. Drags assign a value on every move without a new transaction.
    Message thread.
*/
struct ParameterWrite
{
    /** Begins a new transaction on the state's undo manager, when it has one. Call once per press or click. */
    static void beginGesture (juce::AudioProcessorValueTreeState& state);

    /** Assigns a value in the parameter's own units: nothing when it equals the current value,
        otherwise snapped to the range, converted to 0..1 and set with host notification. */
    static void assign (juce::RangedAudioParameter& parameter, float value);
};
