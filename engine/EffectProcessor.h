#pragma once

#include "engine/MidiProcessor.h"

class FilterDSPKernel;

//==============================================================================
/**
    A processor for audio effects: before every kernel call it points the
    kernel's per-bus channel tables at the host block, then runs the kernel
    once per output bus.
*/
class EffectProcessor : public MidiProcessor
{
public:
    /** The kernel must be a FilterDSPKernel. */
    EffectProcessor (std::unique_ptr<DSPKernel> kernel, std::string pluginCodeToUse,
                     std::unique_ptr<PresetManager> presetManagerToUse, const BusesProperties& buses);

    bool supportsMPE() const override;
    bool passesMidiThrough() const override;
    void processSubBlock (juce::AudioBuffer<float>& buffer, int length, int start) override;

private:
    FilterDSPKernel* filterKernel = nullptr;
};
