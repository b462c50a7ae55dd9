#pragma once

#include "TemporaryFolder.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

//==============================================================================
/** Points HOME (and the XDG folders under it) at a fresh temporary folder of its own for its
    lifetime, and removes the folder afterwards. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();

    const juce::File& getFolder() const noexcept { return folder.getFolder(); }

private:
    TemporaryFolder folder { "tardivo-test-home" };
    juce::String previousHome;
};

//==============================================================================
/** A buffer of `numChannels` channels holding a sine of the given frequency and amplitude. */
juce::AudioBuffer<float> makeSineWave (int numChannels, int numSamples, double sampleRate,
                                       double frequencyHz, float amplitude = 0.5f);

/** A buffer whose every channel holds x[n] = n (a ramp that shows where samples came from). */
juce::AudioBuffer<float> makeIndexRamp (int numChannels, int numSamples);

/** The root-mean-square level of n samples. */
float rms (const float* samples, int n);

/** The largest absolute difference between two equally sized buffers, from sample `from` on. */
float maxAbsDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int from = 0);

/** Writes `count` user presets named "Take 0000" upwards into the user preset folder of the current
    home, in an order their names do not follow (so that every sort moves entries); each holds only
    a slow-down dry/wet value. Enough of them make an instance slow to make. False when a file
    could not be written. */
bool writeNumberedUserPresets (int count);

/** Makes JUCE's desktop, once per process, before the process starts threads of its own. Making it
    asks the system's theme through a child process whose pipe JUCE then closes twice: a thread that
    opened a file in between (a preset scan, a sample load) would lose it. Message thread. */
void makeDesktopWhileAlone();
