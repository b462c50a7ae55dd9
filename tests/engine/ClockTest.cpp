#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{
/** The trigger positions of `total` samples rendered in segments of the given sizes
    (cycled), each segment's transport at its host block start as a host reports it. */
std::vector<int> triggerPositions (double division, double tempo, bool playing, int total, std::vector<int> sizes,
                                   double startPosition = 0.0, double rate = 44100.0)
{
    Clock clock;
    clock.prepare (1, rate);
    clock.setDivision (division);

    std::vector<int> found;
    std::vector<float> triggers (4096);
    size_t next = 0;

    for (int start = 0; start < total;)
    {
        const auto n = std::min (sizes[next++ % sizes.size()], total - start);
        std::fill (triggers.begin(), triggers.end(), 0.0f);
        clock.setTransport (tempo, startPosition + start * tempo / 60.0 / rate, playing);
        clock.renderTriggers (triggers.data(), n, 0);

        for (int i = 0; i < n; ++i)
            if (triggers[(size_t) i] > 0.0f)
                found.push_back (start + i);

        start += n;
    }

    return found;
}
} // namespace

TEST (Clock, SixteenthsAt120BpmTriggerOnTheFirstSampleOfEachStep)
{
    const auto found = triggerPositions (4.0, 120.0, true, 20000, { 512 });
    EXPECT_EQ (found, (std::vector<int> { 0, 5512, 11024, 16537 }));
}

TEST (Clock, StoppedTransportNeverTriggers)
{
    EXPECT_TRUE (triggerPositions (4.0, 120.0, false, 20000, { 512 }).empty());
}

TEST (Clock, DivisionsGiveTheirGrid)
{
    // A sample triggers when the position at its end has reached the grid point, so a
    // grid point that falls exactly on a sample boundary triggers the sample before it.
    struct Case { double division; double tempo; double rate; int stepSamples; };

    for (auto c : { Case { 0.25, 120.0, 48000.0, 96000 },   // one bar
                    Case { 1.0, 90.0, 48000.0, 32000 },     // quarter notes
                    Case { 3.0, 120.0, 48000.0, 8000 },     // eighth-note triplets
                    Case { 8.0, 150.0, 44100.0, 2205 } })   // 1/32 notes
    {
        const auto found = triggerPositions (c.division, c.tempo, true, c.stepSamples * 3, { 4096 }, 0.0, c.rate);
        ASSERT_GE (found.size(), 3u) << c.division;
        EXPECT_EQ (found[0], 0) << c.division;
        EXPECT_EQ (found[1], c.stepSamples - 1) << c.division;
        EXPECT_EQ (found[2], 2 * c.stepSamples - 1) << c.division;
    }
}

TEST (Clock, HowTheHostCutsItsBlocksNeverMovesATrigger)
{
    // 48 kHz at 120 bpm puts grid points exactly on sample boundaries: the worst case for rounding.
    const auto whole = triggerPositions (8.0, 120.0, true, 200000, { 4096 }, 0.0, 48000.0);

    std::mt19937 random (7);
    std::vector<int> oddSizes;

    for (int i = 0; i < 500; ++i)
        oddSizes.push_back (1 + (int) (random() % 999));

    EXPECT_EQ (triggerPositions (8.0, 120.0, true, 200000, { 512 }, 0.0, 48000.0), whole);
    EXPECT_EQ (triggerPositions (8.0, 120.0, true, 200000, { 1 , 63, 1000, 3 }, 0.0, 48000.0), whole);
    EXPECT_EQ (triggerPositions (8.0, 120.0, true, 200000, oddSizes, 0.0, 48000.0), whole);
}

TEST (Clock, StartOffsetCountsFromTheHostBlockStart)
{
    Clock clock;
    clock.prepare (1, 44100.0);
    std::vector<float> triggers (4096, 0.0f);

    // A host block starting at 0, processed as two pieces: the second starts 5000 samples in.
    clock.setTransport (120.0, 0.0, true);
    clock.renderTriggers (triggers.data(), 5000, 0);
    std::fill (triggers.begin(), triggers.end(), 0.0f);
    clock.setTransport (120.0, 0.0, true);
    clock.renderTriggers (triggers.data(), 1000, 5000);

    EXPECT_EQ (triggers[512], 1.0f); // sample 5512 of the host block
    EXPECT_EQ (std::count (triggers.begin(), triggers.end(), 1.0f), 1);
}

TEST (Clock, PreRollCountsTheGridBeforeTheSongStart)
{
    // Starting a quarter note before 0: sixteenths at -0.25, 0 (5512 samples in), ...
    const auto found = triggerPositions (4.0, 120.0, true, 12000, { 512 }, -0.25);
    EXPECT_EQ (found, (std::vector<int> { 0, 5512, 11024 }));
}

TEST (Clock, ShortJumpBackOverAGridPointStillTriggersOnIt)
{
    // A host that jumps back by a few ticks (less than a block) across a grid point:
    // the sample that reaches the grid point again triggers, as it did the first time.
    Clock clock;
    clock.prepare (1, 44100.0);
    std::vector<float> triggers (4096, 0.0f);
    const auto quartersPerSample = 120.0 / 60.0 / 44100.0;

    clock.setTransport (120.0, 0.0, true);
    clock.renderTriggers (triggers.data(), 256, 0);   // up to tick 2
    std::fill (triggers.begin(), triggers.end(), 0.0f);
    clock.setTransport (120.0, 96.5 / 96.0 - 256 * quartersPerSample, true); // ends in tick 96
    clock.renderTriggers (triggers.data(), 256, 0);
    std::fill (triggers.begin(), triggers.end(), 0.0f);

    // Back to tick 95.2: ticks 95, 96 (the grid point of the next quarter note), 97.
    const auto from = 95.2 / 96.0;
    clock.setTransport (120.0, from, true);
    clock.renderTriggers (triggers.data(), 512, 0);

    const auto gridSample = (int) std::ceil ((1.0 - from) / quartersPerSample) - 1;
    EXPECT_EQ (triggers[(size_t) gridSample], 1.0f);
    EXPECT_EQ (std::count (triggers.begin(), triggers.end(), 1.0f), 1);
}
