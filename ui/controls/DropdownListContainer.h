#pragma once

#include "ui/controls/CustomArrowButton.h"
#include "ui/framework/ComboBoxLookAndFeel.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class DropdownListContainerDelegate;
class Parameter;

//==============================================================================
/**
    A control that selects one of a list of items for an integer parameter: the
    current item's text centred between a "previous" and a "next" arrow. A
    click on the text opens the list as a pop-up menu; the arrows step through
    the items and wrap around. The items stand for the parameter's whole values
    from its minimum up: item i is the value minimum + i. A value that is no
    item's (outside the list, or not a number) selects none.

    Items are the parameter's value texts when it has a text function, else
    the option labels with a space before each capital. Each item may have a
    colour of its own (from the values list); otherwise items take the accent
    colour.

    Binds to the parameter state as a listener: parameterChanged may run on
    any thread and only stores the index; refresh shows it on the message
    thread. Everything else runs on the message thread.
*/
class DropdownListContainer : public UIContainer,
                              public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** The described parameter (not owned; may be null), the caption, the option labels
        and the item colours as ARGB bit patterns stored in floats. Allocates. */
    DropdownListContainer (ParameterBase* parameter, std::string label, std::vector<std::string> optionLabels,
                           std::vector<float> values);
    ~DropdownListContainer() override;

    //==============================================================================
    void resized() override;
    /** Listens to the parameter's identifier and starts in step with its value; without a
        host parameter the first item is shown. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Items without colours of their own take the new colour; the text and arrows are drawn
        in it (at alpha 0x66 while greyed out). */
    void setAccentColour (juce::Colour colour) override;
    void setGreyedOut (bool shouldBeGreyedOut) override;
    /** Shows the selected item when a change is pending; otherwise does nothing. */
    void refresh() override;

    /** Any thread: stores the item index of the value for the next refresh. Never allocates. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** The item a value stands for: value - minimum, rounded; -1 for a value of no item. */
    int indexForValue (float value) const noexcept;

    //==============================================================================
    /** Gives every item a colour of its own, in item order (items beyond the list keep the
        accent colour), and marks the items as coloured. */
    void setItemColours (const std::vector<juce::Colour>& colours);
    /** Whether the items have colours of their own. */
    bool hasItemColours() const noexcept { return itemColoursGiven; }

    /** Told of selections while there is no host parameter (not owned; may be null). */
    void setSelectionDelegate (DropdownListContainerDelegate* newDelegate) noexcept { selectionDelegate = newDelegate; }

    /** Selects the next item, the first after the last. */
    void selectNext();
    /** Selects the previous item, the last before the first. */
    void selectPrevious();

    //==============================================================================
    const juce::StringArray& getItems() const noexcept { return items; }
    int getSelectedIndex() const noexcept { return selectedIndex.load(); }
    /** The colour the text and arrows are drawn in. */
    juce::Colour getDrawingColour() const noexcept;
    /** The colour of an item's menu entry (0-based), or transparent for an index outside the items. */
    juce::Colour getItemColour (int index) const;

    juce::Label& getTextLabel() noexcept { return *textLabel; }
    juce::ComboBox& getComboBox() noexcept { return *comboBox; }
    CustomArrowButton& getPreviousButton() noexcept { return *previousButton; }
    CustomArrowButton& getNextButton() noexcept { return *nextButton; }
    ComboBoxLookAndFeel& getComboBoxLookAndFeel() noexcept { return lookAndFeel; }

    /** An option label as an item text: a space before every capital A to Z but the first. */
    static std::string spaceBeforeCapitals (const std::string& text);

private:
    void rebuildMenu (const std::vector<juce::Colour>& colours);
    void menuSelectionChanged();
    void select (int index);
    void applyDrawingColour();

    DropdownListContainerDelegate* selectionDelegate = nullptr;
    Parameter* dropdownParameter = nullptr;
    bool arrowsShown = true;
    bool itemColoursGiven = false;
    bool itemColoursOff = false;
    ComboBoxLookAndFeel lookAndFeel;
    juce::AudioProcessorValueTreeState* state = nullptr;
    juce::RangedAudioParameter* hostParameter = nullptr;
    juce::StringArray items;
    int firstValue = 0;
    std::atomic<int> selectedIndex { 0 };
    std::atomic<bool> pending { false };
    std::unique_ptr<juce::Label> textLabel;
    std::unique_ptr<juce::ComboBox> comboBox;
    std::unique_ptr<CustomArrowButton> previousButton;
    std::unique_ptr<CustomArrowButton> nextButton;
    StateListenerBinding binding { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropdownListContainer)
};
