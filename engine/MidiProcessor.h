#pragma once

#include "engine/PluginProcessor.h"

class MidiActivityListener;
class MidiKernel;

//==============================================================================
/**
    A processor that forwards MIDI to its kernel with time stamps, tells an
    optional activity listener what it sees, and sends the kernel's queued
    messages to the host.
*/
class MidiProcessor : public PluginProcessor
{
public:
    using PluginProcessor::PluginProcessor;

    bool supportsMPE() const override;
    bool passesMidiThrough() const override;
    void handleMidiInput (juce::MidiBufferIterator begin, juce::MidiBufferIterator end) override;
    void processSubBlock (juce::AudioBuffer<float>& buffer, int length, int start) override;
    void emitMidiOutput (juce::MidiBuffer& output) override;

    /** Controller 113, -1..1. Audio thread. */
    virtual void handleController113 (float value);
    /** Controller 114, -1..1. Audio thread. */
    virtual void handleController114 (float value);
    /** Whether the kernel renders audio into the output without input (instruments). */
    virtual bool rendersAudio() const;

    /** The listener told of MIDI activity (not owned; may be null). */
    void setMidiActivityListener (MidiActivityListener* listener) noexcept { activityListener = listener; }

private:
    MidiKernel* getMidiKernel() noexcept { return midiKernel; }

    /** The kernel as a MIDI kernel (null when it is not one), looked up once rather than at every block. */
    MidiKernel* const midiKernel = findMidiKernel (getKernel());
    static MidiKernel* findMidiKernel (DSPKernel& kernel) noexcept;

    MidiActivityListener* activityListener = nullptr;
    std::vector<float*> outputPointers;
};
