#include "presets/PresetManager.h"

#include "engine/PresetManagerDelegate.h"

PresetManager::PresetManager (std::string fileExtension, const void*, size_t, std::string defaultPresetName)
    : extension (std::move (fileExtension)), defaultName (std::move (defaultPresetName))
{
}

PresetManager::~PresetManager() = default;

void PresetManager::initialise (PresetManagerDelegate& delegateToUse, DSPKernel&, const juce::ValueTree& defaultState)
{
    delegate = &delegateToUse;
    defaultPreset = defaultState;
    delegate->applyPresetState (defaultPreset.createCopy());
    currentName = "DEFAULT";
    modified = false;
}

void PresetManager::saveFavourites() {}

void PresetManager::applyFavourites (const juce::String&) {}

juce::String PresetManager::getCurrentPresetName() const
{
    return currentName;
}

bool PresetManager::selectPresetByName (const juce::String& name, bool)
{
    if (name == "DEFAULT")
    {
        currentName = name;
        return true;
    }

    return false;
}
