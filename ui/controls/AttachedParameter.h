#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class Parameter;

//==============================================================================
/**
    What a drawing needs of one of its parameters: the host parameter it writes
    and the display value the engine publishes for it. Message thread.
*/
struct AttachedParameter
{
    /** The host parameter of the same identifier; null when missing. */
    juce::RangedAudioParameter* host = nullptr;
    /** The kernel's display value of the parameter's index; null when missing. */
    const std::atomic<float>* display = nullptr;

    /** Looks both up in the state; a null parameter gives two nulls. Allocates. */
    static AttachedParameter find (juce::AudioProcessorValueTreeState& state, const Parameter* parameter);
};
