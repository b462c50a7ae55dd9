#pragma once

#include "engine/EffectProcessor.h"
#include "engine/FilterDSPKernel.h"
#include "engine/TimeStretchParameterList.h"
#include "presets/PresetManager.h"

#include <vector>

//==============================================================================
/** A kernel over the product's parameter table that records what reaches it:
    every process call, every MIDI event and every stepped value it is told of.
    It renders the ramps like the product kernel and passes audio through. */
class RecordingKernel final : public FilterDSPKernel
{
public:
    struct Call { int numSamples, startSample, bus; };
    struct Event { int samplePosition; uint8_t status; size_t callsBefore; };
    struct Change { int index; float value; };

    RecordingKernel()
    {
        setParameterList (std::make_unique<TimeStretchParameterList>());

        for (auto* p : getParameterList()->getOrderedParameters())
            setParameter (p->getIndex(), p->getDefault(), 0);

        changes.clear();
    }

    void stateLoaded() override { ++stateLoadedCalls; }
    void parameterValueChanged (int index, float value) override { changes.push_back ({ index, value }); }

    void handleMidiEvent (const uint8_t* data, int, double, int samplePosition) override
    {
        events.push_back ({ samplePosition, data[0], calls.size() });
    }

    void process (int numSamples, int startSample, int bus) override
    {
        DSPKernel::process (numSamples, startSample, bus);
        calls.push_back ({ numSamples, startSample, bus });
        getParameterList()->renderRamps (numSamples, parameterBuffers);
    }

    /** The rendered ramp of a smoothed parameter. */
    const float* ramp (int index) const { return parameterBuffers.getBuffer (index); }

    std::vector<Call> calls;
    std::vector<Event> events;
    std::vector<Change> changes;
    int stateLoadedCalls = 0;
};

//==============================================================================
/** An effect processor around a RecordingKernel, with no editor. */
class RecordingProcessor final : public EffectProcessor
{
public:
    RecordingProcessor()
        : EffectProcessor (std::make_unique<RecordingKernel>(), "test",
                           std::make_unique<PresetManager> ("tsprs", nullptr, 0, "Default"),
                           BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                            .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    RecordingKernel& kernel() { return static_cast<RecordingKernel&> (getKernel()); }
};
