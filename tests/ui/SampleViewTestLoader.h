#pragma once

#include "ui/controls/SampleLoader.h"
#include "ui/controls/SampleViewFileHandler.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

class SampleView;

//==============================================================================
/**
    The sample view's file handler in tests: counts the calls the view makes,
    can refuse every file, and hands what it accepts to a real loader, which
    reads and caches it on its own thread. Also shows generated samples
    through that loader and waits, turning the message loop, until the view
    has them. Message thread only.
*/
class SampleViewTestLoader final : public SampleViewFileHandler
{
public:
    /** A handler for a view (not owned; it must outlive the handler's last call). */
    explicit SampleViewTestLoader (SampleView& view);

    /** Counts the call; accepts what the loader accepts, unless refusing. */
    bool acceptsReader (juce::AudioFormatReader& reader) override;
    /** Counts the call and notes the file's length, then hands the reader to the loader. */
    void loadReader (std::unique_ptr<juce::AudioFormatReader> reader) override;

    /** Shows samples (copied; one or two channels) through the loader and waits until the view
        has them. */
    void show (const juce::AudioBuffer<float>& samples);

    /** Turns the message loop until the loader has handed everything to the view: false when it
        had not after a generous minute. */
    bool waitUntilLoaded();

    /** A test sample: a decaying 110 Hz tone with a rising overtone on the left, a quieter one
        swelling in on the right. */
    static juce::AudioBuffer<float> makeTestSample (int numChannels, int numSamples, double sampleRate);
    /** The channels of a buffer, as the loader takes samples made elsewhere. */
    static std::vector<std::vector<float>> channelsOf (const juce::AudioBuffer<float>& buffer);

    SampleLoader loader;
    int acceptCalls = 0;
    int loadCalls = 0;
    bool refuse = false;
    /** The length of the last file loaded, in samples a channel. */
    juce::int64 lastLength = -1;
};

namespace juce
{
// JUCE's own step of the message loop (juce_events): dispatches one posted message.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce
