// Times the time-stretch kernel on one core: 60 s of stereo audio at 48 kHz in
// 512-sample blocks with every stage on, beside a bare copy of the same audio,
// and shows where the time goes stage by stage.
//
//   tardivo_kernel_bench                 the figures
//   tardivo_kernel_bench --kernel-only   just the kernel, for a profiler

#include "BestOf.h"
#include "engine/TimeStretchDSPKernel.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/VectorOps.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
using Index = TimeStretchParameterIndex;
using Stage = TimeStretchDSPKernel::Stage;
using SteadyClock = std::chrono::steady_clock;

constexpr double sampleRate = 48000.0;
constexpr int seconds = 60;
constexpr int numChannels = 2;
constexpr int blockSize = 512;
// 2880000 samples a channel, exactly 5625 blocks of 512.
constexpr int numSamples = (int) sampleRate * seconds;
constexpr int repetitions = 11;
// 5760000, the divisor behind the ns-per-channel-sample column.
constexpr double channelSamples = (double) numSamples * numChannels;

using Audio = std::vector<std::vector<float>>;

void report (const char* name, double secondsTaken)
{
    std::printf ("%-40s %8.1f ms  %8.0fx real time  %6.2f ns per channel-sample\n", name, secondsTaken * 1000.0,
                 (double) seconds / secondsTaken, secondsTaken * 1.0e9 / channelSamples);
}

Audio makeInput()
{
    Audio input ((size_t) numChannels, std::vector<float> ((size_t) numSamples));
    std::mt19937 random (1);
    std::uniform_real_distribution<float> noise (-0.05f, 0.05f);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            input[(size_t) c][(size_t) i] = 0.4f * (float) std::sin (2.0 * 3.141592653589793 * 110.0 * i / sampleRate + c)
                                          + noise (random);

    return input;
}

/** Adds up the time between the kernel's stage marks. */
struct StageTimes final : TimeStretchDSPKernel::StageListener
{
    void stageDone (Stage stage) noexcept override
    {
        const auto now = SteadyClock::now();

        // A start mark only resets the clock. Each later mark adds the time since the previous
        // mark to its own stage.
        if (stage != Stage::start)
            seconds[(size_t) stage] += std::chrono::duration<double> (now - last).count();

        last = now;
    }

    SteadyClock::time_point last;
    // One total per stage, indexed by the stage's value. Stage::count gives the size.
    std::array<double, (size_t) Stage::count> seconds {};
};

/** The kernel as a host drives it: 512-sample blocks, transport playing at 120 bpm, every
    effect on, the band filter on, a moving sequencer and the time stop held every other second. */
struct KernelRun
{
    explicit KernelRun (bool filterOn)
    {
        kernel.setSampleRate (sampleRate);
        kernel.setChannelCount (numChannels);
        // Yields 959 samples, because the float 0.02 is slightly below 0.02.
        kernel.setRampLength ((uint64_t) std::floor (sampleRate * (double) 0.02f));
        kernel.setBusCount (1, 1);
        kernel.prepare();

        set (Index::SlowDownFilterOnOff, filterOn ? 1.0f : 0.0f);
        set (Index::SlowDownLoopSize, 3.0f);
        set (Index::SequencerStepsPerBeat, 6.0f);
        set (Index::TriggerDuration, 0.5f);
        set (Index::SequencerRandomness, 30.0f);

        for (int step = 1; step <= 16; ++step)
        {
            set (Index::stepValue (step), 0.2f + 0.05f * (float) step);
            set (Index::stepCurve (step), (float) (step % 5));
        }
    }

    // Every setting is ramped over the kernel's ramp length, as the processor's changes would be.
    void set (int index, float value) { kernel.setParameter (index, value, kernel.getRampLength()); }

    void run (const Audio& input, Audio& output)
    {
        auto& transport = kernel.getTransport();
        transport.tempo = 120.0;
        transport.playing = true;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            if (start % (int) sampleRate == 0)
                set (Index::TriggerOnOff, (start / (int) sampleRate) % 2 == 1 ? 1.0f : 0.0f);

            // samplesDone carries the beat position on across repeated runs, 2 beats per second of
            // audio.
            transport.position = (double) (samplesDone + start) * 2.0 / sampleRate;

            for (int c = 0; c < numChannels; ++c)
            {
                // Both pointers point into the full-length buffers at the block's offset, so each
                // block reads and writes its own region.
                kernel.getInputChannels (0)[(size_t) c] = const_cast<float*> (input[(size_t) c].data()) + start;
                kernel.getOutputChannels (0)[(size_t) c] = output[(size_t) c].data() + start;
            }

            kernel.process (blockSize, 0, 0);
        }

        samplesDone += numSamples;
    }

    TimeStretchDSPKernel kernel;
    int64_t samplesDone = 0;
};
} // namespace

int main (int argc, char** argv)
{
    const auto kernelOnly = argc > 1 && std::string (argv[1]) == "--kernel-only";
    const auto input = makeInput();
    // The output starts as a copy of the input, so it has the same channel count and length as
    // every write into it.
    auto output = input;

    std::printf ("%d s of stereo audio at %.0f Hz in %d-sample blocks, best of %d runs\n\n", seconds, sampleRate, blockSize,
                 repetitions);

    const auto copy = bestOf (repetitions, [&]
    {
        for (int start = 0; start < numSamples; start += blockSize)
            for (int c = 0; c < numChannels; ++c)
                VectorOps::copy (output[(size_t) c].data() + start, input[(size_t) c].data() + start, blockSize);
    });

    // The same kernel serves every repetition, so its state and timeline continue from run to run.
    KernelRun everything (true);
    const auto whole = bestOf (repetitions, [&] { everything.run (input, output); });

    report ("bare copy (floor)", copy);
    report ("kernel, every stage on", whole);

    if (kernelOnly)
        return 0;

    // A second kernel that differs only in the band filter. The difference between the two timings
    // is the filter's cost.
    KernelRun withoutFilter (false);
    const auto unfiltered = bestOf (repetitions, [&] { withoutFilter.run (input, output); });
    report ("kernel, band filter off", unfiltered);

    // One more run with the stage marks: the shares of each stage, scaled to the best run.
    StageTimes times;
    // The listener is attached for this one extra run only, so its clock reads in stageDone never
    // add to the timed figures.
    everything.kernel.setStageListener (&times);
    everything.run (input, output);
    everything.kernel.setStageListener (nullptr);

    // The sum of all stage times. Each stage's share of it is scaled onto the best whole run: a
    // stage with 25% of the marked time is shown as 25% of whole.
    double marked = 0.0;

    for (auto t : times.seconds)
        marked += t;

    const std::pair<Stage, const char*> stages[] = {
        { Stage::parameterRamps, "parameter ramps" },
        { Stage::loopTriggers, "loop triggers (three clocks)" },
        { Stage::timeStopRamp, "time-stop ramp" },
        { Stage::playerControl, "player control (three players)" },
        { Stage::speedCurve, "sequencer speed curve" },
        { Stage::splitFrequencies, "split frequencies" },
        { Stage::slowDown, "slow down (player, band filter, mix)" },
        { Stage::speedSequencer, "speed sequencer (player, mix)" },
        { Stage::timeStop, "time stop (player, mix)" },
        { Stage::channelCopies, "channel copies in and out" },
        { Stage::status, "status for the editor" },
    };

    std::printf ("\nwhere the time goes (shares of the best run):\n");

    for (const auto& [stage, name] : stages)
        report (name, whole * times.seconds[(size_t) stage] / marked);

    // The difference is clamped at zero, since run-to-run noise can make the unfiltered run the
    // slower one.
    std::printf ("  of which the band filter (filter on - filter off): %.2f ns per channel-sample\n",
                 std::max (0.0, whole - unfiltered) * 1.0e9 / channelSamples);
    return 0;
}
