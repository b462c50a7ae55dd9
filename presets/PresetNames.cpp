#include "presets/PresetNames.h"

namespace PresetNames
{
namespace
{
bool isReservedOnWindows (const juce::String& name)
{
    static const juce::StringArray reserved { "CON", "PRN", "AUX", "NUL",
                                              "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
                                              "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9" };

    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return reserved.contains (stem, true);
}

/** The path with "." and ".." components worked out (the file system is not asked). */
juce::File resolveDots (const juce::File& file)
{
    juce::StringArray parts;
    parts.addTokens (file.getFullPathName().replaceCharacter ('\\', '/'), "/", "");
    juce::StringArray kept;

    for (const auto& part : parts)
    {
        if (part.isEmpty() || part == ".")
            continue;

        if (part == "..")
            kept.remove (kept.size() - 1);
        else
            kept.add (part);
    }

   #if JUCE_WINDOWS
    return juce::File (kept.joinIntoString ("\\"));
   #else
    return juce::File ("/" + kept.joinIntoString ("/"));
   #endif
}
} // namespace

bool isSafeName (const juce::String& name)
{
    if (name.isEmpty() || name.getNumBytesAsUTF8() > 200)
        return false;

    if (name.containsOnly (". "))
        return false;

    if (name.containsAnyOf ("/\\") || name.contains (".."))
        return false;

    for (auto c : name)
        if (c < 0x20 || c == 0x7f)
            return false;

    return ! isReservedOnWindows (name);
}

juce::String checkPresetName (const juce::String& name, const juce::String& builtInName)
{
    if (name.trim().isEmpty())
        return "Enter a name for the preset.";

    if (name.trim().equalsIgnoreCase (builtInName))
        return "\"" + builtInName.toUpperCase() + "\" is the name of the built-in preset.";

    if (name.getNumBytesAsUTF8() > 200)
        return "The name is too long.";

    if (name.containsAnyOf ("/\\:"))
        return "A preset name cannot contain \"/\", \"\\\" or \":\".";

    if (name.contains (".."))
        return "A preset name cannot contain \"..\".";

    if (name.containsOnly (". "))
        return "A preset name needs a letter or a digit.";

    for (auto c : name)
        if (c < 0x20 || c == 0x7f)
            return "A preset name cannot contain control characters.";

    if (isReservedOnWindows (name))
        return "\"" + name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase()
               + "\" is a name reserved by the system.";

    jassert (isSafeName (name));
    return {};
}

juce::String nameWithoutExtension (const juce::File& file)
{
    const auto fileName = file.getFileName();
    const auto dot = fileName.lastIndexOfChar ('.');
    return dot < 0 ? fileName : fileName.substring (0, dot);
}

juce::File findFileIgnoringCase (const juce::File& folder, const juce::String& fileName)
{
    if (folder == juce::File() || ! folder.isDirectory() || ! isSafeName (fileName))
        return {};

    const auto exact = folder.getChildFile (fileName);

    if (exact.existsAsFile())
        return exact;

    juce::File best;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        const auto candidate = entry.getFile();

        if (candidate.getFileName().equalsIgnoreCase (fileName)
            && (best == juce::File() || candidate.getFileName().compare (best.getFileName()) < 0))
            best = candidate;
    }

    return best;
}

bool isDirectChildOf (const juce::File& file, const juce::File& folder)
{
    if (file == juce::File() || folder == juce::File())
        return false;

    const auto resolvedFile = resolveDots (file);
    const auto resolvedFolder = resolveDots (folder);
    return resolvedFile.isAChildOf (resolvedFolder) && resolvedFile.getParentDirectory() == resolvedFolder;
}
} // namespace PresetNames
