/*
 * Passes press, drag and release on to the toggle button only when
 * RightPressEditRequest::isEditPress rejects the event, so an edit press neither toggles the
 * button nor clicks it.
 */
#include "ui/controls/CustomToggleButton.h"

#include "ui/framework/RightPressEditRequest.h"

void CustomToggleButton::mouseDown (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        juce::ToggleButton::mouseDown (event);
}

void CustomToggleButton::mouseDrag (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        juce::ToggleButton::mouseDrag (event);
}

void CustomToggleButton::mouseUp (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        juce::ToggleButton::mouseUp (event);
}
