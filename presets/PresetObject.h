#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    What preset entries and directories have in common: a name, what kind of
    object it is and the path of its file or folder.

    Objects are made, changed and destroyed on the message thread only.
*/
class PresetObject
{
public:
    /** What a PresetObject is. */
    enum class Type : int32_t
    {
        preset    = 0,
        directory = 1
    };

    PresetObject (Type typeToUse, const juce::String& nameToUse) : name (nameToUse), type (typeToUse) {}
    virtual ~PresetObject() = default;

    /** The upper-case entry name, or the directory name. */
    const juce::String& getName() const noexcept { return name; }
    Type getType() const noexcept { return type; }

    /** Full path of the preset file or the pack folder; empty when there is none. */
    const juce::String& getPath() const noexcept { return path; }
    void setPath (const juce::String& newPath) { path = newPath; }

protected:
    juce::String name;

private:
    Type type;
    juce::String path;

    JUCE_DECLARE_NON_COPYABLE (PresetObject)
};
