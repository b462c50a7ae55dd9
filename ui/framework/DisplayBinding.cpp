#include "ui/framework/DisplayBinding.h"

#include "engine/PluginProcessor.h"

void DisplayBinding::attach (juce::AudioProcessorValueTreeState& state, int index)
{
    kernel = nullptr;
    values = nullptr;
    flag = nullptr;

    auto* processor = dynamic_cast<PluginProcessor*> (&state.processor);

    if (processor == nullptr)
        return;

    kernel = &processor->getKernel();
    values = kernel->getDisplayValues (index);
    flag = kernel->getDisplayFlag (index);
}
