#pragma once

#include "ui/framework/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    A question drawn over the preset browser: darkens everything behind it and
    draws a rounded panel around the area its subclass lays out. The subclass
    sets the panel in its resized(). Message thread only.
*/
class Dialog : public juce::Component
{
public:
    Dialog();
    ~Dialog() override;

    /** The area the subclass placed its controls in (before the drawn margin of 10 %). */
    juce::Rectangle<float> getPanel() const noexcept { return panel; }

    /** The drawn panel: the panel grown by 10 % of its width at each side and of its height above and below. */
    juce::Rectangle<float> getDrawnPanel() const noexcept;

    void paint (juce::Graphics& g) override;

protected:
    /** Draws a dialog's message on one line, or, when one line cannot hold it, wrapped by words
        onto two lines of half the label's height: a long preset name or a long reason is shown
        whole, never squeezed sideways. */
    struct MessageLookAndFeel : PresetButtonLookAndFeel
    {
        void drawLabel (juce::Graphics& g, juce::Label& label) override;
    };

    /** Places a message label (drawn by messageLookAndFeel) at its bounds when its text fits on one
        line there; otherwise the label grows upwards to the top of the drawn panel, so that its two
        lines keep a readable size. Call it again whenever the text changes. */
    void placeMessage (juce::Label& label, juce::Rectangle<int> oneLineBounds);

    /** Used by every child control of the dialog; declared first so that they outlive them. */
    PresetButtonLookAndFeel lookAndFeel;
    MessageLookAndFeel messageLookAndFeel;
    juce::Rectangle<float> panel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Dialog)
};
