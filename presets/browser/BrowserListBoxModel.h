#pragma once

#include "presets/PresetList.h"
#include "presets/browser/BrowserListBoxItemDelegate.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BrowserListBoxModelDelegate;

//==============================================================================
/**
    The rows of one of the browser's two lists (directories or presets): a copy
    of the list it was handed, painted as alternating rows with the selected
    one in the accent colour, each with a BrowserListBoxItem. A selection change
    is passed on to the delegate as a click on that row, whatever made it.

    Message thread only. The items are the manager's own entries: the owner
    hands over a new list after every change that can destroy entries.
*/
class BrowserListBoxModel : public juce::ListBoxModel,
                            public BrowserListBoxItemDelegate
{
public:
    BrowserListBoxModel() = default;

    //==============================================================================
    void setDelegate (BrowserListBoxModelDelegate* newDelegate) noexcept { delegate = newDelegate; }

    /** Replaces the items (the owner updates the list box). */
    void setItems (PresetList newItems) { items = std::move (newItems); }
    const PresetList& getItems() const noexcept { return items; }

    /** The item of a row, or null outside the items. */
    PresetObject* getItem (int row) const noexcept;

    /** The row of an item (by identity), or -1. */
    int indexOf (const PresetObject* item) const noexcept;

    //==============================================================================
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void favouriteToggled (PresetObject* item) override;

private:
    BrowserListBoxModelDelegate* delegate = nullptr;
    PresetList items;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrowserListBoxModel)
};
