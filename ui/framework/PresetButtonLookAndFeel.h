#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    Draws the flat rounded buttons, labels and toggle buttons of the header,
    the overlays, the control-value editor and the preset browser.

    Colours come from the buttons' own colour settings: button colour = fill,
    button-on colour = fill while pressed (text buttons) or while on (toggles),
    text-on colour = outline of text buttons, text-off colour = outline of
    toggles (none while transparent) and text colour of text buttons. Fonts are
    the interface typeface. Message thread only.
*/
class PresetButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetButtonLookAndFeel();
    ~PresetButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    /** The interface typeface at 0.7 × the button height. */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    /** The interface typeface at 0.8 × the label height. */
    juce::Font getLabelFont (juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetButtonLookAndFeel)
};
