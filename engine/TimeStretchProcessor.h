#pragma once

#include "engine/EffectProcessor.h"

//==============================================================================
/**
    The VELMOR Tardivo processor: one stereo (or mono) bus in and out, the
    time-stretch kernel, the product's preset manager and editor, and one
    rule for loading presets while quantisation is on.
*/
class TimeStretchProcessor final : public EffectProcessor
{
public:
    TimeStretchProcessor();

    juce::AudioProcessorEditor* createEditor() override;

    /** Switches "SlowDownQuantize" off first when it is on, so the new loop applies at once. */
    void applyPresetState (const juce::ValueTree& state) override;

private:
    static BusesProperties makeBuses();
};
