#pragma once

#include "presets/CategoryList.h"

#include <juce_core/juce_core.h>

class Preset;
class PresetDirectory;

//==============================================================================
/**
    What the preset browser asks of its owner (the plug-in header, which
    forwards to the editor and so to the preset manager). The browser itself
    decides nothing about presets: every user action leaves through here.

    Message thread only. The pointers handed over are the manager's own
    entries and directories, taken from the lists the browser was last given.
*/
class PresetBrowserDelegate
{
public:
    virtual ~PresetBrowserDelegate() = default;

    /** A directory row became selected (null never comes from the browser; the editor reads null as "ALL"). */
    virtual void directorySelected (PresetDirectory* directory) = 0;

    /** A preset row became selected: by a click, by the header's arrows or by PresetBrowser::showPreset. */
    virtual void presetSelected (Preset* preset) = 0;

    /** The overwrite confirmation of "SAVE" was accepted: overwrite the current preset. */
    virtual void savePreset() = 0;

    /** The save-as dialog was accepted (and, for an existing user preset of that name, the
        overwrite confirmation too). The name is passed as typed; the manager upper-cases it. */
    virtual void savePresetAs (const juce::String& name, const CategoryList& categories) = 0;

    /** The delete confirmation was accepted: delete the current preset. */
    virtual void deletePreset() = 0;

    /** The category selector's selection changed (lower-case names, in the order selected). */
    virtual void categoryFilterChanged (const CategoryList& categories) = 0;

    /** The text of the search box changed. */
    virtual void searchTextChanged (const juce::String& text) = 0;

    /** A favourite star was toggled: the entry's mark is already changed; store the favourites. */
    virtual void favouritesChanged() = 0;

    /** The pack info view asked for the About overlay. */
    virtual void showAbout() = 0;
};
