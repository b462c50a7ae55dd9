/*
 * Finds a control's display pointers in the kernel of the state's processor. An overload drops the
 * values when the kernel publishes too few of them.
 */
#include "ui/framework/DisplayBinding.h"

#include "engine/PluginProcessor.h"

void DisplayBinding::attach (juce::AudioProcessorValueTreeState& state, int index)
{
    // Everything is cleared first, so a failed or repeated attach never keeps pointers from an
    // earlier one.
    kernel = nullptr;
    values = nullptr;
    flag = nullptr;
    count = 0;

    auto* processor = dynamic_cast<PluginProcessor*> (&state.processor);

    if (processor == nullptr)
        return;

    kernel = &processor->getKernel();
    values = kernel->getDisplayValues (index);
    flag = kernel->getDisplayFlag (index);

    if (values != nullptr)
        if (auto* list = kernel->getParameterList())
            if (auto* entry = list->getEntry (index))
                count = entry->getDisplayValueCount();
}

void DisplayBinding::attach (juce::AudioProcessorValueTreeState& state, int index, int leastCount)
{
    attach (state, index);

    if (count < leastCount)
        values = nullptr;
}
