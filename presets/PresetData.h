#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <map>

//==============================================================================
/**
    What reading a preset file gives: a complete parameter state tree (children
    "PARAM" with "id" and "value") and the values of the parser's text keys.
*/
struct PresetData
{
    juce::ValueTree state;
    std::map<juce::String, juce::String> texts;
};
