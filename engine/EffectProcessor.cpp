/*
 * Adapts the host's audio buffer to the filter kernel: each sub-block fills the kernel's per-bus
 * channel tables with pointers into the buffer, then runs the kernel once for each output bus.
 * Without a filter kernel, processing does nothing.
 */
#include "engine/EffectProcessor.h"

#include "engine/FilterDSPKernel.h"
#include "presets/PresetManager.h"

EffectProcessor::EffectProcessor (std::unique_ptr<DSPKernel> kernelToUse, std::string pluginCodeToUse,
                                  std::unique_ptr<PresetManager> presetManagerToUse, const BusesProperties& buses)
    : MidiProcessor (std::move (kernelToUse), std::move (pluginCodeToUse), std::move (presetManagerToUse), buses)
{
    // Null when the kernel is not a filter kernel; processSubBlock then returns at once.
    filterKernel = dynamic_cast<FilterDSPKernel*> (&getKernel());
    jassert (filterKernel != nullptr);

    if (filterKernel != nullptr)
        filterKernel->setBusCount (getBusCount (true), getBusCount (false));
}

bool EffectProcessor::supportsMPE() const { return false; }
bool EffectProcessor::passesMidiThrough() const { return false; }

void EffectProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int length, int start)
{
    if (filterKernel == nullptr)
        return;

    const auto mainInputs = getMainBusNumInputChannels();
    const auto mainOutputs = getMainBusNumOutputChannels();

    // Output channels beyond the main inputs carry no input, so they are cleared before the kernel
    // writes to them.
    for (int c = mainInputs; c < mainOutputs; ++c)
        buffer.clear (getChannelIndexInProcessBlockBuffer (false, 0, c), 0, buffer.getNumSamples());

    // Null for a missing bus, a channel past the bus's width, or an index past the buffer.
    const auto tableFor = [&buffer, this] (bool isInput, int bus, int channel) -> float*
    {
        const auto* b = getBus (isInput, bus);

        if (b == nullptr || channel >= b->getNumberOfChannels())
            return nullptr;

        const auto index = getChannelIndexInProcessBlockBuffer (isInput, bus, channel);
        return index < buffer.getNumChannels() ? buffer.getWritePointer (index) : nullptr;
    };

    for (int bus = 0; bus < filterKernel->getNumInputBuses(); ++bus)
        for (int c = 0; c < FilterDSPKernel::maxChannels; ++c)
            filterKernel->getInputChannels (bus)[(size_t) c] = tableFor (true, bus, c);

    for (int bus = 0; bus < filterKernel->getNumOutputBuses(); ++bus)
        for (int c = 0; c < FilterDSPKernel::maxChannels; ++c)
            filterKernel->getOutputChannels (bus)[(size_t) c] = c < mainOutputs ? tableFor (false, bus, c) : nullptr;

    // The kernel is called once per output bus over the same sub-block.
    for (int bus = 0; bus < filterKernel->getNumOutputBuses(); ++bus)
        filterKernel->process (length, start, bus);
}
