#pragma once

#include "ui/controls/LEDView.h"
#include "ui/framework/UIContainer.h"

#include <memory>
#include <string>

class ParameterUI;

//==============================================================================
/**
    A display-only lamp: one LEDView below the caption whose brightness
    follows the display values that the engine's kernel publishes for a
    display-only table entry, or, in decay mode, flashes on each pulse and
    fades.

    Its refresh flag is set, so the editor's timer calls refresh() every tick;
    the lamp repaints only while what it shows changes. Message thread.
*/
class LEDContainer : public UIContainer
{
public:
    /** A lamp for a display-only entry (not owned; null leaves the lamp dark). Allocates. */
    LEDContainer (ParameterUI* entry, std::string label);
    ~LEDContainer() override;

    //==============================================================================
    /** Lays the view out below the caption, inside the margins. */
    void resized() override;
    /** Stores the colour in the control and the view; no repaint. */
    void setAccentColour (juce::Colour colour) override;
    /** Takes the kernel's display values of the entry; without enough of them the lamp draws nothing. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Repaints the view when what it shows changed. */
    void refresh() override;

    //==============================================================================
    /** The lamp, for the decay mode its section sets. */
    LEDView& getView() noexcept { return *view; }

private:
    std::unique_ptr<LEDView> view;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LEDContainer)
};
