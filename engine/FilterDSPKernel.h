#pragma once

#include "engine/MidiKernel.h"

#include <array>
#include <vector>

//==============================================================================
/**
    The kernel base of audio effects: it takes no MIDI and reads its audio
    through one input and one output channel table per bus, which the processor
    fills before every call of process() (each table holds at most two channel
    pointers, at the first sample of the host block).
*/
class FilterDSPKernel : public MidiKernel
{
public:
    /** Most channels a table holds. */
    static constexpr int maxChannels = 2;
    using ChannelTable = std::array<float*, maxChannels>;

    FilterDSPKernel() = default;

    bool handlesMidi() const override { return false; }

    /** Sizes the table lists for a bus count. Message thread; allocates. */
    void setBusCount (int numInputBuses, int numOutputBuses);

    /** The tables of a bus, which the processor writes before each call of process(). */
    ChannelTable& getInputChannels (int bus) noexcept { return inputTables[(size_t) bus]; }
    ChannelTable& getOutputChannels (int bus) noexcept { return outputTables[(size_t) bus]; }
    int getNumInputBuses() const noexcept { return (int) inputTables.size(); }
    int getNumOutputBuses() const noexcept { return (int) outputTables.size(); }

private:
    std::vector<ChannelTable> inputTables;
    std::vector<ChannelTable> outputTables;
};
