#pragma once

#include <juce_data_structures/juce_data_structures.h>

class ParameterList;

//==============================================================================
/**
    What the preset manager needs of its processor: applying a whole parameter
    state, storing and restoring the favourites, the parameter table and a copy
    of the current state. Message thread.
*/
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    /** Replaces every parameter with the values of a "Parameters" tree. */
    virtual void applyPresetState (const juce::ValueTree& state) = 0;
    /** Writes the favourites text into the settings file. */
    virtual void storeFavourites (const juce::String& favourites) = 0;
    /** Reloads the settings file and hands its favourites to the preset manager. */
    virtual void restoreFavourites() = 0;
    /** The kernel's parameter table. */
    virtual ParameterList* getParameterList() = 0;
    /** A deep copy of the current parameter state. */
    virtual juce::ValueTree copyState() = 0;
};
