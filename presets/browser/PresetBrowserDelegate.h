#pragma once

#include "presets/CategoryList.h"
#include "presets/PresetRequest.h"
#include "presets/PresetResult.h"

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

    /** A request bound to what the user is about to be asked about: the current preset's own
        file and the values now (overwrite), the current preset's own file (remove), or the values
        now (saveNew, whose name and categories the save-as dialog fills in). Not valid when there
        is nothing to ask about (overwrite and remove need a current user preset). */
    virtual PresetRequest makeRequest (PresetRequest::Action action) = 0;

    /** An overwrite question was confirmed: replace the preset file it is bound to with the
        values it was asked with. */
    virtual PresetResult savePreset (const PresetRequest& request) = 0;

    /** The save-as dialog was accepted: save a new preset (name as typed; the manager judges it
        and upper-cases it) with the values of the moment the name was confirmed. "exists" carries
        the file of the preset that has the name: the user is asked before it is replaced. */
    virtual PresetResult savePresetAs (const PresetRequest& request) = 0;

    /** A delete question was confirmed: delete the preset file it is bound to. */
    virtual PresetResult deletePreset (const PresetRequest& request) = 0;

    /** The category selector's selection changed (lower-case names, in the order selected). */
    virtual void categoryFilterChanged (const CategoryList& categories) = 0;

    /** The text of the search box changed. */
    virtual void searchTextChanged (const juce::String& text) = 0;

    /** A favourite star was toggled: the entry's mark is already changed; store the favourites. */
    virtual void favouritesChanged() = 0;

    /** The pack info view asked for the About overlay. */
    virtual void showAbout() = 0;
};
