#pragma once

#include "ui/framework/ControlEditorEntry.h"

#include <juce_audio_processors/juce_audio_processors.h>

//==============================================================================
/**
    One parameter the control-value editor shows: an entry of an edit request
    paired with the host parameter of the same identifier, and the parameter
    state that holds it (whose undo manager records each edit as its own step).
    Nothing here is owned.
*/
struct ControlEditorPair
{
    juce::RangedAudioParameter* hostParameter = nullptr;
    ControlEditorEntry entry;
    juce::AudioProcessorValueTreeState* state = nullptr;
};
