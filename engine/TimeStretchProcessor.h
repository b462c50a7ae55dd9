#pragma once

#include "engine/EffectProcessor.h"
#include "engine/HostCallLock.h"

//==============================================================================
/**
    The VELMOR Tardivo processor: one stereo (or mono) bus in and out, the
    time-stretch kernel, the product's preset manager and editor, and one
    rule for loading presets while quantisation is on.

    A host may make and delete an instance on a thread that is not the message
    thread: the message thread is held from before the first part of the
    instance is made until the last is, and from the start of its destruction
    to the end, so no timer or message of the plug-in ever meets an instance
    that is not whole (HostCallLock).
*/
class TimeStretchProcessor final : private HostCallLock,
                                   public EffectProcessor
{
public:
    /** Any thread but the audio thread. */
    TimeStretchProcessor();
    /** Any thread but the audio thread. */
    ~TimeStretchProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

    /** Switches "SlowDownQuantize" off first when it is on, so the new loop applies at once. */
    void applyPresetState (const juce::ValueTree& state) override;

private:
    static BusesProperties makeBuses();
};
