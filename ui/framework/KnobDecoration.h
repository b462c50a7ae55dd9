#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

//==============================================================================
/**
    The small pictures a waveform knob draws in place of its value text, named
    by a decoration word: "doublefilter" (a band-pass outline), "shape" (a bump
    that splits), "warmth" (a saturation curve) and words beginning with
    "waveform" (a curve that morphs through a list of waveforms, e.g.
    "waveform|sin|saw" or "waveform|sin|sqr|duty").

    Any thread; allocates.
*/
struct KnobDecoration
{
    /** The waveform kinds of the morph curve. */
    enum Waveform { cosine = 0, sine = 1, triangle = 2, sawtooth = 3, square = 4, numWaveforms = 5 };

    /** The waveforms a "waveform..." word lists, and whether its last part narrows the square's pulse. */
    struct WaveformList
    {
        std::vector<Waveform> waveforms;
        bool dutyMode = false;
    };

    /** The decoration of a word for a knob of bounds (x, y, w, h) at slider value v;
        an empty path for any other word. */
    static juce::Path create (const juce::String& word, float value, float x, float y, float w, float h);

    /** The list of a word beginning with "waveform": tokens after the first, split at '|'
        (quoted text is not split); sin, tri, saw, sqr when the word has no further token. */
    static WaveformList parseWaveformWord (const juce::String& word);

    /** The morph curve of a waveform list at value v (0 to 1) in a knob of size w × h. */
    static juce::Path createWaveformMorph (const WaveformList& list, float value, float w, float h);
};
