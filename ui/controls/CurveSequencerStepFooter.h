#pragma once

#include "ui/framework/Palette.h"

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The strip below a sequencer step: a block in the step's colour with a small
    white picture of the step's curve kind (0 hold, 1 ramp to the next step,
    2 ramp up to 1, 3 ramp down from 1, 4 sine-eased ramp to the next step).

    It takes no mouse input (the grid above the steps does). Message thread.
*/
class CurveSequencerStepFooter final : public juce::Component
{
public:
    CurveSequencerStepFooter();
    ~CurveSequencerStepFooter() override;

    void paint (juce::Graphics& g) override;

    //==============================================================================
    /** The picture of a curve kind in a footer of the given size (pixels); empty for
        kinds other than 0..4. */
    static juce::Path makeKindPicture (int kind, float width, float height);

    int curveKind = 0;                               ///< 0..4
    juce::Colour colour { Palette::defaultAccent };  ///< the step's group colour
    bool greyedOut = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CurveSequencerStepFooter)
};
