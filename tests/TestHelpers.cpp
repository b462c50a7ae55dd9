/*
 * Test helpers: TemporaryHome points HOME at a temporary folder for its lifetime, two builders
 * make sine and index-ramp buffers, rms and maxAbsDifference measure buffers, and
 * writeNumberedUserPresets fills the user preset folder with many small preset files.
 */
#include "TestHelpers.h"

#include "presets/PresetFolders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdlib>

TemporaryHome::TemporaryHome()
{
    // getenv returns null when HOME is unset; that case is stored as an empty string, which the
    // destructor reads as nothing to restore.
    previousHome = juce::String (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "");
    // Documents is made before HOME moves, so it already exists when anything first looks for it.
    getFolder().getChildFile ("Documents").createDirectory();
    setenv ("HOME", getFolder().getFullPathName().toRawUTF8(), 1);
    // These are unset so that values inherited from the caller cannot point outside the temporary
    // home.
    unsetenv ("XDG_CONFIG_HOME");
    unsetenv ("XDG_DOCUMENTS_DIR");
}

TemporaryHome::~TemporaryHome()
{
    if (previousHome.isNotEmpty())
        setenv ("HOME", previousHome.toRawUTF8(), 1);
}

juce::AudioBuffer<float> makeSineWave (int numChannels, int numSamples, double sampleRate, double frequencyHz, float amplitude)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    // Every channel gets the same sine, starting at phase 0; for example, 441 Hz at 44100 Hz
    // repeats every 100 samples.
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate));

    return buffer;
}

juce::AudioBuffer<float> makeIndexRamp (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (c, i, (float) i);

    return buffer;
}

float rms (const float* samples, int n)
{
    double sum = 0.0;

    // The sum is kept in double; an n of zero or less returns 0 instead of dividing by zero.
    for (int i = 0; i < n; ++i)
        sum += (double) samples[i] * samples[i];

    return n > 0 ? (float) std::sqrt (sum / n) : 0.0f;
}

float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from)
{
    jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    float worst = 0.0f;

    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = from; i < a.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (a.getSample (c, i) - b.getSample (c, i)));

    return worst;
}

void makeDesktopWhileAlone()
{
    juce::Desktop::getInstance();
}

bool writeNumberedUserPresets (int count)
{
    const auto folder = PresetFolders::getUserPresetFolder ("Presets");

    if (! folder.isDirectory())
        return false;

    for (int i = 0; i < count; ++i)
    {
        const auto text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>SlowDownDryWet</key><real>"
                          + juce::String ((i % 100) / 100.0) + "</real></dict></plist>";

        // File names are (i*37)%count padded to four digits, so a count of 5 writes 0000, 0002,
        // 0004, 0001, 0003 in that order; the value cycles through i%100/100, so preset 137 holds
        // 0.37.
        if (! folder.getChildFile ("Take " + juce::String ((i * 37) % count).paddedLeft ('0', 4) + ".tsprs").replaceWithText (text))
            return false;
    }

    return true;
}
