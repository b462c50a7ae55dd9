#pragma once

#include "presets/CategoryList.h"

#include <juce_data_structures/juce_data_structures.h>

//==============================================================================
/**
    A save or delete that the user asked for, bound to what was asked about:
    the preset's name and, for a save, the parameter values at the moment the
    user asked. Whatever the editor shows by the time the user confirms (another
    preset loaded by the header's arrows, a restored host state, automation),
    confirming acts on exactly this.

    A plain value, copied freely; message thread.
*/
struct PresetRequest
{
    /** What the request does. */
    enum class Action
    {
        saveNew,   ///< a new user preset; when a file of that name exists, the user is asked first
        overwrite, ///< replace the user preset of that name, which must still exist
        remove     ///< delete the user preset of that name, which must still exist
    };

    Action action = Action::saveNew;
    /** The name as typed (saveNew) or the entry's own upper-case name (overwrite, remove). */
    juce::String name;
    /** The categories the preset is saved with (saves only). */
    CategoryList categories;
    /** A copy of the parameter state when the user asked (saves only). */
    juce::ValueTree values;
    /** Set when the request is made and can never be carried out (an overwrite of a preset whose
        name may not be written any more): the sentence to show instead of asking. */
    juce::String refusal;

    /** Whether there is anything to act on: a name, and for a save the values. */
    bool isValid() const { return name.isNotEmpty() && (action == Action::remove || values.isValid()); }
};
