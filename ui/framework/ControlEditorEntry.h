#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class Parameter;

//==============================================================================
/**
    One row of an edit request: a parameter that a control asks the
    control-value editor to show, under a display name.

    An entry with a display override shows and sets the value through its own
    range, text and mapping instead of the parameter's. Value type; copied into
    the request list.
*/
struct ControlEditorEntry
{
    /** Maps a value in place between the override range and the editor's value; the flag is the direction. */
    using OverrideMapping = void (*) (float minimum, float maximum, float& value, int flag);

    /** A plain entry: the parameter shown as it is. */
    ControlEditorEntry (juce::String name, Parameter* parameter);

    /** An entry with its display override set. */
    ControlEditorEntry (juce::String name, Parameter* parameter, float overrideValue, juce::String overrideText,
                        float overrideMinimum, float overrideMaximum, int64_t overrideData, OverrideMapping overrideMapping);

    juce::String name;                      ///< the name the control-value editor shows
    Parameter* parameter = nullptr;         ///< the parameter to edit (not owned); null when display-only
    bool displayOverride = false;           ///< set only by the override constructor
    float overrideValue = 0.0f;             ///< the default in override units
    juce::String overrideText;              ///< unit text shown in place of the parameter's
    float overrideMinimum = 0.0f;
    float overrideMaximum = 0.0f;
    int64_t overrideData = 0;               ///< kept for the mapping's owner
    OverrideMapping overrideMapping = nullptr;
};
