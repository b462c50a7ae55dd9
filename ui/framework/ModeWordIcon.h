#pragma once

#include <juce_graphics/juce_graphics.h>

//==============================================================================
/**
    The small figures that toggle buttons in icon mode draw for their mode word:
    waveforms ("sin", "tri", "saw", "isaw", "sqr", "rand"), filter shapes
    ("lowpass", "hipass", "bandpass", "notch", "lowshelf"), the time-stop modes
    ("stop", "rampUpAndDown", "rampDown", "rampUp"), routings ("serial",
    "parallel2", "parallel4") and arrows ("forward", "forward/forward",
    "forward/backward").

    Coordinates run from the button's top-left corner over a drawing area of
    width w and height h: left 0.15 w, right 0.85 w, upper line 0.25 h, lower
    line 0.75 h. Any thread; allocates.
*/
struct ModeWordIcon
{
    juce::Path stroke; ///< stroked with the line thickness, mitred joints, butt ends
    juce::Path fill;   ///< filled before the stroke
    bool known = false;

    /** The icon of a mode word (compared exactly); unknown words give empty paths. */
    static ModeWordIcon create (const juce::String& word, float w, float h, float lineThickness);
};
