#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The slider inside the slider and knob controls: a juce::Slider (which
    already carries a settable tooltip) that leaves the right mouse button to
    its control.

    A right-button press, drag, release or double click never reaches the
    slider's own handling, so the value does not move; the owning control
    hears the right click through its mouse listening and asks for the
    control-value editor. Every other mouse event is the slider's as usual.
    Message thread only.
*/
class CustomSlider : public juce::Slider
{
public:
    CustomSlider() = default;
    ~CustomSlider() override = default;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSlider)
};
