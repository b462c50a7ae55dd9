#pragma once

#include "StateParameters.h"

#include "engine/Parameter.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

//==============================================================================
/**
    The product's own processor, for controls under test: the same parameters,
    parameter state and undo manager that the editor's controls bind to, with
    shortcuts from a parameter index to its kernel entry and its host parameter.
*/
struct ControlTestProcessor
{
    TimeStretchProcessor processor;

    juce::AudioProcessorValueTreeState& state() noexcept { return processor.getParameterState(); }
    juce::UndoManager& undoManager() noexcept { return processor.getUndoManager(); }

    /** The kernel's table entry at an index (host parameter or display-only). */
    ParameterBase* entry (int index) { return processor.getKernel().getParameterList()->getEntry (index); }
    /** The kernel's host parameter at an index; null for a display-only entry. */
    Parameter* parameter (int index) { return dynamic_cast<Parameter*> (entry (index)); }
    /** The host parameter of the state for an index. */
    juce::RangedAudioParameter& hostParameter (int index) { return hostParameterOf (state(), entry (index)->getIdentifier()); }
    /** A host parameter's value in its own units. */
    float value (int index) { return plainValueOf (state(), entry (index)->getIdentifier()); }
    /** Brings the state's tree up to date and empties the undo history: nothing has happened yet. */
    void settle()
    {
        state().copyState();
        undoManager().clearUndoHistory();
    }
    /** Sets a host parameter in its own units and notifies the host, as automation does. */
    void setValue (int index, float plainValue) { setPlainValue (state(), entry (index)->getIdentifier(), plainValue); }
};
