#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Unpacks a downloaded pack package into its pack folder, safely.

    The package is outside input. Only regular files at the archive's top level
    whose names are the pack's listed presets (with the preset extension, in any
    case) or "packInfo.plist" / "packImage.png" are taken; every other entry
    (folders, nested paths, "..", absolute paths, symbolic links) is never
    written anywhere. The taken entries are unpacked into a fresh staging folder
    inside the pack folder, each with a size cap checked while it is read and
    required to unpack to exactly the size the archive lists for it, and
    only when all of them are complete are they moved into the pack folder,
    presets under their listed (upper-case) names. Archives with too many
    entries or too many bytes, or without any of the listed presets, install
    nothing.

    Any thread; touches the file system only below the pack folder.
*/
class PackageInstaller
{
public:
    /** Most entries an archive may list. */
    static constexpr int maxEntries = 256;
    /** Most bytes one taken entry may unpack to. */
    static constexpr juce::int64 maxEntryBytes = 4 * 1024 * 1024;
    /** Most bytes all taken entries together may unpack to. */
    static constexpr juce::int64 maxTotalBytes = 32 * 1024 * 1024;

    /** Installs the package; the error text is empty on success. Nothing in the pack folder
        changes unless every taken entry unpacked completely. */
    static juce::Result install (const juce::File& package, const juce::File& packFolder,
                                 const juce::StringArray& presetNames, const juce::String& extension);

    /** The name a top-level entry is stored under in the pack folder, or empty when the entry is
        not taken: "<LISTED NAME>.<extension>" for a listed preset, or the description and picture. */
    static juce::String targetNameFor (const juce::String& entryName, const juce::StringArray& presetNames,
                                       const juce::String& extension);
};
