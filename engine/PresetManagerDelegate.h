#pragma once

#include <juce_data_structures/juce_data_structures.h>

class ParameterList;

//==============================================================================
/**
    What the preset manager needs of its processor: applying a whole parameter
    state, storing and reading back the favourites, the parameter table and a
    copy of the current state. Message thread.
*/
class PresetManagerDelegate
{
public:
    virtual ~PresetManagerDelegate() = default;

    /** Replaces every parameter with the values of a "Parameters" tree. */
    virtual void applyPresetState (const juce::ValueTree& state) = 0;
    /** Writes the favourites text into the settings file and saves it. */
    virtual void storeFavourites (const juce::String& favourites) = 0;
    /** Reloads the settings file and hands its favourites to the preset manager (when there are any). */
    virtual void restoreFavourites() = 0;
    /** Reloads the settings file and returns its favourites text (empty when there is none). */
    virtual juce::String readFavourites() = 0;
    /** The kernel's parameter table. */
    virtual ParameterList* getParameterList() = 0;
    /** A deep copy of the current parameter state. */
    virtual juce::ValueTree copyState() = 0;
};
