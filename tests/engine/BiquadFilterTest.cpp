#include "engine/BiquadFilter.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
/** The level in dB of a sine through the filter, after it settled. */
float responseDecibels (BiquadFilter& filter, double frequency, float cutoff, double rate = 44100.0)
{
    filter.prepare (1, rate);
    auto sine = makeSineWave (1, 16384, rate, frequency, 1.0f);
    filter.process (sine.getWritePointer (0), 4096, 0, { cutoff, 0.0f, 0.0f });
    filter.process (sine.getWritePointer (0) + 4096, 4096, 0, { cutoff, 0.0f, 0.0f });
    return juce::Decibels::gainToDecibels (rms (sine.getReadPointer (0) + 4096, 4096) * std::sqrt (2.0f));
}
} // namespace

TEST (BiquadCoefficients, LowPassAtOneKilohertz)
{
    BiquadCoefficients c;
    computeBiquadCoefficients (c, 1000.0f, 0.0f, 0.0f, lowPass);

    EXPECT_NEAR (c.b0, 0.0047304f, 1.0e-6f);
    EXPECT_NEAR (c.b1, 0.0094608f, 1.0e-6f);
    EXPECT_NEAR (c.b2, 0.0047304f, 1.0e-6f);
    EXPECT_NEAR (c.a1, -1.84850f, 1.0e-5f);
    EXPECT_NEAR (c.a2, 0.86742f, 1.0e-5f);
}

TEST (BiquadCoefficients, PeakWithoutGainIsFlat)
{
    BiquadCoefficients c;
    computeBiquadCoefficients (c, 2500.0f, 3.0f, 0.0f, peak);

    EXPECT_FLOAT_EQ (c.b0, 1.0f);
    EXPECT_FLOAT_EQ (c.b1, c.a1);
    EXPECT_FLOAT_EQ (c.b2, c.a2);
}

TEST (BiquadCoefficients, ShelvesTakeTheirGainFromTheQArgument)
{
    // A low shelf cut by 6 dB: the gain at DC is (b0 + b1 + b2) / (1 + a1 + a2) = 1 / V.
    BiquadCoefficients c;
    computeBiquadCoefficients (c, 300.0f, -6.0f, 12.0f, lowShelf);
    EXPECT_NEAR ((c.b0 + c.b1 + c.b2) / (1.0f + c.a1 + c.a2), 1.0f / 1.9953f, 1.0e-3f);

    // A high shelf boosted by 6 dB: the gain at Nyquist is (b0 - b1 + b2) / (1 - a1 + a2) = V.
    computeBiquadCoefficients (c, 3000.0f, 6.0f, -12.0f, highShelf);
    EXPECT_NEAR ((c.b0 - c.b1 + c.b2) / (1.0f - c.a1 + c.a2), 1.9953f, 1.0e-3f);
}

namespace
{
using Complex = std::complex<double>;

/** The response of the designed section at a frequency, evaluated in double from its coefficients. */
Complex digitalResponse (const BiquadCoefficients& c, double frequency)
{
    const auto z1 = std::polar (1.0, -2.0 * juce::MathConstants<double>::pi * frequency / (double) c.sampleRate);
    const auto z2 = z1 * z1;
    return ((double) c.b0 + (double) c.b1 * z1 + (double) c.b2 * z2) / (1.0 + (double) c.a1 * z1 + (double) c.a2 * z2);
}

/** The analog prototype that each kind maps through the bilinear transform, with the corner prewarped:
    s = j tan (pi f / rate) / tan (pi f0 / rate). Written from the textbook forms, not from the design code. */
Complex prototypeResponse (int type, double frequency, double corner, double q, double x, double rate)
{
    const auto pi = juce::MathConstants<double>::pi;
    const Complex s (0.0, std::tan (pi * frequency / rate) / std::tan (pi * corner / rate));
    const auto Q = std::pow (10.0, q / 20.0);
    const auto V = std::pow (10.0, std::abs (x) / 20.0);
    const auto boost = x >= 0.0;
    const auto r2 = std::sqrt (2.0);
    const auto sv = std::sqrt (2.0 * V);
    const auto resonant = s * s + s / Q + 1.0;

    switch (type)
    {
        case lowPass:   return 1.0 / resonant;
        case highPass:  return s * s / resonant;
        case bandPass:  return (s / Q) / resonant;
        case notch:     return (s * s + 1.0) / resonant;
        case allPass:   return (s * s - s / Q + 1.0) / resonant;
        case peak:      return boost ? (s * s + V * s / Q + 1.0) / resonant : resonant / (s * s + V * s / Q + 1.0);
        case lowShelf:
        {
            const auto shelf = (V + sv * s + s * s) / (1.0 + r2 * s + s * s);
            return boost ? shelf : 1.0 / shelf;
        }
        case highShelf:
        {
            const auto shelf = (V * s * s + sv * s + 1.0) / (s * s + r2 * s + 1.0);
            return boost ? shelf : 1.0 / shelf;
        }
        default:        return 0.0;
    }
}
} // namespace

TEST (BiquadCoefficients, EveryKindMatchesItsAnalogPrototypeAcrossTheSpectrum)
{
    // q and gain in dB; the peak takes its gain from the gain argument, the shelves from q.
    struct Case { int type; const char* name; float corner; float q; float gain; };
    const Case cases[] = {
        { lowPass, "low-pass", 1000.0f, 0.0f, 0.0f },
        { highPass, "high-pass", 1000.0f, 0.0f, 0.0f },
        { highPass, "high-pass, Q 2", 250.0f, 6.0f, 0.0f },
        { bandPass, "band-pass", 2000.0f, 3.0f, 0.0f },
        { notch, "notch", 2000.0f, 3.0f, 0.0f },
        { allPass, "all-pass", 800.0f, -3.0f, 0.0f },
        { peak, "peak boost", 1500.0f, 0.0f, 9.0f },
        { peak, "peak cut", 1500.0f, 0.0f, -9.0f },
        { lowShelf, "low shelf boost", 300.0f, 6.0f, 0.0f },
        { lowShelf, "low shelf cut", 300.0f, -6.0f, 0.0f },
        { highShelf, "high shelf boost", 5000.0f, 6.0f, 0.0f },
        { highShelf, "high shelf cut", 5000.0f, -6.0f, 0.0f },
    };

    for (const auto rate : { 44100.0f, 96000.0f })
    {
        for (const auto& c : cases)
        {
            BiquadCoefficients coefficients;
            coefficients.sampleRate = rate;
            computeBiquadCoefficients (coefficients, c.corner, c.q, c.gain, c.type);
            const auto x = c.type == peak ? c.gain : c.q;

            for (const auto f : { 30.0, 120.0, (double) c.corner, 700.0, 2400.0, 6000.0, 15000.0 })
            {
                const auto expected = prototypeResponse (c.type, f, c.corner, c.q, x, rate);
                const auto actual = digitalResponse (coefficients, f);
                // Single-precision coefficients: a low corner at 96 kHz is the hardest case (about 6e-4).
                EXPECT_LT (std::abs (actual - expected), 1.0e-3 * std::max (1.0, std::abs (expected)))
                    << c.name << " at " << f << " Hz, " << rate << " Hz: " << actual << " against " << expected;
            }
        }
    }
}

TEST (BiquadCoefficients, KindsHaveTheirTextbookGainsAtTheEdgesAndTheCorner)
{
    // Gains at DC, at the corner and at Nyquist that hold for every biquad of each kind.
    struct Case { int type; const char* name; float q; float gain; double dc, corner, nyquist; };
    const auto V = std::pow (10.0, 6.0 / 20.0);
    const auto Q2 = std::pow (10.0, 6.0 / 20.0);
    const Case cases[] = {
        { highPass, "high-pass", 6.0f, 0.0f, 0.0, Q2, 1.0 },
        { bandPass, "band-pass", 6.0f, 0.0f, 0.0, 1.0, 0.0 },
        { notch, "notch", 6.0f, 0.0f, 1.0, 0.0, 1.0 },
        { allPass, "all-pass", 6.0f, 0.0f, 1.0, 1.0, 1.0 },
        { peak, "peak boost", 0.0f, 6.0f, 1.0, V, 1.0 },
        { peak, "peak cut", 0.0f, -6.0f, 1.0, 1.0 / V, 1.0 },
        { lowShelf, "low shelf boost", 6.0f, 0.0f, V, std::sqrt ((1.0 + V * V) / 2.0), 1.0 },
        { lowShelf, "low shelf cut", -6.0f, 0.0f, 1.0 / V, 1.0 / std::sqrt ((1.0 + V * V) / 2.0), 1.0 },
        { highShelf, "high shelf boost", 6.0f, 0.0f, 1.0, std::sqrt ((1.0 + V * V) / 2.0), V },
        { highShelf, "high shelf cut", -6.0f, 0.0f, 1.0, 1.0 / std::sqrt ((1.0 + V * V) / 2.0), 1.0 / V },
    };

    for (const auto& c : cases)
    {
        BiquadCoefficients coefficients;
        computeBiquadCoefficients (coefficients, 2000.0f, c.q, c.gain, c.type);

        EXPECT_NEAR (std::abs (digitalResponse (coefficients, 0.0)), c.dc, 1.0e-4) << c.name;
        EXPECT_NEAR (std::abs (digitalResponse (coefficients, 2000.0)), c.corner, 1.0e-4) << c.name;
        EXPECT_NEAR (std::abs (digitalResponse (coefficients, 22050.0)), c.nyquist, 1.0e-4) << c.name;
    }

    // The all-pass turns the phase by half a turn at its corner.
    BiquadCoefficients allPassSection;
    computeBiquadCoefficients (allPassSection, 2000.0f, 0.0f, 0.0f, allPass);
    EXPECT_NEAR (std::abs (std::arg (digitalResponse (allPassSection, 2000.0))), juce::MathConstants<double>::pi, 1.0e-4);
}

TEST (BiquadCoefficients, UnknownTypeLeavesTheRecordAlone)
{
    BiquadCoefficients c;
    c.b0 = 0.25f;
    computeBiquadCoefficients (c, 1000.0f, 0.0f, 0.0f, 8);
    EXPECT_EQ (c.b0, 0.25f);
    EXPECT_EQ (c.a1, 0.0f);
}

TEST (BiquadFilter, LowAndHighPassKeepTheirSideOfTheCutoff)
{
    struct Case { BiquadType type; double frequency; float minDb; float maxDb; };

    for (auto c : { Case { lowPass, 100.0, -0.1f, 0.1f }, Case { lowPass, 10000.0, -100.0f, -38.0f },
                    Case { highPass, 10000.0, -0.1f, 0.1f }, Case { highPass, 100.0, -100.0f, -38.0f },
                    Case { lowPass, 1000.0, -0.1f, 0.1f } })   // Q = 1: unity at the cut-off
    {
        BiquadFilter filter (c.type, 1);
        const auto db = responseDecibels (filter, c.frequency, 1000.0f);
        EXPECT_GT (db, c.minDb) << c.type << " " << c.frequency;
        EXPECT_LT (db, c.maxDb) << c.type << " " << c.frequency;
    }
}

TEST (BiquadFilter, StagesSteepenTheSlope)
{
    BiquadFilter one (lowPass, 1), four (lowPass, 4);
    EXPECT_LT (responseDecibels (four, 4000.0, 1000.0f), 3.5f * responseDecibels (one, 4000.0, 1000.0f));
}

TEST (BiquadFilter, CoefficientChangeKeepsTheDelayLine)
{
    // Moving the cut-off between calls continues the filtered signal without a jump,
    // where a filter that started from silence would jump to the input's level.
    BiquadFilter filter (lowPass, 2);
    filter.prepare (1, 44100.0);
    std::vector<float> dc (2048, 1.0f);

    filter.process (dc.data(), 1024, 0, { 200.0f, 0.0f, 0.0f });
    filter.process (dc.data() + 1024, 1024, 0, { 220.0f, 0.0f, 0.0f });

    EXPECT_NEAR (dc[1023], 1.0f, 1.0e-3f);
    EXPECT_NEAR (dc[1024], 1.0f, 1.0e-3f);
}

TEST (BiquadFilter, ConstantQMakesTheWholeCallOneChunk)
{
    // With a per-sample frequency but a constant Q, the first sample's frequency holds for the call.
    BiquadFilter moving (lowPass, 1), fixed (lowPass, 1);
    moving.prepare (1, 44100.0);
    fixed.prepare (1, 44100.0);
    moving.setBlockSize (64);

    std::vector<float> frequencies (1024);

    for (int i = 0; i < 1024; ++i)
        frequencies[(size_t) i] = 500.0f + 10.0f * (float) i;

    auto a = makeSineWave (1, 1024, 44100.0, 3000.0, 1.0f);
    auto b = a;
    moving.process (a.getWritePointer (0), 1024, 0, { frequencies.data(), 0.0f, 0.0f });
    fixed.process (b.getWritePointer (0), 1024, 0, { 500.0f, 0.0f, 0.0f });

    EXPECT_EQ (maxAbsDifference (a, b), 0.0f);
}

TEST (BiquadFilter, ChannelsKeepTheirOwnState)
{
    BiquadFilter filter (lowPass, 1);
    filter.prepare (2, 44100.0);
    std::vector<float> left (256, 1.0f), right (256, 0.0f);

    filter.process (left.data(), 256, 0, { 1000.0f, 0.0f, 0.0f });
    filter.process (right.data(), 256, 1, { 1000.0f, 0.0f, 0.0f });

    EXPECT_GT (left.back(), 0.9f);
    EXPECT_EQ (right.back(), 0.0f);
}
