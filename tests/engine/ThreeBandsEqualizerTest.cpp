/*
 * Checks the three-band splitter by running sine waves from TestHelpers through a
 * ThreeBandsEqualizer with one filter stage and reading the per-band buffers that the last process
 * or processBands call filled. Separate tests check four things: where each frequency lands, the
 * decibel gains and the summed output, that the combined two-splitter pass and the one-pass loop
 * give exactly what the separate or filter-by-filter paths give, and that a split equals four
 * BiquadFilters and a Gain chained by hand. Most comparisons are exact, so the order of
 * floating-point operations inside the splitter matters.
 */
#include "engine/ThreeBandsEqualizer.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A sine at 40 Hz (below the 200 Hz cutoff), at 900 Hz (between the cutoffs) and at 15 kHz (above
// 4000 Hz) must each give its own band at least 2.5 times the RMS of either other band.
TEST (ThreeBandsEqualizer, EachSineLandsInItsBand)
{
    // band indexes levels: 0 is low, 1 middle, 2 high.
    struct Case { double frequency; int band; };

    for (auto c : { Case { 40.0, 0 }, Case { 900.0, 1 }, Case { 15000.0, 2 } })
    {
        // A fresh splitter per case, so no filter state carries over from the previous frequency.
        ThreeBandsEqualizer splitter;
        splitter.setStageCount (1);
        splitter.prepare (1, 44100.0);

        auto sine = makeSineWave (1, 8192, 44100.0, c.frequency, 1.0f);
        // Gains of 0 dB leave every band at unity.
        const ThreeBandsEqualizerParameters p { 200.0f, 4000.0f, 0.0f, 0.0f, 0.0f };
        // Two calls of 4096 samples; only the buffers of the second call are measured, which gives
        // the filters the first 4096 samples to settle.
        splitter.process (sine.getWritePointer (0), 4096, 0, p);
        splitter.process (sine.getWritePointer (0) + 4096, 4096, 0, p);

        const float levels[] = { rms (splitter.getLowBand(), 4096), rms (splitter.getMiddleBand(), 4096),
                                 rms (splitter.getHighBand(), 4096) };

        for (int band = 0; band < 3; ++band)
        {
            if (band != c.band)
            {
                EXPECT_GT (levels[c.band], 2.5f * levels[band]) << c.frequency << " band " << band;
            }
        }
    }
}

TEST (ThreeBandsEqualizer, BandGainsAreInDecibelsAndTheOutputIsTheirSum)
{
    ThreeBandsEqualizer splitter;
    splitter.setStageCount (1);
    splitter.prepare (1, 44100.0);

    auto sine = makeSineWave (1, 4096, 44100.0, 900.0, 1.0f);
    // Every band gets +1 dB; process writes the sum of the gained bands back into the input
    // buffer, which the loop checks sample by sample.
    splitter.process (sine.getWritePointer (0), 4096, 0, { 200.0f, 4000.0f, 1.0f, 1.0f, 1.0f });
    const auto* out = sine.getReadPointer (0);

    for (int i = 0; i < 4096; ++i)
        ASSERT_FLOAT_EQ (out[i], splitter.getLowBand()[i] + splitter.getMiddleBand()[i] + splitter.getHighBand()[i]);

    ThreeBandsEqualizer flat;
    flat.setStageCount (1);
    flat.prepare (1, 44100.0);
    auto reference = makeSineWave (1, 4096, 44100.0, 900.0, 1.0f);
    flat.process (reference.getWritePointer (0), 4096, 0, { 200.0f, 4000.0f, 0.0f, 0.0f, 0.0f });

    // Against a flat splitter fed the same sine, the middle band is 10^(1/20) ≈ 1.1220 times
    // larger, so the gain value is read in decibels; sample 3000 is well past the start.
    EXPECT_NEAR (splitter.getMiddleBand()[3000] / flat.getMiddleBand()[3000], 1.1220f, 1.0e-3f);
}

TEST (ThreeBandsEqualizer, OnePassOverTwoSplittersMatchesEachSplitterOnItsOwn)
{
    // The slow-down's band stage: the middle band of one signal and the edges of another.
    ThreeBandsEqualizer middleA, edgesA, middleB, edgesB;

    // All four are prepared for two channels, but every call below uses channel 1 only.
    for (auto* s : { &middleA, &edgesA, &middleB, &edgesB })
    {
        s->setStageCount (1);
        s->prepare (2, 48000.0);
    }

    const auto wet = makeSineWave (1, 4096, 48000.0, 700.0, 0.8f);
    const auto dry = makeSineWave (1, 4096, 48000.0, 90.0, 0.8f);
    std::vector<float> low (1024), high (1024);

    for (int block = 0; block < 4; ++block)
    {
        for (int i = 0; i < 1024; ++i)
        {
            // The low cutoff rises by 0.01 Hz per sample across all four blocks, from 150 Hz to
            // 150 + 4095 × 0.01 = 190.95 Hz, so the per-sample cutoff path is compared over block
            // boundaries.
            low[(size_t) i] = 150.0f + (float) (block * 1024 + i) * 0.01f;
            high[(size_t) i] = 3000.0f;
        }

        const ThreeBandsEqualizerParameters p { low.data(), high.data(), 1.0f, 1.0f, 1.0f };
        const auto* w = wet.getReadPointer (0) + block * 1024;
        const auto* d = dry.getReadPointer (0) + block * 1024;

        // One call runs middleA on the wet signal and edgesA on the dry one; each must match, bit
        // for bit, a single splitter given the matching band mask.
        ThreeBandsEqualizer::processMiddleAndEdges (middleA, w, edgesA, d, 1024, 1, p);
        middleB.processBands (w, 1024, 1, p, ThreeBandsEqualizer::middleBandOnly);
        edgesB.processBands (d, 1024, 1, p, ThreeBandsEqualizer::lowBandOnly | ThreeBandsEqualizer::highBandOnly);

        for (int i = 0; i < 1024; ++i)
        {
            ASSERT_EQ (middleA.getMiddleBand()[i], middleB.getMiddleBand()[i]) << block << ":" << i;
            ASSERT_EQ (edgesA.getLowBand()[i], edgesB.getLowBand()[i]) << block << ":" << i;
            ASSERT_EQ (edgesA.getHighBand()[i], edgesB.getHighBand()[i]) << block << ":" << i;
        }
    }
}

TEST (ThreeBandsEqualizer, OnePassLoopMatchesFilterByFilter)
{
    // Per-sample gains take the filter-by-filter path; constant ones the one-pass loop.
    ThreeBandsEqualizer onePass, byFilter;

    for (auto* s : { &onePass, &byFilter })
    {
        s->setStageCount (1);
        s->prepare (1, 44100.0);
    }

    auto a = makeSineWave (1, 2048, 44100.0, 1234.0, 0.7f);
    auto b = a;
    const std::vector<float> gains (2048, 1.0f);

    // Both gains are 1; the per-sample array sends byFilter down the other code path, and the
    // outputs must still be bitwise equal.
    onePass.process (a.getWritePointer (0), 2048, 0, { 250.0f, 5000.0f, 1.0f, 1.0f, 1.0f });
    byFilter.process (b.getWritePointer (0), 2048, 0, { 250.0f, 5000.0f, gains.data(), gains.data(), gains.data() });

    EXPECT_EQ (maxAbsDifference (a, b), 0.0f);
}

TEST (ThreeBandsEqualizer, OneSectionSplitMatchesItsFiltersChainedByHand)
{
    // The split of one section per filter, against the four filters and the gains run one after the other:
    // low = low-pass (low), middle = low-pass (high) of high-pass (low), high = high-pass (high).
    for (const bool perSampleGains : { false, true })
    {
        ThreeBandsEqualizer splitter;
        splitter.setStageCount (1);
        splitter.prepare (1, 48000.0);

        BiquadFilter lowLowPass (lowPass, 1), middleHighPass (highPass, 1), middleLowPass (lowPass, 1), highHighPass (highPass, 1);
        Gain gain;

        for (auto* f : { &lowLowPass, &middleHighPass, &middleLowPass, &highHighPass })
            f->prepare (1, 48000.0);

        const auto input = makeSineWave (1, 3000, 48000.0, 321.0, 0.6f);
        const std::vector<float> gains (3000, 2.0f);
        // perSampleGains picks between the array form and the constant form of the same 2.0 gain.
        const auto gainInput = perSampleGains ? ParameterInput (gains.data()) : ParameterInput (2.0f);
        // The hand-built filters use the same Q as the splitter, so the outputs can only match
        // exactly if the splitter chains these filters in this order.
        const auto q = ThreeBandsEqualizer::filterQDecibels;

        for (int block = 0; block < 3; ++block)
        {
            const auto* x = input.getReadPointer (0) + block * 1000;
            splitter.processBands (x, 1000, 0, { 180.0f, 2500.0f, gainInput, gainInput, gainInput }, ThreeBandsEqualizer::allBands);

            // Each band starts from a copy of the input block; the middle band goes through a
            // high-pass at 180 Hz and then a low-pass at 2500 Hz.
            std::vector<float> low (x, x + 1000), middle (x, x + 1000), high (x, x + 1000);
            lowLowPass.process (low.data(), 1000, 0, { 180.0f, q, 0.0f });
            middleHighPass.process (middle.data(), 1000, 0, { 180.0f, q, 0.0f });
            middleLowPass.process (middle.data(), 1000, 0, { 2500.0f, q, 0.0f });
            highHighPass.process (high.data(), 1000, 0, { 2500.0f, q, 0.0f });

            // The gain comes after the filters; ASSERT_EQ below only holds if the splitter applies
            // it in the same order.
            for (auto* band : { &low, &middle, &high })
                gain.process (band->data(), 1000, { gainInput });

            for (int i = 0; i < 1000; ++i)
            {
                ASSERT_EQ (splitter.getLowBand()[i], low[(size_t) i]) << perSampleGains << " " << block << ":" << i;
                ASSERT_EQ (splitter.getMiddleBand()[i], middle[(size_t) i]) << perSampleGains << " " << block << ":" << i;
                ASSERT_EQ (splitter.getHighBand()[i], high[(size_t) i]) << perSampleGains << " " << block << ":" << i;
            }
        }
    }
}
