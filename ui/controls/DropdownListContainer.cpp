/*
 * Builds a selector whose items are either the parameter's value texts from its minimum to its
 * maximum or the option labels, fills the combo box's menu with them, and wires the menu and both
 * arrows to one selection path. A choice is written to the host parameter as an undoable gesture
 * when one is bound; otherwise the delegate is told and the pending flag is set. Changes from the
 * host arrive on any thread through parameterChanged as a stored index, and refresh later shows
 * that index on the message thread. Menu IDs are index + 1, because a JUCE combo box reads ID 0 as
 * no selection.
 */
#include "ui/controls/DropdownListContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/DropdownListContainerDelegate.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/DesignUnits.h"
#include "ui/framework/ParameterWrite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float leftDirection = 0.5f;
constexpr float rightDirection = 0.0f;

// Copies the float's 32 bits unchanged into an integer with memcpy, which avoids the undefined
// behaviour of reading a float through an integer pointer; the static_assert guarantees the sizes
// match.
juce::Colour colourFromBits (float value)
{
    uint32_t argb = 0;
    static_assert (sizeof (argb) == sizeof (value));
    std::memcpy (&argb, &value, sizeof (argb));
    return juce::Colour (argb);
}
} // namespace

DropdownListContainer::DropdownListContainer (ParameterBase* describedParameter, std::string label,
                                              std::vector<std::string> optionLabels, std::vector<float> values)
    : UIContainer (describedParameter, std::move (label))
    , dropdownParameter (dynamic_cast<Parameter*> (describedParameter))
    , textLabel (std::make_unique<juce::Label>())
    , comboBox (std::make_unique<juce::ComboBox>())
    , previousButton (std::make_unique<CustomArrowButton> ("previous", leftDirection, accentColour))
    , nextButton (std::make_unique<CustomArrowButton> ("next", rightDirection, accentColour))
{
    refreshFlag = true;
    lookAndFeel.accentColour = accentColour;
    lookAndFeel.itemColour = accentColour;

    // The first item stands for the parameter's minimum, whichever way the items are named. A
    // minimum beyond an int is held inside it first: converting it as it is would be undefined.
    if (dropdownParameter != nullptr && std::isfinite (dropdownParameter->getMinimum()))
        firstValue = (int) std::clamp ((double) dropdownParameter->getMinimum(), -1.0e9, 1.0e9);

    // Items come from the text function only when the maximum is finite, since otherwise the loop
    // below would never end. For example, a minimum of 2 and a maximum of 5 give four items, the
    // texts of 2, 3, 4 and 5, and item 0 stands for the value 2.
    if (dropdownParameter != nullptr && dropdownParameter->getRange().textFunction != nullptr
        && std::isfinite (dropdownParameter->getMaximum()))
    {
        const auto text = dropdownParameter->getRange().textFunction;

        for (auto v = firstValue; (float) v <= dropdownParameter->getMaximum(); ++v)
            items.add (juce::String::fromUTF8 (text (v).c_str()));
    }
    else
    {
        // Example: "LowPass" becomes "Low Pass".
        for (const auto& option : optionLabels)
            items.add (juce::String::fromUTF8 (spaceBeforeCapitals (option).c_str()));
    }

    // Colours are decoded only when values were given; with none, every menu item takes the accent
    // colour.
    itemColoursGiven = ! itemColoursOff && ! values.empty();
    std::vector<juce::Colour> colours;

    if (itemColoursGiven)
        for (const auto value : values)
            colours.push_back (colourFromBits (value));

    // selectedIndex is still 0 here, so the first item is ticked.
    rebuildMenu (colours);

    textLabel->setJustificationType (juce::Justification::centred);
    // The text never takes presses; the combo box spans the same area and receives them.
    textLabel->setInterceptsMouseClicks (false, false);
    textLabel->setColour (juce::Label::textColourId, accentColour);
    comboBox->setLookAndFeel (&lookAndFeel);

    addAndMakeVisible (*textLabel);
    addAndMakeVisible (*comboBox);
    // The arrows are added last, so they lie above the full-width combo box and receive presses at
    // the two ends.
    addAndMakeVisible (*previousButton);
    addAndMakeVisible (*nextButton);

    // The callbacks capture this; the components that call them are owned by this object and reset
    // in the destructor.
    comboBox->onChange = [this] { menuSelectionChanged(); };
    previousButton->onClick = [this] { selectPrevious(); };
    nextButton->onClick = [this] { selectNext(); };
}

DropdownListContainer::~DropdownListContainer()
{
    // The combo box stops using the member look-and-feel before the components are destroyed,
    // children before the members they refer to.
    comboBox->setLookAndFeel (nullptr);
    nextButton.reset();
    previousButton.reset();
    comboBox.reset();
    textLabel.reset();
}

//==============================================================================
void DropdownListContainer::resized()
{
    UIContainer::resized();

    // t is a margin of two line thicknesses. The arrow width a is the smallest of 18 line
    // thicknesses, 80% of the height below the caption and a quarter of the width, or 0 when the
    // arrows are hidden. Example: width 200, height 50, caption 20 and a line thickness of 1 give
    // h = 30 and a = min(18, 24, 50) = 18.
    const auto t = 2.0f * getLineThickness();
    const auto c = (int) captionHeight;
    const auto width = (float) getWidth();
    const auto h = (float) getHeight() - captionHeight;
    const auto a = arrowsShown ? juce::jmin (18.0f * getLineThickness(), 0.8f * h, 0.25f * width) : 0.0f;

    previousButton->setBounds ((int) t, c, (int) a, (int) h);
    nextButton->setBounds ((int) (width - a), c, (int) a, (int) h);
    textLabel->setBounds ((int) (a + t), c, (int) (width - 2.0f * a - 2.0f * t), (int) (h - t));
    comboBox->setBounds (0, c, getWidth(), (int) h);
    textLabel->setFont (getDesignFont());
}

void DropdownListContainer::attachToState (juce::AudioProcessorValueTreeState& newState)
{
    // Without a parameter or a host, pending makes the next refresh show the stored index, 0 at
    // first, which is the first item.
    if (parameter == nullptr)
    {
        pending = true;
        return;
    }

    hostParameter = binding.attach (newState, parameter->getIdentifier());
    state = &newState;

    if (hostParameter == nullptr)
        pending = true;
}

void DropdownListContainer::setAccentColour (juce::Colour colour)
{
    // A rebuild is needed only when the items take the accent colour; items with their own colours
    // keep them.
    if (! itemColoursGiven && colour != accentColour)
    {
        accentColour = colour;
        rebuildMenu ({});
    }

    accentColour = colour;
    applyDrawingColour();
}

void DropdownListContainer::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);
    lookAndFeel.greyedOut = shouldBeGreyedOut;
    applyDrawingColour();
}

void DropdownListContainer::refresh()
{
    // exchange clears the flag and reads it in one step, so a change stored afterwards sets it
    // again and is shown at the next refresh.
    if (! pending.exchange (false))
        return;

    const auto index = selectedIndex.load();
    // For index -1 the text is empty and setSelectedId (0) leaves the menu with no item ticked.
    textLabel->setText (juce::isPositiveAndBelow (index, items.size()) ? items[index] : juce::String(),
                        juce::dontSendNotification);
    comboBox->setSelectedId (index + 1, juce::dontSendNotification);
}

void DropdownListContainer::parameterChanged (const juce::String&, float newValue)
{
    // This can run on the audio thread, so it touches only the two atomics.
    selectedIndex = indexForValue (newValue);
    pending = true;
}

int DropdownListContainer::indexForValue (float value) const noexcept
{
    // In double precision, so that no value, however large, is turned into an int it does not fit.
    const auto index = std::round ((double) value - (double) firstValue);
    // Example: with firstValue 2, the value 4.4 rounds to index 2, and 1.4 rounds to -1, which
    // gives -1. For NaN both comparisons fail, which also gives -1.
    return index >= 0.0 && index < (double) items.size() ? (int) index : -1;
}

//==============================================================================
void DropdownListContainer::setItemColours (const std::vector<juce::Colour>& colours)
{
    itemColoursGiven = true;
    rebuildMenu (colours);
}

void DropdownListContainer::selectNext()
{
    if (items.isEmpty())
        return;

    // From -1, meaning no item, next gives 0. Previous gives -2, which wraps to the last item.
    auto index = selectedIndex.load() + 1;

    if (index >= items.size())
        index = 0;

    select (index);
}

void DropdownListContainer::selectPrevious()
{
    if (items.isEmpty())
        return;

    auto index = selectedIndex.load() - 1;

    if (index < 0)
        index = items.size() - 1;

    select (index);
}

//==============================================================================
juce::Colour DropdownListContainer::getDrawingColour() const noexcept
{
    return greyedOut ? accentColour.withAlpha (Palette::greyedAlpha) : accentColour;
}

juce::Colour DropdownListContainer::getItemColour (int index) const
{
    // A linear search of the root menu for ID index + 1.
    for (juce::PopupMenu::MenuItemIterator it (*comboBox->getRootMenu()); it.next();)
        if (it.getItem().itemID == index + 1)
            return it.getItem().colour;

    return juce::Colours::transparentBlack;
}

std::string DropdownListContainer::spaceBeforeCapitals (const std::string& text)
{
    std::string result;
    result.reserve (text.size() * 2);

    for (size_t i = 0; i < text.size(); ++i)
    {
        // Only ASCII capitals count, and every one after the first gets a space: "ABC" becomes "A
        // B C".
        if (i > 0 && text[i] >= 'A' && text[i] <= 'Z')
            result += ' ';

        result += text[i];
    }

    return result;
}

//==============================================================================
void DropdownListContainer::rebuildMenu (const std::vector<juce::Colour>& colours)
{
    // Cleared without notification, so menuSelectionChanged does not fire while the menu is
    // rebuilt.
    comboBox->clear (juce::dontSendNotification);

    for (int i = 0; i < items.size(); ++i)
    {
        // When there are fewer colours than items, the remaining items take the accent colour.
        const auto colour = (size_t) i < colours.size() ? colours[(size_t) i] : accentColour;
        comboBox->getRootMenu()->addColouredItem (i + 1, items[i], colour);
    }

    // The menu ticks the current item.
    comboBox->setSelectedId (selectedIndex.load() + 1, juce::dontSendNotification);
}

void DropdownListContainer::menuSelectionChanged()
{
    const auto id = comboBox->getSelectedId();

    // ID 0 means nothing is selected, so there is nothing to apply.
    if (id <= 0)
        return;

    const auto index = id - 1;
    selectedIndex = index;

    if (hostParameter != nullptr)
    {
        const auto value = (float) (firstValue + index);

        // When the host already holds the value, no write is made, so picking the current item
        // again adds no undo step.
        if (state != nullptr && hostParameter->convertFrom0to1 (hostParameter->getValue()) != value)
            ParameterWrite::assignAsGesture (*state, *hostParameter, value);

        // pending is not set here; the display is left to the host's change notification.
        return;
    }

    if (selectionDelegate != nullptr)
        selectionDelegate->itemSelected (this, (unsigned int) index, items[index].toStdString());

    pending = true;
}

void DropdownListContainer::select (int index)
{
    // The index is stored before the write, so the next arrow click steps on from it even before
    // the host's notification arrives.
    selectedIndex = index;

    if (hostParameter != nullptr && state != nullptr)
    {
        // Each click on an arrow undoes as a step of its own.
        ParameterWrite::assignAsGesture (*state, *hostParameter, (float) (firstValue + index));
        return;
    }

    if (selectionDelegate != nullptr)
        selectionDelegate->itemSelected (this, (unsigned int) index, items[index].toStdString());

    pending = true;
}

void DropdownListContainer::applyDrawingColour()
{
    const auto colour = getDrawingColour();
    lookAndFeel.accentColour = colour;
    lookAndFeel.itemColour = colour;
    textLabel->setColour (juce::Label::textColourId, colour);

    // Both arrows are repainted because they draw in this colour.
    for (auto* arrow : { previousButton.get(), nextButton.get() })
    {
        arrow->colour = colour;
        arrow->repaint();
    }
}
