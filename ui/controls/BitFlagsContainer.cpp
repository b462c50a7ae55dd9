/*
 * Ties a switch to one bit of an integer parameter. parameterChanged may run on any thread: it
 * records the bit and marks it pending. A click reads the host's whole value, flips only this bit
 * and writes the result back as one gesture.
 */
#include "ui/controls/BitFlagsContainer.h"

#include "engine/Parameter.h"
#include "ui/framework/ParameterWrite.h"

#include <cmath>

BitFlagsContainer::BitFlagsContainer (Parameter* flagsParameter, std::string label, std::vector<std::string> optionLabels,
                                      int bitValue)
    : OnOffContainer (flagsParameter, std::move (label), std::move (optionLabels)), bit (bitValue)
{
}

BitFlagsContainer::~BitFlagsContainer() = default;

void BitFlagsContainer::parameterChanged (const juce::String&, float newValue)
{
    // A value beyond what an int holds has no bits to show.
    const auto rounded = std::isfinite (newValue) ? (long long) std::llround (juce::jlimit (-2.0e9f, 2.0e9f, newValue)) : 0;
    // For example, a value of 5.4 rounds to 5 (binary 101), so bit value 4 reads as set and bit
    // value 2 as clear.
    state.store ((rounded & bit) != 0, std::memory_order_relaxed);
    // The release store means a thread that reads pending with acquire order also sees the bit
    // stored above.
    pending.store (true, std::memory_order_release);
}

void BitFlagsContainer::toggle()
{
    auto* parameterState = binding != nullptr ? binding->getState() : nullptr;

    if (parameterState == nullptr || hostParameter == nullptr)
    {
        // With no state or host parameter, nothing is written and the button returns to the last
        // known bit.
        button->setToggleState (state.load (std::memory_order_relaxed), juce::dontSendNotification);
        return;
    }

    // The integer is rebuilt from the host's normalised value. For example, with current 6 (binary
    // 110), switch 2, which is on, writes 4, and switch 1, which is off, writes 7.
    const auto current = juce::roundToInt (hostParameter->convertFrom0to1 (hostParameter->getValue()));
    const auto wasOn = state.load (std::memory_order_relaxed);
    state.store (! wasOn, std::memory_order_relaxed);
    ParameterWrite::assignAsGesture (*parameterState, *hostParameter, (float) (wasOn ? (current & ~bit) : (current | bit)));
}
