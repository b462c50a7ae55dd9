/*
 * Decodes short MIDI messages into per-channel and global values and calls the matching virtual
 * hook after each change. Note state lives in a NotesState whose change flag drives a catch-up
 * pass at the end of process() on bus 0. Outgoing messages are packed into 64-bit words in a
 * vector reserved once, so queueing never allocates.
 */
#include "engine/MidiKernel.h"

#include <algorithm>
#include <cmath>

namespace
{
// Maps 0..127 onto -1..1 with 64 at 0: 0 gives -1 and 127 gives 1, because each half uses its own
// divisor.
float bipolar (int value) noexcept
{
    return value < 64 ? (float) (value - 64) / 64.0f : (float) (value - 64) / 63.0f;
}
} // namespace

MidiKernel::MidiKernel()
{
    // queueOutgoing() only fills this reserved space, so messages beyond 1024 per block are
    // dropped.
    outgoing.reserve (1024);
}

MidiKernel::~MidiKernel() = default;

void MidiKernel::prepare()
{
    if (handlesMidi())
        notes.clear();
}

void MidiKernel::reset()
{
    if (handlesMidi())
        notes.clear();

    stateLoaded();
}

void MidiKernel::process (int numSamples, int startSample, int busIndex)
{
    DSPKernel::process (numSamples, startSample, busIndex);

    // Zeroes only the sub-block's span of each non-null output channel.
    if (auto** outputs = getOutputChannelTable())
        for (int c = 0; c < getChannelCount(); ++c)
            if (outputs[c] != nullptr)
                std::fill (outputs[c] + startSample, outputs[c] + startSample + numSamples, 0.0f);

    // Only bus 0 runs this pass, and only after a note change. It calls the end-of-block hook,
    // re-sends bend, pressure and timbre for all 16 channels, then clears the flag so the next
    // block skips the pass until notes change again.
    if (busIndex == 0 && handlesMidi() && notes.hasChanged())
    {
        endOfBlock();

        for (int c = 0; c < numChannels; ++c)
        {
            channelPitchBendChanged (c);
            pressureChanged (c);
            timbreChanged (c);
        }

        notes.clearChanged();
    }
}

void MidiKernel::queueOutgoing (uint8_t status, uint8_t data1, uint8_t data2, int samplePosition) noexcept
{
    if (outgoing.size() < outgoing.capacity())
        outgoing.push_back (((uint64_t) (uint32_t) samplePosition << 32) | ((uint64_t) data2 << 16) | ((uint64_t) data1 << 8) | status);
}

void MidiKernel::handleMidiEvent (const uint8_t* data, int numBytes, double timeStamp, int)
{
    if (! handlesMidi() || data == nullptr || numBytes < 2)
        return;

    const auto status = data[0] & 0xf0;
    const auto channel = data[0] & 0x0f;
    const int d1 = data[1];
    // Two-byte messages such as channel pressure get 0 as their second data byte.
    const int d2 = numBytes > 2 ? data[2] : 0;

    switch (status)
    {
        case 0x80: handleNoteOff (channel, d1, d2, timeStamp); break;
        case 0x90: handleNoteOn (channel, d1, d2, timeStamp); break;
        case 0xb0: handleController (channel, d1, d2); break;

        case 0xd0:
        {
            const auto pressure = (float) d1 / 127.0f;
            // Squared, so mid pressure 64 gives about 0.254.
            channels[(size_t) channel].pressure = pressure * pressure;
            pressureChanged (channel);
            break;
        }

        case 0xe0:
            if (channel == 0)
            {
                // On channel 0 only the high byte is used, through bipolar().
                globalPitchBend = bipolar (d2);
                globalPitchBendChanged();
            }
            else
            {
                // The 14-bit value is centred and scaled to ±48: 8192 gives 0, and 16383 gives
                // about 47.99.
                channels[(size_t) channel].pitchBend = ((float) (d2 * 128 + d1) / 16384.0f - 0.5f) * 2.0f * 48.0f;
                channelPitchBendChanged (channel);
            }
            break;

        default:
            break;
    }
}

void MidiKernel::handleNoteOff (int channel, int note, int velocity, double timeStamp)
{
    if (note > 127 || velocity > 127)
        return;

    notes.releaseNote (note);
    noteOff (note, channel, timeStamp);
    // Stored after the noteOff hook, and velocityChanged() then reports it.
    channels[(size_t) channel].releaseVelocity = (float) velocity / 127.0f;
    velocityChanged (channel);
}

void MidiKernel::handleNoteOn (int channel, int note, int velocity, double timeStamp)
{
    // These per-channel resets run even for out-of-range notes and for velocity-0 note-ons.
    auto& values = channels[(size_t) channel];
    values.controller75 = 0.0f;
    controller75Changed (channel);
    values.releaseVelocity = 0.0f;
    velocityChanged (channel);
    values.startTimbre = values.lastRawTimbre;

    if (expressionMode)
    {
        values.timbre = 0.0f;
        timbreChanged (channel);
    }

    if (note > 127 || velocity > 127)
        return;

    // Velocity 0 acts as note-off but leaves the release velocity at 0.
    if (velocity == 0)
    {
        notes.releaseNote (note);
        noteOff (note, channel, timeStamp);
        return;
    }

    auto v = (float) velocity;

    if (const auto h = velocityCurveAmount; h != 0.0f)
    {
        const auto x = v / 127.0f;
        // With h = 0.5, velocity 64 gives x ≈ 0.504, which maps to about 32.1 and truncates to 32.
        // The floor of 1 keeps a curved note from turning into velocity 0.
        v = std::max (((x - x * h) / (h - std::abs (x) * 2.0f * h + 1.0f)) * 127.0f, 1.0f);
    }

    notes.addNote (note, (int) v, channel);
    noteOn (note, (int) v, channel, timeStamp);
}

void MidiKernel::handleController (int channel, int controller, int value)
{
    auto& values = channels[(size_t) channel];
    const auto unit = (float) value / 127.0f;

    switch (controller)
    {
        case 1:
            modulationWheel = unit;
            modulationWheelChanged();
            break;

        case 64:
            // The threshold makes values from 64 upward hold sustain.
            notes.setSustain (unit > 0.5f);
            break;

        case 74:
            values.lastRawTimbre = unit;
            // In expression mode, timbre is relative to the value at note-on: with 0.5 then, a
            // controller value of 0.75 gives 0.5.
            values.timbre = expressionMode ? std::clamp (2.0f * (unit - values.startTimbre), -1.0f, 1.0f)
                                           : std::clamp (unit, 0.0f, 1.0f);
            timbreChanged (channel);
            break;

        case 75:
            // Ignored while no note is held on the channel.
            if (notes.hasNotesOnChannel (channel))
            {
                values.controller75 = bipolar (value);
                controller75Changed (channel);
            }
            break;

        case 113:
            controller113 = bipolar (value);
            controller113Changed();
            break;

        case 114:
            controller114 = bipolar (value);
            controller114Changed();
            break;

        default:
            break;
    }
}
