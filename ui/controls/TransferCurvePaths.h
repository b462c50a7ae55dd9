#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

//==============================================================================
/**
    The paths that every dynamics window draws around its transfer curve: the
    region under the curve and the dashed unity line (output = input) from the
    bottom-left to the top-right corner. Sizes in pixels. Message thread; allocates.
*/
class TransferCurvePaths
{
public:
    /** The curve closed along the bottom edge of a window of the given size. */
    static juce::Path makeRegion (const juce::Path& curve, float width, float height);

    /** The unity diagonal as a dashed outline: dashes and gaps of five line thicknesses,
        half a line thickness wide. */
    static juce::Path makeDashedUnity (float width, float height);
};
