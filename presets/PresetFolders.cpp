/*
 * Resolves preset folders by walking from a root through the maker folder, the title folder and an
 * optional sub folder, creating each missing level with ensureFolder on the way. The user and
 * shared lookups share this walk and differ only in their root; any level that cannot be made ends
 * the walk with the empty path.
 */
#include "presets/PresetFolders.h"

namespace PresetFolders
{
namespace
{
juce::File walkLevels (const juce::File& root, const juce::String& sub)
{
    // An empty root gives the empty path before any folder is touched.
    if (root == juce::File())
        return {};

    auto folder = root.getChildFile (makerFolderName);

    if (! ensureFolder (folder))
        return {};

    folder = folder.getChildFile (titleFolderName);

    if (! ensureFolder (folder))
        return {};

    if (sub.isNotEmpty())
    {
        folder = folder.getChildFile (sub);

        if (! ensureFolder (folder))
            return {};
    }

    return folder;
}
} // namespace

bool ensureFolder (const juce::File& folder)
{
    if (folder == juce::File())
        return false;

    if (folder.isDirectory())
        return true;

    // Creation counts only when a folder is really there afterwards, not just when createDirectory
    // reports success.
    return folder.createDirectory().wasOk() && folder.isDirectory();
}

juce::File getUserPresetFolder (const juce::String& sub)
{
    return walkLevels (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory), sub);
}

juce::File getDefaultSharedRoot()
{
   #if JUCE_MAC
    return juce::File ("/Library/Application Support");
   #else
    return juce::File::getSpecialLocation (juce::File::commonApplicationDataDirectory);
   #endif
}

juce::File getSharedPresetFolder (const juce::File& root, const juce::String& sub)
{
    return walkLevels (root, sub);
}
} // namespace PresetFolders
