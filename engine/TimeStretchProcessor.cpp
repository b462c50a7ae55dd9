#include "engine/TimeStretchProcessor.h"

#include "engine/TimeStretchDSPKernel.h"
#include "engine/TimeStretchParameterIndex.h"
#include "presets/PresetManager.h"

#include <FactoryPresetData.h>

#include <cmath>

namespace
{
std::unique_ptr<PresetManager> makePresetManager()
{
    auto manager = std::make_unique<PresetManager> ("tsprs", FactoryPresetData::FactoryPresets_zip,
                                                    (size_t) FactoryPresetData::FactoryPresets_zipSize, "Default",
                                                    std::make_unique<PresetParser>());
    manager->setUserImageData (FactoryPresetData::UserPresets_png, (size_t) FactoryPresetData::UserPresets_pngSize);
    return manager;
}
} // namespace

juce::AudioProcessor::BusesProperties TimeStretchProcessor::makeBuses()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

TimeStretchProcessor::TimeStretchProcessor()
    : HostCallLock (HostCallLock::Start::held),
      EffectProcessor (std::make_unique<TimeStretchDSPKernel>(), "vlmrtardivo", makePresetManager(), makeBuses())
{
    // Whole: its timer and the messages of its parts may run from now on.
    HostCallLock::release();
}

TimeStretchProcessor::~TimeStretchProcessor()
{
    // Held until the lock, the first part made, goes last.
    HostCallLock::hold();
}

void TimeStretchProcessor::applyPresetState (const juce::ValueTree& state)
{
    // A preset's new loop must not wait for the next quantised restart: quantisation goes off first
    // (the host hears of it), then the state replacement gives it the preset's own value. Parameter
    // values live in child entries, so the root's property reads 0 for every state of this plug-in.
    const auto* entry = getKernel().getParameterList()->getParameter (TimeStretchParameterIndex::SlowDownQuantize);
    const juce::String identifier (entry->getIdentifier());

    if (auto* quantize = getParameterState().getParameter (identifier))
    {
        const auto fromState = (int) state.getProperty (juce::Identifier (identifier), 0);
        const auto current = (int) std::nearbyint (quantize->convertFrom0to1 (quantize->getValue()));

        if (fromState != current)
            setParameterNotifyingHost (*quantize, (float) fromState);
    }

    EffectProcessor::applyPresetState (state);
}
