#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PresetObject;

//==============================================================================
/**
    The icon at the left of a browser row: the directory's picture (USER), a
    star (FAVOURITES), a folder (packs), or for a preset its favourite star,
    filled while the preset is a favourite. Message thread only.
*/
class BrowserItemButton : public juce::ToggleButton
{
public:
    BrowserItemButton() = default;

    void setEntry (PresetObject* newEntry) noexcept { entry = newEntry; }
    PresetObject* getEntry() const noexcept { return entry; }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    PresetObject* entry = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserItemButton)
};
