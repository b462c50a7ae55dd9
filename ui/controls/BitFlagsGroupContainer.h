#pragma once

#include "ui/controls/OnOffGroupContainerBase.h"
#include "ui/controls/SimpleButtonContainerDelegate.h"

#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    One switch per bit of an integer parameter, in a grid under one caption:
    b = trunc(log2(maximum + 1)) switches for the bit values 1, 2, 4 ..., switch
    i labelled by option label i. When the option labels hold one more text
    than there are bits, that text names an extra "all" button as the grid's
    last item: it sets every bit that has a switch (2^b - 1), or clears the
    flags when all of those are set, as one undo step.

    Without a host parameter, or with a range below one bit, the group is an
    empty frame. Message thread only, except the switches' parameterChanged.
*/
class BitFlagsGroupContainer final : public OnOffGroupContainerBase, public SimpleButtonContainerDelegate
{
public:
    /** A group for an integer parameter (not owned; may be null). Allocates. */
    BitFlagsGroupContainer (Parameter* parameter, std::string label, std::vector<std::string> optionLabels);
    ~BitFlagsGroupContainer() override;

    /** Binds every switch, then keeps the group's host parameter (null when the state lacks it). */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;

    /** The "all" button: a new undo step, then 2^b - 1 (every bit with a switch), or 0 when all of
        those bits are set already. */
    void buttonClicked (SimpleButtonContainer& button) override;

    /** The number of bit switches for a range maximum: trunc(log2(maximum + 1)), 0 to 30. */
    static int bitCountForMaximum (float maximum) noexcept;

    juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

private:
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    juce::RangedAudioParameter* hostParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BitFlagsGroupContainer)
};
