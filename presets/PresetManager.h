#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <string>

class DSPKernel;
class PresetManagerDelegate;

//==============================================================================
/**
    The preset library's manager.

    STAND-IN: until the preset library exists this holds only what the
    processor touches: the flags, the current preset's name and the DEFAULT
    state that it applies at start.

    The flags are atomics: they are raised on whatever thread changes a
    parameter and read by the message thread.
*/
class PresetManager
{
public:
    PresetManager (std::string fileExtension, const void* factoryArchive, size_t factoryArchiveSize,
                   std::string defaultPresetName);
    ~PresetManager();

    /** Keeps the default state and applies it through the delegate. Message thread. */
    void initialise (PresetManagerDelegate& delegate, DSPKernel& kernel, const juce::ValueTree& defaultState);

    /** Hands the favourites to the delegate to be stored. Message thread. */
    void saveFavourites();

    /** Marks the favourites that a stored favourites text lists. */
    void applyFavourites (const juce::String& favourites);

    /** The current preset's name, or an empty text when there is none. */
    juce::String getCurrentPresetName() const;

    /** Marks the preset of that name as current and selected, optionally loading it.
        Returns false when there is no such preset. */
    bool selectPresetByName (const juce::String& name, bool load);

    std::atomic<bool> modified { false };
    std::atomic<bool> presetChanged { false };
    std::atomic<bool> listChanged { false };
    std::atomic<bool> resortPending { true };

    /** The name that a restored host state carried. */
    juce::String restoredName;

private:
    std::string extension;
    std::string defaultName;
    PresetManagerDelegate* delegate = nullptr;
    juce::ValueTree defaultPreset;
    juce::String currentName;
};
