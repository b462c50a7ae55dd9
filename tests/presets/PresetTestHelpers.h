#pragma once

#include "TestHelpers.h"
#include "engine/PresetManagerDelegate.h"
#include "engine/TimeStretchProcessor.h"
#include "presets/PresetFolders.h"
#include "presets/PresetManager.h"

#include <gtest/gtest.h>

namespace juce
{
/** Lets failures show the names. */
inline void PrintTo (const StringArray& names, std::ostream* os) { *os << names.joinIntoString (" | ").quoted(); }
} // namespace juce

//==============================================================================
/** A test with a home folder of its own: every processor made in it shares that
    folder (its presets, packs and settings file), and no other test sees them. */
class FreshHome : public ::testing::Test
{
protected:
    TemporaryHome home;

    juce::File documents() const { return home.getFolder().getChildFile ("Documents"); }
    juce::File titleFolder() const { return documents().getChildFile ("VELMOR").getChildFile ("VELMOR Tardivo"); }
    juce::File userPresets() const { return titleFolder().getChildFile ("Presets"); }
    juce::File packsFolder() const { return titleFolder().getChildFile ("Packs"); }
};

/** A stand-in processor for a manager of its own: keeps the applied state and the favourites. */
struct RecordingDelegate final : PresetManagerDelegate
{
    explicit RecordingDelegate (ParameterList& l) : parameters (l) {}
    void applyPresetState (const juce::ValueTree& s) override { applied = s; }
    void storeFavourites (const juce::String& f) override { stored = f; }
    void restoreFavourites() override {}
    juce::String readFavourites() override { return stored; }
    ParameterList* getParameterList() override { return &parameters; }
    juce::ValueTree copyState() override { return applied.createCopy(); }

    ParameterList& parameters;
    juce::ValueTree applied;
    juce::String stored;
};

/** Writes a text file, making its folder. */
inline void writeTextFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText (text, false, false, "\n")) << file.getFullPathName();
}

/** The names of a list of entries. */
inline juce::StringArray namesOf (const std::vector<Preset*>& presets)
{
    juce::StringArray names;

    for (auto* p : presets)
        names.add (p->getName());

    return names;
}

inline juce::StringArray namesOf (const PresetList& presets)
{
    juce::StringArray names;

    for (auto* p : presets)
        names.add (p->getName());

    return names;
}

/** The entry of a name in a directory, or null. */
inline Preset* findPreset (PresetManager& manager, const juce::String& name, const juce::String& directory)
{
    for (auto* p : manager.getPresets())
        if (p->getName() == name && p->getOwner().getName() == directory)
            return p;

    return nullptr;
}

/** The host parameter's value in its own units. */
inline float hostValue (PluginProcessor& processor, const juce::String& identifier)
{
    auto* p = processor.getParameterState().getParameter (identifier);
    return p->convertFrom0to1 (p->getValue());
}

/** Sets a host parameter in its own units, as the host would. */
inline void setHostValue (PluginProcessor& processor, const juce::String& identifier, float value)
{
    auto* p = processor.getParameterState().getParameter (identifier);
    p->setValueNotifyingHost (p->convertTo0to1 (value));
}

/** All files below a folder (recursive), as paths relative to it. */
inline juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray paths;

    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        paths.add (f.getRelativePathFrom (folder));

    paths.sort (false);
    return paths;
}
