/*
 * Synthesises a two-channel groove sample by sample from the given rate, tempo and length. It sums
 * a kick that restarts on each beat, a noise hat that restarts half a beat later, and a
 * two-partial pluck that restarts on each sixteenth while stepping through an eight-note table.
 * Left and right differ only in how much hat and pluck they take. The noise generator has a fixed
 * seed, so the same arguments always give the same buffer.
 */
#include "tools/DemoSignal.h"

#include <cmath>

juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double tempo, double seconds)
{
    // Rounded to whole samples: 8 s at 44100 Hz gives 352800.
    const auto numSamples = (int) std::lround (sampleRate * seconds);
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();

    const auto samplesPerBeat = sampleRate * 60.0 / tempo;
    // Kept fractional so the grid does not drift: 120 bpm at 44100 Hz gives 22050 samples a beat
    // and 5512.5 a sixteenth.
    const auto samplesPerSixteenth = samplesPerBeat / 4.0;
    const double arpeggio[] = { 220.0, 277.18, 329.63, 440.0, 329.63, 277.18, 246.94, 329.63 };
    juce::Random noise (1234);

    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);
    constexpr auto twoPi = juce::MathConstants<double>::twoPi;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto beatPhase = std::fmod ((double) i, samplesPerBeat);
        const auto sixteenth = (int) std::floor ((double) i / samplesPerSixteenth);
        const auto sixteenthPhase = std::fmod ((double) i, samplesPerSixteenth);
        const auto t = beatPhase / sampleRate;

        // Kick: a falling sine on every beat.
        const auto kickFrequency = 45.0 + 90.0 * std::exp (-t * 30.0);
        const auto kick = std::sin (twoPi * kickFrequency * t) * std::exp (-t * 9.0) * 0.55;

        // Hat: noise bursts on the off-beat eighths.
        const auto eighthPhase = std::fmod ((double) i + samplesPerBeat * 0.5, samplesPerBeat) / sampleRate;
        const auto hat = (noise.nextFloat() * 2.0f - 1.0f) * std::exp (-eighthPhase * 60.0) * 0.12;

        // Pluck: a decaying two-partial tone on every sixteenth.
        const auto ts = sixteenthPhase / sampleRate;
        // Eight sixteenths span two beats, so the arpeggio repeats every two beats.
        const auto f = arpeggio[sixteenth % 8];
        const auto pluck = (std::sin (twoPi * f * ts) + 0.3 * std::sin (twoPi * 2.0 * f * ts)) * std::exp (-ts * 14.0) * 0.25;

        left[i] = (float) (kick + hat * 0.8 + pluck * 0.9);
        right[i] = (float) (kick + hat * 1.2 + pluck * 0.7);
    }

    return buffer;
}
