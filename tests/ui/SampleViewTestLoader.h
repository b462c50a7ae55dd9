#pragma once

#include "ui/controls/SampleViewFileHandler.h"

#include <juce_audio_basics/juce_audio_basics.h>

class SampleView;

//==============================================================================
/**
    A loader for the sample view in tests and in the kit gallery: the view's
    file handler, which reads an accepted file whole into memory and shows it,
    and the way to show generated samples.

    Showing samples gives each row its channel (a mono sample shows one row),
    asks for the rows to be laid out again and for the whole sample to be shown
    at the container's next refresh. It counts the calls it receives. Message
    thread only.
*/
class SampleViewTestLoader final : public SampleViewFileHandler
{
public:
    /** A loader for a view (not owned; it must outlive the loader's last call). */
    explicit SampleViewTestLoader (SampleView& view);

    /** Accepts a file with one or two channels and at least one sample, unless refusing. */
    bool acceptsReader (juce::AudioFormatReader& reader) override;
    /** Reads the whole file and shows it. */
    void loadReader (std::unique_ptr<juce::AudioFormatReader> reader) override;

    /** Shows samples (copied; one or two channels). */
    void show (const juce::AudioBuffer<float>& samples);

    /** A test sample: a decaying 110 Hz tone with a rising overtone on the left, a quieter one
        swelling in on the right. */
    static juce::AudioBuffer<float> makeTestSample (int numChannels, int numSamples, double sampleRate);

    int acceptCalls = 0;
    int loadCalls = 0;
    bool refuse = false;
    /** The last reader loaded (kept, as the owner). */
    std::unique_ptr<juce::AudioFormatReader> lastReader;
    juce::AudioBuffer<float> samples;

private:
    SampleView& view;
};
