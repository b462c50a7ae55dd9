#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    Turning preset and pack names into file names without ever leaving their
    folder, and finding existing files whatever the case of their names.
*/
namespace PresetNames
{
/** Whether a name may become a file or folder name inside its folder: not empty,
    not only dots and spaces, no "/", "\\", "..", control characters, not reserved
    on Windows (CON, PRN, AUX, NUL, COM1-9, LPT1-9, also with an extension) and at
    most 200 bytes of UTF-8. */
bool isSafeName (const juce::String& name);

/** Why a name cannot be given to a new user preset, as a sentence to show the user; empty when
    it can. Refuses what isSafeName refuses, a ':' (as for pack names) and the built-in preset's
    name in any case (a user preset of that name could never be reached by name). */
juce::String checkPresetName (const juce::String& name, const juce::String& builtInName = "Default");

/** The text between the last path separator and the last dot after it (all of it when there is no dot). */
juce::String nameWithoutExtension (const juce::File& file);

/** The regular file directly in `folder` named `fileName`: the exact name when it exists, otherwise
    the first (in byte order) whose name matches ignoring case; the empty path when there is none. */
juce::File findFileIgnoringCase (const juce::File& folder, const juce::String& fileName);

/** Whether `file` lies directly in `folder` (after resolving "." and ".." in both paths). */
bool isDirectChildOf (const juce::File& file, const juce::File& folder);
} // namespace PresetNames
