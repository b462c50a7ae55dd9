#pragma once

#include "ui/framework/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Parameter;

//==============================================================================
/**
    The shared base of the kit's control look-and-feels: the three values every
    control passes to its look-and-feel. Its default typeface is the interface
    typeface, so no text it draws depends on the system's fonts.

    Each control owns its look-and-feel and sets these after constructing it.
    Message thread only.
*/
class CommonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    CommonLookAndFeel();
    ~CommonLookAndFeel() override;

    juce::Colour accentColour { Palette::defaultAccent }; ///< the control's accent colour
    Parameter* parameter = nullptr;                       ///< the control's parameter, for value texts (not owned)
    bool greyedOut = false;                               ///< the control's greyed-out state

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CommonLookAndFeel)
};
