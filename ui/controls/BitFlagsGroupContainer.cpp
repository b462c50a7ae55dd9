/*
 * Builds a grid of per-bit switches for an integer parameter, plus an optional "all" button. The
 * constructor sizes the grid from the range maximum. attachToState keeps the state and host
 * parameter, and the button needs both before its clicks do anything.
 */
#include "ui/controls/BitFlagsGroupContainer.h"

#include "engine/Parameter.h"
#include "ui/controls/BitFlagsContainer.h"
#include "ui/framework/ParameterWrite.h"

#include <cmath>

BitFlagsGroupContainer::BitFlagsGroupContainer (Parameter* flagsParameter, std::string label,
                                                std::vector<std::string> optionLabels)
    : OnOffGroupContainerBase (flagsParameter, std::move (label))
{
    // A null parameter leaves the group with no switches and no button.
    if (flagsParameter == nullptr)
        return;

    // For example, a maximum of 7 gives log2(8) = 3 switches (1, 2, 4), and a maximum of 5 gives
    // trunc(log2 6) = 2 switches.
    const auto bits = bitCountForMaximum (flagsParameter->getMaximum());

    for (int i = 0; i < bits; ++i)
    {
        std::vector<std::string> texts;

        // Switches beyond the option labels get no text.
        if ((size_t) i < optionLabels.size())
            texts.push_back (optionLabels[(size_t) i]);

        addSwitch (std::make_unique<BitFlagsContainer> (flagsParameter, std::string(), std::move (texts), 1 << i));
    }

    // Only the label at index bits names the button; any labels after it are not used.
    if (bits > 0 && optionLabels.size() > (size_t) bits)
    {
        // The button has no parameter of its own, so its clicks come back through buttonClicked as
        // the delegate.
        extraButton = std::make_unique<SimpleButtonContainer> (nullptr, optionLabels[(size_t) bits]);
        extraButton->setMarginSwitches (false, false, false, false);
        extraButton->setButtonDelegate (this);
        addAndMakeVisible (*extraButton);
    }
}

BitFlagsGroupContainer::~BitFlagsGroupContainer() = default;

int BitFlagsGroupContainer::bitCountForMaximum (float maximum) noexcept
{
    // The negated test also sends NaN to zero switches.
    if (! (maximum >= 1.0f))
        return 0;

    // With at most 30 switches, both 1 << i and 2^b - 1 fit in an int.
    return juce::jmin (30, (int) std::log2 ((double) maximum + 1.0));
}

void BitFlagsGroupContainer::attachToState (juce::AudioProcessorValueTreeState& state)
{
    // The base binds the switches first; the group then keeps what its own "all" button needs.
    OnOffGroupContainerBase::attachToState (state);
    parameterState = &state;
    hostParameter = parameter != nullptr ? state.getParameter (juce::String (parameter->getIdentifier())) : nullptr;
}

void BitFlagsGroupContainer::buttonClicked (SimpleButtonContainer&)
{
    // Before attachToState, or when the state lacks the identifier, a click does nothing.
    if (parameterState == nullptr || hostParameter == nullptr)
        return;

    // One press, one undo step: the whole set of flags changes in a single assignment. "All" are
    // the bits that have a switch, which a range maximum like 5 (bits 1, 2 and 4, but switches
    // for 1 and 2 only) does not spell.
    const auto allBits = (1 << getNumSwitches()) - 1;
    const auto current = (int) std::round (hostParameter->convertFrom0to1 (hostParameter->getValue()));
    // For example, with 3 switches allBits is 7. A current value of 5 gives 5 & 7 = 5, which is
    // not 7, so 7 is written; a current value of 7 writes 0. Either way, bits above the switches
    // end up cleared.
    ParameterWrite::assignAsGesture (*parameterState, *hostParameter, (current & allBits) == allBits ? 0.0f : (float) allBits);
}
