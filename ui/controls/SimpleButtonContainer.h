#pragma once

#include "ui/framework/ButtonLookAndFeel.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class Parameter;
class SimpleButtonContainerDelegate;

//==============================================================================
/**
    A single text button that binds to no parameter: its clicks go to its
    delegate (none by default, and then a click does nothing). The button shows
    the label as given, with no change of case; the caption is hidden.

    Message thread only.
*/
class SimpleButtonContainer : public UIContainer, private juce::Button::Listener
{
public:
    /** A button with the label as its text; the parameter (not owned; may be null) is only kept
        for the container's edit request. Allocates. */
    SimpleButtonContainer (Parameter* parameter, std::string label);
    ~SimpleButtonContainer() override;

    //==============================================================================
    /** The button fills the control less its four margins. */
    void resized() override;

    /** Binds nothing. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the look-and-feel; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** The base behaviour, then the look-and-feel's greyed-out flag. */
    void setGreyedOut (bool shouldBeGreyedOut) override;

    //==============================================================================
    /** The delegate told of every click (not owned; null for none). */
    void setButtonDelegate (SimpleButtonContainerDelegate* newDelegate) noexcept { buttonDelegate = newDelegate; }
    SimpleButtonContainerDelegate* getButtonDelegate() const noexcept { return buttonDelegate; }

    juce::TextButton& getButton() noexcept { return *button; }
    ButtonLookAndFeel& getButtonLookAndFeel() noexcept { return lookAndFeel; }

private:
    /** Passes the click to the delegate, when one is set. */
    void buttonClicked (juce::Button*) override;

    SimpleButtonContainerDelegate* buttonDelegate = nullptr;
    std::unique_ptr<juce::TextButton> button;
    ButtonLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimpleButtonContainer)
};
