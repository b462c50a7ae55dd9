#pragma once

#include "ui/framework/CommonLookAndFeel.h"

//==============================================================================
/**
    Draws the kit's toggle and text buttons: on/off switches, radio buttons,
    the page selector's buttons and the buttons inside views.

    A text button is a pill in the accent colour with black text. A toggle is a
    filled (on) or outlined (off) rectangle with its text, or an "ON"/"OFF"
    word, or in icon mode the figure of its mode word, a power symbol or a
    record button. The options below are set by the owning control after
    construction. Message thread only.
*/
class ButtonLookAndFeel : public CommonLookAndFeel
{
public:
    ButtonLookAndFeel();
    ~ButtonLookAndFeel() override;

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    /** Everything of a toggle button; the highlighted and down arguments are ignored. */
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

    //==============================================================================
    juce::String onText { "ON" };   ///< text of a toggled-on button whose own text is empty
    juce::String offText { "OFF" }; ///< text of a toggled-off button whose own text is empty
    bool customColours = false;     ///< use the four colours below instead of the accent colour and black
    juce::Colour onTextColour { Palette::black };
    juce::Colour offTextColour { Palette::black };
    juce::Colour onFillColour { Palette::black };
    juce::Colour offFillColour { Palette::black }; ///< outline and gradient colour when off
    bool square = false;          ///< draw the fill in the centred square of side min (width, height)
    bool powerIcon = false;       ///< draw a power symbol (square scaled by 0.6)
    bool recordIcon = false;      ///< draw a record/stop button (square scaled by 0.5)
    bool iconMode = false;        ///< draw the mode word's icon instead of a text
    bool offOutline = true;       ///< outline an off button
    bool offGradient = false;     ///< fill an off button with a faint gradient
    bool largeText = false;       ///< text height from the button height instead of the design text size
    int maximumTextLength = -1;   ///< when positive, toggle texts are cut to this many characters

private:
    void drawIcon (juce::Graphics&, const juce::ToggleButton&, juce::Rectangle<float> area);
    void drawToggleText (juce::Graphics&, const juce::ToggleButton&, juce::Colour current);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLookAndFeel)
};
