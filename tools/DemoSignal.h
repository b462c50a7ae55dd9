#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A short stereo groove to hear a time effect on: kick and hat on the beat grid,
    a plucked arpeggio on sixteenths, at the given tempo. Peaks stay below -3 dBFS. */
juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double tempo, double seconds);
