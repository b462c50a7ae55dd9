#include "presets/PresetNames.h"

namespace PresetNames
{
namespace
{
/** Windows gives these names to devices: a file of such a name, with or without an extension, cannot be made. */
bool isReservedOnWindows (const juce::String& name)
{
    static const juce::StringArray reserved {
        "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$",
        "COM0", "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9",
        "LPT0", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9",
        juce::String::fromUTF8 ("COM\xc2\xb9"), juce::String::fromUTF8 ("COM\xc2\xb2"), juce::String::fromUTF8 ("COM\xc2\xb3"),
        juce::String::fromUTF8 ("LPT\xc2\xb9"), juce::String::fromUTF8 ("LPT\xc2\xb2"), juce::String::fromUTF8 ("LPT\xc2\xb3")
    };

    const auto stem = name.upToFirstOccurrenceOf (".", false, false).trimEnd();
    return reserved.contains (stem, true);
}

/** A character that shows as blank space: the ASCII blanks and the Unicode spaces (no-break,
    the typographic spaces, zero width, ideographic). */
bool isBlank (juce::juce_wchar c)
{
    return juce::CharacterFunctions::isWhitespace (c) || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200b)
           || c == 0x202f || c == 0x205f || c == 0x3000 || c == 0xfeff;
}

bool isAllBlank (const juce::String& name)
{
    for (auto c : name)
        if (! isBlank (c))
            return false;

    return true;
}

bool hasControlCharacter (const juce::String& name)
{
    for (auto c : name)
        if (c < 0x20 || c == 0x7f)
            return true;

    return false;
}

/** The path with "." and ".." components worked out (the file system is not asked). Only the
    system's own separators divide it: elsewhere than on Windows a backslash is a character of a
    name like any other. */
juce::File resolveDots (const juce::File& file)
{
    juce::StringArray parts;
   #if JUCE_WINDOWS
    parts.addTokens (file.getFullPathName().replaceCharacter ('\\', '/'), "/", "");
   #else
    parts.addTokens (file.getFullPathName(), "/", "");
   #endif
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
    if (name.isEmpty() || name.getNumBytesAsUTF8() > 255)
        return false;

    if (name.containsOnly (". ") || name.containsAnyOf ("/\\"))
        return false;

    return ! hasControlCharacter (name) && ! isReservedOnWindows (name);
}

juce::String checkPresetName (const juce::String& name, const juce::String& builtInName)
{
    if (isAllBlank (name))
        return "Enter a name for the preset.";

    if (hasControlCharacter (name))
        return "A preset name cannot contain control characters.";

    // " Glacier" would be listed beside "GLACIER" and look the same.
    if (isBlank (name[0]))
        return "A preset name cannot start with a space.";

    if (isBlank (name.getLastCharacter()))
        return "A preset name cannot end with a space: Windows would drop it from the file name.";

    if (name.endsWithChar ('.'))
        return "A preset name cannot end with a dot: Windows would drop it from the file name.";

    if (name.equalsIgnoreCase (builtInName))
        return "\"" + builtInName.toUpperCase() + "\" is the name of the built-in preset.";

    if (name.length() > maxPresetNameLength)
        return "A preset name can have at most " + juce::String (maxPresetNameLength) + " characters.";

    if (name.containsAnyOf ("<>:\"/\\|?*"))
        return "A preset name cannot contain < > : \" / \\ | ? or *.";

    if (isReservedOnWindows (name))
        return "\"" + name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase()
               + "\" is a name reserved by the system.";

    jassert (isSafeName (name));
    return {};
}

bool isValidPresetName (const juce::String& name, const juce::String& builtInName)
{
    return checkPresetName (name, builtInName).isEmpty();
}

juce::String nameWithoutExtension (const juce::File& file)
{
    const auto fileName = file.getFileName();
    const auto dot = fileName.lastIndexOfChar ('.');
    return dot < 0 ? fileName : fileName.substring (0, dot);
}

juce::File childFile (const juce::File& folder, const juce::String& fileName)
{
    jassert (! fileName.containsChar (juce::File::getSeparatorChar()));
    return juce::File::createFileWithoutCheckingPath (juce::File::addTrailingSeparator (folder.getFullPathName()) + fileName);
}

juce::File findFileIgnoringCase (const juce::File& folder, const juce::String& fileName)
{
    if (folder == juce::File() || ! folder.isDirectory() || fileName.isEmpty())
        return {};

    // Only what the folder lists is compared: the name is never read as a path, so any name
    // finds its file, and none leads out of the folder.
    juce::File best;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFiles))
    {
        const auto candidate = entry.getFile();
        const auto candidateName = candidate.getFileName();

        if (candidateName == fileName)
            return candidate;

        if (candidateName.equalsIgnoreCase (fileName) && (best == juce::File() || candidateName.compare (best.getFileName()) < 0))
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
