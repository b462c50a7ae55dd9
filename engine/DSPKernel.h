#pragma once

#include "engine/ParameterBufferList.h"
#include "engine/ParameterList.h"
#include "engine/ParameterValuePair.h"
#include "engine/TransportInfo.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GrainExchange;

//==============================================================================
/**
    The base of the audio kernel behind a processor.

    It owns the parameter table, turns every new parameter value into a
    per-sample ramp (smoothed parameters) or an immediate change (stepped ones),
    publishes display values for the editor, draws the dice command's values,
    and carries the host transport and audio settings that the processor hands
    it.

    Threads: setParameter() may come from any thread; process() runs on the
    audio thread; prepare() comes from the processor outside the audio callback.
    Display values and flags are atomics written by the audio thread and read
    by the editor.
*/
class DSPKernel
{
public:
    /** Samples one call of process() can take per channel: the size of every scratch buffer. */
    static constexpr int maxBlockSize = 4096;

    DSPKernel();
    virtual ~DSPKernel();

    //==============================================================================
    /** Called once on the audio thread after a whole new state was applied. */
    virtual void stateLoaded() = 0;

    /** Lets a kernel bend a value drawn by the dice; `chosen` holds the values drawn so far. */
    virtual float constrainRandomValue (std::map<int, float> chosen, int index, float value);

    /** Maps a linked parameter's identifier before it is resolved. */
    virtual std::string mapParameterId (const std::string& identifier);

    /** Allocates what the sample rate and channel count need. Not the audio thread. */
    virtual void prepare();
    /** Returns the kernel to silence. */
    virtual void reset();

    /** Processes `numSamples` (at most 4096) from `startSample` of the channel tables for one bus. Audio thread. */
    virtual void process (int numSamples, int startSample, int busIndex);

    /** One incoming MIDI event, before the audio of its sub-block. Audio thread. */
    virtual void handleMidiEvent (const uint8_t* data, int numBytes, double timeStamp, int samplePosition);

    /** Told of every stepped parameter's new value, on the thread that set it. */
    virtual void parameterValueChanged (int index, float value) = 0;

    /** The latency the kernel adds, in samples. */
    virtual int getLatencySamples() const;

    /** Sets a parameter: stepped ones at once, smoothed ones as a linear ramp over
        max (rampLength, the kernel's ramp length) samples. A value that is not finite is
        ignored: the last good value stays. Any thread; lock-free. */
    virtual void setParameter (int index, float value, uint64_t rampLength);

    //==============================================================================
    /** Takes ownership of the parameter table and makes its display values; only the first call counts. */
    void setParameterList (std::unique_ptr<ParameterList> list);

    /** The parameter table (null before setParameterList). */
    ParameterList* getParameterList() const noexcept { return parameterList.get(); }

    /** Draws a value for every parameter that the table does not exclude. Message thread. */
    std::vector<ParameterValuePair> randomizeParameterValues();

    /** The value last asked for of a parameter, in its own units. Any thread. */
    float getParameterValue (int index) const noexcept;

    //==============================================================================
    /** The display values of a table index, or null when it has none. Written by the audio thread. */
    std::atomic<float>* getDisplayValues (int index) const noexcept;
    /** The display flag of a table index. */
    std::atomic<uint8_t>* getDisplayFlag (int index) const noexcept;

    /** Gives a table entry a grain exchange, for an engine that hands grains to a granular view.
        Only while the kernel is built, after setParameterList and before any audio or editor
        sees it; an index outside the table, or given twice, changes nothing. Allocates. */
    void addGrainExchange (int index);
    /** The grain exchange of a table index, or null when it has none. One thread (the audio
        thread) publishes into it, the granular views take from it on the message thread; it
        lives as long as the kernel, longer than any editor. */
    GrainExchange* getGrainExchange (int index) const noexcept;

    //==============================================================================
    /** The host transport: written by the processor at every block (audio thread). */
    TransportInfo& getTransport() noexcept { return transport; }

    double getSampleRate() const noexcept { return sampleRate; }
    void setSampleRate (double newRate) noexcept { sampleRate = newRate; }
    float getNyquist() const noexcept { return nyquist; }
    float getNyquistReciprocal() const noexcept { return nyquistReciprocal; }
    void setNyquist (float newNyquist) noexcept;
    int getChannelCount() const noexcept { return channelCount; }
    void setChannelCount (int newCount) noexcept { channelCount = newCount; }
    /** The smoothing length in samples (0 until the processor prepares). Any thread: the parameter
        listeners read it on whatever thread changes a parameter while prepareToPlay() writes it. */
    uint64_t getRampLength() const noexcept { return rampLength.load (std::memory_order_relaxed); }
    void setRampLength (uint64_t samples) noexcept;

    /** Raised on the message thread when a whole state is applied; cleared by the next process(). */
    void setLoading() noexcept { loading.store (true, std::memory_order_release); }
    bool isLoading() const noexcept { return loading.load (std::memory_order_acquire); }

    /** The output channels for kernels that render audio without input (null in effects). */
    float** getOutputChannelTable() const noexcept { return outputChannelTable; }
    void setOutputChannelTable (float** table) noexcept { outputChannelTable = table; }

protected:
    /** The ramp buffers of the block, filled by ParameterList::renderRamps. */
    ParameterBufferList parameterBuffers;

private:
    TransportInfo transport;
    float** outputChannelTable = nullptr;
    float nyquistReciprocal = 0.0f;
    float nyquist = 0.0f;
    std::atomic<uint64_t> rampLength { 0 };
    double sampleRate = 44100.0;
    int channelCount = 2;
    std::vector<std::unique_ptr<std::atomic<float>[]>> displayValues;
    std::unique_ptr<std::atomic<uint8_t>[]> displayFlags;
    std::vector<std::unique_ptr<GrainExchange>> grainExchanges;
    std::unique_ptr<ParameterList> parameterList;
    bool listSet = false;
    std::atomic<bool> loading { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DSPKernel)
};
