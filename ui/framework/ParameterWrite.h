#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

//==============================================================================
/**
    How a control changes a parameter from a mouse action: one undo transaction
    per press or click, then the new real value assigned with host
    notification. Drags assign a value on every move without a new transaction.

    The state copies parameter values into its tree (where the undo manager
    sees them) only on a timer, up to half a second later; both calls record
    what is pending at once, so that every write lands in its own gesture's
    transaction however quickly the next gesture or an undo follows.
    Message thread.
*/
struct ParameterWrite
{
    /** Records the values still pending in the state, then begins a new transaction on its
        undo manager, when it has one. Call once per press or click. Allocates. */
    static void beginGesture (juce::AudioProcessorValueTreeState& state);

    /** Assigns a value in the parameter's own units: nothing when it equals the current value,
        otherwise snapped to the range, converted to 0..1, set with host notification and, when
        the state has an undo manager, recorded in the open transaction. Allocates. */
    static void assign (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter, float value);
};
