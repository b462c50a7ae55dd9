/*
 * Turns a decoration word and a knob value into a path. create picks a fixed shape by exact word,
 * or the waveform morph for any word starting with "waveform"; for the morph it first parses the
 * word into a list. The morph sums up to five waveform functions at 41 points, weighted by the
 * value. doubleFilter and the morph draw in (0, 0, w, h), while shape and warmth add the knob's x
 * and y.
 */
#include "ui/framework/KnobDecoration.h"

#include <array>
#include <cmath>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

juce::Path doubleFilter (float v, float w, float h)
{
    const auto s = 0.28f * w;
    // Value 0.5 is the widest passband (w 100: xl 36, xr 64). Above 0.5 only the left edge moves
    // right (v 1: xl 54.2), and below 0.5 only the right edge moves left (v 0: xr 45.8).
    const auto xl = 0.36f * w + juce::jmax (v - 0.5f, 0.0f) * s * 1.3f;
    const auto xr = 0.64f * w - (0.5f - juce::jmin (v, 0.5f)) * s * 1.3f;
    const auto e = 0.04f * w, top = 0.36f * h, bottom = 0.64f * h;

    juce::Path p;
    p.startNewSubPath (xl - e, bottom);
    p.quadraticTo (xl, top, xl + e, top);
    p.lineTo (xr - e, top);
    p.quadraticTo (xr, top, xr + e, bottom);
    return p;
}

juce::Path shape (float v, int x, int y, int w, int h)
{
    // The value runs from 0 to 100. At 0, m is 10 and t is 0, giving one cosine bump w/3 wide and
    // h/4 high. At 100, m is about 1.67 and t about 0.42, so each half narrows and the halves move
    // apart.
    const auto m = 20.0f / ((v / 100.0f * 5.0f + 1.0f) * 2.0f);
    const auto t = (1.0f - m / 10.0f) * 0.5f;
    const auto yb = (float) y + 0.6f * (float) h;
    const auto xc = (float) (x + w / 2);

    juce::Path p;

    for (int j = -20; j <= 20; ++j)
    {
        const auto s = (float) j / 40.0f;
        // j = 0 takes +t, so the segment from j = -1 to j = 0 jumps across the gap between the two
        // halves.
        const juce::Point<float> point ((float) w * (s * m / 10.0f + (j < 0 ? -t : t)) / 3.0f + xc,
                                        yb - (std::cos (twoPi * s) + 1.0f) / 2.0f * (float) h / 4.0f);

        if (j == -20)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }

    return p;
}

juce::Path warmth (float v, int x, int y, int w, int h)
{
    // The value runs from 0 to 100, so g goes from 0.01 (nearly a straight line) to 5.01 (a strong
    // S). The 0.01 keeps tanh(g) non-zero for the division below, and that division pins the ends
    // at yc ± 0.15h.
    const auto g = v / 100.0f * 0.5f * 10.0f + 0.01f;
    const auto xc = (float) (x + w / 2);
    const auto yc = (float) (y + h / 2);

    juce::Path p;

    for (int k = -20; k <= 20; ++k)
    {
        const auto position = (float) k / 20.0f;
        const juce::Point<float> point (xc + (float) w * position * 0.15f,
                                        yc - std::tanh (g * position) / std::tanh (g) * (float) h * 0.15f);

        if (k == -20)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }

    return p;
}

float waveformY (KnobDecoration::Waveform kind, int i, float s, float duty, float yc, float a)
{
    switch (kind)
    {
        case KnobDecoration::cosine:
            return yc + 0.5f * a * std::cos (twoPi * s);
        case KnobDecoration::sine:
            return yc + 0.5f * a * std::sin (twoPi * s);
        case KnobDecoration::triangle:
        {
            // Shifted by a quarter period so that, like the sine, the triangle starts on the
            // centre line (s 0: q 0.25, value 0) and rises first.
            auto q = s + 0.25f;
            if (q > 1.0f)
                q -= 1.0f;
            return yc + 0.5f * a * (4.0f * juce::jmin (q, 1.0f - q) - 1.0f);
        }
        case KnobDecoration::sawtooth:
        {
            // Shifted by half a period so that the saw also starts and ends on the centre line.
            auto r = s + 0.5f;
            if (r > 1.0f)
                r -= 1.0f;
            return yc + 0.5f * a * (2.0f * r - 1.0f);
        }
        case KnobDecoration::square:
            // The first and last points sit on the centre line, so the square starts and ends
            // level with the other waveforms. Over the rest, the pulse is high up to duty and low
            // after it.
            return (i == 0 || i == 40) ? yc : yc + 0.5f * a * (s > duty ? -1.0f : 1.0f);
        case KnobDecoration::numWaveforms:
            break;
    }

    return yc;
}
} // namespace

//==============================================================================
juce::Path KnobDecoration::create (const juce::String& word, float value, float x, float y, float w, float h)
{
    if (word == "doublefilter")
        return doubleFilter (value, w, h);

    if (word == "shape")
        return shape (value, (int) x, (int) y, (int) w, (int) h);

    if (word == "warmth")
        return warmth (value, (int) x, (int) y, (int) w, (int) h);

    if (word.startsWith ("waveform"))
        return createWaveformMorph (parseWaveformWord (word), value, w, h);

    return {};
}

KnobDecoration::WaveformList KnobDecoration::parseWaveformWord (const juce::String& word)
{
    juce::StringArray tokens;
    tokens.addTokens (word, "|", "\"");

    if (tokens.size() < 2)
        return { { sine, triangle, sawtooth, square }, false };

    WaveformList list;

    for (int i = 1; i < tokens.size(); ++i)
    {
        const auto& token = tokens[i];

        // Unknown tokens are skipped, so a word that names none of these gives an empty list.
        if (token == "cos")
            list.waveforms.push_back (cosine);
        else if (token == "sin")
            list.waveforms.push_back (sine);
        else if (token == "tri")
            list.waveforms.push_back (triangle);
        else if (token == "saw")
            list.waveforms.push_back (sawtooth);
        else if (token == "sqr")
            list.waveforms.push_back (square);
        else if (token == "duty")
            list.dutyMode = true;
    }

    return list;
}

juce::Path KnobDecoration::createWaveformMorph (const WaveformList& list, float v, float w, float h)
{
    const auto n = (float) list.waveforms.size();
    auto duty = 0.5f;

    if (list.dutyMode)
    {
        // The last 1 / (n + 1) of the range narrows the square's pulse; the rest morphs.
        const auto l = n / (n + 1.0f);
        // With two waveforms, l is 2/3. Values up to 2/3 keep the duty at 0.5 and are rescaled to
        // the whole morph (0.5 becomes 0.75). From there to 1, the duty falls to 0.15 while the
        // morph stays at the last waveform.
        const auto o = juce::jmax (juce::jmin (v, 1.0f), l);
        duty = 0.5f - (o - l) / (1.0f - l) * 0.35f;
        v = l > 0.0f ? juce::jmax (juce::jmin (v / l, 1.0f), 0.0f) : 0.0f;
    }

    // One waveform alone has no step to morph over: it keeps its full weight.
    std::array<float, numWaveforms> weights {};
    const auto m = n - 1.0f;

    for (size_t k = 0; k < list.waveforms.size(); ++k)
        weights[(size_t) list.waveforms[k]] = juce::jmax (0.0f, 1.0f - std::abs (v * m - (float) k));

    // The amplitude is negative because screen y grows downward, so positive waveform values plot
    // upward.
    const auto a = -0.32f * h;
    const auto yc = h / 2.0f;
    juce::Path p;

    for (int i = 0; i <= 40; ++i)
    {
        const auto s = (float) i / 40.0f;
        auto y = 0.0f;

        for (int kind = 0; kind < numWaveforms; ++kind)
            if (weights[(size_t) kind] != 0.0f)
                y += weights[(size_t) kind] * waveformY ((Waveform) kind, i, s, duty, yc, a);

        const juce::Point<float> point (0.34f * w + (float) i * 0.32f * w / 40.0f, y);

        if (i == 0)
            p.startNewSubPath (point);
        else
            p.lineTo (point);
    }

    return p;
}
