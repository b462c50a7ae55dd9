#pragma once

#include "presets/CategoryList.h"
#include "presets/FileIdentity.h"

#include <juce_data_structures/juce_data_structures.h>

//==============================================================================
/**
    A save or delete that the user asked for, bound to what was asked about:
    the preset's own file (the one its row was read from) as it was when the
    user was asked, its name, and, for a save, the parameter values at the
    moment the user asked. Whatever the editor shows by the time the user
    confirms (another preset loaded by the header's arrows, a restored host
    state, automation), confirming acts on exactly this, and on no other file:
    not on one of a similar name, and not on one that took the file's name
    meanwhile.

    A plain value, copied freely; message thread.
*/
struct PresetRequest
{
    /** What the request does. */
    enum class Action
    {
        saveNew,   ///< a new user preset; when a preset of that name exists, the user is asked first
        overwrite, ///< replace the preset file of the request, which must still be there
        remove     ///< delete the preset file of the request, which must still be there
    };

    Action action = Action::saveNew;
    /** The name as typed (saveNew) or the entry's own upper-case name (overwrite, remove). */
    juce::String name;
    /** The preset's own file (overwrite, remove); empty for saveNew, whose file the manager finds. */
    juce::File file;
    /** What `file` was when the request was bound to it (PresetManager::makeRequest, or an
        "exists" answer's PresetResult::fileIdentity): the request acts on that file only while the
        path still names exactly it. */
    FileIdentity fileIdentity;
    /** The categories the preset is saved with (saves only). */
    CategoryList categories;
    /** A copy of the parameter state when the user asked (saves only). */
    juce::ValueTree values;

    /** Whether there is anything to act on: a name, for a save the values, and for an overwrite
        or a remove the preset's own file. */
    bool isValid() const
    {
        return name.isNotEmpty() && (action == Action::remove || values.isValid())
               && (action == Action::saveNew || file != juce::File());
    }
};
