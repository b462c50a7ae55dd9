#include "SampleViewTestLoader.h"

#include "ui/controls/SampleView.h"

#include <cmath>

SampleViewTestLoader::SampleViewTestLoader (SampleView& sampleView) : view (sampleView) {}

bool SampleViewTestLoader::acceptsReader (juce::AudioFormatReader& reader)
{
    ++acceptCalls;
    return ! refuse && reader.lengthInSamples > 0 && (reader.numChannels == 1 || reader.numChannels == 2);
}

void SampleViewTestLoader::loadReader (std::unique_ptr<juce::AudioFormatReader> reader)
{
    ++loadCalls;
    lastReader = std::move (reader);

    juce::AudioBuffer<float> read ((int) lastReader->numChannels, (int) lastReader->lengthInSamples);
    lastReader->read (&read, 0, read.getNumSamples(), 0, true, true);
    show (read);
}

void SampleViewTestLoader::show (const juce::AudioBuffer<float>& newSamples)
{
    samples.makeCopyOf (newSamples);
    const auto channels = (size_t) samples.getNumChannels();

    for (size_t i = 0; i < view.getNumRows(); ++i)
    {
        auto* row = view.getRow (i);

        if (i < channels)
            row->setSamples (samples.getReadPointer ((int) i), (uint64_t) samples.getNumSamples());
        else
            row->setSamples (nullptr, 0);

        row->repaintNeeded = true;
    }

    view.getWindow().visibleRows = std::min<uint64_t> (channels, view.getNumRows());
    view.getWindow().layoutChanged = true;
    view.newContent = true;
}

juce::AudioBuffer<float> SampleViewTestLoader::makeTestSample (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = (double) i / sampleRate;
        const auto along = (double) i / (double) numSamples;
        const auto tone = std::sin (juce::MathConstants<double>::twoPi * 110.0 * t);
        const auto overtone = std::sin (juce::MathConstants<double>::twoPi * (330.0 + 660.0 * along) * t);
        const auto left = std::exp (-3.0 * along) * (0.8 * tone + 0.15 * overtone);
        buffer.setSample (0, i, (float) left);

        if (numChannels > 1)
            buffer.setSample (1, i, (float) (0.6 * std::sin (juce::MathConstants<double>::pi * along) * (0.7 * tone - 0.3 * overtone)));
    }

    return buffer;
}
