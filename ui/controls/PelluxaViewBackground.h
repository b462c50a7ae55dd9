#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The floor of the granular view: a grid on the floor (height -4) that
    recedes towards the horizon, drawn in perspective in a darker blue. The
    grid path is built once per size. Message thread.
*/
class PelluxaViewBackground : public juce::Component
{
public:
    PelluxaViewBackground();
    ~PelluxaViewBackground() override;

    void paint (juce::Graphics& g) override;
    /** Clears the grid path; the next paint rebuilds it. */
    void resized() override;

    /** Where a point at horizontal position m, height l and depth z falls in a picture of
        width W and height H: x = (m / z + 1) W / 2, y = (1 - (l / z + 1) / 2) H; a depth of 0
        or a result that is not a number gives (-1, -1). */
    static juce::Point<float> project (float m, float l, float z, float width, float height) noexcept;

    /** The grid's colour: the kit's blue at 5/7 of each channel. */
    static juce::Colour gridColour() noexcept;

private:
    juce::Path gridPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PelluxaViewBackground)
};
