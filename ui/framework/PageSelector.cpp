/*
 * Builds one radio-grouped toggle button per page name, lays the buttons out in equal widths and
 * passes the delegate the position of the button that turns on. Every button draws with the one
 * look-and-feel that the constructor configures. setPages() rebuilds the buttons and calls
 * resized() itself, so the new row is laid out at once.
 */
#include "ui/framework/PageSelector.h"

#include "ui/framework/PageSelectorDelegate.h"
#include "ui/framework/Palette.h"

namespace
{
// Must be nonzero, as 0 puts a button in no radio group; JUCE groups radio buttons among siblings,
// so only this row's buttons share it.
constexpr int pageRadioGroup = 1;
} // namespace

PageSelector::PageSelector()
{
    lookAndFeel.customColours = true;
    lookAndFeel.onTextColour = juce::Colour (Palette::background);
    lookAndFeel.offTextColour = juce::Colour (Palette::white);
    lookAndFeel.onFillColour = juce::Colour (Palette::lightAccent);
    lookAndFeel.offFillColour = juce::Colour (Palette::defaultAccent);
    lookAndFeel.offOutline = false;
    lookAndFeel.offGradient = true;
    lookAndFeel.largeText = true;
}

PageSelector::~PageSelector()
{
    // The buttons go before the look-and-feel they use.
    buttons.clear();
}

void PageSelector::resized()
{
    if (buttons.empty())
        return;

    // One pixel of border on each side leaves the width minus 2, held at 0 for tiny components.
    const auto innerWidth = (float) juce::jmax (0, getWidth() - 2);
    const auto innerHeight = juce::jmax (0, getHeight() - 2);
    // For example, width 302 with three buttons gives 100 pixels each, at x 1, 101 and 201.
    const auto buttonWidth = innerWidth / (float) buttons.size();

    for (size_t k = 0; k < buttons.size(); ++k)
        buttons[k]->setBounds ((int) (1.0f + (float) k * buttonWidth), 1, (int) buttonWidth, innerHeight);
}

void PageSelector::setPages (std::vector<std::string> names, int currentPosition)
{
    buttons.clear();

    for (size_t i = 0; i < names.size(); ++i)
    {
        auto button = std::make_unique<juce::ToggleButton> (juce::String::fromUTF8 (names[i].c_str()));
        button->setLookAndFeel (&lookAndFeel);
        button->setRadioGroupId (pageRadioGroup);

        // A position outside 0 to size minus 1 turns no button on.
        if ((int) i == currentPosition)
            button->setToggleState (true, juce::dontSendNotification);

        // Turning a button on turns the others of the group off, which they report as
        // clicks too: only the button that is on names the page.
        button->onClick = [this, position = (int) i, pageButton = button.get()]
        {
            if (delegate != nullptr && pageButton->getToggleState())
                delegate->pageSelected (position);
        };

        addAndMakeVisible (*button);
        buttons.push_back (std::move (button));
    }

    resized();
}
