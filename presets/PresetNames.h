#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The rule for preset names, and turning names into file names without ever
    leaving their folder or missing an existing file whatever its case.

    checkPresetName() is the one rule for the name of a user preset: the save-as
    dialog, the browser and the preset manager all ask it, so a name the dialog
    takes is a name the manager writes. It accepts exactly the names that make a
    file name on every system the plug-in runs on, 64-bit Windows included.
*/
namespace PresetNames
{
/** Most characters (Unicode code points) in a preset name. With the extension the file name
    then stays within 255 bytes of UTF-8 and 255 UTF-16 units (the longest file name of the
    common file systems), and the whole path of a preset within Windows' 260 characters for a
    Documents folder of up to about 130 characters. */
constexpr int maxPresetNameLength = 60;

/** Why a name cannot be given to a user preset, as a sentence to show the user; empty when it
    can. `builtInName` is the preset manager's name of the built-in preset. Refused: an empty or
    blank name; control characters; a leading or trailing blank (the name would not be the one
    shown, and Windows drops trailing blanks); a trailing dot (Windows drops it); the built-in
    preset's name in any case; more than maxPresetNameLength characters; any of
    < > : " / \ | ? *; a name Windows reserves for a device (CON, PRN, AUX, NUL, COM0-9, LPT0-9,
    also with superscript digits, and CONIN$, CONOUT$), in any case, alone or before a dot.
    Any thread; allocates. */
juce::String checkPresetName (const juce::String& name, const juce::String& builtInName);

/** Whether checkPresetName accepts a name. */
bool isValidPresetName (const juce::String& name, const juce::String& builtInName);

/** Whether a name that a pack brings (its description, its package) may become a file or folder
    name inside the pack's folder: not empty, not only dots and spaces, no "/" or "\\", no control
    characters, not a Windows device name, at most 255 bytes of UTF-8. User presets are judged by
    checkPresetName alone, and a listed one is reached through its own file whatever its name. */
bool isSafeName (const juce::String& name);

/** The text between the last path separator and the last dot after it (all of it when there is no dot). */
juce::String nameWithoutExtension (const juce::File& file);

/** The file named exactly `fileName` directly in `folder`. juce::File::getChildFile reads some
    names as paths (a leading "~" as a home folder, leading "./" and "../" as steps up); here the
    name is joined to the folder's path as it is. For names without a path separator: a name the
    name rule takes (with its extension), or one read from the folder itself. */
juce::File childFile (const juce::File& folder, const juce::String& fileName);

/** The regular file directly in `folder` named `fileName`, among the files the folder lists: the
    exact name when there is one, otherwise the first (in byte order) whose name matches ignoring
    case; the empty path when there is none. */
juce::File findFileIgnoringCase (const juce::File& folder, const juce::String& fileName);

/** Whether `file` lies directly in `folder` (after resolving "." and ".." in both paths). */
bool isDirectChildOf (const juce::File& file, const juce::File& folder);
} // namespace PresetNames
