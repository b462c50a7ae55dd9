#pragma once

#include "ui/controls/DoubleFilterView.h"
#include "ui/controls/PadContainer.h"

#include <string>

//==============================================================================
/**
    The double filter control: a pad container around a DoubleFilterView, for
    a low-pass (filter 1) and a high-pass (filter 2).

    It listens to every parameter of both filters in the state; a change from
    any thread only reaches the view's atomics, and the editor's refresh
    redraws on the message thread. Each filter's switch binds itself. A right
    click asks the delegate to edit filter 2's frequency, then filter 1's.
    Filter 1 is drawn in a lighter, filter 2 in a darker shade of the accent
    colour. Message thread, except parameterChanged.
*/
class DoubleFilterContainer : public PadContainer<DoubleFilterView>
{
public:
    using FilterParameters = DoubleFilterView::FilterParameters;

    /** The control for the two filters' parameters (not owned; any may be null). The control's
        own parameter is filter 1's frequency. Allocates. */
    DoubleFilterContainer (const FilterParameters& filter1, const FilterParameters& filter2, std::string label);

    //==============================================================================
    /** Listens to every parameter that exists, binds the switches, and hands the view the state,
        the host parameters and the kernel's display values. Message thread; allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;
    /** Stores the colour here and in the view, and gives filter 1 the lighter, filter 2 the darker shade. */
    void setAccentColour (juce::Colour colour) override;
    /** Greys the caption and the view's drawing; the switches keep their own state. */
    void setGreyedOut (bool shouldBeGreyedOut) override;

    //==============================================================================
    /** Filter 1's shade of an accent colour: each channel 255 - (255 - c) × 5/6, truncated. */
    static juce::Colour lighterShade (juce::Colour accent) noexcept;
    /** Filter 2's shade: each channel c × 5/6, truncated. */
    static juce::Colour darkerShade (juce::Colour accent) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DoubleFilterContainer)
};
