/*
 * Connects the host's MIDI and audio to a kernel. Input events reach the kernel first and the
 * activity listener after. The kernel's packed outgoing queue is decoded into the host's MIDI
 * buffer. Processors that render audio point the kernel's output table at the host buffer before
 * each sub-block.
 */
#include "engine/MidiProcessor.h"

#include "engine/MidiActivityListener.h"
#include "engine/MidiKernel.h"
#include "presets/PresetManager.h"

bool MidiProcessor::supportsMPE() const { return true; }
bool MidiProcessor::passesMidiThrough() const { return true; }
void MidiProcessor::handleController113 (float) {}
void MidiProcessor::handleController114 (float) {}
bool MidiProcessor::rendersAudio() const { return false; }

// Returns null when the kernel is not a MidiKernel. The member initialiser calls this once, at
// construction.
MidiKernel* MidiProcessor::findMidiKernel (DSPKernel& kernel) noexcept
{
    return dynamic_cast<MidiKernel*> (&kernel);
}

void MidiProcessor::handleMidiInput (juce::MidiBufferIterator begin, juce::MidiBufferIterator end)
{
    // Most segments bring no events: the clock is read only for those that do.
    if (begin == end)
        return;

    // Each event is stamped with its sample position plus the processor's age on this clock, taken
    // as ten times the hi-res millisecond counter minus getCreationStamp().
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() * 10.0 - getCreationStamp();

    for (auto it = begin; it != end; ++it)
    {
        const auto event = *it;
        getKernel().handleMidiEvent (event.data, event.numBytes, event.samplePosition + elapsed, event.samplePosition);
    }

    // Controllers 113 and 114 are handled inside this guard too, so they reach their handlers only
    // when MIDI passes through and a listener is set.
    if (! passesMidiThrough() || activityListener == nullptr)
        return;

    for (auto it = begin; it != end; ++it)
    {
        const auto message = (*it).getMessage();

        if (message.isNoteOn())
            activityListener->noteOnSeen (message.getNoteNumber(), false);
        else if (message.isNoteOff())
            activityListener->noteOffSeen (message.getNoteNumber(), false);
        else if (message.isPitchWheel() && message.getChannel() == 1)
            activityListener->pitchBendSeen ((float) message.getPitchWheelValue() / 16383.0f);
        else if (message.isController() && message.getChannel() == 1 && message.getControllerNumber() == 1)
            activityListener->modulationWheelSeen ((float) message.getControllerValue() / 127.0f);

        if (message.isController() && message.getControllerNumber() == 113)
            handleController113 ((float) message.getControllerValue() / 127.0f * 2.0f - 1.0f);
        else if (message.isController() && message.getControllerNumber() == 114)
            handleController114 ((float) message.getControllerValue() / 127.0f * 2.0f - 1.0f);
    }
}

void MidiProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int length, int start)
{
    if (rendersAudio())
    {
        const auto numChannels = buffer.getNumChannels();

        // The pointer table only grows, so it resizes only when more channels arrive than ever
        // before.
        if ((int) outputPointers.size() < numChannels)
            outputPointers.resize ((size_t) numChannels);

        for (int c = 0; c < numChannels; ++c)
            outputPointers[(size_t) c] = buffer.getWritePointer (c);

        getKernel().setOutputChannelTable (outputPointers.data());
    }

    getKernel().process (length, start, 0);
}

void MidiProcessor::emitMidiOutput (juce::MidiBuffer& output)
{
    if (auto* kernelWithMidi = getMidiKernel())
    {
        kernelWithMidi->takeOutgoing ([&output] (uint64_t packed)
        {
            // The packed bytes are unpacked low byte first, matching MidiKernel::queueOutgoing().
            const uint8_t bytes[] = { (uint8_t) (packed & 0xff), (uint8_t) ((packed >> 8) & 0xff), (uint8_t) ((packed >> 16) & 0xff) };
            const auto length = juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]);

            // Messages whose status byte implies any length other than two or three bytes are
            // dropped.
            if (length == 2 || length == 3)
                output.addEvent (bytes, length, (int) (uint32_t) (packed >> 32));
        });
    }

    if (! passesMidiThrough() || activityListener == nullptr)
        return;

    // The loop covers every event in output, including those the host buffer held before, and
    // reports each as outgoing.
    for (const auto event : output)
    {
        const auto message = event.getMessage();

        if (message.isNoteOn())
            activityListener->noteOnSeen (message.getNoteNumber(), true);
        else if (message.isNoteOff())
            activityListener->noteOffSeen (message.getNoteNumber(), true);
    }
}
