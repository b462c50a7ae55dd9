#pragma once

#include "ui/controls/OnOffContainer.h"

//==============================================================================
/**
    The switch of one bit of an integer parameter: on while the bit is set; a
    click sets or clears that bit alone, as one undo step.
    Message thread only, except parameterChanged.
*/
class BitFlagsContainer final : public OnOffContainer
{
public:
    /** A switch for bit value `bitValue` (a power of two) of a parameter (not owned; may be null). Allocates. */
    BitFlagsContainer (Parameter* parameter, std::string label, std::vector<std::string> optionLabels, int bitValue);
    ~BitFlagsContainer() override;

    /** Stores whether the bit is set in the rounded value and marks it pending. Any thread; lock-free. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    /** A new undo step, then the parameter's value with the bit cleared (when the switch was on)
        or set. Nothing but the button's own state changes without a host parameter. */
    void toggle() override;

    int getBitValue() const noexcept { return bit; }

private:
    int bit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BitFlagsContainer)
};
