#pragma once

#include "ui/framework/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The base of the drawn parts inside controls: it carries the greyed-out
    state and the accent colour that the owning control passes on. Message thread.
*/
class UIView : public juce::Component
{
public:
    UIView() = default;
    ~UIView() override = default;

    void paint (juce::Graphics&) override {}
    void resized() override {}

    bool greyedOut = false;
    juce::Colour accentColour { Palette::defaultAccent };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UIView)
};
