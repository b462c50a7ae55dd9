#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

//==============================================================================
// Shortcuts to a parameter state's host parameters by identifier, in the parameters' own units.

/** The host parameter of an identifier (asserted to exist). */
inline juce::RangedAudioParameter& hostParameterOf (juce::AudioProcessorValueTreeState& state, const std::string& identifier)
{
    auto* parameter = state.getParameter (juce::String (identifier));
    jassert (parameter != nullptr);
    return *parameter;
}

/** A host parameter's value in its own units. */
inline float plainValueOf (juce::AudioProcessorValueTreeState& state, const std::string& identifier)
{
    auto& parameter = hostParameterOf (state, identifier);
    return parameter.convertFrom0to1 (parameter.getValue());
}

/** Sets a host parameter in its own units with host notification, as automation does. */
inline void setPlainValue (juce::AudioProcessorValueTreeState& state, const std::string& identifier, float plainValue)
{
    auto& parameter = hostParameterOf (state, identifier);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
}
