#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    One wing of the Morvane figure: 0 and 1 the upper left and right wings,
    2 and 3 the lower ones. Left wings are the right ones mirrored.

    The wing fills its bounds: its outline, made once in a 1000 × 1000 design
    space, is drawn scaled to the wing's current size, so moving or resizing
    a wing builds no new path. Upper wings are blue, or green while
    highlighted; lower wings are white. The more a wing opens (phase 0 to 1),
    the darker it is drawn: every channel times 1 / (2 - cos (sqrt (phase))),
    full brightness at phase 0 and about 68 % at 1. Message thread.
*/
class MorvaneWing : public juce::Component
{
public:
    /** A wing by its index, 0 to 3 (clamped). */
    explicit MorvaneWing (int index);
    ~MorvaneWing() override;

    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** The wing's opening, 0 (open) to 1 (folded), as openingOf() takes it. */
    void setPhase (float newPhase) noexcept;
    void setHighlight (bool shouldBeHighlighted) noexcept { highlight = shouldBeHighlighted; }

    int getIndex() const noexcept { return index; }
    float getPhase() const noexcept { return phase; }
    bool isUpper() const noexcept { return index < 2; }
    bool isMirrored() const noexcept { return index == 0 || index == 2; }

    /** The colour a wing is filled with: its base colour darkened by its phase (as openingOf()
        takes it). */
    static juce::Colour colourFor (int index, float phase, bool highlight) noexcept;
    /** An opening as the figure draws it, everywhere: held to 0..1, and 0 for NaN. */
    static float openingOf (float value) noexcept;
    /** The outline of an upper or lower wing in the 1000 × 1000 design space. */
    static juce::Path designOutline (bool upper);
    /** Design space to the wing's size: scaled, moved right by 0.015 of the width, left wings mirrored. */
    juce::AffineTransform getDrawingTransform() const noexcept;

private:
    int index = 0;
    float phase = 0.0f;
    bool highlight = false;
    juce::Path outline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvaneWing)
};
