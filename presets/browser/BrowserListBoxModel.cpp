/*
 * Backs a list box with a vector of entry pointers. It paints striped or accent row backgrounds
 * and reuses one BrowserListBoxItem per visible row. Each row gets the model as its delegate, so a
 * star toggle passes from the row through favouriteToggled to the model's own delegate, while row
 * selection reaches it through selectedRowsChanged.
 */
#include "presets/browser/BrowserListBoxModel.h"

#include "presets/browser/BrowserListBoxItem.h"
#include "presets/browser/BrowserListBoxModelDelegate.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/Palette.h"

#include <algorithm>

PresetObject* BrowserListBoxModel::getItem (int row) const noexcept
{
    // Out-of-range rows, negatives included, give null, which a row draws as nothing.
    return juce::isPositiveAndBelow (row, (int) items.size()) ? items[(size_t) row] : nullptr;
}

int BrowserListBoxModel::indexOf (const PresetObject* item) const noexcept
{
    const auto found = std::find (items.begin(), items.end(), item);
    // -1 when absent; the first position when an item appears twice.
    return found == items.end() ? -1 : (int) std::distance (items.begin(), found);
}

int BrowserListBoxModel::getNumRows()
{
    return (int) items.size();
}

void BrowserListBoxModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (! juce::isPositiveAndBelow (row, (int) items.size()))
        return;

    const auto background = juce::Colour (Palette::background);
    // Odd rows are brightened by 0.08 and even rows by 0.04 to stripe the list.
    g.setColour (selected ? juce::Colour (Palette::defaultAccent) : brighterBy (background, row % 2 == 1 ? 0.08f : 0.04f));
    g.fillRect (1, 1, width - 2, height - 2);
}

juce::Component* BrowserListBoxModel::refreshComponentForRow (int row, bool, juce::Component* existing)
{
    auto* item = dynamic_cast<BrowserListBoxItem*> (existing);

    // A null or foreign component is replaced; deleting null does nothing.
    if (item == nullptr)
    {
        delete existing;
        item = new BrowserListBoxItem (this);
        // The row ignores clicks itself but lets its children take them, so only the star catches
        // clicks and the rest reach the list box.
        item->setInterceptsMouseClicks (false, true);
    }

    item->setItem (getItem (row));
    return item;
}

void BrowserListBoxModel::selectedRowsChanged (int lastRowSelected)
{
    // lastRowSelected is -1 when the selection is cleared, which is not reported.
    if (delegate != nullptr && lastRowSelected >= 0)
        delegate->itemClicked (*this, getItem (lastRowSelected), lastRowSelected);
}

void BrowserListBoxModel::favouriteToggled (PresetObject* item)
{
    if (delegate != nullptr)
        delegate->favouriteToggled (item);
}
