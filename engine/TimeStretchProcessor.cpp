#include "engine/TimeStretchProcessor.h"

#include "engine/TimeStretchDSPKernel.h"
#include "presets/PresetManager.h"

#include <cmath>

namespace
{
std::unique_ptr<PresetManager> makePresetManager()
{
    return std::make_unique<PresetManager> ("tsprs", nullptr, 0, "Default");
}
} // namespace

juce::AudioProcessor::BusesProperties TimeStretchProcessor::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

TimeStretchProcessor::TimeStretchProcessor()
    : EffectProcessor (std::make_unique<TimeStretchDSPKernel>(), "vlmrtardivo", makePresetManager(), makeBuses())
{
}

juce::AudioProcessorEditor* TimeStretchProcessor::createEditor()
{
    // STAND-IN: JUCE's generic editor until the product's editor exists.
    return new juce::GenericAudioProcessorEditor (*this);
}

void TimeStretchProcessor::applyPresetState (const juce::ValueTree& state)
{
    if (auto* quantize = getParameterState().getParameter ("SlowDownQuantize"))
    {
        const auto fromState = (int) state.getProperty ("SlowDownQuantize", 0);
        const auto current = (int) std::nearbyint (quantize->convertFrom0to1 (quantize->getValue()));

        if (fromState != current)
            setParameterNotifyingHost (*quantize, (float) fromState);
    }

    EffectProcessor::applyPresetState (state);
}
