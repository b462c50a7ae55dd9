// What a user pays for one instance: the time-stretch kernel in-process, the whole
// processor in-process and the built VST3 loaded as a host loads it, side by side with
// a bare copy of the same audio. 48 kHz stereo noise, 120 bpm, the transport playing,
// the time-stop trigger toggled every 0.5 s; every effect on (band filter on) and every
// effect switched off (timed after their fades have ended); 32, 64, 512 and 4096
// samples per block.
//
//   tardivo_instance_bench                                        the table
//   tardivo_instance_bench --only kernel|processor|vst3 BLOCK on|off  one case, for a profiler

#include "BestOf.h"
#include "engine/TimeStretchDSPKernel.h"
#include "engine/TimeStretchParameterIndex.h"
#include "engine/TimeStretchParameterList.h"
#include "engine/TimeStretchProcessor.h"
#include "engine/VectorOps.h"
#include "tools/RenderHost.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Index = TimeStretchParameterIndex;

constexpr double sampleRate = 48000.0;
constexpr int numChannels = 2;
constexpr int seconds = 20;
// One run is 48000 × 20 = 960000 samples a channel. Every timed loop steps through it by the block
// size, starting each block wherever the previous one ended.
constexpr int numSamples = (int) sampleRate * seconds;
// 24000 samples, half a second. triggerAt flips the trigger state every time a multiple of this is
// crossed.
constexpr int triggerPeriod = (int) sampleRate / 2;
constexpr int repetitions = 5;
// 1920000 channel-samples a run. figure divides by this to give nanoseconds per channel-sample.
constexpr double channelSamples = (double) numSamples * numChannels;

enum class Effects { on, off };

/** The settings of a run, by parameter index, in the parameters' own units. */
std::vector<std::pair<int, float>> settingsFor (Effects effects)
{
    // Only the three effect switches are set here. Other parameters keep whatever they already
    // hold. The VST3 instance is reused for the on and the off case of a block size, so the "on"
    // settings are still in place under "off" there.
    if (effects == Effects::off)
        return { { Index::SlowDownOnOff, 0.0f }, { Index::SequencerOnOff, 0.0f }, { Index::TimeStopOnOff, 0.0f } };

    std::vector<std::pair<int, float>> settings { { Index::SlowDownFilterOnOff, 1.0f }, { Index::SlowDownLoopSize, 3.0f },
                                                  { Index::SequencerStepsPerBeat, 6.0f }, { Index::TriggerDuration, 0.5f },
                                                  { Index::SequencerRandomness, 30.0f } };

    for (int step = 1; step <= Index::numSteps; ++step)
    {
        // Step 1 gets 0.25, and each later step gets 0.05 more. The curves cycle through 1, 2, 3,
        // 4, 0 as the step number goes up.
        settings.push_back ({ Index::stepValue (step), 0.2f + 0.05f * (float) step });
        settings.push_back ({ Index::stepCurve (step), (float) (step % 5) });
    }

    return settings;
}

juce::AudioBuffer<float> makeNoise()
{
    juce::AudioBuffer<float> noise (numChannels, numSamples);
    // The fixed seed gives every case and every repetition the same noise, so the columns time
    // identical audio.
    std::mt19937 random (1);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < numSamples; ++i)
            noise.setSample (c, i, uniform (random));

    return noise;
}

/** The trigger state for the block starting at `sample` of the endless run: on for 0.5 s, off for 0.5 s. */
bool triggerAt (int64_t sample)
{
    // Samples 0 to 23999 give false and 24000 to 47999 give true. Callers check this only at block
    // starts. With 4096-sample blocks, the first switch therefore lands at sample 24576, not
    // 24000.
    return (sample / triggerPeriod) % 2 == 1;
}

//==============================================================================
/** The kernel as the processor drives it, without the processor. */
struct KernelRun
{
    KernelRun (Effects effects, int blockSizeToUse)
        : blockSize (blockSizeToUse), output (numChannels, blockSize)
    {
        kernel.setSampleRate (sampleRate);
        kernel.setChannelCount (numChannels);
        // The float 0.02 is slightly below 0.02, so the product is just under 960 and the floor
        // gives 959 samples.
        kernel.setRampLength ((uint64_t) std::floor (sampleRate * (double) 0.02f));
        kernel.setBusCount (1, 1);
        kernel.prepare();

        // Each value is ramped over the ramp length rather than jumped to. timeKernel's untimed
        // first run is what lets these ramps finish.
        for (auto [index, value] : settingsFor (effects))
            kernel.setParameter (index, value, kernel.getRampLength());
    }

    void run (const juce::AudioBuffer<float>& input)
    {
        auto& transport = kernel.getTransport();
        transport.tempo = 120.0;
        transport.playing = true;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            // The timeline continues across repeated runs instead of restarting at zero. Each run
            // adds 960000 samples, an even number of trigger periods (40), so the trigger pattern
            // keeps its phase.
            const auto now = played + start;

            // The trigger parameter is only sent when its state changes, as a host would only send
            // changes.
            if (triggerAt (now) != triggerOn)
            {
                triggerOn = ! triggerOn;
                kernel.setParameter (Index::TriggerOnOff, triggerOn ? 1.0f : 0.0f, kernel.getRampLength());
            }

            // Position in beats: 120 bpm is 2 beats a second, so sample 24000 is beat 1.0.
            transport.position = (double) now * 2.0 / sampleRate;

            for (int c = 0; c < numChannels; ++c)
            {
                // The kernel reads straight from the noise buffer at the block's offset. It writes
                // every block into the same block-sized output, which is overwritten each time.
                // The const_cast is needed because the kernel's channel pointers are non-const.
                kernel.getInputChannels (0)[(size_t) c] = const_cast<float*> (input.getReadPointer (c, start));
                kernel.getOutputChannels (0)[(size_t) c] = output.getWritePointer (c);
            }

            kernel.process (blockSize, 0, 0);
        }

        // played keeps growing with every run, so the next run carries on the timeline.
        played += numSamples;
    }

    TimeStretchDSPKernel kernel;
    int blockSize;
    juce::AudioBuffer<float> output;
    int64_t played = 0;
    bool triggerOn = false;
};

//==============================================================================
/** A transport at 120 bpm in 4/4 that the run moves on block by block. */
class PlayingTransport final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (samplePosition);
        info.setTimeInSeconds ((double) samplePosition / sampleRate);
        // Beats at 120 bpm: samplePosition × 2 / 48000.
        info.setPpqPosition ((double) samplePosition * 2.0 / sampleRate);
        info.setIsPlaying (true);
        return info;
    }

    int64_t samplePosition = 0;
};

/** A processor driven block by block as a host drives it: its parameters set through their host
    parameters (0..1), the audio processed in place in a block buffer. */
struct HostedRun
{
    // The trigger parameter is looked up once, here. This relies on trigger being declared before
    // parameterOf: parameterAt is called before it is moved from.
    HostedRun (juce::AudioProcessor& processorToUse, int blockSizeToUse, std::function<juce::AudioProcessorParameter* (int)> parameterAt)
        : processor (processorToUse), blockSize (blockSizeToUse), block (numChannels, blockSize),
          trigger (parameterAt (Index::TriggerOnOff)), parameterOf (std::move (parameterAt))
    {
        // The play head points at this object's own transport. The destructor clears it, because
        // the processor outlives the run.
        processor.setPlayHead (&transport);
    }

    ~HostedRun() { processor.setPlayHead (nullptr); }

    /** Sets a parameter in its own units through its host parameter. */
    void set (int index, float value, const Parameter& entry)
    {
        auto* parameter = parameterOf (index);
        // On/off values are already 0 or 1. An integer value is mapped linearly: for a range of 1
        // to 16, a value of 6 gives 5/15 ≈ 0.33. Every other kind goes through the entry's own
        // conversion.
        const auto normalised = entry.getKind() == RangeKind::onOff ? value
                              : entry.getKind() == RangeKind::integer
                                  ? (value - entry.getMinimum()) / (entry.getMaximum() - entry.getMinimum())
                                  : entry.convertToNormalised (value);
        parameter->setValueNotifyingHost (normalised);
    }

    void run (const juce::AudioBuffer<float>& input)
    {
        for (int start = 0; start < numSamples; start += blockSize)
        {
            // samplePosition includes the 0.2 s played by settle and every earlier run. The
            // trigger pattern follows that running position, not the start of the buffer.
            if (triggerAt (transport.samplePosition) != triggerOn)
            {
                triggerOn = ! triggerOn;
                trigger->setValueNotifyingHost (triggerOn ? 1.0f : 0.0f);
            }

            // The input is copied into the block first because processBlock works in place and
            // would otherwise overwrite the noise.
            for (int c = 0; c < numChannels; ++c)
                block.copyFrom (c, 0, input, c, start, blockSize);

            // The MIDI buffer is cleared every block so nothing the processor adds to it piles up
            // across blocks.
            midi.clear();
            processor.processBlock (block, midi);
            // The transport advances only after the block. During processBlock, getPosition
            // therefore reports the block's first sample.
            transport.samplePosition += blockSize;
        }
    }

    juce::AudioProcessor& processor;
    int blockSize;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
    PlayingTransport transport;
    juce::AudioProcessorParameter* trigger;
    std::function<juce::AudioProcessorParameter* (int)> parameterOf;
    bool triggerOn = false;
};

//==============================================================================
const TimeStretchParameterList& parameterTable()
{
    // Built once on first use and shared by every case and every block size.
    static const TimeStretchParameterList table;
    return table;
}

/** Applies the settings through the host parameters, then plays 0.2 s so that every fade has ended. */
void settle (HostedRun& run, Effects effects, const juce::AudioBuffer<float>& input)
{
    // Each setting is converted to the 0..1 host value using its own table entry for range and
    // kind.
    for (auto [index, value] : settingsFor (effects))
        run.set (index, value, *parameterTable().getParameter (index));

    juce::AudioBuffer<float> block (numChannels, run.blockSize);
    juce::MidiBuffer midi;

    // 0.2 s is 9600 samples, and only whole blocks are played. At 32 samples that is 300 blocks
    // (exactly 0.2 s). At 4096 it is 2 blocks, 8192 samples.
    for (int start = 0; start + run.blockSize <= (int) (0.2 * sampleRate); start += run.blockSize)
    {
        for (int c = 0; c < numChannels; ++c)
            block.copyFrom (c, 0, input, c, start, run.blockSize);

        run.processor.processBlock (block, midi);
        // The transport is moved on here too, so the timed run continues from where settling
        // ended.
        run.transport.samplePosition += run.blockSize;
    }
}

double timeVst3 (RenderHost& host, int blockSize, Effects effects, const juce::AudioBuffer<float>& input)
{
    auto* instance = host.getInstance();
    const auto& parameters = instance->getParameters();

    // The host sees the parameters in the table's host order, the bypass switch last.
    std::vector<int> hostOrder;

    for (auto* p : parameterTable().getOrderedParameters())
        hostOrder.push_back (p->getIndex());

    // The lambda captures hostOrder and parameters by reference. That is sound only because run
    // lives no longer than this function.
    HostedRun run (*instance, blockSize, [&] (int index)
    {
        // The linear search runs only when a parameter is resolved, in set and in the constructor,
        // never per block.
        const auto at = std::find (hostOrder.begin(), hostOrder.end(), index) - hostOrder.begin();
        return parameters[(int) at];
    });

    settle (run, effects, input);
    return bestOf (repetitions, [&] { run.run (input); });
}

double timeProcessor (int blockSize, Effects effects, const juce::AudioBuffer<float>& input)
{
    // A fresh processor for each case, so no settings or fades carry over from the previous case.
    TimeStretchProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    auto& state = processor.getParameterState();

    HostedRun run (processor, blockSize, [&] (int index)
    {
        return static_cast<juce::AudioProcessorParameter*> (
            state.getParameter (juce::String (parameterTable().getParameter (index)->getIdentifier())));
    });

    settle (run, effects, input);
    const auto taken = bestOf (repetitions, [&] { run.run (input); });
    // Resources are released after the timing, so that cost is not counted.
    processor.releaseResources();
    return taken;
}

double timeKernel (int blockSize, Effects effects, const juce::AudioBuffer<float>& input)
{
    KernelRun run (effects, blockSize);
    // The untimed first run outlasts every 20 ms ramp by far and warms caches. After it, only
    // settled processing is timed.
    run.run (input); // past every fade, and warm
    return bestOf (repetitions, [&] { run.run (input); });
}

// The floor of each row: the same block-by-block walk over the audio, doing nothing but copying
// it.
double timeCopy (int blockSize, const juce::AudioBuffer<float>& input)
{
    juce::AudioBuffer<float> block (numChannels, blockSize);

    return bestOf (repetitions, [&]
    {
        for (int start = 0; start < numSamples; start += blockSize)
            for (int c = 0; c < numChannels; ++c)
                VectorOps::copy (block.getWritePointer (c), input.getReadPointer (c, start), blockSize);
    });
}

std::string figure (double secondsTaken)
{
    char text[64];
    // For example, 0.01 s for the 20 s of audio prints 2000x and about 5.21 ns per channel-sample.
    std::snprintf (text, sizeof (text), "%7.0fx %6.2f ns", (double) seconds / secondsTaken, secondsTaken * 1.0e9 / channelSamples);
    return text;
}

juce::File bundle()
{
    // The bundle path is fixed when the benchmark is built.
    return juce::File (TARDIVO_VST3_BUNDLE_PATH);
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto input = makeNoise();
    const int blockSizes[] = { 32, 64, 512, 4096 };

    // All four arguments must be present. With fewer, the full table is printed.
    if (argc > 4 && std::string (argv[1]) == "--only")
    {
        const std::string what (argv[2]);
        const auto blockSize = std::atoi (argv[3]);
        // Anything but "off" times the effects switched on. Any first word other than kernel or
        // processor times the VST3.
        const auto effects = std::string (argv[4]) == "off" ? Effects::off : Effects::on;
        double taken = 0.0;

        if (what == "kernel")
        {
            taken = timeKernel (blockSize, effects, input);
        }
        else if (what == "processor")
        {
            taken = timeProcessor (blockSize, effects, input);
        }
        else
        {
            RenderHost host;

            if (const auto error = host.load (bundle(), sampleRate, blockSize, numChannels); error.isNotEmpty())
            {
                std::fprintf (stderr, "%s\n", error.toRawUTF8());
                return 1;
            }

            taken = timeVst3 (host, blockSize, effects, input);
        }

        std::printf ("%s, %d-sample blocks, effects %s: %s\n", what.c_str(), blockSize, argv[4], figure (taken).c_str());
        return 0;
    }

    std::printf ("%d s of stereo noise at %.0f Hz, 120 bpm, transport playing, trigger toggled every 0.5 s;\n"
                 "best of %d runs; real-time factor and ns per channel-sample\n\n", seconds, sampleRate, repetitions);
    std::printf ("%5s  %-7s  %-19s  %-19s  %-19s  %-19s\n", "block", "effects", "bare copy", "kernel", "processor", "VST3");

    double vst3Figures[2][4] {};

    for (int b = 0; b < 4; ++b)
    {
        const auto blockSize = blockSizes[b];
        const auto copy = timeCopy (blockSize, input);
        // One loaded VST3 per block size, prepared for that size and shared by the on and off
        // cases. load returns an empty string on success and an error message otherwise.
        RenderHost host;

        if (const auto error = host.load (bundle(), sampleRate, blockSize, numChannels); error.isNotEmpty())
        {
            std::fprintf (stderr, "%s\n", error.toRawUTF8());
            return 1;
        }

        for (auto effects : { Effects::on, Effects::off })
        {
            const auto kernel = timeKernel (blockSize, effects, input);
            const auto processor = timeProcessor (blockSize, effects, input);
            const auto vst3 = timeVst3 (host, blockSize, effects, input);
            // Row 0 holds the "all on" figures and row 1 "all off", with one column per block
            // size.
            vst3Figures[effects == Effects::on ? 0 : 1][b] = vst3;

            std::printf ("%5d  %-7s  %-19s  %-19s  %-19s  %-19s\n", blockSize, effects == Effects::on ? "all on" : "all off",
                         figure (copy).c_str(), figure (kernel).c_str(), figure (processor).c_str(), figure (vst3).c_str());
        }
    }

    // Both runs cover the same 20 s of audio. A ratio above 1 is therefore what the extra blocks
    // cost: 30000 of 32 samples against 235 of 4096.
    std::printf ("\nVST3 per-block overhead, 32- against 4096-sample blocks: %.2fx (all on), %.2fx (all off)\n",
                 vst3Figures[0][0] / vst3Figures[0][3], vst3Figures[1][0] / vst3Figures[1][3]);
    return 0;
}
