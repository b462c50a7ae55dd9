#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    An arrow button drawn in a colour of its own that the owning control can
    change: a filled triangle with a soft black shadow, inset five pixels from
    the button's sides, that moves by a pixel while pressed.
    Message thread only.
*/
class CustomArrowButton : public juce::ArrowButton
{
public:
    /** The direction is a fraction of a full turn: 0 points right, 0.5 left. */
    CustomArrowButton (const juce::String& name, float direction, juce::Colour colour);
    ~CustomArrowButton() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

    /** The arrow's colour; the caller repaints. */
    juce::Colour colour;

private:
    juce::Path arrow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomArrowButton)
};
