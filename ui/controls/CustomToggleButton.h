#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The toggle button inside the switch and radio-group controls: a
    juce::ToggleButton that leaves the right mouse button to its control.

    A right-button press or release never reaches the button's own handling,
    so a right click neither toggles it nor runs its click action; the owning
    control hears the click through its mouse listening and asks for the
    control-value editor. Message thread only.
*/
class CustomToggleButton : public juce::ToggleButton
{
public:
    CustomToggleButton() = default;
    ~CustomToggleButton() override = default;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomToggleButton)
};
