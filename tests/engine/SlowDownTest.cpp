#include "engine/SlowDown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace
{
constexpr double sampleRateHz = 44100.0;

/** A one-channel player fed segment by segment, as its effect feeds it. */
struct Player
{
    explicit Player (double loopsPerQuarter = 1.0, float fadeMs = 0.0f, int bufferSeconds = 32, double sampleRate = sampleRateHz)
        : sr (sampleRate)
    {
        slowDown.setBufferSeconds (bufferSeconds);
        slowDown.prepare (1, sampleRate);
        slowDown.setLoopDivision (loopsPerQuarter);
        slowDown.setLoopFadeTime (fadeMs);
    }

    /** Plays `input` through in segments of `block`, with restarts at the given samples
        (counted from the start of this call) and the transport from `songPosition` on. */
    std::vector<float> run (std::vector<float> input, float speed, bool playing, std::set<int> restarts = {},
                            double songPosition = 0.0, int block = 512, double tempo = 120.0)
    {
        std::vector<float> triggers ((size_t) block);

        for (int start = 0; start < (int) input.size(); start += block)
        {
            const auto n = std::min (block, (int) input.size() - start);

            for (int i = 0; i < n; ++i)
                triggers[(size_t) i] = restarts.count (start + i) > 0 ? 1.0f : 0.0f;

            slowDown.control (triggers.data(), tempo, songPosition + start * tempo / 60.0 / sr, playing, n);
            slowDown.process (input.data() + start, n, 0, { speed });
        }

        return input;
    }

    SlowDown slowDown;
    double sr;
};

std::vector<float> indexRamp (int n, float from = 0.0f)
{
    std::vector<float> v ((size_t) n);

    for (int i = 0; i < n; ++i)
        v[(size_t) i] = from + (float) i;

    return v;
}
} // namespace

TEST (SlowDown, SpeedOneReproducesTheInput)
{
    Player player;
    const auto input = indexRamp (3000);
    const auto output = player.run (input, 1.0f, true, { 0, 1234 });

    EXPECT_EQ (output, input);
}

TEST (SlowDown, HalfSpeedFallsHalfASampleBehindPerSample)
{
    Player player;
    const auto input = indexRamp (4000);
    const auto output = player.run (input, 0.5f, true, { 0, 1500 });

    // From each restart t the playback reads t - 1 + (i + 1) / 2: the live signal at first, then further behind.
    for (int i = 1; i < 1500; ++i)
        ASSERT_FLOAT_EQ (output[(size_t) i], 0.5f * (float) (i + 1) - 1.0f) << i;

    for (int i = 0; i < 2500; ++i)
        ASSERT_FLOAT_EQ (output[(size_t) (1500 + i)], 1499.0f + 0.5f * (float) (i + 1)) << i;
}

TEST (SlowDown, CrossfadeAtARestartIsCappedAtHalfALoop)
{
    // 1/16 note at 120 bpm: loops of 5512 samples; a 500 ms fade would be 22050.
    Player player (4.0, 500.0f);
    const auto input = indexRamp (12000);
    const auto output = player.run (input, 0.5f, true, { 0, 5512, 11024 });

    const auto newVoice = [] (int i) { return 5511.0f + 0.5f * (float) (i + 1); };

    EXPECT_GT (std::abs (output[5512 + 1000] - newVoice (1000)), 100.0f);
    EXPECT_GT (std::abs (output[5512 + 2755] - newVoice (2755)), 0.5f);

    for (int i = 2756; i < 5512; ++i)
        ASSERT_FLOAT_EQ (output[(size_t) (5512 + i)], newVoice (i)) << i;
}

TEST (SlowDown, TransportStartCrossfadesFromTheInputOverTwoMilliseconds)
{
    Player player;
    ASSERT_EQ (player.slowDown.getPlayFadeLength(), 88);

    player.run (std::vector<float> (1024, 0.0f), 0.5f, false);
    const auto input = indexRamp (1024, 5000.0f);
    const auto output = player.run (input, 0.5f, true, { 0 });

    const auto playback = [&] (int i) { return input[0] + 0.5f * (float) (i - 1); };

    EXPECT_EQ (output[0], input[0]);

    for (int i = 1; i < 88; ++i)
    {
        const auto g = (float) i / 88.0f;
        ASSERT_NEAR (output[(size_t) i], (1.0f - g) * input[(size_t) i] + g * playback (i), 1.0e-2f) << i;
    }

    for (int i = 88; i < 1024; ++i)
        ASSERT_FLOAT_EQ (output[(size_t) i], playback (i)) << i;
}

TEST (SlowDown, StoppedTransportPassesTheInputAndStopsRecording)
{
    Player player;
    const auto input = indexRamp (2048, 1.0f);
    const auto output = player.run (input, 0.5f, false, {}, 0.0, 64);

    for (int i = 88; i < 2048; ++i)
        ASSERT_EQ (output[(size_t) i], input[(size_t) i]) << i;

    const auto written = player.slowDown.getChannel (0)->writePosition;
    player.run (input, 0.5f, false);
    EXPECT_EQ (player.slowDown.getChannel (0)->writePosition, written);
}

TEST (SlowDown, FadeOverSegmentsMatchesTheFadeInOneSegment)
{
    std::vector<std::vector<float>> results;

    for (int block : { 1024, 7, 64 })
    {
        Player player;
        player.run (std::vector<float> (1024, 0.0f), 0.5f, false, {}, 0.0, block);
        results.push_back (player.run (indexRamp (1024, 100.0f), 0.5f, true, { 0 }, 0.0, block));
    }

    EXPECT_EQ (results[1], results[0]);
    EXPECT_EQ (results[2], results[0]);
}

TEST (SlowDown, NegativeSongPositionAtStartIsAsQuietAsAnyOtherStart)
{
    // Hosts report negative positions during pre-roll; the restart fade must stay within 0..1.
    for (double position : { -0.3, -0.001, -1.0, -4.01 })
    {
        Player player (1.0, 5.0f);
        player.run (std::vector<float> (1024, 0.0f), 1.0f, false);
        const auto output = player.run (std::vector<float> (2048, 1.0f), 1.0f, true, {}, position);

        for (size_t i = 0; i < output.size(); ++i)
        {
            ASSERT_GE (output[i], 0.0f) << position << " at " << i;
            ASSERT_LE (output[i], 1.0f) << position << " at " << i;
        }

        const auto* channel = player.slowDown.getChannel (0);
        EXPECT_GE (channel->loopPosition, 0) << position;
    }
}

TEST (SlowDown, TransportStartRephasesToTheSongPosition)
{
    Player player (1.0);
    player.run (std::vector<float> (512, 0.0f), 1.0f, true, {}, 0.25);

    // 0.25 quarter notes at 120 bpm is 5512 samples into the one-quarter-note loop.
    EXPECT_EQ (player.slowDown.getLoopLength(), 22050);
    EXPECT_EQ (player.slowDown.getChannel (0)->loopPosition, 5512 + 512);
}

TEST (SlowDown, LoopLongerThanTheRingStaysInsideIt)
{
    // One second of ring at 8 kHz against 8-bar loops at 60 bpm (32 s).
    Player player (0.03125, 5.0f, 1, 8000.0);
    const auto input = indexRamp (1500);
    const auto output = player.run (input, 1.0f, true, {}, 21.3, 512, 60.0);

    ASSERT_EQ (player.slowDown.getBufferLength(), 8000);
    EXPECT_EQ (player.slowDown.getLoopLength(), 256000);

    const auto* channel = player.slowDown.getChannel (0);
    EXPECT_GE (channel->loopStart, 0);
    EXPECT_LT (channel->loopStart, 8000);
    EXPECT_EQ (output, input);
}

TEST (SlowDown, UnusableTempoNeverReachesADivisionAndLoopsAreAtLeastOneSample)
{
    for (double tempo : { 0.0, -120.0, std::nan (""), (double) INFINITY, 1.0e12 })
    {
        Player player (4.0, 5.0f);
        const auto output = player.run (indexRamp (1024), 0.5f, true, { 0, 100 }, 0.0, 512, tempo);

        EXPECT_GE (player.slowDown.getLoopLength(), 1) << tempo;

        for (auto x : output)
            ASSERT_TRUE (std::isfinite (x)) << tempo;
    }
}

TEST (SlowDown, SlowSpeedsFadeThePlaybackOut)
{
    for (auto [speed, level] : { std::pair { 0.05f, 0.5f }, { 0.0f, 0.0f }, { 0.1f, 1.0f } })
    {
        Player player;
        player.run (std::vector<float> (512, 1.0f), 1.0f, true, { 0 });
        const auto output = player.run (std::vector<float> (512, 1.0f), speed, true, { 0 });

        for (auto x : output)
            ASSERT_FLOAT_EQ (x, level) << speed;
    }
}

TEST (SlowDown, TransportStartPlaysNothingOfTheAudioHeardBeforeTheLastStop)
{
    // Loud audio, a stop, then a start on a grid point over silence: the restart's
    // crossfade must not bring back the audio that was playing when the transport stopped.
    Player player (1.0, 5.0f);
    player.run (std::vector<float> (44100, 1.0f), 0.5f, true, { 0, 22050 });
    player.run (std::vector<float> (2048, 0.0f), 0.5f, false);
    const auto output = player.run (std::vector<float> (2048, 0.0f), 0.5f, true, { 0 }, 4.0);

    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_EQ (output[i], 0.0f) << i;
}

TEST (SlowDown, TransportStartBetweenRestartsPlaysFromTheLiveInput)
{
    // Nothing is recorded while the transport is stopped: a start in the middle of a loop
    // must not play what the ring still holds from the last run.
    Player player (1.0, 5.0f);
    player.run (std::vector<float> (44100, -7.0f), 0.5f, true, { 0, 22050 });
    player.run (std::vector<float> (2048, 0.0f), 0.5f, false);

    // Half-way through a quarter-note loop: the next restart is 11025 samples away.
    const auto input = indexRamp (4096, 100.0f);
    const auto output = player.run (input, 0.5f, true, {}, 4.5);

    EXPECT_EQ (player.slowDown.getChannel (0)->loopPosition, 11025 + 4096);

    for (int i = 88; i < 4096; ++i)
        ASSERT_FLOAT_EQ (output[(size_t) i], 99.0f + 0.5f * (float) (i + 1)) << i;
}

TEST (SlowDown, FadeChangedDuringACrossfadeAppliesFromTheNextRestart)
{
    // Turning the fade knob while a restart crossfades must not jump the crossfade's gains.
    const auto input = indexRamp (11024);

    Player steady (4.0, 5.0f);
    const auto reference = steady.run (input, 0.5f, true, { 0, 5512 });

    Player turned (4.0, 5.0f);
    constexpr int split = 5512 + 110; // half-way through the 220-sample crossfade
    auto output = turned.run ({ input.begin(), input.begin() + split }, 0.5f, true, { 0, 5512 });
    turned.slowDown.setLoopFadeTime (500.0f);
    const auto rest = turned.run ({ input.begin() + split, input.end() }, 0.5f, true, {}, split * 120.0 / 60.0 / sampleRateHz);
    output.insert (output.end(), rest.begin(), rest.end());

    for (size_t i = 0; i < output.size(); ++i)
        ASSERT_FLOAT_EQ (output[i], reference[i]) << i;

    // From the next restart on, the new fade (capped at half a loop) applies.
    const auto next = turned.run (indexRamp (4000, 11024.0f), 0.5f, true, { 0 }, 11024 * 120.0 / 60.0 / sampleRateHz);
    const auto newVoice = [] (int i) { return 11023.0f + 0.5f * (float) (i + 1); };
    EXPECT_GT (std::abs (next[1000] - newVoice (1000)), 1.0f);
    EXPECT_FLOAT_EQ (next[2756], newVoice (2756));
}

TEST (SlowDown, AdvancingInsteadOfPlayingLeavesThePlayerWhereItWouldBe)
{
    // One player plays every segment; the other only advances through a stretch of them (as its effect does
    // while off), then plays again. Through that stretch: a constant speed, one that varies per sample, one
    // outside 0..1e6 (taken sample by sample), restarts every 1000 samples with 30 ms crossfades running
    // across them and across the stretch's ends, and a stop and a start. After it the two play the same
    // samples, bit for bit.
    constexpr int block = 256, numBlocks = 120, advanceFrom = 20, advanceTo = 80;
    std::vector<float> varying ((size_t) block);

    for (int i = 0; i < block; ++i)
        varying[(size_t) i] = 0.3f + 0.6f * (float) (i % 97) / 97.0f;

    const auto speedAt = [&varying] (int b) -> ParameterInput
    {
        switch (b % 4)
        {
            case 0:  return 0.5f;
            case 1:  return varying.data();
            case 2:  return -0.25f;
            default: return 1.0f;
        }
    };

    Player heard (4.0, 30.0f), silent (4.0, 30.0f);
    std::vector<float> triggers ((size_t) block);
    auto differing = 0;

    for (int b = 0; b < numBlocks; ++b)
    {
        const auto start = b * block;
        const auto playing = b < 50 || b >= 56;

        for (int i = 0; i < block; ++i)
            triggers[(size_t) i] = (start + i) % 1000 == 0 ? 1.0f : 0.0f;

        auto heardBlock = indexRamp (block, (float) start);
        auto silentBlock = heardBlock;

        for (auto* player : { &heard, &silent })
            player->slowDown.control (triggers.data(), 120.0, start * 2.0 / sampleRateHz, playing, block);

        heard.slowDown.process (heardBlock.data(), block, 0, { speedAt (b) });

        if (b >= advanceFrom && b < advanceTo)
            silent.slowDown.advance (silentBlock.data(), block, 0, { speedAt (b) });
        else
            silent.slowDown.process (silentBlock.data(), block, 0, { speedAt (b) });

        if (b >= advanceTo)
            for (int i = 0; i < block; ++i)
                differing += std::memcmp (&heardBlock[(size_t) i], &silentBlock[(size_t) i], sizeof (float)) != 0;
    }

    EXPECT_EQ (differing, 0);
    EXPECT_EQ (heard.slowDown.getChannel (0)->readOffset, silent.slowDown.getChannel (0)->readOffset);
    EXPECT_EQ (heard.slowDown.getChannel (0)->previousReadOffset, silent.slowDown.getChannel (0)->previousReadOffset);
}
