#include "ui/controls/CustomToggleButton.h"

void CustomToggleButton::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        juce::ToggleButton::mouseDown (event);
}

void CustomToggleButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        juce::ToggleButton::mouseDrag (event);
}

void CustomToggleButton::mouseUp (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        juce::ToggleButton::mouseUp (event);
}
