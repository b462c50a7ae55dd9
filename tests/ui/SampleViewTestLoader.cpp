/*
 * Wraps a real `SampleLoader` for tests. It counts accept and load calls, can refuse every file
 * and records the length of the last reader. It also generates test samples, passes them to the
 * loader as copied channels and turns the message loop until the loader is idle, giving up after a
 * minute.
 */
#include "SampleViewTestLoader.h"

#include "ui/controls/SampleView.h"

#include <chrono>
#include <cmath>
#include <thread>

SampleViewTestLoader::SampleViewTestLoader (SampleView& sampleView) : loader (sampleView) {}

bool SampleViewTestLoader::acceptsReader (juce::AudioFormatReader& reader)
{
    ++acceptCalls;
    // When refusing, the call is still counted, but the loader is never asked.
    return ! refuse && loader.acceptsReader (reader);
}

void SampleViewTestLoader::loadReader (std::unique_ptr<juce::AudioFormatReader> reader)
{
    ++loadCalls;
    // A null reader records −1 and is still passed to the loader.
    lastLength = reader != nullptr ? reader->lengthInSamples : -1;
    loader.loadReader (std::move (reader));
}

void SampleViewTestLoader::show (const juce::AudioBuffer<float>& samples)
{
    loader.loadSamples (channelsOf (samples));
    waitUntilLoaded();
}

bool SampleViewTestLoader::waitUntilLoaded()
{
    // However loaded the machine, a minute is far beyond what a test sample takes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes (1);

    while (loader.isBusy())
    {
        // When no message is pending, sleeping for a millisecond keeps the loop from spinning.
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        if (std::chrono::steady_clock::now() > giveUp)
            return false;
    }

    return true;
}

std::vector<std::vector<float>> SampleViewTestLoader::channelsOf (const juce::AudioBuffer<float>& buffer)
{
    std::vector<std::vector<float>> channels;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        channels.emplace_back (buffer.getReadPointer (c), buffer.getReadPointer (c) + buffer.getNumSamples());

    return channels;
}

juce::AudioBuffer<float> SampleViewTestLoader::makeTestSample (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = (double) i / sampleRate;
        // along runs from 0 to just under 1 over the sample and drives the sweep, the decay and
        // the swell.
        const auto along = (double) i / (double) numSamples;
        const auto tone = std::sin (juce::MathConstants<double>::twoPi * 110.0 * t);
        const auto overtone = std::sin (juce::MathConstants<double>::twoPi * (330.0 + 660.0 * along) * t);
        // Left: a 110 Hz tone plus an overtone sweeping from 330 towards 990 Hz, decaying by
        // exp(−3 × along) to about 5 percent at the end.
        const auto left = std::exp (-3.0 * along) * (0.8 * tone + 0.15 * overtone);
        buffer.setSample (0, i, (float) left);

        if (numChannels > 1)
            buffer.setSample (1, i, (float) (0.6 * std::sin (juce::MathConstants<double>::pi * along) * (0.7 * tone - 0.3 * overtone)));
    }

    return buffer;
}
