#pragma once

#include "presets/CategoryList.h"
#include "presets/PresetRequest.h"
#include "presets/PresetResult.h"

#include <juce_core/juce_core.h>

class Preset;
class PresetDirectory;

//==============================================================================
/**
    What the header asks of its owner, the editor: every preset action of the
    browser, the dice, undo and redo, and the news that the browser was closed.
    The header decides nothing about presets; the editor changes the preset
    manager and hands new lists back.

    Called on the message thread only.
*/
class PluginHeaderDelegate
{
public:
    virtual ~PluginHeaderDelegate() = default;

    /** A directory row was chosen (null = every preset); the owner filters and refreshes the list. */
    virtual void presetDirectorySelected (PresetDirectory* directory) = 0;
    /** A preset row was chosen, by a click or by the header's arrows: load it. */
    virtual void presetSelected (Preset* preset) = 0;
    /** The user confirmed overwriting the user preset a request names with the values it carries;
        the owner re-reads the list, whatever the result. */
    virtual PresetResult overwritePreset (const PresetRequest& request) = 0;
    /** Save a new user preset of the request's name, categories and values; the owner re-reads the
        list, whatever the result ("exists": nothing written, the browser asks first). */
    virtual PresetResult savePresetAs (const PresetRequest& request) = 0;
    /** The user confirmed deleting the user preset a request names; the owner re-reads the list,
        whatever the result. */
    virtual PresetResult deletePreset (const PresetRequest& request) = 0;
    /** The browser's category filter changed. */
    virtual void categoryFilterChanged (CategoryList categories) = 0;
    /** The browser's search text changed. */
    virtual void searchTextChanged (juce::String text) = 0;
    /** A favourite star was toggled: refresh the list and store the favourites. */
    virtual void favouritesChanged() = 0;
    /** The dice button: set the parameters to random values (one undo step). */
    virtual void randomizeParameters() = 0;
    /** The undo button. */
    virtual void undo() = 0;
    /** The redo button. */
    virtual void redo() = 0;
    /** The preset-name button has just hidden the browser: re-read the favourites and refresh. */
    virtual void browserClosed() = 0;
};
