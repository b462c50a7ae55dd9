#pragma once

#include "engine/DSPKernel.h"
#include "engine/NotesState.h"

#include <array>

//==============================================================================
/**
    A kernel that decodes incoming MIDI into per-channel values and hooks
    (notes, sustain, pitch bend, pressure, timbre, controllers 1, 64, 74, 75,
    113 and 114) and queues short MIDI messages for output.

    Everything runs on the audio thread inside the block, before the audio of
    the sub-block the events belong to. Kernels that take no MIDI answer
    handlesMidi() with false, and all decoding is skipped.
*/
class MidiKernel : public DSPKernel
{
public:
    static constexpr int numChannels = 16;

    MidiKernel();
    ~MidiKernel() override;

    //==============================================================================
    virtual void noteOn (int note, int velocity, int channel, double timeStamp) {}
    virtual void noteOff (int note, int channel, double timeStamp) {}
    virtual void velocityChanged (int channel) {}
    virtual void globalPitchBendChanged() {}
    virtual void channelPitchBendChanged (int channel) {}
    virtual void timbreChanged (int channel) {}
    virtual void pressureChanged (int channel) {}
    virtual void controller75Changed (int channel) {}
    virtual void modulationWheelChanged() {}
    virtual void controller113Changed() {}
    virtual void controller114Changed() {}
    virtual void endOfBlock() {}
    /** Whether this kernel decodes MIDI at all. */
    virtual bool handlesMidi() const { return true; }

    //==============================================================================
    void prepare() override;
    void reset() override;
    void process (int numSamples, int startSample, int busIndex) override;
    void handleMidiEvent (const uint8_t* data, int numBytes, double timeStamp, int samplePosition) override;

    //==============================================================================
    /** Queues a message (status and up to two data bytes) for the block's MIDI output. Audio thread. */
    void queueOutgoing (uint8_t status, uint8_t data1, uint8_t data2, int samplePosition) noexcept;

    /** Hands every queued message to `receiver` (packed: bytes in the low 24 bits, position in the high 32) and empties the queue. */
    template <typename Receiver>
    void takeOutgoing (Receiver&& receiver)
    {
        for (auto message : outgoing)
            receiver (message);

        outgoing.clear();
    }

    //==============================================================================
    const NotesState& getNotes() const noexcept { return notes; }
    float getGlobalPitchBend() const noexcept { return globalPitchBend; }
    float getModulationWheel() const noexcept { return modulationWheel; }
    float getController113() const noexcept { return controller113; }
    float getController114() const noexcept { return controller114; }
    float getChannelPitchBend (int channel) const noexcept { return channels[(size_t) channel].pitchBend; }
    float getChannelPressure (int channel) const noexcept { return channels[(size_t) channel].pressure; }
    float getChannelTimbre (int channel) const noexcept { return channels[(size_t) channel].timbre; }
    float getChannelController75 (int channel) const noexcept { return channels[(size_t) channel].controller75; }
    float getChannelReleaseVelocity (int channel) const noexcept { return channels[(size_t) channel].releaseVelocity; }
    void setVelocityCurveAmount (float amount) noexcept { velocityCurveAmount = amount; }
    void setExpressionMode (bool on) noexcept { expressionMode = on; }

private:
    struct ChannelValues
    {
        float releaseVelocity = 0.0f;
        float pitchBend = 0.0f;
        float pressure = 0.0f;
        float timbre = 0.0f;
        float controller75 = 0.0f;
        float lastRawTimbre = 0.0f;
        float startTimbre = 0.0f;
    };

    void handleNoteOn (int channel, int note, int velocity, double timeStamp);
    void handleNoteOff (int channel, int note, int velocity, double timeStamp);
    void handleController (int channel, int controller, int value);

    float notePosition = 0.0f;
    float noteCountValue = 0.0f;
    NotesState notes { &notePosition, &noteCountValue };
    float globalPitchBend = 0.0f;
    float modulationWheel = 0.0f;
    float controller113 = 0.0f;
    float controller114 = 0.0f;
    std::array<ChannelValues, numChannels> channels {};
    float velocityCurveAmount = 0.0f;
    bool expressionMode = false;
    std::vector<uint64_t> outgoing;
};
