#include "engine/Clock.h"
#include "engine/SharedRandom.h"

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

namespace
{
/** The trigger positions of a free-running clock over `total` samples in blocks of `block`. */
std::vector<int> freeRunningTriggers (float periodMs, double swing, double probability, bool playing, int total,
                                      int block = 512, double rate = 44100.0)
{
    Clock clock;
    clock.prepare (1, rate);
    clock.setSynced (false);
    clock.setPeriod (periodMs);
    clock.setSwing (swing);
    clock.setProbability (probability);

    std::vector<int> found;
    std::vector<float> triggers (4096);

    for (int start = 0; start < total; start += block)
    {
        const auto n = std::min (block, total - start);
        std::fill (triggers.begin(), triggers.end(), 0.0f);
        clock.setTransport (120.0, start * 2.0 / rate, playing);
        clock.renderTriggers (triggers.data(), n, 0);

        for (int i = 0; i < n; ++i)
            if (triggers[(size_t) i] > 0.0f)
                found.push_back (start + i);
    }

    return found;
}
} // namespace

TEST (Clock, FreeRunningTriggersEveryPeriodWhetherOrNotTheTransportPlays)
{
    // 250 ms at 44.1 kHz: 11025 samples; 100 ms at 48 kHz: 4800.
    const std::vector<int> quarterSeconds { 0, 11025, 22050, 33075, 44100 };
    EXPECT_EQ (freeRunningTriggers (250.0f, 0.0, 100.0, false, 50000), quarterSeconds);
    EXPECT_EQ (freeRunningTriggers (250.0f, 0.0, 100.0, true, 50000, 333), quarterSeconds);
    EXPECT_EQ (freeRunningTriggers (100.0f, 0.0, 100.0, false, 15000, 4096, 48000.0), (std::vector<int> { 0, 4800, 9600, 14400 }));
}

TEST (Clock, FreeRunningSwingAlternatesALongAndAShortPeriod)
{
    // Swing 0.5 of 11025 samples: int (1.5 × 11025) = 16537, then int (0.5 × 11025) = 5512.
    EXPECT_EQ (freeRunningTriggers (250.0f, 0.5, 100.0, false, 50000),
               (std::vector<int> { 0, 16537, 22049, 38586, 44098 }));
}

TEST (Clock, SwingDelaysTheOddGridStepsBySwingTimesTheStepLength)
{
    // Sixteenths at 120 bpm and 44.1 kHz: steps of floor (22050 / 4) = 5512 samples. Swing 0.5 delays
    // each odd step by 2756 samples from the sample where its step began on the grid of samples.
    for (int block : { 4096, 512, 100 })
    {
        Clock clock;
        clock.prepare (1, 44100.0);
        clock.setSwing (0.5);

        std::vector<int> found;
        std::vector<float> triggers (4096);

        for (int start = 0; start < 25000; start += block)
        {
            std::fill (triggers.begin(), triggers.end(), 0.0f);
            clock.setTransport (120.0, start * 2.0 / 44100.0, true);
            clock.renderTriggers (triggers.data(), block, 0);

            for (int i = 0; i < block; ++i)
                if (triggers[(size_t) i] > 0.0f)
                    found.push_back (start + i);
        }

        // Even steps on their grid points (0, 11024, 22049); odd ones at phase 2756 of the 5512-sample step grid.
        EXPECT_EQ (found, (std::vector<int> { 0, 8268, 11024, 19292, 22049 })) << block;
    }
}

TEST (Clock, ProbabilityGatesEachTriggerWithItsChance)
{
    // One trigger per millisecond-long period for 10 s: 10000 chances (44 samples each at 44.1 kHz).
    struct Case { double probability; double lowest, highest; };

    for (auto c : { Case { 100.0, 1.0, 1.0 }, Case { 50.0, 0.47, 0.53 }, Case { 10.0, 0.08, 0.12 }, Case { 0.0, 0.0, 0.003 } })
    {
        SharedRandom::seed (3);
        const auto found = freeRunningTriggers (1.0f, 0.0, c.probability, false, 440000);
        const auto share = (double) found.size() / 10000.0;
        EXPECT_GE (share, c.lowest) << c.probability;
        EXPECT_LE (share, c.highest) << c.probability;
    }

    // At 0 % a trigger passes only when the draw is 0: about one in 1001.
    Clock clock;
    clock.setProbability (0.0);
    SharedRandom::seed (5);
    int passed = 0;

    for (int i = 0; i < 100100; ++i)
        passed += clock.randomGate() ? 1 : 0;

    EXPECT_GT (passed, 50);
    EXPECT_LT (passed, 150);
}

// A host may report any finite song position and tempo. Positions and lengths far beyond any song
// are held where a whole number can count them: the clock renders them without an undefined
// conversion (scripts/fuzz.sh runs this under the sanitiser for float-to-integer overflow) and
// fires at most once, as for any position that does not move.
TEST (Clock, SongPositionsAndTempiBeyondAnySongCountWithoutOverflow)
{
    struct Case { double position; double tempo; double division; };

    for (const auto c : { Case { 1.0e300, 120.0, 4.0 }, Case { -1.0e300, 120.0, 4.0 }, Case { 1.0e12, 1.0e-9, 4.0 },
                          Case { 1.0e6, 120.0, 1.0e-300 }, Case { 0.0, 1.0e-300, 64.0 } })
    {
        Clock clock;
        clock.prepare (1, 44100.0);
        clock.setDivision (c.division);
        std::vector<float> triggers (512);
        int fired = 0;

        for (int block = 0; block < 4; ++block)
        {
            std::fill (triggers.begin(), triggers.end(), 0.0f);
            clock.setTransport (c.tempo, c.position, true);
            clock.renderTriggers (triggers.data(), (int) triggers.size(), 0);
            fired += (int) std::count_if (triggers.begin(), triggers.end(), [] (float t) { return t > 0.0f; });
        }

        EXPECT_LE (fired, 1) << c.position << " quarters at " << c.tempo << " bpm";
    }

    // Held, not wrapped: a song far along stays far along, on its own side of the start.
    EXPECT_GT (Clock::gridIndex (1.0e300, 4.0), (int64_t) 1.0e18);
    EXPECT_LT (Clock::gridIndex (-1.0e300, 4.0), (int64_t) -1.0e18);
    EXPECT_EQ (Clock::gridIndex (2.5, 4.0), 10);
}
