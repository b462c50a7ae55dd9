/*
 * Tests TimeStretchDSPKernel by driving it through Host, which feeds it the way a plug-in
 * processor does. Host::run sets the transport at each block start, splits the block at note cuts
 * and at the samples of parameter changes, sets each change before the piece that starts on or
 * after its sample, and processes the pieces in place. done carries the song position across run
 * calls, so several runs on one Host continue one performance. Most tests compare renders that
 * differ in a single setting or only in how the audio is cut. They check quantised changes against
 * the 88200-sample bar and the 22050-sample beat at 120 bpm and 44100 Hz, and the 441-sample
 * fades.
 */
#include "engine/NoteFrequency.h"
#include "engine/SharedRandom.h"
#include "engine/TimeStretchDSPKernel.h"
#include "engine/TimeStretchParameterIndex.h"

#include "TestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <vector>

using Index = TimeStretchParameterIndex;

namespace
{
/** A parameter change at a sample of the run. */
struct Change
{
    // Sample counted from the start of the buffer given to run, at which the change must take
    // effect.
    int sample;
    int index;
    float value;
};

/** Drives a kernel as the processor does: host blocks with their transport at the block
    start, each cut into pieces at the given places (note events) and at parameter changes. */
struct Host
{
    // Sets the rate, channel count, one input and one output bus and the ramp length, then
    // prepares; every later set call ramps over this length.
    explicit Host (double rate = 44100.0, int numChannels = 2, uint64_t rampLength = 0)
        : sampleRate (rate)
    {
        kernel.setSampleRate (rate);
        kernel.setChannelCount (numChannels);
        kernel.setBusCount (1, 1);
        kernel.setRampLength (rampLength);
        kernel.prepare();
    }

    // Uses the kernel's own ramp length, so each change ramps the way the Host was built.
    void set (int index, float value) { kernel.setParameter (index, value, kernel.getRampLength()); }

    /** Processes the input in place. `blockSize` gives each host block's size (by block number);
        `cuts` gives extra cuts within a block (offsets from its start). */
    void run (juce::AudioBuffer<float>& audio, std::function<int (int)> blockSize, std::vector<Change> changes = {},
              std::function<std::vector<int> (int)> cuts = nullptr)
    {
        const auto total = audio.getNumSamples();
        // Index of the next unapplied change; it only moves forward, so changes must be listed in
        // sample order.
        size_t nextChange = 0;

        for (int block = 0, start = 0; start < total; ++block)
        {
            // The last block is shortened to what is left of the buffer.
            const auto length = std::min (blockSize (block), total - start);
            auto& t = kernel.getTransport();
            t.tempo = tempo;
            t.playing = playing;
            // Song position in beats at the block start: songStart plus samples played times tempo
            // / 60 / rate; at 120 bpm and 44100 Hz, 22050 samples make one beat. done adds the
            // samples of earlier run calls.
            t.position = songStart + (double) (done + start) * tempo / 60.0 / sampleRate;

            // Piece boundaries always include 0 and the block end; cuts outside (0, length) are
            // dropped.
            std::vector<int> edges { 0, length };

            if (cuts != nullptr)
                for (auto c : cuts (block))
                    if (c > 0 && c < length)
                        edges.push_back (c);

            // A change strictly inside the block becomes a cut at its offset; one exactly at the
            // block start needs no cut, because it is set before the first piece.
            for (auto& c : changes)
                if (c.sample > start && c.sample < start + length)
                    edges.push_back (c.sample - start);

            // Sorting and removing duplicates keeps every piece non-empty.
            std::sort (edges.begin(), edges.end());
            edges.erase (std::unique (edges.begin(), edges.end()), edges.end());

            for (int c = 0; c < 2; ++c)
            {
                // Both slots of bus 0 point into the buffer at this block's start, for processing
                // in place; a mono buffer leaves the second slot null.
                kernel.getInputChannels (0)[(size_t) c] = c < audio.getNumChannels() ? audio.getWritePointer (c) + start : nullptr;
                kernel.getOutputChannels (0)[(size_t) c] = c < audio.getNumChannels() ? audio.getWritePointer (c) + start : nullptr;
            }

            for (size_t e = 0; e + 1 < edges.size(); ++e)
            {
                // Every change due at or before this piece's start is set before the piece runs,
                // so it lands on its own sample.
                while (nextChange < changes.size() && changes[nextChange].sample <= start + edges[e])
                {
                    set (changes[nextChange].index, changes[nextChange].value);
                    ++nextChange;
                }

                // Pieces longer than maxBlockSize are split again; offset tells process where to
                // start within the channel pointers.
                for (int offset = edges[e]; offset < edges[e + 1]; offset += TimeStretchDSPKernel::maxBlockSize)
                    kernel.process (std::min (TimeStretchDSPKernel::maxBlockSize, edges[e + 1] - offset), offset, 0);
            }

            start += length;
        }

        // The whole buffer counts as played, so the next run call continues the song position.
        done += total;
    }

    void run (juce::AudioBuffer<float>& audio, int blockSize = 512) { run (audio, [blockSize] (int) { return blockSize; }); }

    TimeStretchDSPKernel kernel;
    double sampleRate;
    // Tempo in beats per minute; songStart is in beats; playing false stops the transport for a
    // test.
    double tempo = 120.0;
    double songStart = 0.0;
    bool playing = true;
    int64_t done = 0;
};

/** A test signal with content across the spectrum. */
juce::AudioBuffer<float> makeProgramme (int numSamples, double rate)
{
    // 220 Hz at 0.3, plus uniform noise and a 3100 Hz sine whose phase is offset by the channel
    // index, so the two channels differ; the fixed seed 11 makes every call return the same
    // buffer.
    auto audio = makeSineWave (2, numSamples, rate, 220.0, 0.3f);
    std::mt19937 random (11);
    std::uniform_real_distribution<float> noise (-0.1f, 0.1f);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < numSamples; ++i)
            audio.addSample (c, i, noise (random) + 0.2f * (float) std::sin (2.0 * 3.14159265 * 3100.0 * i / rate + c));

    return audio;
}

// Leaves the slow down as the only effect switched on.
void onlySlowDown (Host& host)
{
    host.set (Index::SequencerOnOff, 0.0f);
    host.set (Index::TimeStopOnOff, 0.0f);
}
} // namespace

TEST (TimeStretchDSPKernel, DefaultsWithTheTransportStoppedPassTheInput)
{
    for (int block : { 64, 512, 4096, 10000 })
    {
        Host host;
        host.playing = false;
        const auto input = makeSineWave (2, 44100, 44100.0, 440.0);
        auto output = input;
        host.run (output, block);

        EXPECT_LT (maxAbsDifference (input, output, 88), 1.0e-6f) << block;
    }
}

// Without setSampleRate or prepare, process must leave the audio as it was and report zero
// progress and zero time-stop speed.
TEST (TimeStretchDSPKernel, ProcessesBeforePrepareWithoutTouchingTheAudio)
{
    TimeStretchDSPKernel kernel;
    kernel.setBusCount (1, 1);
    auto audio = makeSineWave (2, 512, 44100.0, 440.0);
    const auto input = audio;
    kernel.getInputChannels (0) = { audio.getWritePointer (0), audio.getWritePointer (1) };
    kernel.getOutputChannels (0) = { audio.getWritePointer (0), audio.getWritePointer (1) };
    kernel.process (512, 0, 0);

    EXPECT_LT (maxAbsDifference (input, audio), 1.0e-6f);
    EXPECT_EQ (kernel.getSlowDownProgress(), 0.0f);
    EXPECT_EQ (kernel.getTimeStopSpeed(), 0.0f);
}

TEST (TimeStretchDSPKernel, SlowDownIsAudibleWhileTheTransportPlays)
{
    Host host;
    onlySlowDown (host);
    const auto input = makeProgramme (88200, 44100.0);
    auto output = input;
    host.run (output);

    EXPECT_GT (maxAbsDifference (input, output, 44100), 0.1f);
    // The defaults: half speed and division 0.25, which other tests show to be a one-bar loop of
    // 88200 samples at 120 bpm.
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentSpeed(), 0.5);
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentDivision(), 0.25);
}

TEST (TimeStretchDSPKernel, SwitchingOffFadesTheWetPartOverTenMilliseconds)
{
    const auto input = makeProgramme (30000, 44100.0);
    constexpr int switchAt = 20000;

    const auto render = [&] (std::vector<Change> changes)
    {
        // A fresh Host for every render, so renders differ only by their changes.
        Host host;
        onlySlowDown (host);
        auto audio = input;
        host.run (audio, [] (int) { return 512; }, changes);
        return audio;
    };

    const auto on = render ({});
    // Switched off at sample 1, the effect is on only for the first one-sample piece.
    const auto off = render ({ { 1, Index::SlowDownOnOff, 0.0f } });
    const auto switched = render ({ { switchAt, Index::SlowDownOnOff, 0.0f } });
    // Off at switchAt, and on again 100 samples later.
    const auto retoggled = render ({ { switchAt, Index::SlowDownOnOff, 0.0f }, { switchAt + 100, Index::SlowDownOnOff, 1.0f } });

    // Linear mix: output = off + m × (on - off), with m the wet part.
    const auto expectWetPart = [&] (const juce::AudioBuffer<float>& audio, std::function<float (int)> wetPart)
    {
        for (int c = 0; c < 2; ++c)
        {
            for (int i = switchAt - 100; i < switchAt + 700; ++i)
            {
                // Clamping keeps m in [0, 1]: in the switched render at i = 600, 1 - 600 / 441 is
                // negative and becomes 0, so from then on the output must equal the off render.
                const auto m = std::clamp (wetPart (i - switchAt), 0.0f, 1.0f);
                const auto expected = off.getSample (c, i) + m * (on.getSample (c, i) - off.getSample (c, i));
                ASSERT_NEAR (audio.getSample (c, i), expected, 1.0e-5f) << c << " at " << i - switchAt;
            }
        }
    };

    // The on and off renders must differ by more than 0.1, or the mix checks below could not tell
    // them apart.
    ASSERT_GT (maxAbsDifference (on, off, switchAt), 0.1f);
    // 441 samples is 10 ms at 44100 Hz; the wet part falls linearly from 1 at the switch to 0.
    expectWetPart (switched, [] (int i) { return i < 0 ? 1.0f : 1.0f - (float) i / 441.0f; });
    // When the effect goes back on after 100 samples, the wet part has only fallen to 1 - 100/441
    // ≈ 0.77, yet the expected fade-in restarts from 0 and rises by 1/441 per sample.
    expectWetPart (retoggled, [] (int i) { return i < 0 ? 1.0f : i < 100 ? 1.0f - (float) i / 441.0f : (float) (i - 100) / 441.0f; });
}

TEST (TimeStretchDSPKernel, FadeCountersStopAtTheFadeLength)
{
    Host host;
    auto audio = makeProgramme (44100 * 5, 44100.0);
    host.run (audio, 4096);

    // After five seconds in 4096-sample blocks the fade length is 441 (10 ms at 44100 Hz), and the
    // counters for slow-down channel 0 and time-stop channel 1 have stopped at it instead of
    // running on.
    EXPECT_EQ (host.kernel.getOnOffFadeLength(), 441);
    EXPECT_EQ (host.kernel.getSlowDown().getFadeCounter (0), 441);
    EXPECT_EQ (host.kernel.getTimeStop().getFadeCounter (1), 441);
}

TEST (TimeStretchDSPKernel, QuantisedLoopSizeChangeWaitsForTheOldGrid)
{
    Host host;
    onlySlowDown (host);
    auto audio = makeProgramme (44100, 44100.0);

    // One bar at 120 bpm is 88200 samples; a quarter note asked for in the middle of the first bar.
    host.run (audio);
    // Loop size 3 asks for division 1.0, a 22050-sample loop. After 44100 + 40000 = 84100 samples
    // the bar line at 88200 has not come, so the one-bar loop remains; 5000 more samples reach
    // 89100, and the change is taken up.
    host.set (Index::SlowDownLoopSize, 3.0f);
    audio = makeProgramme (40000, 44100.0);
    host.run (audio, 512);

    EXPECT_TRUE (host.kernel.isSlowDownChanging());
    EXPECT_EQ (host.kernel.getSlowDown().getPlayer().getLoopLength(), 88200);

    audio = makeProgramme (5000, 44100.0);
    host.run (audio, 512);

    EXPECT_FALSE (host.kernel.isSlowDownChanging());
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentDivision(), 1.0);
    EXPECT_EQ (host.kernel.getSlowDown().getPlayer().getLoopLength(), 22050);
}

TEST (TimeStretchDSPKernel, QuantisedSpeedChangeWaitsForTheNextTrigger)
{
    Host host;
    onlySlowDown (host);
    auto audio = makeProgramme (44100, 44100.0);
    host.run (audio);

    // Waits for the same bar line as the loop size change above.
    host.set (Index::SlowDownFactor, 0.0f); // "OFF": normal speed
    audio = makeProgramme (40000, 44100.0);
    host.run (audio);
    EXPECT_TRUE (host.kernel.isSlowDownChanging());
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentSpeed(), 0.5);

    audio = makeProgramme (5000, 44100.0);
    host.run (audio);
    EXPECT_FALSE (host.kernel.isSlowDownChanging());
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentSpeed(), 1.0);

    // Without quantisation a change applies at the next segment.
    host.set (Index::SlowDownQuantize, 0.0f);
    // With quantise off, factor 5 takes effect as quarter speed within a 64-sample run.
    host.set (Index::SlowDownFactor, 5.0f);
    audio = makeProgramme (64, 44100.0);
    host.run (audio);
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentSpeed(), 0.25);
    EXPECT_FALSE (host.kernel.isSlowDownChanging());
}

TEST (TimeStretchDSPKernel, QuantiseSwitchedOffLeavesAWaitingChangeWaiting)
{
    Host host;
    onlySlowDown (host);
    auto audio = makeProgramme (44100, 44100.0);
    host.run (audio);

    // Loop size 0 is asked while quantised, so it waits. Turning quantise off then leaves it
    // waiting even after the bar line at 88200 (44100 + 1000 + 88200 = 133300 samples in total),
    // with the division still 0.25.
    host.set (Index::SlowDownLoopSize, 0.0f);
    audio = makeProgramme (1000, 44100.0);
    host.run (audio);
    ASSERT_TRUE (host.kernel.isSlowDownChanging());

    host.set (Index::SlowDownQuantize, 0.0f);
    audio = makeProgramme (88200, 44100.0); // past the next bar line
    host.run (audio);

    EXPECT_TRUE (host.kernel.isSlowDownChanging());
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentDivision(), 0.25);
}

TEST (TimeStretchDSPKernel, SplitFrequenciesAreClampedToTheRate)
{
    struct Case { double rate; float asked; float low; float high; };

    // Each case gives the rate, the asked high cutoff and the expected low and high cutoffs in
    // force: at 44100 and 96000 Hz the high cutoff stops at 18000 Hz, at 32000 Hz near 15238 Hz,
    // and 4000 Hz is kept as asked.
    for (auto c : { Case { 44100.0, 20000.0f, 20.0f, 18000.0f }, Case { 32000.0, 20000.0f, 20.0f, 15238.0f },
                    Case { 96000.0, 20000.0f, 20.0f, 18000.0f }, Case { 44100.0, 4000.0f, 20.0f, 4000.0f } })
    {
        Host host (c.rate);
        host.set (Index::SlowDownLowFrequency, 20.0f);
        host.set (Index::SlowDownHighFrequency, c.asked);
        auto audio = makeProgramme (256, c.rate);
        host.run (audio, 256);

        // Only the first sample is bounded; by sample 255, the last of the block, the cutoffs must
        // have reached their targets, as they may ramp on the way.
        EXPECT_GE (host.kernel.getLowCutoffs()[0], 20.0f) << c.rate;
        EXPECT_NEAR (host.kernel.getLowCutoffs()[255], c.low, 0.01f) << c.rate;
        EXPECT_NEAR (host.kernel.getHighCutoffs()[255], c.high, 0.5f) << c.rate;
    }
}

TEST (TimeStretchDSPKernel, DiceKeepsTheHighCutoffAboveTheLowOneInForce)
{
    Host host;
    host.set (Index::SlowDownLowFrequency, 3000.0f);

    for (uint32_t seed = 0; seed < 50; ++seed)
    {
        // Each seed gives a reproducible set of diced values.
        SharedRandom::seed (seed);

        for (const auto& pair : host.kernel.randomizeParameterValues())
        {
            if (pair.parameter->getIndex() == Index::SlowDownHighFrequency)
            {
                // With the low cutoff at 3000 Hz, a diced high cutoff may not go below 3499 Hz,
                // while the diced low cutoff stays within 20..2000 Hz.
                EXPECT_GE (pair.value, 3499.0f);
                EXPECT_LE (pair.value, 20000.0f);
            }

            if (pair.parameter->getIndex() == Index::SlowDownLowFrequency)
            {
                EXPECT_GE (pair.value, 20.0f);
                EXPECT_LE (pair.value, 2000.0f);
            }
        }
    }
}

TEST (TimeStretchDSPKernel, BandFilterSlowsOnlyTheBandBetweenTheCutoffs)
{
    // How much slowing to half speed changes a sine, with the filter on at 200..4000 Hz.
    const auto changeBySlowing = [] (double frequency)
    {
        // results[0] is at normal speed (factor 0), results[1] slowed (factor 3); the returned
        // figure is the RMS of their difference over the RMS of results[0], over the second second
        // of channel 0.
        juce::AudioBuffer<float> results[2];

        for (int k = 0; k < 2; ++k)
        {
            Host host;
            onlySlowDown (host);
            host.set (Index::SlowDownFilterOnOff, 1.0f);
            host.set (Index::SlowDownFactor, k == 0 ? 0.0f : 3.0f);
            results[k] = makeSineWave (2, 88200, 44100.0, frequency, 0.5f);
            host.run (results[k]);
        }

        double difference = 0.0, level = 0.0;

        for (int i = 44100; i < 88200; ++i)
        {
            difference += std::pow (results[1].getSample (0, i) - results[0].getSample (0, i), 2.0);
            level += std::pow (results[0].getSample (0, i), 2.0);
        }

        return std::sqrt (difference / level);
    };

    // 40 Hz lies below the 200 Hz cutoff, 1000 Hz between the cutoffs, 15000 Hz above 4000 Hz.
    EXPECT_LT (changeBySlowing (40.0), 0.1) << "below";
    EXPECT_GT (changeBySlowing (1000.0), 0.5);
    EXPECT_LT (changeBySlowing (15000.0), 0.25) << "above: 12 dB per octave leave some of it in the middle band";
}

TEST (TimeStretchDSPKernel, LoopProgressIsPublishedForTheEditor)
{
    Host host;
    // The display values are atomics the editor can read; they must exist and start at zero.
    auto* display = host.kernel.getDisplayValues (Index::SlowDownProgressBar);
    ASSERT_NE (display, nullptr);
    EXPECT_EQ (display[0].load(), 0.0f);
    EXPECT_EQ (host.kernel.getSlowDownProgress(), 0.0f);

    auto audio = makeProgramme (44100, 44100.0); // half of a one-bar loop
    host.run (audio);

    // 44100 of the 88200 samples of the default loop give progress 0.5.
    EXPECT_NEAR (host.kernel.getSlowDownProgress(), 0.5f, 0.01f);
    EXPECT_EQ (display[0].load(), host.kernel.getSlowDownProgress());
}

TEST (TimeStretchDSPKernel, TimeStopTriggerBringsPlaybackToAHalt)
{
    Host host;
    host.set (Index::SlowDownOnOff, 0.0f);
    host.set (Index::SequencerOnOff, 0.0f);
    host.set (Index::TriggerDuration, 0.5f);
    auto audio = makeProgramme (22050, 44100.0);
    host.run (audio);
    // Before the trigger, the time stop plays at full speed.
    EXPECT_FLOAT_EQ (host.kernel.getTimeStopSpeed(), 1.0f);

    host.set (Index::TriggerOnOff, 1.0f);
    audio = makeProgramme (44100, 44100.0);
    host.run (audio);
    // A second after the trigger with duration 0.5, the speed has reached 0.
    EXPECT_EQ (host.kernel.getTimeStopSpeed(), 0.0f);

    // Stopped playback falls silent between the 1/16 restarts.
    float loudest = 0.0f;

    // The last 4100 samples of that second.
    for (int i = 40000; i < 44100; ++i)
        loudest = std::max (loudest, std::abs (audio.getSample (0, i)));

    EXPECT_LT (loudest, 0.05f);

    // With hold on, switching the trigger off leaves the ramp held; with hold off, another 44100
    // samples (the buffer reused) bring the speed back to 1.
    host.set (Index::TriggerHold, 1.0f);
    host.set (Index::TriggerOnOff, 0.0f);
    host.run (audio);
    EXPECT_TRUE (host.kernel.isRampHolding());

    host.set (Index::TriggerHold, 0.0f);
    host.run (audio);
    EXPECT_FALSE (host.kernel.isRampHolding());
    EXPECT_FLOAT_EQ (host.kernel.getTimeStopSpeed(), 1.0f);
}

TEST (TimeStretchDSPKernel, SequencerStepFollowsTheSongPosition)
{
    Host host;
    // 5512 × 5 + 100 = 27660 samples. At the initial division of 4.0 and 120 bpm a step lasts
    // 22050 / 4 = 5512.5 samples, so the run ends in step 5 (27660 / 5512.5 ≈ 5.02).
    auto audio = makeProgramme (5512 * 5 + 100, 44100.0);
    host.run (audio);

    EXPECT_EQ (host.kernel.getSequencerStep(), 5);

    // A new steps-per-beat value waits for the next step.
    host.set (Index::SequencerStepsPerBeat, 2.0f);
    audio = makeProgramme (1000, 44100.0);
    host.run (audio);
    EXPECT_EQ (host.kernel.getSpeedSequencer().getCurrentDivision(), 4.0);

    audio = makeProgramme (5000, 44100.0);
    host.run (audio);
    EXPECT_EQ (host.kernel.getSpeedSequencer().getCurrentDivision(), 1.0);
}

//==============================================================================
namespace
{
// One way of cutting the same audio into host blocks, with optional extra cuts inside each block.
struct Segmentation
{
    const char* name;
    std::function<int (int)> blockSize;
    std::function<std::vector<int> (int)> cuts;
};

std::vector<Segmentation> segmentations()
{
    // "odd" gives sizes from 1 to 1531 that change block by block (block 0: 1 + 13 = 14); "long
    // blocks" alternates 10000 and 333; "note cuts" keeps 4096 blocks but adds three cuts to each.
    return {
        { "4096", [] (int) { return 4096; }, nullptr },
        { "512", [] (int) { return 512; }, nullptr },
        { "odd", [] (int block) { return 1 + (block * 7919 + 13) % 1531; }, nullptr },
        { "long blocks", [] (int block) { return block % 2 == 0 ? 10000 : 333; }, nullptr },
        { "note cuts", [] (int) { return 4096; }, [] (int block) { return std::vector<int> { 1 + block % 97, 1500 + (block * 31) % 1000, 4095 }; } },
    };
}

/** Renders a programme through a kernel set up by `setup`, with `changes` on the way. */
juce::AudioBuffer<float> renderWith (const Segmentation& s, std::function<void (Host&)> setup, std::vector<Change> changes,
                                     double rate = 48000.0, double songStart = 0.0)
{
    // The ramp length is floor(rate × 0.02f); 0.02f is just below 0.02, so at 48000 Hz this gives
    // floor(959.99997…) = 959 samples.
    Host host (rate, 2, (uint64_t) std::floor (rate * (double) 0.02f));
    host.songStart = songStart;
    setup (host);
    // Four seconds of programme at the given rate.
    auto audio = makeProgramme ((int) rate * 4, rate);
    host.run (audio, s.blockSize, changes, s.cuts);
    return audio;
}
} // namespace

TEST (TimeStretchDSPKernel, HowTheHostCutsItsAudioNeverChangesTheSound)
{
    // The filter on, loop size 3, six steps per beat, and sixteen step values from 0.15 to 0.9
    // with curves cycling through 0..4.
    const auto everything = [] (Host& host)
    {
        host.set (Index::SlowDownFilterOnOff, 1.0f);
        host.set (Index::SlowDownLoopSize, 3.0f);
        host.set (Index::SequencerStepsPerBeat, 6.0f);   // steps of 1/32 triplets: several per 4096 samples

        for (int step = 1; step <= 16; ++step)
        {
            host.set (Index::stepValue (step), 0.1f + 0.05f * (float) step);
            host.set (Index::stepCurve (step), (float) (step % 5));
        }
    };

    // In sample order, as Host::run needs; the trigger, the sequencer switch and dry/wet all
    // change on the way.
    const std::vector<Change> changes {
        { 30000, Index::SlowDownLoopSize, 0.0f },         // quantised: waits for the grid
        { 41000, Index::SlowDownFactor, 4.0f },
        { 50001, Index::TriggerOnOff, 1.0f },
        { 70000, Index::SequencerStepsPerBeat, 3.0f },
        { 90000, Index::TriggerOnOff, 0.0f },
        { 100000, Index::SlowDownDryWet, 40.0f },
        { 120000, Index::SequencerOnOff, 0.0f },
        { 150000, Index::SequencerOnOff, 1.0f },
    };

    struct Case { const char* name; std::function<void (Host&)> setup; double songStart; };

    // songStart -1.3 starts the transport 1.3 beats before the song's start.
    for (const auto& c : { Case { "all effects", everything, 0.0 },
                           Case { "sequencer alone", [&] (Host& h) { everything (h); h.set (Index::SlowDownOnOff, 0); h.set (Index::TimeStopOnOff, 0); }, 0.0 },
                           Case { "from a pre-roll", everything, -1.3 } })
    {
        const auto segs = segmentations();
        // The 4096-block render is the reference; every other segmentation must come within 1e-4
        // of it.
        const auto reference = renderWith (segs[0], c.setup, changes, 48000.0, c.songStart);

        for (size_t k = 1; k < segs.size(); ++k)
        {
            const auto other = renderWith (segs[k], c.setup, changes, 48000.0, c.songStart);
            EXPECT_LT (maxAbsDifference (reference, other), 1.0e-4f) << c.name << ", " << segs[k].name;
        }
    }
}

TEST (TimeStretchDSPKernel, ChangingBackBeforeTheTriggerLeavesNothingWaiting)
{
    struct Case { const char* name; int index; float other; float original; };

    // The originals 5 and 3 are the settings that give the default division 0.25 and speed 0.5.
    // Asking for another value and then the original one before the bar line must cancel the wait:
    // past the bar line at 88200 (44100 + 1000 + 50000 = 95100) nothing is pending and the
    // defaults hold.
    for (auto c : { Case { "loop size", Index::SlowDownLoopSize, 3.0f, 5.0f }, Case { "speed", Index::SlowDownFactor, 0.0f, 3.0f } })
    {
        Host host;
        onlySlowDown (host);
        auto audio = makeProgramme (44100, 44100.0);
        host.run (audio);

        host.set (c.index, c.other);
        audio = makeProgramme (1000, 44100.0);
        host.run (audio);
        ASSERT_TRUE (host.kernel.isSlowDownChanging()) << c.name;

        host.set (c.index, c.original);
        audio = makeProgramme (50000, 44100.0); // past the next bar line
        host.run (audio);

        EXPECT_FALSE (host.kernel.isSlowDownChanging()) << c.name;
        EXPECT_EQ (host.kernel.getSlowDown().getCurrentDivision(), 0.25) << c.name;
        EXPECT_EQ (host.kernel.getSlowDown().getCurrentSpeed(), 0.5) << c.name;
    }
}

TEST (TimeStretchDSPKernel, SequencerAtNormalSpeedPlaysFromATransportStartBetweenSteps)
{
    // Every step at full value: the sequencer plays at normal speed, however the transport
    // starts, so its output is its input (the loop restarts crossfade equal signals).
    for (double songStart : { 0.0, 0.1, 7.37 })
    {
        Host host;
        host.songStart = songStart;
        host.set (Index::SlowDownOnOff, 0.0f);
        host.set (Index::TimeStopOnOff, 0.0f);
        const auto input = makeProgramme (22050, 44100.0);
        auto output = input;
        host.run (output);

        EXPECT_LT (maxAbsDifference (input, output, 1000), 1.0e-4f) << songStart;
    }
}

TEST (TimeStretchDSPKernel, EffectSwitchedOffBeforePrepareStaysSilentWhenPlaybackStartsAtOnce)
{
    // A bounce prepares the kernel and plays from its first block: an effect that is off
    // must not fade out over those first 10 ms, while one that is on may fade in.
    struct Case { const char* name; int onOff; int setting; float value; };

    for (auto c : { Case { "slow down", Index::SlowDownOnOff, Index::SlowDownFactor, 5.0f },
                    Case { "sequencer", Index::SequencerOnOff, Index::stepValue (1), 0.2f } })
    {
        Host host;
        host.set (Index::SlowDownOnOff, 0.0f);
        host.set (Index::SequencerOnOff, 0.0f);
        host.set (Index::TimeStopOnOff, 0.0f);
        // Only the switched-off effect's own setting is changed, and prepare runs again after all
        // writes, as before a bounce.
        host.set (c.setting, c.value);
        host.kernel.prepare();

        const auto input = makeProgramme (4096, 44100.0);
        auto output = input;
        host.run (output);

        // The comparison covers all 4096 samples, the first 441 included.
        EXPECT_LT (maxAbsDifference (input, output), 1.0e-6f) << c.name;
    }
}

TEST (TimeStretchDSPKernel, FilterSwitchedOnDuringAProcessCallTakesEffectAtTheNextOne)
{
    // The editor switches the band filter on while the audio thread is between its two
    // channels: both channels must go on together, at the next call, from clear filters.
    constexpr int blockSize = 512, switchCall = 20;

    // The kernel calls this after each stage. It counts calls at Stage::start and, during the
    // slow-down stage of call 21, switches the filter on with no ramp, from inside that call.
    struct SwitchMidCall final : TimeStretchDSPKernel::StageListener
    {
        void stageDone (TimeStretchDSPKernel::Stage stage) noexcept override
        {
            if (stage == TimeStretchDSPKernel::Stage::start)
                ++calls;

            // calls counts from 1 over 512-sample calls, so call 21 covers samples 10240..10751,
            // and the switch must take effect at call 22, from 10752 = (switchCall + 1) ×
            // blockSize.
            if (stage == TimeStretchDSPKernel::Stage::slowDown && calls == switchCall + 1 && ! switched)
            {
                kernel->setParameter (Index::SlowDownFilterOnOff, 1.0f, 0);
                switched = true;
            }
        }

        TimeStretchDSPKernel* kernel = nullptr;
        int calls = 0;
        bool switched = false;
    };

    const auto input = makeProgramme (blockSize * 40, 44100.0);

    Host midCall;
    onlySlowDown (midCall);
    SwitchMidCall listener;
    listener.kernel = &midCall.kernel;
    midCall.kernel.setStageListener (&listener);
    auto output = input;
    midCall.run (output, blockSize);
    ASSERT_TRUE (listener.switched);

    Host between;
    onlySlowDown (between);
    auto reference = input;
    // The same switch made as a change at sample 10752, between calls.
    between.run (reference, [] (int) { return blockSize; }, { { (switchCall + 1) * blockSize, Index::SlowDownFilterOnOff, 1.0f } });

    Host never;
    onlySlowDown (never);
    auto unfiltered = input;
    never.run (unfiltered, blockSize);

    EXPECT_LT (maxAbsDifference (reference, output), 1.0e-6f);
    // The filter must make an audible difference after the switch, or the first check would prove
    // nothing.
    EXPECT_GT (maxAbsDifference (reference, unfiltered, (switchCall + 1) * blockSize), 0.01f);
}

TEST (TimeStretchDSPKernel, MonoPlaysAsTheFirstChannelOfStereo)
{
    const auto setup = [] (Host& host)
    {
        host.set (Index::SlowDownFilterOnOff, 1.0f);
        host.set (Index::stepValue (2), 0.3f);
        host.set (Index::TriggerOnOff, 1.0f);
        host.set (Index::TriggerDuration, 0.2f);
    };

    Host stereo (44100.0, 2);
    setup (stereo);
    auto both = makeProgramme (44100, 44100.0);
    // A copy of channel 0 taken before the stereo run overwrites it in place.
    juce::AudioBuffer<float> first (1, both.getNumSamples());
    first.copyFrom (0, 0, both, 0, 0, both.getNumSamples());
    // Both runs use 700-sample blocks and the filter, step 2, trigger and duration settings; the
    // mono output must equal stereo channel 0 exactly.
    stereo.run (both, 700);

    Host mono (44100.0, 1);
    setup (mono);
    mono.run (first, 700);

    float difference = 0.0f;

    for (int i = 0; i < first.getNumSamples(); ++i)
        difference = std::max (difference, std::abs (first.getSample (0, i) - both.getSample (0, i)));

    EXPECT_EQ (difference, 0.0f);
}

TEST (TimeStretchDSPKernel, AValueThatIsNotANumberChangesNothingYouHear)
{
    // One bad value to a parameter that the time stop reads per sample, while the trigger is on:
    // the output is exactly what it is without that value.
    for (int index : { (int) Index::TriggerDuration, (int) Index::TimeStopSpeed, (int) Index::SlowDownDryWet,
                       (int) Index::TriggerCurve, (int) Index::SlowDownFadeSize })
    {
        Host clean, fed;
        juce::AudioBuffer<float> outputs[2];

        for (auto* host : { &clean, &fed })
        {
            host->set (Index::TriggerDuration, 0.5f);
            auto audio = makeProgramme (22050, 44100.0);
            host->run (audio);
            // Both hosts play half a second before the trigger goes on; only fed then gets NaN for
            // the parameter.
            host->set (Index::TriggerOnOff, 1.0f);

            if (host == &fed)
                host->set (index, std::numeric_limits<float>::quiet_NaN());

            auto& out = outputs[host == &fed ? 1 : 0];
            out = makeProgramme (44100, 44100.0);
            host->run (out);
        }

        // Equal over the whole second, and every sample of channel 0 must be finite.
        EXPECT_EQ (maxAbsDifference (outputs[0], outputs[1]), 0.0f) << index;

        for (int i = 0; i < outputs[1].getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (outputs[1].getSample (0, i))) << index << " at " << i;
    }
}

TEST (TimeStretchDSPKernel, ALoopSizeSetWhileQuantiseIsBrieflyOffRephasesAsWithQuantiseOff)
{
    // Loading a preset while quantise is on: quantise off, the new loop size, quantise on again,
    // with or without an audio block between the writes. The loop must re-phase to the song position
    // just as the same change with quantise off does.
    enum class Between { nothing, blockAfterQuantiseOff, blockAfterLoopSize };

    // Returns the channel-0 loop position and the progress after the final 512-sample block.
    const auto run = [] (Between between, bool quantiseBackOn)
    {
        Host host;
        onlySlowDown (host);
        // 60928 of the 88200 samples of the first one-bar loop.
        auto audio = makeProgramme (60928, 44100.0); // well into the first one-bar loop
        host.run (audio);

        host.set (Index::SlowDownQuantize, 0.0f);

        if (between == Between::blockAfterQuantiseOff)
        {
            audio = makeProgramme (512, 44100.0);
            host.run (audio);
        }

        host.set (Index::SlowDownLoopSize, 3.0f); // a quarter note: 22050 samples at 120 bpm

        if (between == Between::blockAfterLoopSize)
        {
            audio = makeProgramme (512, 44100.0);
            host.run (audio);
        }

        if (quantiseBackOn)
            host.set (Index::SlowDownQuantize, 1.0f);

        audio = makeProgramme (512, 44100.0);
        host.run (audio);
        return std::pair { host.kernel.getSlowDown().getPlayer().getChannel (0)->loopPosition,
                           host.kernel.getSlowDownProgress() };
    };

    // Each write sequence with quantise turned back on must equal the same writes with quantise
    // left off, with the quarter-note loop already in place (position below 22050, progress below
    // 1).
    for (auto between : { Between::nothing, Between::blockAfterQuantiseOff, Between::blockAfterLoopSize })
    {
        const auto withQuantiseOff = run (between, false);
        const auto preset = run (between, true);

        EXPECT_EQ (preset.first, withQuantiseOff.first) << (int) between;
        EXPECT_EQ (preset.second, withQuantiseOff.second) << (int) between;
        EXPECT_LT (preset.first, 22050) << (int) between;
        EXPECT_LT (preset.second, 1.0f) << (int) between;
    }

    // With nothing between the writes: the loop is in phase with the song position at the last block.
    EXPECT_EQ (run (Between::nothing, true).first, (60928 + 512) % 22050);
}

TEST (TimeStretchDSPKernel, AChangeMadeAtOnceAndAQuantisedOneBeforeTheNextBlockEachKeepTheirTurn)
{
    Host host;
    onlySlowDown (host);
    // 30000 samples is past beat 1 (22050), so the next quarter-note trigger is beat 2 at 44100.
    auto audio = makeProgramme (30000, 44100.0);
    host.run (audio);

    // Quantise off: a quarter-note loop and normal speed apply at once; quantised again, a 1/16 loop
    // and quarter speed wait for the next trigger of the quarter-note grid.
    host.set (Index::SlowDownQuantize, 0.0f);
    host.set (Index::SlowDownLoopSize, 3.0f);
    host.set (Index::SlowDownFactor, 0.0f);
    host.set (Index::SlowDownQuantize, 1.0f);
    host.set (Index::SlowDownLoopSize, 0.0f);
    host.set (Index::SlowDownFactor, 5.0f);

    audio = makeProgramme (512, 44100.0);
    host.run (audio);
    // After 30512 samples the at-once changes are in force and the quantised ones wait; 22050 more
    // samples reach 52562, past 44100, where division 4.0 and quarter speed take over.
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentDivision(), 1.0);
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentSpeed(), 1.0);
    EXPECT_TRUE (host.kernel.isSlowDownChanging());

    audio = makeProgramme (22050, 44100.0); // past the next quarter note
    host.run (audio);
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentDivision(), 4.0);
    EXPECT_EQ (host.kernel.getSlowDown().getCurrentSpeed(), 0.25);
    EXPECT_FALSE (host.kernel.isSlowDownChanging());
}

TEST (TimeStretchDSPKernel, AnEffectSwitchedOffAndOnWithinBlocksSoundsAsIfItHadPlayedAllAlong)
{
    // Off half a second in, for a second, switched within host blocks: the input passes exactly while the
    // effect is off, and once its fade-in is over the output is the one of the effect that never went off,
    // bit for bit. Both runs are cut into the same segments (how the host cuts its audio may move the last
    // bits of the sound).
    struct Case { const char* name; int onOff; int others[2]; };
    const Case cases[] = {
        { "slow down", Index::SlowDownOnOff, { Index::SequencerOnOff, Index::TimeStopOnOff } },
        { "speed sequencer", Index::SequencerOnOff, { Index::SlowDownOnOff, Index::TimeStopOnOff } },
        { "time stop", Index::TimeStopOnOff, { Index::SlowDownOnOff, Index::SequencerOnOff } },
    };

    // Half a second, 1.5 s and two seconds at 44100 Hz.
    constexpr int offAt = 22050, onAt = 66150, total = 88200;

    for (const auto& c : cases)
    {
        Host reference, switched;

        for (auto* host : { &reference, &switched })
        {
            for (auto other : c.others)
                host->set (other, 0.0f);

            for (int step = 1; step <= Index::numSteps; ++step)
                host->set (Index::stepValue (step), 0.1f + 0.05f * (float) step);

            // The step values matter for the sequencer case, the trigger duration for the time
            // stop case.
            host->set (Index::TriggerDuration, 0.3f);
        }

        const auto input = makeProgramme (total, 44100.0);
        // Blocks alternate between 512 and 333 samples, so the switches land inside host blocks.
        const auto blocks = [] (int block) { return block % 2 == 0 ? 512 : 333; };
        // Adds the trigger on at offAt and off at 46150 (onAt - 20000), then stable-sorts by
        // sample as Host::run needs.
        const auto cutsAt = [] (std::vector<Change> changes)
        {
            changes.insert (changes.begin(), { { offAt, Index::TriggerOnOff, 1.0f }, { onAt - 20000, Index::TriggerOnOff, 0.0f } });
            std::stable_sort (changes.begin(), changes.end(), [] (auto& x, auto& y) { return x.sample < y.sample; });
            return changes;
        };

        auto referenceOut = input;
        // The reference writes 0 to an effect that is already off, at the same samples, so both
        // runs are cut at the same places while only the switched run changes its effect.
        reference.run (referenceOut, blocks, cutsAt ({ { offAt, c.others[0], 0.0f }, { onAt, c.others[0], 0.0f } }));
        auto switchedOut = input;
        switched.run (switchedOut, blocks, cutsAt ({ { offAt, c.onOff, 0.0f }, { onAt, c.onOff, 1.0f } }));

        if (c.onOff != Index::TimeStopOnOff) // the time stop is the last effect: its input is the programme
        {
            float offDifference = 0.0f;

            // From 441 samples after the switch-off, when the fade-out is over, up to the
            // switch-on.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = offAt + 441; i < onAt; ++i)
                    offDifference = std::max (offDifference, std::abs (input.getSample (ch, i) - switchedOut.getSample (ch, i)));

            EXPECT_EQ (offDifference, 0.0f) << c.name;
        }

        auto differing = 0;

        // Compares bit patterns from 441 samples after the switch-on to the end, counting the
        // samples that differ.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = onAt + 441; i < total; ++i)
                differing += std::bit_cast<uint32_t> (referenceOut.getSample (ch, i)) != std::bit_cast<uint32_t> (switchedOut.getSample (ch, i));

        EXPECT_EQ (differing, 0) << c.name;
        // The switched effect must have been heard at some point.
        EXPECT_GT (maxAbsDifference (referenceOut, switchedOut), 0.05f) << c.name << ": the effect was heard";
    }
}

TEST (TimeStretchDSPKernel, TheTimeStopRampMovesOnWhileTheTimeStopIsOff)
{
    Host host;
    host.set (Index::SlowDownOnOff, 0.0f);
    host.set (Index::SequencerOnOff, 0.0f);
    host.set (Index::TimeStopOnOff, 0.0f);
    host.set (Index::TriggerDuration, 0.5f);
    auto audio = makeProgramme (22050, 44100.0);
    host.run (audio);

    // The trigger goes on while the time stop is off; a second later the ramp has come to a halt.
    host.set (Index::TriggerOnOff, 1.0f);
    audio = makeProgramme (44100, 44100.0);
    host.run (audio);

    host.set (Index::TimeStopOnOff, 1.0f);
    audio = makeProgramme (4410, 44100.0);
    host.run (audio);
    // Switched on, the time stop starts at speed 0 straight away.
    EXPECT_EQ (host.kernel.getTimeStopSpeed(), 0.0f);

    // Stopped playback falls silent between the restarts once the fade-in is over.
    EXPECT_LT (rms (audio.getReadPointer (0, 2000), 500), 0.05f);
}

TEST (TimeStretchDSPKernel, SteppedValuesFarOutsideTheirRangeSelectItsEnds)
{
    // The kernel hears stepped values as they were set, unclamped: one far beyond the range of int must
    // still select the end of its parameter's range (converting it to int as it is would be undefined).
    struct Case { const char* name; int index; float value; std::function<double (const TimeStretchDSPKernel&)> read; double expected; };
    // Readers that pull from the kernel the value each case checks.
    const auto division = [] (const TimeStretchDSPKernel& k) { return k.getSlowDown().getCurrentDivision(); };
    const auto speed = [] (const TimeStretchDSPKernel& k) { return k.getSlowDown().getCurrentSpeed(); };
    const auto sequencer = [] (const TimeStretchDSPKernel& k) -> const CurveSequencer& { return k.getSpeedSequencer().getCurveSequencer(); };

    // Values of ±1e30 or 3e9 must select the ends of the range: loop size 1/32 or 4, quarter
    // speed, 8 steps per beat, length 16 or 1, curve 4, and a fade of at least 22050 samples.
    const Case cases[] = {
        { "loop size", Index::SlowDownLoopSize, 1.0e30f, division, 0.03125 },
        { "loop size", Index::SlowDownLoopSize, -1.0e30f, division, 4.0 },
        { "speed", Index::SlowDownFactor, 3.0e9f, speed, 0.25 },
        { "steps per beat", Index::SequencerStepsPerBeat, 1.0e30f, [] (auto& k) { return k.getSpeedSequencer().getTargetDivision(); }, 8.0 },
        { "length", Index::SequencerLength, 1.0e30f, [=] (auto& k) { return (double) sequencer (k).getLength(); }, 16.0 },
        { "length", Index::SequencerLength, -1.0e30f, [=] (auto& k) { return (double) sequencer (k).getLength(); }, 1.0 },
        { "step curve", Index::stepCurve (1), 1.0e30f, [=] (auto& k) { return (double) sequencer (k).getStepKind (0); }, 4.0 },
        { "fade", Index::SlowDownFadeSize, 1.0e30f, [] (auto& k) { return k.getSlowDown().getPlayer().getLoopFadeLength() >= 22050 ? 1.0 : 0.0; }, 1.0 },
    };

    for (const auto& c : cases)
    {
        Host host;
        // With quantise off, loop size and speed take effect without waiting for the bar line.
        host.set (Index::SlowDownQuantize, 0.0f);
        host.set (c.index, c.value);
        auto audio = makeProgramme (512, 44100.0);
        host.run (audio);

        EXPECT_EQ (c.read (host.kernel), c.expected) << c.name << " " << c.value;
    }
}
