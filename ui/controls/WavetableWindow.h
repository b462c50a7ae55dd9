#pragma once

#include "ui/controls/TableCurvesWindow.h"

//==============================================================================
/**
    The drawing of a wavetable oscillator: the frames of a table that the
    product owns (400 samples each), either stacked as a landscape (3D: up to
    six frames spread evenly through the table, in the window colour) with the
    frame at the current position in white over them, or the current frame
    alone across the middle (2D).

    The current position is the first parameter's display value (0..1 over the
    table). Paths are cached: a new position rebuilds the current frame only;
    a new second display value or a raised table flag rebuilds both. Without a
    table the window shows its frame alone, never reading through a missing
    pointer. Greyed out, frames and curve are drawn faint. Message thread.
*/
class WavetableWindow : public TableCurvesWindow
{
public:
    WavetableWindow();
    ~WavetableWindow() override;

    void paint (juce::Graphics& g) override;

    //==============================================================================
    void setColour (juce::Colour newColour) noexcept { colour = newColour; }
    void setGreyedOut (bool shouldBeGreyedOut);

    /** The most frames the stacked drawing shows. */
    static constexpr size_t maximumStackedFrames = 6;

private:
    bool greyedOut = false;
    juce::Colour colour { 0xff00b8f8 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableWindow)
};
