#include "ui/controls/CustomSlider.h"

#include "ui/framework/RightPressEditRequest.h"

// The slider remembers how its last left-button gesture began; a right-button
// drag or double click handed on would move the value from that stale start.

void CustomSlider::mouseDown (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        juce::Slider::mouseDown (event);
}

void CustomSlider::mouseDrag (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        juce::Slider::mouseDrag (event);
}

void CustomSlider::mouseUp (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        juce::Slider::mouseUp (event);
}

void CustomSlider::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (! RightPressEditRequest::isEditPress (event))
        juce::Slider::mouseDoubleClick (event);
}
