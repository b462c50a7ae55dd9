#pragma once

#include "presets/browser/BrowserItemButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BrowserListBoxItemDelegate;
class PresetObject;

//==============================================================================
/**
    One row of a browser list: the icon button at the left and the entry's
    name. Clicks on the row itself go through to the list box (which selects
    the row); clicks on a preset's star toggle its favourite mark only.
    Message thread only.
*/
class BrowserListBoxItem : public juce::Component
{
public:
    explicit BrowserListBoxItem (BrowserListBoxItemDelegate* itemDelegate);

    /** Shows an entry or directory (null shows nothing). */
    void setItem (PresetObject* newEntry);
    PresetObject* getItem() const noexcept { return entry; }

    BrowserItemButton& getButton() noexcept { return button; }

    void paint (juce::Graphics& g) override;
    /** The icon button takes the square at the left: (1, 1, height - 2, height - 2). */
    void resized() override;

private:
    void buttonClicked();

    BrowserListBoxItemDelegate* itemDelegate;
    PresetObject* entry = nullptr;
    BrowserItemButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserListBoxItem)
};
