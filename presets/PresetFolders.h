#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The folders of the preset library: the user's folders under the Documents
    folder ("VELMOR"/"VELMOR Tardivo"/...) and, for folder mode, the shared
    folder of factory packs.

    Looking a folder up creates every missing level; a level that cannot be made
    gives the empty path. Any thread; touches the file system.
*/
namespace PresetFolders
{
/** The maker's folder name. */
inline constexpr const char* makerFolderName = "VELMOR";
/** The product's folder name (the title folder). */
inline constexpr const char* titleFolderName = "VELMOR Tardivo";

/** Creates the folder when it is missing; false when that fails. */
bool ensureFolder (const juce::File& folder);

/** Documents/VELMOR/VELMOR Tardivo, then `sub` when not empty ("Presets", "Packs").
    The empty path when a level cannot be created. */
juce::File getUserPresetFolder (const juce::String& sub = {});

/** The root of the shared factory folder: the machine-wide application data folder
    (C:/ProgramData on Windows, /Library/Application Support on macOS, /opt on Linux). */
juce::File getDefaultSharedRoot();

/** root/VELMOR/VELMOR Tardivo, then `sub` when not empty; the empty path when a level cannot be created. */
juce::File getSharedPresetFolder (const juce::File& root, const juce::String& sub);
} // namespace PresetFolders
