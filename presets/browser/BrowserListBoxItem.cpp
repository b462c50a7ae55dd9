/*
 * Shows one browser entry as a row: an icon button at the left and the upper-cased name beside it.
 * setItem makes the button inert for directories, so clicks fall through to the list box. For
 * presets, setItem makes the button a favourite toggle, which writes the mark to the preset and
 * then tells the delegate.
 */
#include "presets/browser/BrowserListBoxItem.h"

#include "presets/Preset.h"
#include "presets/browser/BrowserListBoxItemDelegate.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"

BrowserListBoxItem::BrowserListBoxItem (BrowserListBoxItemDelegate* delegateToUse)
    : itemDelegate (delegateToUse)
{
    addAndMakeVisible (button);
    button.onClick = [this] { buttonClicked(); };
}

void BrowserListBoxItem::setItem (PresetObject* newEntry)
{
    entry = newEntry;
    button.setEntry (newEntry);

    // With null the button keeps its previous settings, but both paint methods draw nothing.
    if (newEntry == nullptr)
        return;

    if (newEntry->getType() == PresetObject::Type::directory)
    {
        // Clicks on a directory's icon select the row like clicks beside it.
        button.setEnabled (false);
        button.setInterceptsMouseClicks (false, false);
    }
    else
    {
        button.setEnabled (true);
        button.setInterceptsMouseClicks (true, true);
        // No notification, so syncing a reused row with the preset's mark does not run
        // buttonClicked as if the user toggled it.
        button.setToggleState (static_cast<Preset*> (newEntry)->isFavourite(), juce::dontSendNotification);
    }

    repaint();
}

void BrowserListBoxItem::buttonClicked()
{
    if (entry == nullptr || entry->getType() != PresetObject::Type::preset)
        return;

    // The toggle has already flipped when onClick runs, so its state is the new mark; the delegate
    // hears only after the preset is changed.
    static_cast<Preset*> (entry)->setFavourite (button.getToggleState());

    if (itemDelegate != nullptr)
        itemDelegate->favouriteToggled (entry);
}

void BrowserListBoxItem::paint (juce::Graphics& g)
{
    if (entry == nullptr)
        return;

    const auto h = (float) getHeight();
    const auto w = (float) getWidth();

    g.setColour (juce::Colour (Palette::white));
    g.setFont (InterfaceTypeface::light (0.75f * h));
    // Text starts right of the icon: for h = 20 and w = 200 it spans x = 24 with width 176 and
    // height 18.
    g.drawText (entry->getName().toUpperCase(), juce::Rectangle<int> ((int) (h - 2.0f + 6.0f), 1, (int) (w - 6.0f - (h - 2.0f)), (int) h - 2),
                juce::Justification::left, true);
}

void BrowserListBoxItem::resized()
{
    // For height 20 the icon is 18 by 18 at (1, 1), inside the one-pixel inset of the row
    // background.
    const auto icon = (int) ((float) getHeight() - 2.0f);
    button.setBounds (1, 1, icon, icon);
}
